// Generated texts that several tests and benchmarks load into the in-memory host.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavik {

/// paragraphs lines of about 48 characters ("Paragraph A of the benchmark story, ..."),
/// separated by "\n".
std::u16string benchmarkStory(int32_t paragraphs);

/// count lines "<prefix>1" .. "<prefix><count>", separated by "\n".
std::u16string numberedLines(int32_t count, const char* prefix);

/// The lines separated by "\n".
std::u16string joinedLines(const std::vector<std::u16string>& lines);

/// The decimal digits of n as keys, for a count typed before a command.
std::u16string countKeys(uint32_t n);

} // namespace tavik
