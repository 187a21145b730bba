#pragma once
// Reading the optional by-reference arguments of the dialog methods and writing results back.

#include <cstdint>
#include <string>

#include "host/dialogs.h"
#include "host/object.h"

namespace zkcommdlg {

inline std::string textArg(const host::Args& a, size_t i, const char* byDefault = "") {
    return host::argGiven(a, i) ? a[i].toString() : std::string(byDefault);
}
inline bool booleanArg(const host::Args& a, size_t i, bool byDefault) {
    return host::argGiven(a, i) ? a[i].toBool() : byDefault;
}
inline int32_t longArg(const host::Args& a, size_t i, int32_t byDefault) {
    return host::argGiven(a, i) ? a[i].toLong() : byDefault;
}
inline float singleArg(const host::Args& a, size_t i, float byDefault) {
    return host::argGiven(a, i) ? a[i].toSingle() : byDefault;
}
// An argument that was left out has no variable behind it to receive a result.
inline void setOutput(host::Args& a, size_t i, host::Variant value) {
    if (host::argGiven(a, i)) a[i] = std::move(value);
}

// The owner window of a record: -1 names none.
constexpr host::HWND kNoOwner = -1;
inline host::HWND ownerOf(int32_t owner) { return owner == kNoOwner ? 0 : owner; }

}  // namespace zkcommdlg
