// Key mappings: the classes a mapping applies in, the store in order of definition, and the
// matching of typed keys against the mappings' left-hand sides.
#pragma once

#include "KeyStroke.h"
#include "foundation/GrowArray.h"
#include "foundation/WideString.h"

#include <cstdint>
#include <vector>

namespace tavik {

class Platform;

/// Mapping classes: the bits of a mapping's class set; the engine is in at most one at a time.
inline constexpr uint32_t kMapNormal = 1;
inline constexpr uint32_t kMapVisual = 2;
inline constexpr uint32_t kMapOperator = 4;
inline constexpr uint32_t kMapInsert = 8;
inline constexpr uint32_t kMapCommandLine = 16;
inline constexpr uint32_t kMapCharArgument = 32;

struct Mapping {
    uint32_t classes = 0;
    /// A mapping without keys never matches.
    GrowArray<KeyStroke> lhs;
    /// Key notation, parsed each time the mapping fires; empty produces no key.
    WideString rhs;
    /// The keys of rhs may be mapped again (false for the noremap forms).
    bool remap = true;
    /// Fired and still being drained: not matched again until a key is taken as typed.
    bool inUse = false;
};

/// A key waiting in the engine's queue, as the matcher sees it.
struct QueuedKey {
    KeyStroke key;
    /// False for keys a noremap mapping produced: they never match.
    bool remapAllowed = true;
};

enum class MatchKind { None, Waiting, Matched };

struct MappingMatch {
    MatchKind kind = MatchKind::None;
    /// The matched mapping's index in the store.
    uint32_t index = 0;
};

/// Whether a typed key k is the stored key s of a left-hand side. Tab, Space, Esc, Enter and
/// Backspace need the same modifiers; other characters ignore Shift but not Ctrl or Alt; a
/// stored Ctrl or Alt key needs the same modifiers and the same letter in either case.
bool mappingKeyEquals(KeyStroke s, KeyStroke k, Platform& platform);

class MappingStore {
public:
    /// The given classes lose any mapping of the same keys, then the new one goes last.
    void addMapping(const GrowArray<KeyStroke>& lhs, TextSpan rhs, uint32_t classes, bool remap);
    /// Clears the given classes from every mapping of exactly these keys, deleting a mapping
    /// left with none; false when no class was cleared.
    bool removeMapping(const GrowArray<KeyStroke>& lhs, uint32_t classes);

    /// The pending keys against the mappings of class c, in store order: waiting while a
    /// longer mapping could still match (unless timed out), else the longest full match, the
    /// first in store order among equals.
    MappingMatch matchMapping(const QueuedKey* pending, uint32_t count, uint32_t c, bool timedOut,
                              Platform& platform) const;
    /// Some mapping of class c that is not in use begins with key.
    bool mayBegin(KeyStroke key, uint32_t c, Platform& platform) const;

    void markInUse(uint32_t index) { mappings_[index].inUse = true; }
    void clearInUse();

    const std::vector<Mapping>& mappings() const { return mappings_; }
    bool empty() const { return mappings_.empty(); }

private:
    std::vector<Mapping> mappings_;
};

} // namespace tavik
