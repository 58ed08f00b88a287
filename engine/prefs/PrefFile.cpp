/*
 * Converts a map of typed preferences to one self-checking byte string and back. Encode appends
 * little-endian fields and length-prefixed strings, then a CRC over all of it. Decode checks size,
 * magic and CRC first, and only then walks the entries with a Cursor, whose reads report a
 * shortfall by returning false. The first fault ends the decoding, and the caller gets an empty
 * map with a reason, not a partial one.
 */
#include "engine/prefs/PrefFile.h"

#include <array>
#include <cstring>

namespace engine {
namespace {

enum EntryType : std::uint8_t { ENTRY_INT = 1, ENTRY_FLOAT = 2, ENTRY_STRING = 3 };

std::uint32_t Crc32Of(std::string_view bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            // Bit-reflected CRC-32: bits leave at the low end, so the polynomial is in its
            // reversed form and the shift goes right.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

class Cursor {
public:
    explicit Cursor(std::string_view bytes) : _bytes(bytes) {}
    size_t Remaining() const { return _bytes.size() - _pos; }
    bool U8(std::uint8_t& v) {
        if (Remaining() < 1) return false;
        v = static_cast<std::uint8_t>(_bytes[_pos++]);
        return true;
    }
    // Assembles the value byte by byte, so the format doesn't depend on the machine's byte order;
    // bytes 2C 01 00 00 give 300. A short read leaves both v and the position as they were.
    bool U32(std::uint32_t& v) {
        if (Remaining() < 4) return false;
        v = 0;
        for (int i = 0; i < 4; ++i) v |= std::uint32_t(static_cast<unsigned char>(_bytes[_pos + i])) << (8 * i);
        _pos += 4;
        return true;
    }
    bool Text(std::string& v) {
        std::uint32_t length = 0;
        // The length is checked against the bytes left before anything is copied, so a corrupt
        // length can't cause a huge allocation.
        if (!U32(length) || Remaining() < length) return false;
        v.assign(_bytes.substr(_pos, length));
        _pos += length;
        return true;
    }

private:
    std::string_view _bytes;
    size_t _pos = 0;
};

} // namespace

std::uint32_t PrefFile::Checksum(std::string_view bytes) { return Crc32Of(bytes); }

std::string PrefFile::Encode(const PrefEntries& entries) {
    std::string out(MAGIC);
    PutU32(out, VERSION);
    PutU32(out, static_cast<std::uint32_t>(entries.size()));
    for (const auto& [key, value] : entries) {
        // The index follows the order of alternatives in PrefValue, while the stored numbers
        // belong to the file format, so reordering the variant means changing this line.
        out += static_cast<char>(value.index() == 0 ? ENTRY_INT : value.index() == 1 ? ENTRY_FLOAT : ENTRY_STRING);
        PutU32(out, static_cast<std::uint32_t>(key.size()));
        out += key;
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            PutU32(out, static_cast<std::uint32_t>(*i));
        } else if (const auto* f = std::get_if<float>(&value)) {
            std::uint32_t bits = 0;
            std::memcpy(&bits, f, sizeof bits);
            PutU32(out, bits);
        } else {
            const auto& s = std::get<std::string>(value);
            PutU32(out, static_cast<std::uint32_t>(s.size()));
            out += s;
        }
    }
    // The sum is computed before PutU32 appends to out, so it doesn't include itself.
    PutU32(out, Crc32Of(out));
    return out;
}

bool PrefFile::Decode(std::string_view bytes, PrefEntries& entries, std::string& error) {
    entries.clear();
    auto fail = [&](const char* why) {
        entries.clear();
        error = why;
        return false;
    };
    // Magic, version, count and CRC make 20 bytes, the size of an empty store's file. The
    // subtraction of 4 below and the unchecked U32 reads of the CRC, version and count rely on
    // this.
    if (bytes.size() < MAGIC.size() + 12) return fail("too short to be a preference file");
    if (bytes.substr(0, MAGIC.size()) != MAGIC) return fail("not a preference file");
    const std::string_view body = bytes.substr(0, bytes.size() - 4);
    std::uint32_t storedCrc = 0;
    Cursor(bytes.substr(body.size())).U32(storedCrc);
    if (Crc32Of(body) != storedCrc) return fail("checksum mismatch (truncated or altered)");

    Cursor in(body.substr(MAGIC.size()));
    std::uint32_t version = 0, count = 0;
    in.U32(version);
    in.U32(count);
    if (version != VERSION) return fail("unknown file version");
    // Every entry takes at least 9 bytes, which bounds the count before anything is allocated.
    if (count > in.Remaining() / 9) return fail("entry count larger than the file");
    for (std::uint32_t n = 0; n < count; ++n) {
        std::uint8_t type = 0;
        std::string key;
        if (!in.U8(type) || !in.Text(key)) return fail("entry cut short");
        PrefValue value;
        if (type == ENTRY_INT || type == ENTRY_FLOAT) {
            std::uint32_t bits = 0;
            if (!in.U32(bits)) return fail("entry cut short");
            if (type == ENTRY_INT) {
                value = static_cast<std::int32_t>(bits);
            } else {
                float f = 0;
                std::memcpy(&f, &bits, sizeof f);
                value = f;
            }
        } else if (type == ENTRY_STRING) {
            std::string s;
            if (!in.Text(s)) return fail("entry cut short");
            value = std::move(s);
        } else {
            return fail("unknown entry type");
        }
        // emplace never overwrites, so a repeated key shows up here; Encode can't produce one, as
        // it walks a map.
        if (!entries.emplace(std::move(key), std::move(value)).second) return fail("duplicate key");
    }
    // A count that is too small would otherwise drop entries silently.
    if (in.Remaining() != 0) return fail("unexpected bytes after the entries");
    return true;
}

} // namespace engine
