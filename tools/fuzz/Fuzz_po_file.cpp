// The string-table reader on arbitrary text. A table it accepts translates something: no empty
// key and no empty translation; a table it refuses says why and holds nothing.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/PoFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::PoFile::Table table;
    std::string error;
    if (!engine::PoFile::Parse(text, table, error)) {
        if (error.empty() || !table.empty()) std::abort();
        return 0;
    }
    for (const auto& [key, value] : table) {
        if (key.empty() || value.empty()) std::abort();
    }
    return 0;
}
