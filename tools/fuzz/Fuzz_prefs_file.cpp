// The preference file reader on arbitrary bytes, once as given and once with a correct checksum
// appended so that the entry parser behind the checksum is reached. What it accepts must encode
// back to a file that reads as the same entries.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/prefs/PrefFile.h"

using namespace engine;

namespace {
void Check(const std::string& bytes) {
    PrefEntries entries;
    std::string error;
    if (!PrefFile::Decode(bytes, entries, error)) {
        if (!entries.empty() || error.empty()) std::abort();
        return;
    }
    // Entries need not be in key order in a file, so compare after one re-encoding.
    const std::string encoded = PrefFile::Encode(entries);
    PrefEntries again;
    if (!PrefFile::Decode(encoded, again, error) || PrefFile::Encode(again) != encoded) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    Check(bytes);
    const std::uint32_t crc = PrefFile::Checksum(bytes);
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((crc >> (8 * i)) & 0xFF);
    Check(bytes);
    return 0;
}
