// The mapping store's additions and removals, and the matcher with its key-equality rules.
#include "MappingStore.h"
#include "platform/Platform.h"

#include <new>

namespace tavik {

namespace {

/// Characters whose mapping needs the modifiers exactly: a mapping of Tab is not Shift+Tab.
bool isExactCharacter(uint32_t code) {
    return code == 9 || code == 32 || code == 27 || code == 13 || code == 8;
}

// This is the exact comparison for adding and removing, unlike mappingKeyEquals: code, kind and
// modifiers must all agree. The character 97 with Shift and without it are thus two left-hand
// sides here, although either could match the same typed key.
bool sameKeys(const GrowArray<KeyStroke>& a, const GrowArray<KeyStroke>& b) {
    if (a.count() != b.count()) {
        return false;
    }
    for (uint32_t i = 0; i < a.count(); ++i) {
        if (!(a[i] == b[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

bool mappingKeyEquals(KeyStroke s, KeyStroke k, Platform& platform) {
    if (s.kind == KeyKind::VirtualKey) {
        return k.kind == KeyKind::VirtualKey && k.code == s.code && k.modifiers == s.modifiers;
    }
    if (s.kind != KeyKind::Char || k.kind != KeyKind::Char) {
        return false;
    }
    // The stored key s picks the rule and the typed key k is tested against it, so swapping the
    // arguments can change the answer. Case still counts here, because the codes must be equal: a
    // stored "a" (97) does not match a typed "A" (65).
    if ((s.modifiers & (kCtrl | kAlt)) == 0) {
        if (isExactCharacter(s.code)) {
            return k.code == s.code && k.modifiers == s.modifiers;
        }
        return k.code == s.code && (k.modifiers & (kCtrl | kAlt)) == 0;
    }
    // Shift is compared here too: a stored Alt+a matches a typed "A" with Alt alone, but not one
    // with Alt and Shift.
    return k.modifiers == s.modifiers && platform.charUpper(static_cast<WideChar>(s.code)) ==
                                             platform.charUpper(static_cast<WideChar>(k.code));
}

void MappingStore::addMapping(const GrowArray<KeyStroke>& lhs, TextSpan rhs, uint32_t classes,
                              bool remap) {
    (void)removeMapping(lhs, classes);
    Mapping mapping;
    mapping.classes = classes;
    for (KeyStroke key : lhs) {
        if (mapping.lhs.push(key) != 0) {
            throw std::bad_alloc();
        }
    }
    mapping.rhs.assign(rhs);
    mapping.remap = remap;
    mappings_.push_back(std::move(mapping));
}

// A mapping with classes 3 that loses class 1 stays in its place with classes 2; only when the
// last bit goes is it deleted.
bool MappingStore::removeMapping(const GrowArray<KeyStroke>& lhs, uint32_t classes) {
    bool cleared = false;
    for (auto it = mappings_.begin(); it != mappings_.end();) {
        if (sameKeys(it->lhs, lhs) && (it->classes & classes) != 0) {
            cleared = true;
            it->classes &= ~classes;
            if (it->classes == 0) {
                // erase returns the mapping that follows, so the increment must be skipped or that
                // one would go unchecked. Later mappings move down, so an index from an earlier
                // matchMapping no longer holds.
                it = mappings_.erase(it);
                continue;
            }
        }
        ++it;
    }
    return cleared;
}

MappingMatch MappingStore::matchMapping(const QueuedKey* pending, uint32_t count, uint32_t c,
                                        bool timedOut, Platform& platform) const {
    bool partial = false;
    bool full = false;
    uint32_t first = 0;
    for (uint32_t m = 0; m < mappings_.size(); ++m) {
        const Mapping& mapping = mappings_[m];
        // Skipping a mapping in use keeps one whose rhs contains its own lhs from firing on its
        // own output.
        if (mapping.inUse || (mapping.classes & c) == 0 || mapping.lhs.count() == 0) {
            continue;
        }
        uint32_t i = 0;
        // Only the shorter length is compared: surplus pending keys do not prevent a full match,
        // and with no pending key every eligible mapping counts as partial.
        const uint32_t compared = count < mapping.lhs.count() ? count : mapping.lhs.count();
        while (i < compared && pending[i].remapAllowed &&
               mappingKeyEquals(mapping.lhs[i], pending[i].key, platform)) {
            ++i;
        }
        if (i < compared) {
            continue;
        }
        if (i < mapping.lhs.count()) {
            partial = true;
        } else if (!full || mapping.lhs.count() > mappings_[first].lhs.count()) {
            // The longest full match wins, so that "ab" is not lost to an earlier "a".
            full = true;
            first = m;
        }
    }
    // A partial match outranks a full one until the timeout. With "a" and "ab" stored, a pending
    // "a" waits and after the timeout matches "a"; a pending "ax" matches "a" at once.
    if (partial && !timedOut) {
        return MappingMatch{MatchKind::Waiting, 0};
    }
    return full ? MappingMatch{MatchKind::Matched, first} : MappingMatch{};
}

// A bare KeyStroke carries no remapAllowed flag, so the answer does not take it into account.
bool MappingStore::mayBegin(KeyStroke key, uint32_t c, Platform& platform) const {
    for (const Mapping& mapping : mappings_) {
        if (!mapping.inUse && (mapping.classes & c) != 0 && mapping.lhs.count() != 0 &&
            mappingKeyEquals(mapping.lhs[0], key, platform)) {
            return true;
        }
    }
    return false;
}

void MappingStore::clearInUse() {
    for (Mapping& mapping : mappings_) {
        mapping.inUse = false;
    }
}

} // namespace tavik
