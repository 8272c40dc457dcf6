// The fixed message of each ex error, looked up by its code.
#include "ExError.h"

#include <array>
#include <cstddef>

namespace tavik {

namespace {

// One error's row: message is what exErrorMessage returns, and description tells when the error
// arises.
struct ErrorRow {
    ExError error;
    const char* message;
    const char* description;
};

constexpr std::array<ErrorRow, 27> kErrors{{
    {ExError::None, "", "the command ran"},
    {ExError::InvalidRegex, "Invalid regex", "an address pattern does not compile"},
    {ExError::MarkNotSet, "Mark not set", "an address names a mark that is not set here"},
    {ExError::PatternNotFound, "Pattern not found", "an address pattern matches nowhere"},
    {ExError::InvalidRange, "Invalid range", "a line number past the last line"},
    {ExError::RangeParse, "Error parsing ex command range", "the range is malformed"},
    {ExError::UnknownCommand, "Unknown command", "no table row matches the name"},
    {ExError::NoRangeAllowed, "No range allowed", "a range before a command that takes none"},
    {ExError::NoBangAllowed, "No ! allowed", "a ! after a command that has no ! form"},
    {ExError::CopyMoveAddress, "Error in :co[py]/:t/:mo[ve] address",
     "the target of a copy or move is missing or does not parse"},
    {ExError::NotImplemented, "", "the row has no handler yet: the command does nothing"},
    {ExError::HostFailed, "", "a host call failed; the host's state says enough"},
    {ExError::Declined, "", "the user answered No to swapping a backwards range"},
    {ExError::SubstituteRegex, "substitute: regex syntax error",
     "the pattern of :s, :& or :g does not compile"},
    {ExError::SubstituteEmptyRegex, "substitute: empty regex", ":& before any substitute"},
    {ExError::LastSearchRegex, "substitute: last search string: regex syntax error",
     "an empty pattern stands for a last search that does not compile"},
    {ExError::LastSearchEmpty, "substitute: last search string: empty regex",
     "an empty pattern stands for the last search, and there is none"},
    {ExError::GlobalMissingRegex, "Regular expression missing from global",
     ":g or :v with no argument"},
    {ExError::GlobalRecursive, "Cannot do :global recursive with a range",
     ":g run by :g names lines of its own"},
    {ExError::NoSuchDocument, "Buffer does not exist",
     "a document number outside the document list"},
    {ExError::NotInMailMessage,
     "Command not available in Outlook. Please use Ctrl-Return to send, or Ctrl-F4 to close "
     "window.",
     "a command that saves or closes, in a mail message"},
    {ExError::ArgumentRequired, "Argument required", "a command that needs an argument has none"},
    {ExError::CommandTooRecursive, "Command too recursive",
     ":normal nested past the bound, or feeding more keys than one key may"},
    {ExError::InvalidArgument, "Invalid argument", "an argument the command cannot take"},
    {ExError::MissingDelimiter, "Missing delimiter after search pattern",
     "a pattern of :sort without its closing delimiter"},
    {ExError::TrailingCharacters, "Trailing characters",
     "text after the flags and count of :s or :&"},
    {ExError::PatternInEveryLine, "Pattern found in every line",
     ":v or :g! where every line matches, so no line is left to run on"},
}};

// Runs at compile time and compares each row's code with its position. If the rows of InvalidRegex
// and MarkNotSet were swapped, row 1 would hold code 2 and the build would stop. It checks only
// the rows present: an enumerator added at the end without a row still passes and gets an empty
// message from exErrorMessage.
constexpr bool rowsHoldTheirErrors() {
    for (std::size_t i = 0; i < kErrors.size(); ++i) {
        if (static_cast<std::size_t>(kErrors[i].error) != i) {
            return false;
        }
    }
    return true;
}
static_assert(rowsHoldTheirErrors(), "row i of the error table must hold error i");

} // namespace

AsciiSpan exErrorMessage(ExError error) {
    // The conversion to an unsigned type turns a negative code into a very large index, so the
    // single upper-bound test below covers both directions.
    const auto i = static_cast<std::size_t>(error);
    // The messages are string literals, which last as long as the program, so the text outlives
    // the call.
    return AsciiSpan(i < kErrors.size() ? kErrors[i].message : "");
}

} // namespace tavik
