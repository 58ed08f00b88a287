#pragma once
// An Ogg Vorbis file read a buffer at a time through SDL's file access: long tunes are played
// straight from it instead of sitting decoded in memory, and clips are decoded through it on
// their first play. Made, seeked and destroyed on one thread at a time (the main thread, or the
// mixer thread while a channel plays it).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class AudioStream {
public:
    /// Null with `error` when the file cannot be read or is not a mono or stereo Vorbis stream.
    static std::unique_ptr<AudioStream> Open(const std::filesystem::path& path, std::string& error);
    ~AudioStream();
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    int Channels() const { return _channels; }
    int Rate() const { return _rate; }
    /// Length in frames at the file's own rate.
    int64_t Frames() const { return _frames; }
    bool Damaged() const { return _damaged; }

    /// Interleaved samples in the file's own layout, up to `maxSamples`; 0 at the end, -1 when
    /// the data is damaged.
    long ReadRaw(int16_t* out, size_t maxSamples);
    /// Goes to a frame of the file (clamped to its length); false when the file cannot seek.
    bool Seek(int64_t frame);

    /// Fills `frames` frames of the mixer's stereo layout (the file must be at the mixer's rate):
    /// at its end a looping stream starts over, sample-exact, and a one-shot gives silence.
    void Fill(int16_t* out, size_t frames, bool loop);

private:
    AudioStream() = default;
    struct File;
    std::unique_ptr<File> _file;
    int _channels = 0;
    int _rate = 0;
    int64_t _frames = 0;
    bool _damaged = false;
};

} // namespace engine
