#pragma once
// Reads one object graph from a .NET binary-formatter record stream ([MS-NRBF]). Anything after
// the message-end record is ignored, as the .NET reader does (stored values carry zero padding).
// Malformed input raises NrbfError naming the fault and its byte offset; the reader never reads
// outside the given bytes and bounds what it allocates by the input's size.
#include <string_view>

#include "engine/prefs/NrbfGraph.h"

namespace engine {

class NrbfReader {
public:
    static NrbfGraph Read(std::string_view bytes);
};

} // namespace engine
