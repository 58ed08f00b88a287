#pragma once
// Writes a record stream piece by piece into a buffer that grows as .NET's MemoryStream does
// (at least 256 bytes, at least doubling), so that WholeBuffer gives the same bytes as that
// stream's internal buffer after the .NET binary formatter wrote the same records.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class NrbfWriter {
public:
    void U8(std::uint8_t value);
    void I32(std::int32_t value);
    void U32(std::uint32_t value);
    /// A length-prefixed UTF-8 string (7-bit encoded length, written byte by byte).
    void Text(std::string_view text);
    /// The data of a primitive array, written in chunks of 4096 bytes as the formatter does.
    void ArrayData(std::string_view bytes);

    /// The bytes written.
    const std::string& Bytes() const { return _bytes; }
    /// The bytes written followed by zero bytes up to the buffer's capacity.
    std::string WholeBuffer() const;
    size_t Capacity() const { return _capacity; }

private:
    void Write(std::string_view piece);

    std::string _bytes;
    size_t _capacity = 0;
};

} // namespace engine
