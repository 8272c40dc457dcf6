#include "StoryCache.h"

namespace tavik {

void resetStoryCache(StoryCache& cache) {
    if (!cache.initialised) {
        return;
    }
    cache.lineCountKnown = false;
    cache.lineTable.clear();
    cache.lineTextValid = false;
    cache.lineTextLine = 0;
    cache.lineTextBuffer = WideString();
    cache.lengthValid = false;
    cache.charMapValid = false;
    cache.storyLengthKnown = false;
    cache.initialised = false;
}

Status storyRangeOf(const StoryCache& cache, HostRef<HostRange>& out) {
    if (!cache.document) {
        return kFail;
    }
    HostRef<HostStoryRanges> ranges;
    if (auto s = cache.document->storyRanges(ranges); failed(s)) {
        return s;
    }
    return ranges->item(cache.storyNumber, out);
}

Status storyLengthOf(HostRange& storyRange, int32_t& out) {
    TextPos start = 0;
    TextPos end = 0;
    if (auto s = storyRange.start(start); failed(s)) {
        return s;
    }
    if (auto s = storyRange.end(end); failed(s)) {
        return s;
    }
    out = end - start;
    return kOk;
}

namespace {

// The paragraph probe: the paragraph at the map's first position must still have the bounds
// and the character count the cache holds for that line.
bool charMapStillAgrees(StoryCache& cache, HostRange& storyRange) {
    const CharMap& map = cache.charMap;
    if (map.positions.empty() || cache.charMapLine == 0 ||
        cache.charMapLine > cache.lineTable.count()) {
        return false;
    }
    HostRef<HostRange> probe;
    if (failed(storyRange.duplicate(probe)) ||
        failed(probe->setRange(map.positions[0], map.positions[0]))) {
        return false;
    }
    HostRef<HostParagraphs> paragraphs;
    HostRef<HostParagraph> paragraph;
    HostRef<HostRange> line;
    if (failed(probe->paragraphs(paragraphs)) || failed(paragraphs->item(1, paragraph)) ||
        failed(paragraph->range(line))) {
        return false;
    }
    TextPos start = 0;
    TextPos end = 0;
    if (failed(line->start(start)) || failed(line->end(end))) {
        return false;
    }
    const LineEntry& row = cache.lineTable[cache.charMapLine - 1];
    if (start != row.start || end != row.start + row.length) {
        return false;
    }
    HostRef<HostCharacters> characters;
    int32_t count = 0;
    if (failed(line->characters(characters)) || failed(characters->count(count))) {
        return false;
    }
    return count == static_cast<int32_t>(map.positions.count());
}

} // namespace

void validateStoryCache(StoryCache& cache) {
    if (!cache.initialised) {
        return;
    }
    HostRef<HostRange> storyRange;
    if (cache.storyLengthKnown || cache.charMapValid) {
        if (failed(storyRangeOf(cache, storyRange))) {
            resetStoryCache(cache);
            return;
        }
    }
    if (cache.storyLengthKnown) {
        int32_t length = 0;
        if (failed(storyLengthOf(*storyRange, length)) || length != cache.storyLength) {
            resetStoryCache(cache);
            return;
        }
    }
    if (cache.charMapValid && !charMapStillAgrees(cache, *storyRange)) {
        resetStoryCache(cache);
    }
}

} // namespace tavik
