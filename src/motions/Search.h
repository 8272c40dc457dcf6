// Parsing a typed search into a SearchRecord, and running a record over the lines of a story
// from a position, with wrapscan and the offsets.
#pragma once

#include "SearchRecord.h"
#include "document/Positions.h"
#include "document/TextDocument.h"
#include "foundation/GrowArray.h"
#include "foundation/TextSpan.h"

#include <cstdint>

namespace tavik {

class Platform;

/// Whether text after a closing delimiter may hold an offset.
enum class SearchOffsets { Allowed, NotAllowed };

enum class SearchParseStatus {
    Parsed,
    /// The first pattern is empty: the caller searches with the last record instead.
    ReuseLast,
    /// A pattern does not compile; the record's last pattern holds the error.
    InvalidPattern,
};

struct SearchParse {
    SearchParseStatus status = SearchParseStatus::Parsed;
    /// Where parsing stopped in the text; for an invalid pattern, where that pattern starts.
    uint32_t stopIndex = 0;
};

/// Parses text typed after a prompt (firstDelimiter "/" or "?") into out: patterns up to an
/// unescaped delimiter, an offset after each when allowed, and further patterns after ";/" or
/// ";?". An empty pattern after ";" repeats the one before it. The record's text is left alone.
[[nodiscard]] SearchParse parseSearch(TextSpan text, WideChar firstDelimiter, SearchOffsets offsets,
                                      MagicLevel level, Platform& platform, SearchRecord& out);

/// Which patterns of a record run: all in order, or only the last (n and N).
enum class SearchScope { Chain, LastOnly };
/// The direction of each pattern, or the opposite one (N).
enum class SearchDirection { AsRecorded, Reversed };
/// Whether a match exactly at the start position counts.
enum class StartMatch { Skip, Accept };

/// Columns an incremental search may look at for one typed key, some 160,000 ordinary lines:
/// a key's work stays bounded however long the story, and Enter searches it all.
inline constexpr uint32_t kIncrementalScanColumns = 1u << 23;

struct SearchRequest {
    LineCol start;
    SearchOptions options;
    SearchScope scope = SearchScope::Chain;
    SearchDirection direction = SearchDirection::AsRecorded;
    StartMatch startMatch = StartMatch::Skip;
    /// Columns the scans may look at besides the matcher's steps, each line's end one more;
    /// 0 bounds only the steps. Running out ends the search as the step budget does.
    uint32_t columnBudget = 0;
};

struct SearchResult {
    bool found = false;
    /// The step budget ran out: the search failed although a match might exist.
    bool workLimit = false;
    /// Where the cursor goes: the match start moved by the offset.
    LineCol position;
    /// The match of the last pattern run; the end is exclusive.
    LineCol matchStart;
    LineCol matchEnd;
    /// The last pattern's offset counts from the match end: the motion is inclusive.
    bool inclusive = false;
};

/// Columns [start, end) of one line that a match covers.
struct LineMatch {
    int32_t start = 0;
    int32_t end = 0;
};

/// The matches of the record's last pattern in one line of text, left to right, within the
/// matcher's step budget; a match never goes on past the line's end. Nothing is asked of a
/// host: a caller that holds the text (a screen drawing it) finds its matches here.
void lineTextMatches(const SearchRecord& record, const SearchOptions& options, TextSpan text,
                     Platform& platform, GrowArray<LineMatch>& out);

/// Runs a record over doc's lines. Each pattern tries the lines one by one in its direction
/// from the start, wrapping at the story's edge when wrapscan is on, and one matcher per
/// search holds the work budget for all of them.
[[nodiscard]] SearchResult searchDocument(const SearchRecord& record, TextDocument doc,
                                          const SearchRequest& request);

} // namespace tavik
