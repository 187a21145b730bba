#pragma once
// Text helpers shared by the dialog methods of zkCommDlg.
//
// The dialogs take their texts in single-byte form. Host text is already a string of bytes,
// so a text and its single-byte form have the same characters and the same length, and a
// dialog record holds the host's text as it is.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zkcommdlg {

// The text up to, not including, its first NUL character (the whole text without one).
std::string CutAtNull(std::string_view text);

// The n-th description-and-pattern pair of a NUL-separated filter list, as the description,
// a NUL and the pattern. An empty list gives an empty text. Counting runs on through the
// list and starts again at its beginning, so every n of at least 1 gives a pair; an n
// below 1 names no pair and gives an empty text.
std::string FilterAt(std::string_view f, int32_t n);

// A dynamic byte array, as the dialog records hold them: empty until it is given bounds.
using ByteArray = std::vector<uint8_t>;

// True when the array has no bounds yet.
bool ArrayHasNoBounds(const ByteArray& bytes);

// A byte array without bounds becomes the single-byte form of text. An array with bounds
// keeps its length: text is padded with NULs to that length when shorter and as many bytes
// as the array holds are copied into it (a longer text is cut).
void TextToBytes(ByteArray& bytes, std::string_view text);
// The same for a fixed-size field (a font's face name), which always has bounds.
void TextToBytes(std::span<uint8_t> bytes, std::string_view text);

// The whole array as text, NULs included.
std::string TextFromBytes(std::span<const uint8_t> bytes);

}  // namespace zkcommdlg
