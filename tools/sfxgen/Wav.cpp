/*
 * Lays out a complete WAV image in memory and then hands it to the shared file writer, so nothing
 * touches the disk until the header sizes and samples are settled. The chunks go out in a fixed
 * order: format, data, then a sampler chunk for loops. The sizes are worked out first, because the
 * header states them before the bytes they count. Failures come back as false with a message in
 * `error`.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <system_error>
#include <vector>

namespace sfxgen {
namespace {
// Emits the low byte first, as RIFF wants, whatever the byte order of the machine: 0x01020304
// becomes 04 03 02 01.
void Put32(std::vector<char>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::vector<char>& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}
} // namespace

bool WriteWav(const std::filesystem::path& path, const Stereo& audio, bool loop, std::string& error) {
    const bool stereo = !audio.right.empty();
    const uint16_t channels = stereo ? 2 : 1;
    const size_t frames = audio.left.size();
    // Two bytes a sample, so 1000 stereo frames take 4000 bytes; the count is always even, and the
    // chunk needs no pad byte.
    const auto dataBytes = static_cast<uint32_t>(frames * channels * 2);
    // An 8-byte chunk header and 60 bytes of body: nine 32-bit fields (36) and one loop record of
    // six (24). A change to either list below must change this and the chunk size too.
    const uint32_t samplerBytes = loop ? 8 + 60 : 0;
    std::vector<char> bytes;
    bytes.reserve(44 + dataBytes + samplerBytes);
    bytes.insert(bytes.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own tag and size field, hence 36 and not the 44 bytes of the
    // full header.
    Put32(bytes, 36 + dataBytes + samplerBytes);
    bytes.insert(bytes.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(bytes, 16);
    Put16(bytes, 1);
    Put16(bytes, channels);
    Put32(bytes, RATE);
    Put32(bytes, RATE * channels * 2);
    Put16(bytes, static_cast<uint16_t>(channels * 2));
    Put16(bytes, 16);
    bytes.insert(bytes.end(), {'d', 'a', 't', 'a'});
    Put32(bytes, dataBytes);
    // Clamping comes before scaling, so loud peaks flatten instead of wrapping to the opposite
    // sign. Full scale is symmetric: -1.0 gives -32767, and -32768 is not produced.
    auto sample = [](float x) {
        const long v = std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f);
        return static_cast<uint16_t>(static_cast<int16_t>(v));
    };
    // Frames are interleaved left, right. The count comes from `left`, so a non-empty `right` must
    // be at least as long.
    for (size_t i = 0; i < frames; ++i) {
        Put16(bytes, sample(audio.left[i]));
        if (stereo) Put16(bytes, sample(audio.right[i]));
    }
    if (loop) {
        bytes.insert(bytes.end(), {'s', 'm', 'p', 'l'});
        Put32(bytes, 60);
        // The third field is the sample period in nanoseconds, and the eighth says how many loop
        // records follow.
        for (uint32_t v : {0u, 0u, 1000000000u / RATE, 60u, 0u, 0u, 0u, 1u, 0u}) Put32(bytes, v);
        // One forward loop over every frame (the end is inclusive), repeated without end.
        for (uint32_t v : {0u, 0u, 0u, static_cast<uint32_t>(frames ? frames - 1 : 0), 0u, 0u}) Put32(bytes, v);
    }

    return WriteFileReplacing(path, bytes, error);
}

bool WriteFileReplacing(const std::filesystem::path& path, const std::vector<char>& bytes, std::string& error) {
    std::error_code ec;
    // The result is not looked at here: if the folder is still missing, opening the temporary file
    // fails and that is what gets reported.
    std::filesystem::create_directories(path.parent_path(), ec);
    const auto temp = std::filesystem::path(path.string() + ".tmp");
    {
        // The inner scope closes the stream before the rename, so the file is no longer held open
        // when it moves.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            error = "cannot write " + temp.string();
            return false;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        error = "cannot rename " + temp.string() + ": " + ec.message();
        return false;
    }
    return true;
}

} // namespace sfxgen
