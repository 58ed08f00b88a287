#pragma once
// A sound in the mixer's own format (44100 Hz, signed 16-bit, stereo interleaved), so it can be
// played, measured and resampled without an audio device. A clip read from an Ogg Vorbis file
// knows its length from the file's headers and is decoded on its first use: a run that plays
// nothing (headless) decodes nothing, and a long one at the mixer's rate is played straight
// from its file (AudioStream) rather than decoded at all.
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

    /// Reads an Ogg Vorbis file (by its .ogg extension; its headers now, its sound when first
    /// used) or a WAV file of any PCM or float layout SDL understands, through SDL's file access,
    /// and converts it to the mixer format. The clip is named after the file name without its
    /// extension. Returns null and sets `error` when the file cannot be read.
    static std::shared_ptr<AudioClip> FromFile(const std::filesystem::path& path, std::string& error);
    /// Takes interleaved samples at `sampleRate` with `channels` channels (1 or 2).
    static std::shared_ptr<AudioClip> FromSamples(std::string name, const std::vector<int16_t>& samples,
                                                  int sampleRate, int channels);

    const std::string& Name() const { return _name; }
    /// Length in stereo frames at SAMPLE_RATE (known before the sound is decoded; the decoded
    /// sound is cut or padded to it).
    int64_t FrameCount() const { return _frames; }
    /// Length in seconds at pitch 1.
    double Length() const { return static_cast<double>(FrameCount()) / SAMPLE_RATE; }

    /// The samples played at `pitch`: the clip itself at pitch 1, otherwise a resampled copy
    /// (cubic interpolation) whose length is the clip's length / pitch. A periodic copy treats the
    /// clip as a loop, so the copy joins its own start as smoothly as the clip does. Copies are
    /// cached per pitch; the returned buffer stays valid for as long as it is held. Decodes a
    /// clip read from a file on its first call (a file that has become unreadable since gives
    /// no samples, with an error in the log).
    std::shared_ptr<const Samples> SamplesAt(float pitch, bool periodic) const;
    /// Whether the sound is in memory (always, for clips not read from Ogg Vorbis).
    bool Decoded() const { return _samples != nullptr; }

    /// Clips this long or longer are played from their file at pitch 1.
    static constexpr double STREAM_SECONDS = 8.0;
    /// The Ogg Vorbis file a channel plays this clip from; empty when the clip is played from memory.
    const std::filesystem::path& StreamPath() const { return _streamPath; }

    static float ClampPitch(float pitch);

    AudioClip(std::string name, Samples samples);
    /// A clip decoded from `file` when first used.
    AudioClip(std::string name, std::filesystem::path file, int64_t frames, bool stream);

private:
    void Decode() const;

    struct CachedCopy {
        int pitchKey = 0;
        bool periodic = false;
        std::shared_ptr<const Samples> samples;
    };
    static constexpr size_t MAX_CACHED_COPIES = 4;

    std::string _name;
    int64_t _frames = 0;
    std::filesystem::path _file;        // where an undecoded clip's sound is
    std::filesystem::path _streamPath;  // set when channels play it from the file
    mutable std::shared_ptr<const Samples> _samples;
    mutable std::vector<CachedCopy> _copies;
};

} // namespace engine
