/*
 * Lays numbers, strings and raw array data out as little-endian record bytes, where the public
 * writing methods all end in Write, the one place that appends and grows the capacity, so how data
 * is cut into pieces decides the final capacity.
 */
#include "engine/prefs/NrbfWriter.h"

#include <algorithm>

namespace engine {

void NrbfWriter::Write(std::string_view piece) {
    const size_t needed = _bytes.size() + piece.size();
    // From a full 256-byte buffer, one more byte gives 512, but a 4096-byte piece gives 4352.
    if (needed > _capacity) _capacity = std::max({needed, size_t(256), _capacity * 2});
    _bytes.append(piece);
}

void NrbfWriter::U8(std::uint8_t value) {
    const char c = static_cast<char>(value);
    Write(std::string_view(&c, 1));
}

void NrbfWriter::U32(std::uint32_t value) {
    char b[4];
    for (int i = 0; i < 4; ++i) b[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    Write(std::string_view(b, 4));
}

void NrbfWriter::I32(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }

void NrbfWriter::Text(std::string_view text) {
    std::uint32_t length = static_cast<std::uint32_t>(text.size());
    // The body runs at least once, so empty text still writes a zero length byte; 300 becomes 0xAC
    // 0x02.
    do {
        std::uint8_t b = length & 0x7F;
        length >>= 7;
        if (length) b |= 0x80;
        U8(b);
    } while (length);
    // The formatter's writer encodes strings through a 256-byte buffer.
    for (size_t at = 0; at < text.size(); at += 256) Write(text.substr(at, 256));
}

void NrbfWriter::ArrayData(std::string_view bytes) {
    for (size_t at = 0; at < bytes.size(); at += 4096) Write(bytes.substr(at, 4096));
}

std::string NrbfWriter::WholeBuffer() const {
    std::string buffer = _bytes;
    buffer.resize(_capacity, '\0');
    return buffer;
}

} // namespace engine
