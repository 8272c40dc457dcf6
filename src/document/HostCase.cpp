// hostCaseOf: the host's case of one character, from the platform's mappings.
#include "HostCase.h"

#include "Host.h"
#include "platform/Platform.h"

namespace tavik {

namespace {

WideChar pairedUpper(Platform& platform, WideChar ch) {
    const WideChar upper = platform.charUpper(ch);
    return upper != ch && platform.charLower(upper) == ch ? upper : ch;
}

WideChar pairedLower(Platform& platform, WideChar ch) {
    const WideChar lower = platform.charLower(ch);
    return lower != ch && platform.charUpper(lower) == ch ? lower : ch;
}

} // namespace

WideChar hostCaseOf(Platform& platform, WideChar ch, int32_t caseType) {
    switch (caseType) {
    case kCaseUpper:
        return pairedUpper(platform, ch);
    case kCaseLower:
        return pairedLower(platform, ch);
    case kCaseToggle:
        // The present case picks the direction; a character that is neither upper nor lower case,
        // such as a digit, comes back unchanged.
        if (platform.isCharUpper(ch)) {
            return pairedLower(platform, ch);
        }
        return platform.isCharLower(ch) ? pairedUpper(platform, ch) : ch;
    default:
        return ch;
    }
}

} // namespace tavik
