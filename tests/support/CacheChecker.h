// Compares every fact a window's story caches hold with a fresh read from the host.
#pragma once

#include "document/WindowEditor.h"

#include <string>
#include <vector>

namespace tavik {

/// Whether the lines held from bulk reads are compared too. They are kept across keys until
/// the engine edits, for the scans of one key after another, so a change the host makes on its
/// own that keeps the story's length (its undo of a case change) goes unseen by them.
enum class HeldLinesCheck { Compare, Skip };

/// The disagreements between the caches of one window and its host document; empty when the
/// caches are honest.
std::vector<std::string> checkCaches(WindowEditor& editor,
                                     HeldLinesCheck held = HeldLinesCheck::Compare);

/// The same for one story cache.
std::vector<std::string> checkStoryCache(const StoryCache& cache,
                                         HeldLinesCheck held = HeldLinesCheck::Compare);

} // namespace tavik
