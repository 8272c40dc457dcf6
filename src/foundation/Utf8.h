// Conversions between UTF-8 bytes and UTF-16 text, for files and command lines.
#pragma once

#include "TextSpan.h"
#include "WideString.h"

#include <cstdint>
#include <string>

namespace tavik {

/// How decoding treats a byte that starts no valid sequence.
enum class BadBytes { Replace, Refuse };

/// Appends the decoded text to out. With Replace a bad byte becomes U+FFFD and decoding goes
/// on; with Refuse decoding stops and the result is false.
bool decodeUtf8(const char* bytes, uint32_t n, WideString& out, BadBytes bad);

/// UTF-8 for the text; an unpaired surrogate is written as U+FFFD.
std::string encodeUtf8(TextSpan text);

} // namespace tavik
