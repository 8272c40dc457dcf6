// The commands that configure the editor (options, mappings, the comment and the version),
// shared by the ex command line and the startup file.
#pragma once

#include "foundation/TextSpan.h"
#include "foundation/WideString.h"
#include "vocabulary/EditorOptions.h"
#include "vocabulary/MappingStore.h"

#include <cstdint>
#include <vector>

namespace tavik {

/// What the configuring commands read and write.
struct ConfigTargets {
    EditorOptions& options;
    /// The current document's copy of the options; none at start-up.
    EditorOptions* documentOptions;
    bool& highlightSuspended;
    MappingStore& mappings;
    /// The status-line message a command shows.
    WideString& message;
    /// Lines for the output area (the mapping listings).
    std::vector<WideString>& printed;
    TextSpan versionText;
};

struct ConfigCall {
    ConfigTargets& targets;
    TextSpan argument;
    bool bang = false;
};

/// A configuring command; false when it failed, its message shown.
using ConfigHandler = bool (*)(ConfigCall& call);

bool configSet(ConfigCall& call);
bool configComment(ConfigCall& call);
bool configVersion(ConfigCall& call);

/// Adds a mapping of the keys before the first blank to the rest of the argument; with no
/// right-hand side, lists the mappings of the classes that begin with the keys (all of them
/// without keys). An rhs of "<Nop>" maps the keys to nothing.
bool mapCommand(ConfigTargets& targets, TextSpan argument, uint32_t classes, bool remap);
/// Removes the classes from the mapping of the keys; "No such mapping" when it had none.
bool unmapCommand(ConfigTargets& targets, TextSpan argument, uint32_t classes);

/// A map command's row: its classes, those of its "!" form, and whether keys are remapped.
template <uint32_t classes, uint32_t bangClasses, bool remap> bool configMap(ConfigCall& call) {
    return mapCommand(call.targets, call.argument, call.bang ? bangClasses : classes, remap);
}

template <uint32_t classes, uint32_t bangClasses> bool configUnmap(ConfigCall& call) {
    return unmapCommand(call.targets, call.argument, call.bang ? bangClasses : classes);
}

/// The classes of ":map" and its "!" form, and of ":lmap".
inline constexpr uint32_t kMapCommandClasses = kMapNormal | kMapVisual | kMapOperator;
inline constexpr uint32_t kMapBangClasses = kMapInsert | kMapCommandLine;
inline constexpr uint32_t kLanguageClasses = kMapInsert | kMapCommandLine | kMapCharArgument;

} // namespace tavik
