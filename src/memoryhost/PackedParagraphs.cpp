/*
 * Stores a run of paragraphs as one buffer of units plus sorted side lists, and gathers paragraphs
 * into runs. The glyph index is the shared coordinate: it addresses units_, ends_ cuts the
 * sequence into paragraphs, and odd_ holds the glyphs that are deleted or whose width is not 1.
 * Positions differ from glyph indexes by the sum of width - 1 over the odd glyphs. Edits must
 * therefore keep units_, ends_, odd_, attributes_ and positions_ in step. A paragraph built
 * piecewise must be closed by endParagraph before whole ones are appended.
 */
#include "PackedParagraphs.h"

#include <algorithm>
#include <cstring>

namespace tavik {

namespace {

constexpr uint64_t kModulus = (uint64_t{1} << 61) - 1;
// A fixed odd base well inside the modulus.
constexpr uint64_t kBase = 0x1F3D5B79A2C4E687ull % kModulus;

// Both factors must be below kModulus. Since 2^61 leaves remainder 1, the bits from 61 up can be
// added to the low 61 bits without changing the residue: 2^60 times 4 is 2^62, whose low part is 0
// and high part 2, giving 2. The folded sum stays below twice the modulus, so one subtraction
// finishes the reduction.
uint64_t multiply(uint64_t a, uint64_t b) {
    const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
    const uint64_t folded =
        static_cast<uint64_t>(product & kModulus) + static_cast<uint64_t>(product >> 61);
    return folded >= kModulus ? folded - kModulus : folded;
}

// With both operands reduced the sum is below 2^62, so it cannot overflow and one subtraction is
// enough.
uint64_t addMod(uint64_t a, uint64_t b) {
    const uint64_t sum = a + b;
    return sum >= kModulus ? sum - kModulus : sum;
}

/// One-byte units as two-byte ones.
std::string widened(const std::string& narrow) {
    std::string wider;
    wider.reserve(narrow.size() * 2);
    for (char c : narrow) {
        // Going through unsigned char keeps a byte of 0x80 or more from being sign-extended: 0xE9
        // must become 0x00E9, not 0xFFE9.
        const WideChar u = static_cast<unsigned char>(c);
        char bytes[sizeof u];
        std::memcpy(bytes, &u, sizeof u);
        wider.append(bytes, sizeof u);
    }
    return wider;
}

} // namespace

void UnitDigest::add(WideChar unit) {
    // The 1 added gives a unit of 0 a nonzero term, so that leading zero units change the hash as
    // well as the length.
    hash = addMod(multiply(hash, kBase), uint64_t{unit} + 1);
    power = multiply(power, kBase);
    ++length;
}

void UnitDigest::append(const UnitDigest& after) {
    // Shifting this hash by the base to the power of after's length makes room for after's terms.
    // Digests of "a" and "b" hold 98 and 99, and joining them gives 98 * kBase + 99, the same as
    // adding both units to one digest. The hash must be computed before power and length take in
    // after.
    hash = addMod(multiply(hash, after.power), after.hash);
    power = multiply(power, after.power);
    length += after.length;
}

PackedParagraphs::PackedParagraphs(const std::vector<Paragraph>& paragraphs) {
    for (const Paragraph& p : paragraphs) {
        append(p);
    }
}

WideChar PackedParagraphs::unit(uint32_t glyph) const {
    if (!wide_) {
        return static_cast<unsigned char>(units_[glyph]);
    }
    WideChar u = 0;
    // The buffer is a string of chars, so a two-byte unit is copied out rather than read through a
    // cast pointer, which would break alignment and aliasing rules.
    std::memcpy(&u, units_.data() + 2 * static_cast<size_t>(glyph), sizeof u);
    return u;
}

// The first unit above 0xFF converts everything held so far, because the whole buffer shares one
// width. Glyph indexes in ends_ and odd_ count units, not bytes, and so survive the change.
void PackedParagraphs::pushUnit(WideChar u) {
    if (!wide_ && u > 0xFF) {
        widen();
    }
    if (!wide_) {
        units_.push_back(static_cast<char>(u));
        return;
    }
    char bytes[sizeof u];
    std::memcpy(bytes, &u, sizeof u);
    units_.append(bytes, sizeof u);
}

void PackedParagraphs::widen() {
    units_ = widened(units_);
    wide_ = true;
}

// Relies on odd_ being sorted by glyph. Callers walk on from the result until they reach their own
// end index, since the entry found may belong to a later paragraph.
std::vector<PackedParagraphs::OddGlyph>::const_iterator
PackedParagraphs::oddFrom(uint32_t glyph) const {
    return std::lower_bound(odd_.begin(), odd_.end(), glyph,
                            [](const OddGlyph& g, uint32_t at) { return g.glyph < at; });
}

// A null result stands for indent 0 and cell 0. The pointer leads into attributes_ and is good
// until that vector is next changed.
const PackedParagraphs::Attributes* PackedParagraphs::attributesOf(int32_t i) const {
    auto it = std::lower_bound(attributes_.begin(), attributes_.end(), i,
                               [](const Attributes& a, int32_t at) { return a.paragraph < at; });
    return it != attributes_.end() && it->paragraph == i ? &*it : nullptr;
}

// An entry is created, updated or dropped so that attributes_ holds just the paragraphs with a
// nonzero indent or cell. Inserting at the lower bound keeps the list sorted for the binary
// searches.
void PackedParagraphs::setIndent(int32_t i, int32_t indent) {
    auto it = std::lower_bound(attributes_.begin(), attributes_.end(), i,
                               [](const Attributes& a, int32_t at) { return a.paragraph < at; });
    if (it == attributes_.end() || it->paragraph != i) {
        if (indent != 0) {
            attributes_.insert(it, Attributes{i, indent, 0});
        }
        return;
    }
    it->indent = indent;
    // A paragraph of plain attributes has no entry.
    if (indent == 0 && it->cell == 0) {
        attributes_.erase(it);
    }
}

int32_t PackedParagraphs::span(int32_t i) const {
    const uint32_t from = begin(i);
    const uint32_t to = ends_[static_cast<size_t>(i)];
    int64_t total = to - from;
    // Each glyph was counted once already, so an odd one adds its width less 1: five glyphs, one
    // of them three wide, span 5 + 2 = 7. A deleted glyph of width 1 adds 0.
    for (auto it = oddFrom(from); it != odd_.end() && it->glyph < to; ++it) {
        total += static_cast<int64_t>(it->width) - 1;
    }
    return static_cast<int32_t>(total);
}

TextPos PackedParagraphs::positionsBefore(int32_t i) const {
    const uint32_t to = begin(i);
    int64_t total = to;
    for (auto it = odd_.begin(); it != odd_.end() && it->glyph < to; ++it) {
        total += static_cast<int64_t>(it->width) - 1;
    }
    return static_cast<TextPos>(total);
}

// The run must hold at least one paragraph. An offset at or past the end yields the last paragraph
// on both paths.
int32_t PackedParagraphs::covering(TextPos offset, TextPos& start) const {
    start = 0;
    int32_t i = 0;
    if (odd_.empty()) {
        // Every glyph one position wide: positions are glyph indexes.
        i = static_cast<int32_t>(
            std::upper_bound(ends_.begin(), ends_.end(), static_cast<uint32_t>(offset)) -
            ends_.begin());
        i = std::min(i, count() - 1);
        start = static_cast<TextPos>(begin(i));
        return i;
    }
    while (i + 1 < count() && offset >= start + span(i)) {
        start += span(i);
        ++i;
    }
    return i;
}

int32_t PackedParagraphs::lines(int32_t i, int32_t columns) const {
    // Text without odd glyphs is wrapped where it lies, nothing unpacked.
    const uint32_t from = begin(i);
    const uint32_t to = ends_[static_cast<size_t>(i)];
    const auto odd = oddFrom(from);
    if (odd != odd_.end() && odd->glyph < to) {
        return wrapParagraph(paragraph(i), columns, nullptr);
    }
    const Attributes* a = attributesOf(i);
    if (wide_) {
        // The count passed leaves out the mark, which is the last unit before the paragraph's end.
        return wrapWide(units_.data() + 2 * static_cast<size_t>(from), to - from - 1,
                        a == nullptr ? 0 : a->indent, columns);
    }
    return wrapNarrow(reinterpret_cast<const unsigned char*>(units_.data()) + from, to - from - 1,
                      a == nullptr ? 0 : a->indent, columns);
}

std::vector<Glyph> PackedParagraphs::glyphs(int32_t i, uint32_t first, uint32_t last) const {
    std::vector<Glyph> out(last - first);
    unpackGlyphs(i, first, last, out.data());
    return out;
}

// Every glyph is first written as plain, then the odd ones in the range are overwritten with their
// width and deletion. out needs room for last - first glyphs, and first must not exceed last.
int64_t PackedParagraphs::unpackGlyphs(int32_t i, uint32_t first, uint32_t last, Glyph* out) const {
    const uint32_t from = begin(i) + first;
    const uint32_t to = begin(i) + last;
    if (!wide_) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(units_.data());
        for (uint32_t g = from; g < to; ++g) {
            out[g - from] = Glyph{1, bytes[g], false};
        }
    } else {
        for (uint32_t g = from; g < to; ++g) {
            out[g - from] = Glyph{1, unit(g), false};
        }
    }
    int64_t positions = to - from;
    for (auto it = oddFrom(from); it != odd_.end() && it->glyph < to; ++it) {
        Glyph& g = out[it->glyph - from];
        g.width = it->width;
        g.deleted = it->deleted;
        positions += static_cast<int64_t>(it->width) - 1;
    }
    return positions;
}

Paragraph PackedParagraphs::paragraph(int32_t i) const {
    Paragraph p;
    const uint32_t from = begin(i);
    const uint32_t to = ends_[static_cast<size_t>(i)];
    p.glyphs = glyphs(i, 0, to - from);
    // The span and plainness as refresh counts them, from the odd glyphs alone.
    int64_t wider = 0;
    for (auto it = oddFrom(from); it != odd_.end() && it->glyph < to; ++it) {
        wider += static_cast<int64_t>(it->width) - 1;
    }
    if (const Attributes* a = attributesOf(i)) {
        p.indent = a->indent;
        p.cell = a->cell;
    }
    p.span = static_cast<int32_t>(static_cast<int64_t>(to - from) + wider);
    // A deleted glyph of width 1 leaves the sum at 0, so struck-through text alone does not stop a
    // paragraph from being plain.
    p.plain = wider == 0;
    return p;
}

void PackedParagraphs::appendUnits(TextPos from, TextPos to, std::u16string& out) const {
    from = std::max<TextPos>(from, 0);
    to = std::min(to, positions_);
    if (from >= to) {
        return;
    }
    if (odd_.empty()) {
        // Positions are glyph indexes.
        const auto first = static_cast<uint32_t>(from);
        const auto last = static_cast<uint32_t>(to);
        const size_t at = out.size();
        out.resize(at + (last - first));
        char16_t* to16 = out.data() + at;
        if (!wide_) {
            const auto* bytes = reinterpret_cast<const unsigned char*>(units_.data()) + first;
            for (uint32_t g = 0; g < last - first; ++g) {
                to16[g] = bytes[g];
            }
            return;
        }
        // Wide units already lie in native order, so they can be copied as a block into the
        // char16_t string.
        std::memcpy(to16, units_.data() + 2 * static_cast<size_t>(first),
                    2 * static_cast<size_t>(last - first));
        return;
    }
    // Glyphs and odd entries are walked in step, both in ascending order. A glyph counts by where
    // it starts: with widths 1, 3 and 1, the range [2, 5) takes just the third glyph, at position
    // 4, although the second reaches into the range.
    TextPos pos = 0;
    auto odd = odd_.begin();
    for (uint32_t g = 0; g < units() && pos < to; ++g) {
        uint32_t width = 1;
        if (odd != odd_.end() && odd->glyph == g) {
            width = odd->width;
            ++odd;
        }
        if (pos >= from) {
            out.push_back(unit(g));
        }
        pos += static_cast<TextPos>(width);
    }
}

// Widths, deletions and cells do not enter the digest; a deleted glyph is hashed like its
// neighbours. A negative indent counts as none.
UnitDigest PackedParagraphs::shownDigest() const {
    UnitDigest digest;
    for (int32_t i = 0; i < count(); ++i) {
        const Attributes* a = attributesOf(i);
        const int32_t blanks = a == nullptr ? 0 : std::max(a->indent, 0) * kIndentColumns;
        for (int32_t b = 0; b < blanks; ++b) {
            digest.add(u' ');
        }
        // The bound stops before the mark, whose own unit is replaced by the return added after
        // the loop, so paragraphs differing just in their mark have equal digests.
        for (uint32_t g = begin(i); g + 1 < ends_[static_cast<size_t>(i)]; ++g) {
            digest.add(unit(g));
        }
        digest.add(u'\r');
    }
    return digest;
}

std::vector<Paragraph> PackedParagraphs::paragraphs() const {
    std::vector<Paragraph> out;
    out.reserve(ends_.size());
    for (int32_t i = 0; i < count(); ++i) {
        out.push_back(paragraph(i));
    }
    return out;
}

int32_t PackedParagraphs::indentOf(int32_t i) const {
    const Attributes* a = attributesOf(i);
    return a == nullptr ? 0 : a->indent;
}

int32_t PackedParagraphs::cellOf(int32_t i) const {
    const Attributes* a = attributesOf(i);
    return a == nullptr ? 0 : a->cell;
}

uint32_t PackedParagraphs::glyphFrom(int32_t i, TextPos offset, TextPos& at) const {
    const uint32_t from = begin(i);
    const uint32_t to = ends_[static_cast<size_t>(i)];
    auto odd = oddFrom(from);
    // Without odd glyphs in this paragraph, offset and glyph index are the same number, clamped to
    // the paragraph.
    if (odd == odd_.end() || odd->glyph >= to) {
        at = std::clamp<TextPos>(offset, 0, static_cast<TextPos>(to - from));
        return static_cast<uint32_t>(at);
    }
    TextPos pos = 0;
    for (uint32_t g = from; g < to; ++g) {
        // An offset inside a wide glyph moves on to the next one: with widths 1, 3 and 1, offset 2
        // gives glyph 2 at position 4.
        if (pos >= offset) {
            at = pos;
            return g - from;
        }
        uint32_t width = 1;
        if (odd != odd_.end() && odd->glyph == g) {
            width = odd->width;
            ++odd;
        }
        pos += static_cast<TextPos>(width);
    }
    at = pos;
    return to - from;
}

void PackedParagraphs::appendGlyphs(const PackedParagraphs& from, int32_t i, uint32_t first,
                                    uint32_t last) {
    if (first < last) {
        positions_ += copyGlyphs(from, from.begin(i) + first, from.begin(i) + last);
    }
}

// Adds units and odd entries but leaves positions_ to the caller. from must be a different run,
// since growing odd_ while walking it would invalidate the iterator.
TextPos PackedParagraphs::copyGlyphs(const PackedParagraphs& from, uint32_t start, uint32_t stop) {
    // Glyphs held before, those of a paragraph being built included.
    const auto open = static_cast<uint32_t>(units_.size() / (wide_ ? 2 : 1));
    if (from.wide_ && !wide_) {
        widen();
    }
    if (from.wide_ == wide_) {
        const size_t size = wide_ ? 2 : 1;
        units_.append(from.units_, start * size, (stop - start) * size);
    } else {
        // Reached when this run is wide and from is narrow, as the opposite case was widened
        // above; pushUnit then stores each byte as two.
        for (uint32_t g = start; g < stop; ++g) {
            pushUnit(from.unit(g));
        }
    }
    int64_t positions = stop - start;
    for (auto it = from.oddFrom(start); it != from.odd_.end() && it->glyph < stop; ++it) {
        // The index is moved from from's numbering to this run's: glyph 12 of a copy starting at
        // 10, placed after 4 held glyphs, becomes 6.
        odd_.push_back(OddGlyph{it->glyph - start + open, it->width, it->deleted});
        positions += static_cast<int64_t>(it->width) - 1;
    }
    return static_cast<TextPos>(positions);
}

void PackedParagraphs::appendCharacters(TextSpan characters) {
    for (uint32_t i = 0; i < characters.length; ++i) {
        pushUnit(characters[i]);
    }
    positions_ += static_cast<TextPos>(characters.length);
}

void PackedParagraphs::endParagraph(int32_t indent, int32_t cell) {
    if (indent != 0 || cell != 0) {
        // count() is the index of the paragraph being closed only until its end is pushed, so the
        // attributes go in first.
        attributes_.push_back(Attributes{count(), indent, cell});
    }
    ends_.push_back(static_cast<uint32_t>(units_.size() / (wide_ ? 2 : 1)));
}

// No paragraph may be open here: from is the last closed end, and unclosed units after it would
// put the new odd indexes and end in the wrong place. p.span is taken as given and must match the
// glyph widths.
void PackedParagraphs::append(const Paragraph& p) {
    const uint32_t from = units();
    for (uint32_t g = 0; g < p.glyphs.size(); ++g) {
        const Glyph& glyph = p.glyphs[g];
        pushUnit(glyph.unit);
        if (glyph.width != 1 || glyph.deleted) {
            odd_.push_back(OddGlyph{from + g, glyph.width, glyph.deleted});
        }
    }
    if (p.indent != 0 || p.cell != 0) {
        attributes_.push_back(Attributes{count(), p.indent, p.cell});
    }
    ends_.push_back(from + static_cast<uint32_t>(p.glyphs.size()));
    positions_ += p.span;
}

void PackedParagraphs::appendLine(TextSpan characters, WideChar mark) {
    appendCharacters(characters);
    appendCharacters(TextSpan(&mark, 1));
    endParagraph(0, 0);
}

void PackedParagraphs::append(const PackedParagraphs& from, int32_t first, int32_t n) {
    if (n <= 0) {
        return;
    }
    const uint32_t start = from.begin(first);
    const uint32_t stop = from.ends_[static_cast<size_t>(first + n - 1)];
    // The base equals the place where copyGlyphs appends only while no paragraph is open. It must
    // be read before the copy, as must the shift below before any end is pushed.
    const uint32_t base = units();
    positions_ += copyGlyphs(from, start, stop);
    const int32_t shift = count() - first;
    for (const Attributes& a : from.attributes_) {
        if (a.paragraph >= first && a.paragraph < first + n) {
            attributes_.push_back(Attributes{a.paragraph + shift, a.indent, a.cell});
        }
    }
    for (int32_t i = first; i < first + n; ++i) {
        // Ends are rebased like glyph indexes: source ends 4, 9 and 12, copied from paragraph 1
        // onto 10 held units, become 15 and 18.
        ends_.push_back(from.ends_[static_cast<size_t>(i)] - start + base);
    }
}

// Each list is treated alike: erase the old range, shift what follows, insert with's entries, then
// rebase those. with must be a different run, since a vector cannot insert a range of its own
// elements.
void PackedParagraphs::splice(int32_t first, int32_t count, const PackedParagraphs& with,
                              PackedParagraphs& removed) {
    const TextPos before = removed.positions_;
    // The copy is made while all the lists still describe the old text. The growth of
    // removed.positions_ then tells how many positions leave this run.
    removed.append(*this, first, count);
    const TextPos removedPositions = removed.positions_ - before;
    if (with.wide_ && !wide_) {
        widen();
    }
    const uint32_t from = begin(first);
    const uint32_t to = begin(first + count);
    const size_t size = wide_ ? 2 : 1;
    if (with.wide_ == wide_) {
        units_.replace(from * size, (to - from) * size, with.units_);
    } else {
        units_.replace(from * size, (to - from) * size, widened(with.units_));
    }
    // A shrinking replacement wraps around in unsigned arithmetic, and adding the wrapped value to
    // an index subtracts as intended: 2 units in place of 5 lower the later ends by 3.
    const uint32_t shift = with.units() - (to - from);
    const auto firstEnd = ends_.begin() + first;
    const auto keptEnd = ends_.erase(firstEnd, firstEnd + count);
    for (auto it = keptEnd; it != ends_.end(); ++it) {
        *it += shift;
    }
    // Inserted after the tail was shifted, so the new ends get from alone. With ends 3, 5 and 9,
    // replacing paragraph 1 by one of 4 units shifts 9 to 11, and the placed end 4 becomes 7.
    const auto placedEnd = ends_.insert(keptEnd, with.ends_.begin(), with.ends_.end());
    for (auto it = placedEnd; it != placedEnd + with.count(); ++it) {
        *it += from;
    }

    const auto oddBegin =
        std::lower_bound(odd_.begin(), odd_.end(), from,
                         [](const OddGlyph& g, uint32_t at) { return g.glyph < at; });
    auto oddEnd = std::lower_bound(oddBegin, odd_.end(), to,
                                   [](const OddGlyph& g, uint32_t at) { return g.glyph < at; });
    const auto keptOdd = odd_.erase(oddBegin, oddEnd);
    for (auto it = keptOdd; it != odd_.end(); ++it) {
        it->glyph += shift;
    }
    const auto placedOdd = odd_.insert(keptOdd, with.odd_.begin(), with.odd_.end());
    for (auto it = placedOdd; it != placedOdd + static_cast<std::ptrdiff_t>(with.odd_.size());
         ++it) {
        it->glyph += from;
    }

    // Attributes are keyed by paragraph, not glyph, so they shift by the change in paragraph
    // count.
    const int32_t moved = with.count() - count;
    const auto attributesBegin =
        std::lower_bound(attributes_.begin(), attributes_.end(), first,
                         [](const Attributes& a, int32_t at) { return a.paragraph < at; });
    const auto attributesEnd =
        std::lower_bound(attributesBegin, attributes_.end(), first + count,
                         [](const Attributes& a, int32_t at) { return a.paragraph < at; });
    const auto keptAttributes = attributes_.erase(attributesBegin, attributesEnd);
    for (auto it = keptAttributes; it != attributes_.end(); ++it) {
        it->paragraph += moved;
    }
    const auto placedAttributes =
        attributes_.insert(keptAttributes, with.attributes_.begin(), with.attributes_.end());
    for (auto it = placedAttributes;
         it != placedAttributes + static_cast<std::ptrdiff_t>(with.attributes_.size()); ++it) {
        it->paragraph += first;
    }
    positions_ += with.positions_ - removedPositions;
}

bool PackedParagraphs::plainUnits(int32_t i, uint32_t first, int32_t j, uint32_t last,
                                  std::u16string& out) const {
    const uint32_t from = begin(i) + first;
    const uint32_t to = begin(j) + last;
    if (const auto odd = oddFrom(from); odd != odd_.end() && odd->glyph < to) {
        return false;
    }
    // Within one paragraph its indent and cell do not matter; across several, an entry on any of
    // paragraphs i to j rules the text out.
    if (j > i) {
        const auto a = std::lower_bound(
            attributes_.begin(), attributes_.end(), i,
            [](const Attributes& at, int32_t index) { return at.paragraph < index; });
        if (a != attributes_.end() && a->paragraph <= j) {
            return false;
        }
    }
    out.reserve(out.size() + (to - from));
    int32_t paragraph = i;
    for (uint32_t g = from; g < to; ++g) {
        const WideChar u = unit(g);
        // A mark is recognised by its place just before the paragraph's end, not by its value. A
        // return or line feed elsewhere is refused, since in the output it could no longer be told
        // from a mark.
        if (g + 1 == ends_[static_cast<size_t>(paragraph)]) {
            ++paragraph;
            if (u != kParagraphMark) {
                return false;
            }
        } else if (u == u'\r' || u == u'\n') {
            return false;
        }
        out.push_back(u);
    }
    return true;
}

void PackedParagraphs::replaceGlyphs(int32_t i, uint32_t first, int32_t j, uint32_t last,
                                     TextSpan characters) {
    // The width is settled before size is computed and before units are narrowed to a byte in the
    // loop below, where a larger one would be cut off.
    if (!wide_ && std::any_of(characters.data, characters.data + characters.length,
                              [](WideChar u) { return u > 0xFF; })) {
        widen();
    }
    const uint32_t from = begin(i) + first;
    const uint32_t to = begin(j) + last;
    const size_t size = wide_ ? 2 : 1;
    std::string units;
    units.reserve(characters.length * size);
    for (uint32_t c = 0; c < characters.length; ++c) {
        const WideChar u = characters[c];
        if (wide_) {
            char bytes[sizeof u];
            std::memcpy(bytes, &u, sizeof u);
            units.append(bytes, sizeof u);
        } else {
            units.push_back(static_cast<char>(u));
        }
    }
    units_.replace(from * size, (to - from) * size, units);
    const uint32_t shift = characters.length - (to - from);
    // Dropping the ends of i to j - 1 leaves j's end to close the joined paragraph. With ends 4, 8
    // and 12, putting one character in place of glyphs 2 to 4 drops the 4 and shifts the rest by
    // -2, leaving 6 and 10.
    const auto joined = ends_.erase(ends_.begin() + i, ends_.begin() + j);
    for (auto it = joined; it != ends_.end(); ++it) {
        *it += shift;
    }
    int64_t removed = to - from;
    auto odd = std::lower_bound(odd_.begin(), odd_.end(), from,
                                [](const OddGlyph& g, uint32_t at) { return g.glyph < at; });
    auto oddEnd = odd;
    for (; oddEnd != odd_.end() && oddEnd->glyph < to; ++oddEnd) {
        removed += static_cast<int64_t>(oddEnd->width) - 1;
    }
    // The new characters are one position wide and not deleted, so they need no entries; the later
    // ones only shift.
    for (auto it = odd_.erase(odd, oddEnd); it != odd_.end(); ++it) {
        it->glyph += shift;
    }
    // The joined paragraph has j's attributes, which are its mark's.
    if (j > i) {
        const auto attributes =
            std::lower_bound(attributes_.begin(), attributes_.end(), i,
                             [](const Attributes& a, int32_t at) { return a.paragraph < at; });
        const auto attributesEnd =
            std::lower_bound(attributes, attributes_.end(), j,
                             [](const Attributes& a, int32_t at) { return a.paragraph < at; });
        for (auto it = attributes_.erase(attributes, attributesEnd); it != attributes_.end();
             ++it) {
            it->paragraph -= j - i;
        }
    }
    positions_ += static_cast<TextPos>(characters.length - removed);
}

// endParagraph is called even when the range stops short of a mark, so the first or last paragraph
// of the result may lack one or hold no glyphs at all.
PackedParagraphs PackedParagraphs::glyphsBetween(int32_t i, uint32_t first, int32_t j,
                                                 uint32_t last) const {
    PackedParagraphs out;
    out.appendGlyphs(*this, i, first, i == j ? last : glyphCount(i));
    out.endParagraph(indentOf(i), cellOf(i));
    if (j > i) {
        out.append(*this, i + 1, j - i - 1);
        out.appendGlyphs(*this, j, 0, last);
        out.endParagraph(indentOf(j), cellOf(j));
    }
    out.shrink();
    return out;
}

// Needs at least one paragraph. When there is just one, head and tail together must not exceed its
// glyph count.
PackedParagraphs PackedParagraphs::trimmed(uint32_t head, uint32_t tail) const {
    const int32_t last = count() - 1;
    return glyphsBetween(0, head, last, glyphCount(last) - tail);
}

PackedParagraphs PackedParagraphs::untrimmed(const PackedParagraphs& headRun, int32_t headAt,
                                             uint32_t head, const PackedParagraphs& tailRun,
                                             int32_t tailAt, uint32_t tail) const {
    PackedParagraphs out;
    const int32_t last = count() - 1;
    const uint32_t tailCount = tailRun.glyphCount(tailAt);
    out.appendGlyphs(headRun, headAt, 0, head);
    out.appendGlyphs(*this, 0, 0, glyphCount(0));
    // With a single paragraph the head, the middle and the tail all go into the one left open,
    // closed once at the end. For "hello" and its mark trimmed by 2 and 1, "he" is put before the
    // kept "llo" and the mark after it.
    if (last > 0) {
        out.endParagraph(indentOf(0), cellOf(0));
        out.append(*this, 1, last - 1);
        out.appendGlyphs(*this, last, 0, glyphCount(last));
    }
    out.appendGlyphs(tailRun, tailAt, tailCount - tail, tailCount);
    out.endParagraph(indentOf(last), cellOf(last));
    return out;
}

void PackedParagraphs::shrink() {
    units_.shrink_to_fit();
    ends_.shrink_to_fit();
    odd_.shrink_to_fit();
    attributes_.shrink_to_fit();
}

void PackedParagraphs::reserve(uint32_t units, int32_t paragraphs) {
    units_.reserve(static_cast<size_t>(units) * (wide_ ? 2 : 1));
    ends_.reserve(static_cast<size_t>(paragraphs));
}

// The limits are checked before a paragraph goes in, so a run just below kUnits still accepts one
// of any size and may end up beyond it. The reference holds until runs_ next grows.
PackedParagraphs& PackedRuns::open() {
    if (runs_.empty() || runs_.back().count() >= kParagraphs || runs_.back().units() >= kUnits) {
        if (!runs_.empty()) {
            runs_.back().shrink();
        }
        runs_.emplace_back();
    }
    return runs_.back();
}

void PackedRuns::add(const Paragraph& paragraph) {
    open().append(paragraph);
    ++count_;
}

void PackedRuns::addLine(TextSpan characters, WideChar mark) {
    open().appendLine(characters, mark);
    ++count_;
}

void PackedRuns::add(const PackedParagraphs& from, int32_t first, int32_t n) {
    while (n > 0) {
        PackedParagraphs& run = open();
        // Whole paragraphs up to the run's limits, one at least.
        const uint32_t start = from.unitsBefore(first);
        int32_t take = 1;
        // Counts how many more paragraphs fit. At 4000 units with paragraphs of 50, one is taken,
        // as two would reach 4100; the next pass finds 4050 still open and adds one more. Taking
        // at least one guarantees that n falls.
        while (take < n && run.count() + take < kParagraphs &&
               run.units() + from.unitsBefore(first + take + 1) - start <= kUnits) {
            ++take;
        }
        run.append(from, first, take);
        count_ += take;
        first += take;
        n -= take;
    }
}

void PackedRuns::addTaking(PackedParagraphs& from) {
    if (from.count() != 1 || from.units() < kUnits) {
        add(from, 0, from.count());
        return;
    }
    if (!runs_.empty()) {
        runs_.back().shrink();
    }
    runs_.push_back(std::move(from));
    // A move may leave plain members such as positions_ and wide_ as they were, so from is reset
    // by assignment.
    from = PackedParagraphs();
    ++count_;
}

std::vector<PackedParagraphs> PackedRuns::take() {
    if (!runs_.empty()) {
        runs_.back().shrink();
    }
    // The count is cleared along with the runs handed over, so the object can start collecting
    // again.
    count_ = 0;
    return std::move(runs_);
}

} // namespace tavik
