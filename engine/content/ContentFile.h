#pragma once
// Reads a whole content file through SDL's file access, which also opens an Android APK's
// assets. Unlike SDL_LoadFile it does not trust the size the stream reports (a folder opened as
// a file claims to be of the largest size), so a folder where a file was expected is an error.
#include <cstddef>
#include <string>

namespace engine {

class ContentFile {
public:
    /// Larger files are refused: no content file comes near it.
    static constexpr size_t MAX_BYTES = size_t{512} << 20;

    /// The file's bytes; false with `error` set ("PATH: cannot be read: why") otherwise.
    static bool Read(const std::string& path, std::string& bytes, std::string& error);
    /// Whether SDL can open the path at all (a folder opens too, but cannot be read).
    static bool Opens(const std::string& path);
};

} // namespace engine
