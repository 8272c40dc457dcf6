// Compares every fact a window's story caches hold with a fresh read from the host.
#pragma once

#include "document/WindowEditor.h"

#include <string>
#include <vector>

namespace tavik {

/// The disagreements between the caches of one window and its host document; empty when the
/// caches are honest.
std::vector<std::string> checkCaches(WindowEditor& editor);

/// The same for one story cache.
std::vector<std::string> checkStoryCache(const StoryCache& cache);

} // namespace tavik
