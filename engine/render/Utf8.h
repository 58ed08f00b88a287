#pragma once
// UTF-8 as the text paths read it: one code point at a time, malformed bytes as U+FFFD.
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine::utf8 {

constexpr uint32_t REPLACEMENT = 0xFFFD;

/// Decodes the code point at s[i] and advances i past it (by one byte when malformed).
inline uint32_t Next(const std::string& s, size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    const int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
        ++i;
        return REPLACEMENT;
    }
    uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < len; ++k) {
        const auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((cc >> 6) != 2) {
            ++i;
            return REPLACEMENT;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += static_cast<size_t>(len);
    return cp;
}

} // namespace engine::utf8
