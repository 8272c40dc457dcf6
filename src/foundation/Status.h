// Status codes returned by every host call: negative means failure, as with COM's HRESULT.
#pragma once

#include <cstdint>

namespace tavik {

/// A host call's result; discarding one is a compile error so that every failure is looked at.
class [[nodiscard]] Status {
public:
    constexpr Status() = default;
    constexpr explicit Status(int32_t code) : code_(code) {}
    constexpr int32_t code() const { return code_; }
    friend constexpr bool operator==(Status, Status) = default;

private:
    int32_t code_ = 0;
};

constexpr bool failed(Status s) {
    return s.code() < 0;
}
constexpr bool succeeded(Status s) {
    return s.code() >= 0;
}

inline constexpr Status kOk{0};
/// Success that answers "no": an enumeration that delivered fewer items than asked for.
inline constexpr Status kFalse{1};
inline constexpr Status kFail{static_cast<int32_t>(0x80004005u)};
inline constexpr Status kInvalidArgument{static_cast<int32_t>(0x80070057u)};
inline constexpr Status kNullPointer{static_cast<int32_t>(0x80004003u)};
inline constexpr Status kOutOfMemory{static_cast<int32_t>(0x8007000Eu)};

} // namespace tavik
