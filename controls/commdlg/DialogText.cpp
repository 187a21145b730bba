/*
 * Moves text into and out of the NUL-padded buffers and NUL-separated lists that the dialog
 * records carry. For the font dialog, TextToBytes fills the face name beforehand, and
 * TextFromBytes followed by CutAtNull reads it back.
 */
#include "controls/commdlg/DialogText.h"

#include <algorithm>

namespace zkcommdlg {

std::string CutAtNull(std::string_view text) {
    return std::string(text.substr(0, std::min(text.find('\0'), text.size())));
}

std::string FilterAt(std::string_view f, int32_t n) {
    // Counting down from n < 1 would never reach the pair to give.
    if (f.empty() || n < 1) return {};
    size_t start = 0;
    for (;;) {
        const size_t first = f.find('\0', start);
        if (first == std::string_view::npos) return {};
        const size_t second = f.find('\0', first + 1);
        if (n == 1) return std::string(f.substr(start, second == std::string_view::npos ? f.npos : second - start));
        --n;
        // A pattern with no closing NUL is the list's last, so the count wraps: for a, NUL, b and
        // n = 2, n drops to 1 and the same pair is given.
        start = second == std::string_view::npos ? 0 : second + 1;
    }
}

bool ArrayHasNoBounds(const ByteArray& bytes) { return bytes.empty(); }

void TextToBytes(ByteArray& bytes, std::string_view text) {
    if (ArrayHasNoBounds(bytes)) {
        bytes.assign(text.begin(), text.end());
        return;
    }
    // The explicit span selects the fixed-size overload; bytes alone would call this function
    // again.
    TextToBytes(std::span<uint8_t>(bytes), text);
}

void TextToBytes(std::span<uint8_t> bytes, std::string_view text) {
    const size_t copied = std::min(text.size(), bytes.size());
    std::copy_n(text.begin(), copied, bytes.begin());
    std::fill(bytes.begin() + copied, bytes.end(), uint8_t(0));
}

std::string TextFromBytes(std::span<const uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace zkcommdlg
