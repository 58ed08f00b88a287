#pragma once
// A sound held in memory in the mixer's own format (44100 Hz, signed 16-bit, stereo interleaved),
// so it can be played, measured and resampled without an audio device.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    using Samples = std::vector<int16_t>;
    static constexpr int SAMPLE_RATE = 44100;
    static constexpr int CHANNELS = 2;
    /// Pitches outside this range are clamped: a resampled copy grows as 1 / pitch.
    static constexpr float MIN_PITCH = 0.25f;
    static constexpr float MAX_PITCH = 4.0f;

    /// Reads an Ogg Vorbis file (by its .ogg extension) or a WAV file of any PCM or float layout
    /// SDL understands, through SDL's file access, and converts it to the mixer format. The clip is named after the file name without its extension. Returns null and
    /// sets `error` when the file cannot be read.
    static std::shared_ptr<AudioClip> FromFile(const std::filesystem::path& path, std::string& error);
    /// Takes interleaved samples at `sampleRate` with `channels` channels (1 or 2).
    static std::shared_ptr<AudioClip> FromSamples(std::string name, const std::vector<int16_t>& samples,
                                                  int sampleRate, int channels);

    const std::string& Name() const { return _name; }
    /// Length in stereo frames at SAMPLE_RATE.
    int64_t FrameCount() const { return static_cast<int64_t>(_samples->size()) / CHANNELS; }
    /// Length in seconds at pitch 1.
    double Length() const { return static_cast<double>(FrameCount()) / SAMPLE_RATE; }

    /// The samples played at `pitch`: the clip itself at pitch 1, otherwise a resampled copy
    /// (cubic interpolation) whose length is the clip's length / pitch. A periodic copy treats the
    /// clip as a loop, so the copy joins its own start as smoothly as the clip does. Copies are
    /// cached per pitch; the returned buffer stays valid for as long as it is held.
    std::shared_ptr<const Samples> SamplesAt(float pitch, bool periodic) const;

    static float ClampPitch(float pitch);

    AudioClip(std::string name, Samples samples);

private:
    struct CachedCopy {
        int pitchKey = 0;
        bool periodic = false;
        std::shared_ptr<const Samples> samples;
    };
    static constexpr size_t MAX_CACHED_COPIES = 4;

    std::string _name;
    std::shared_ptr<const Samples> _samples;
    mutable std::vector<CachedCopy> _copies;
};

} // namespace engine
