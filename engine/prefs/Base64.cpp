/*
 * Converts bytes to Base64 text and back, three bytes to four characters at a time, through a
 * 24-bit value. Decoding strips white space first, then refuses a wrong length, a foreign
 * character or misplaced padding by returning nothing.
 */
#include "engine/prefs/Base64.h"

namespace engine {
namespace {
constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
} // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const unsigned v = unsigned(static_cast<unsigned char>(bytes[i])) << 16 |
                           unsigned(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                           unsigned(static_cast<unsigned char>(bytes[i + 2]));
        out += ALPHABET[v >> 18];
        out += ALPHABET[(v >> 12) & 63];
        out += ALPHABET[(v >> 6) & 63];
        out += ALPHABET[v & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        // Missing bytes count as zero bits. The single byte "M" (0x4D) gives sextets 19 and 16, so
        // "TQ==".
        unsigned v = unsigned(static_cast<unsigned char>(bytes[i])) << 16;
        if (rest == 2) v |= unsigned(static_cast<unsigned char>(bytes[i + 1])) << 8;
        out += ALPHABET[v >> 18];
        out += ALPHABET[(v >> 12) & 63];
        out += rest == 2 ? ALPHABET[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') clean += c;
    if (clean.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    if (!clean.empty() && clean.back() == '=') ++padding;
    // Padding is counted from the last two characters, so it is at most 2.
    if (clean.size() >= 2 && clean[clean.size() - 2] == '=') ++padding;

    std::string out;
    out.reserve(clean.size() / 4 * 3);
    for (size_t i = 0; i < clean.size(); i += 4) {
        const bool last = i + 4 == clean.size();
        unsigned v = 0;
        for (size_t k = 0; k < 4; ++k) {
            const char c = clean[i + k];
            int s = 0;
            if (c == '=') {
                // Only the closing padding may hold "=". In "AB=C" the padding count is 0 + 1, so
                // "=" at position 2 is before 4 - 1 and is refused.
                if (!last || k < 4 - padding) return std::nullopt;
            } else {
                s = Sextet(c);
                if (s < 0) return std::nullopt;
            }
            v = v << 6 | static_cast<unsigned>(s);
        }
        out += static_cast<char>(v >> 16);
        // Two padding characters leave one byte in the last group, one leaves two.
        if (!last || padding < 2) out += static_cast<char>((v >> 8) & 0xFF);
        if (!last || padding < 1) out += static_cast<char>(v & 0xFF);
    }
    return out;
}

} // namespace engine
