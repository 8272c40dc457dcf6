// A run of paragraphs held compactly: their code units in one buffer, a byte each while every
// unit of the run fits in one, with the rare wide characters (fields, inline objects), tracked
// deletions, indents and table cells kept aside as exceptions.
#pragma once

#include "Paragraph.h"
#include "document/Host.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tavik {

/// A polynomial hash modulo 2^61 - 1 of a sequence of code units, and their number: two
/// sequences' digests join into the digest of the one after the other.
struct UnitDigest {
    uint64_t hash = 0;
    /// The base to the power of length.
    uint64_t power = 1;
    uint64_t length = 0;
    void add(WideChar unit);
    void append(const UnitDigest& after);
    friend bool operator==(const UnitDigest& a, const UnitDigest& b) {
        return a.hash == b.hash && a.length == b.length;
    }
};

class PackedParagraphs {
public:
    PackedParagraphs() = default;
    explicit PackedParagraphs(const std::vector<Paragraph>& paragraphs);

    int32_t count() const { return static_cast<int32_t>(ends_.size()); }
    bool empty() const { return ends_.empty(); }
    /// Positions covered by every paragraph, marks included.
    TextPos positions() const { return positions_; }
    /// Code units held, marks included.
    uint32_t units() const { return ends_.empty() ? 0 : ends_.back(); }

    /// Code units of the paragraphs before i.
    uint32_t unitsBefore(int32_t i) const { return begin(i); }
    /// Positions covered by the paragraphs before i.
    TextPos positionsBefore(int32_t i) const;
    /// The paragraph covering offset (0 <= offset < positions()), and the offset it starts at.
    int32_t covering(TextPos offset, TextPos& start) const;
    /// Positions covered by paragraph i, its mark included.
    int32_t span(int32_t i) const;
    /// Display lines of paragraph i wrapped at columns (see wrapParagraph).
    int32_t lines(int32_t i, int32_t columns) const;
    Paragraph paragraph(int32_t i) const;
    /// Glyphs [first, last) of paragraph i.
    std::vector<Glyph> glyphs(int32_t i, uint32_t first, uint32_t last) const;
    /// Writes glyphs [first, last) of paragraph i over the glyphs from out on; gives the
    /// positions they cover.
    int64_t unpackGlyphs(int32_t i, uint32_t first, uint32_t last, Glyph* out) const;
    /// The digest of the paragraphs as shown: each indent step as kIndentColumns blanks, then
    /// the characters, then '\r' for the mark.
    UnitDigest shownDigest() const;
    /// Appends the code units of the glyphs starting in [from, to), positions counted from the
    /// run's start.
    void appendUnits(TextPos from, TextPos to, std::u16string& out) const;
    std::vector<Paragraph> paragraphs() const;
    int32_t indentOf(int32_t i) const;
    /// Gives paragraph i the indent, where it is packed.
    void setIndent(int32_t i, int32_t indent);
    int32_t cellOf(int32_t i) const;
    /// The index within paragraph i of the first glyph starting at or after offset (positions
    /// from the paragraph's start), and in at the offset it starts at; the paragraph's glyph
    /// count and span when none.
    uint32_t glyphFrom(int32_t i, TextPos offset, TextPos& at) const;
    /// The glyph count of paragraph i, its mark included.
    uint32_t glyphCount(int32_t i) const { return ends_[static_cast<size_t>(i)] - begin(i); }

    void append(const Paragraph& paragraph);
    /// Appends a paragraph of one-position characters ending with mark.
    void appendLine(TextSpan characters, WideChar mark);
    /// Appends glyphs [first, last) of another run's paragraph i to the paragraph being built,
    /// which endParagraph closes.
    void appendGlyphs(const PackedParagraphs& from, int32_t i, uint32_t first, uint32_t last);
    /// Appends one-position characters to the paragraph being built.
    void appendCharacters(TextSpan characters);
    /// Closes the paragraph being built, whose last glyph is its mark.
    void endParagraph(int32_t indent, int32_t cell);
    /// Appends paragraphs [first, first + n) of another run.
    void append(const PackedParagraphs& from, int32_t first, int32_t n);
    /// Puts with in the place of paragraphs [first, first + count), where they lie, and appends
    /// those taken out to removed.
    void splice(int32_t first, int32_t count, const PackedParagraphs& with,
                PackedParagraphs& removed);
    /// Appends the code units of the glyphs from glyph first of paragraph i up to glyph last of
    /// paragraph j, each mark among them as a return, when they can be put back as text: one-
    /// position characters without a line break, and, across paragraphs, marks of paragraphs
    /// without attributes. False, out partly written, when they cannot.
    bool plainUnits(int32_t i, uint32_t first, int32_t j, uint32_t last, std::u16string& out) const;
    /// Puts one-position characters in the place of the glyphs from glyph first of paragraph i
    /// up to glyph last of paragraph j (j's mark not among them), where they are packed;
    /// paragraphs i to j become one with j's attributes.
    void replaceGlyphs(int32_t i, uint32_t first, int32_t j, uint32_t last, TextSpan characters);
    /// A copy of the glyphs from glyph first of paragraph i up to glyph last of paragraph j, each
    /// paragraph keeping its attributes.
    PackedParagraphs glyphsBetween(int32_t i, uint32_t first, int32_t j, uint32_t last) const;
    /// A copy without the first head glyphs of the first paragraph and the last tail glyphs of
    /// the last one (its mark among them when tail > 0), each paragraph keeping its attributes.
    PackedParagraphs trimmed(uint32_t head, uint32_t tail) const;
    /// The paragraphs of a copy made by trimmed, with the glyphs it left out taken from the
    /// start of paragraph headAt of headRun and the end of paragraph tailAt of tailRun.
    PackedParagraphs untrimmed(const PackedParagraphs& headRun, int32_t headAt, uint32_t head,
                               const PackedParagraphs& tailRun, int32_t tailAt,
                               uint32_t tail) const;
    /// Gives back the room grown beyond what is held, once no more is appended.
    void shrink();
    /// Makes room for this many units and paragraphs in all, as wide as the run is now.
    void reserve(uint32_t units, int32_t paragraphs);

    friend bool operator==(const PackedParagraphs&, const PackedParagraphs&) = default;

private:
    /// A glyph more than one position wide or struck through.
    struct OddGlyph {
        uint32_t glyph = 0;
        uint32_t width = 1;
        bool deleted = false;
        friend bool operator==(const OddGlyph&, const OddGlyph&) = default;
    };
    /// A paragraph with an indent or in a table cell.
    struct Attributes {
        int32_t paragraph = 0;
        int32_t indent = 0;
        int32_t cell = 0;
        friend bool operator==(const Attributes&, const Attributes&) = default;
    };

    uint32_t begin(int32_t i) const { return i == 0 ? 0 : ends_[static_cast<size_t>(i) - 1]; }
    WideChar unit(uint32_t glyph) const;
    void pushUnit(WideChar unit);
    /// Appends glyphs [start, stop) of another run, no paragraph end among the new ones, and
    /// returns the positions they cover.
    TextPos copyGlyphs(const PackedParagraphs& from, uint32_t start, uint32_t stop);
    void widen();
    /// The first odd glyph at or after glyph.
    std::vector<OddGlyph>::const_iterator oddFrom(uint32_t glyph) const;
    const Attributes* attributesOf(int32_t i) const;

    /// One byte a unit, or two (native order) once wide_.
    std::string units_;
    bool wide_ = false;
    /// The glyph index after each paragraph's mark.
    std::vector<uint32_t> ends_;
    std::vector<OddGlyph> odd_;
    std::vector<Attributes> attributes_;
    TextPos positions_ = 0;
};

/// Packs paragraphs into runs of a bounded size: the nodes of a story, each cheap to rewrite.
class PackedRuns {
public:
    static constexpr int32_t kParagraphs = 64;
    static constexpr uint32_t kUnits = 4096;

    void add(const Paragraph& paragraph);
    void addLine(TextSpan characters, WideChar mark);
    void add(const PackedParagraphs& from, int32_t first, int32_t n);
    /// All of from; a lone paragraph at a run's limit or past it becomes a run of its own,
    /// its storage taken and from left empty, so that one joined onto again and again is not
    /// copied each time.
    void addTaking(PackedParagraphs& from);
    int32_t count() const { return count_; }
    std::vector<PackedParagraphs> take();

private:
    PackedParagraphs& open();

    std::vector<PackedParagraphs> runs_;
    int32_t count_ = 0;
};

} // namespace tavik
