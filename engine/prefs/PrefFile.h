#pragma once
// The on-disk form of the preference store: a magic word, a version, the entries and a CRC-32 of
// everything before it, so that a torn or bit-flipped file is recognised as damaged rather than
// read as other values.
#include <string>
#include <string_view>

#include "engine/prefs/PrefValue.h"

namespace engine {

class PrefFile {
public:
    static constexpr std::string_view MAGIC = "WIGPREFS";
    static constexpr std::uint32_t VERSION = 1;

    static std::string Encode(const PrefEntries& entries);
    /// Replaces `entries` with the file's content; on damaged input returns false, leaves
    /// `entries` empty and says why in `error`. Never reads outside `bytes`.
    static bool Decode(std::string_view bytes, PrefEntries& entries, std::string& error);
    /// The CRC-32 (IEEE) the file ends with.
    static std::uint32_t Checksum(std::string_view bytes);
};

} // namespace engine
