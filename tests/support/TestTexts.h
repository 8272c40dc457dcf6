// Generated texts that several tests and benchmarks load into the in-memory host.
#pragma once

#include <cstdint>
#include <string>

namespace tavik {

/// paragraphs lines of about 48 characters ("Paragraph A of the benchmark story, ..."),
/// separated by "\n".
std::u16string benchmarkStory(int32_t paragraphs);

/// count lines "<prefix>1" .. "<prefix><count>", separated by "\n".
std::u16string numberedLines(int32_t count, const char* prefix);

} // namespace tavik
