#pragma once
// The sum of the game's channels as the audio output asks for it: numbered voices, each a run of
// samples in the mixer format (or a stream read as it is heard) at its own gain, added with
// saturation in voice order. The main thread starts and halts voices; the output thread mixes;
// one lock keeps them apart. Works without a device, so the sum itself can be checked exactly.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace engine {

class AudioStream;

class ChannelMixer {
public:
    using Gain = std::atomic<float>;

    /// Plays `frames` interleaved stereo frames on voice `index` (replacing what it played),
    /// `repeats` more times after the first (-1: until halted), each sample times `*gain` as it
    /// is mixed. The samples and the gain stay the caller's: they must outlive the voice's play,
    /// i.e. until Halt (a voice that ends by itself no longer reads them).
    void Play(int index, const int16_t* samples, size_t frames, int repeats, const Gain* gain);
    /// Plays `stream` (at the mixer's rate) on voice `index` from where it stands: `frames`
    /// frames of it, or until halted when `loop`, starting over at its end sample for sample.
    /// The stream is read on the mixing thread, so the caller leaves it alone until Halt.
    void PlayStream(int index, AudioStream* stream, bool loop, int64_t frames, const Gain* gain);
    /// Silences a voice; afterwards its samples or stream are no longer read.
    void Halt(int index);
    void HaltAll();

    bool Playing(int index) const;
    /// How many voices are sounding.
    int PlayingCount() const;

    /// Writes `frames` stereo frames of the sum of every sounding voice (silence without any).
    void Mix(int16_t* out, size_t frames);

private:
    struct Voice {
        bool playing = false;
        const Gain* gain = nullptr;
        const int16_t* samples = nullptr;  // null for a stream
        size_t frames = 0;
        size_t at = 0;
        int repeats = 0;
        AudioStream* stream = nullptr;
        bool loop = false;
        int64_t left = 0;  // frames still to come of a one-shot stream
    };
    Voice& At(int index);
    void MixVoice(Voice& voice, int16_t* out, size_t frames);

    mutable std::mutex _mutex;
    std::vector<Voice> _voices;
    std::vector<int16_t> _scratch;
};

} // namespace engine
