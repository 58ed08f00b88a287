/*
 * Sums numbered voices into one stereo 16-bit buffer. Play and PlayStream fill a voice's slot, Mix
 * clears the output and lets MixVoice add each playing voice, and a voice that runs out resets its
 * own slot. Every public method takes the mutex, while At and MixVoice rely on their caller
 * holding it. Mix keeps it for the whole buffer, stream decoding included, so calls from the main
 * thread may wait that long.
 */
#include "engine/audio/ChannelMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioStream.h"

namespace engine {
namespace {
constexpr size_t CHANNELS = AudioClip::CHANNELS;
// The piece a stream is read in; the scratch buffer never needs more.
constexpr size_t PIECE_FRAMES = 1024;

// The gain is a float rather than volume steps, so fades stay smooth under the mix's headroom;
// each voice is rounded to 16 bits before it joins the sum, and the sum saturates at every
// addition, as a 16-bit mixer does.
void AddWithGain(int16_t* out, const int16_t* in, size_t samples, float gain) {
    for (size_t i = 0; i < samples; ++i) {
        const int voice = static_cast<int16_t>(std::lround(in[i] * gain));
        // Clamping at each step makes voice order matter: 30000 + 5000 stops at 32767, and a
        // following -10000 gives 22767, not 25000.
        out[i] = static_cast<int16_t>(std::clamp(out[i] + voice, -32768, 32767));
    }
}
} // namespace

ChannelMixer::Voice& ChannelMixer::At(int index) {
    const auto i = static_cast<size_t>(std::max(0, index));
    // Growing can move the voices in memory, so a returned reference holds only until the next
    // call of At.
    if (i >= _voices.size()) _voices.resize(i + 1);
    return _voices[i];
}

void ChannelMixer::Play(int index, const int16_t* samples, size_t frames, int repeats, const Gain* gain) {
    std::lock_guard lock(_mutex);
    Voice& v = At(index);
    // The slot is reset before the arguments are checked, so a call with nothing to play still
    // silences the old sound.
    v = Voice{};
    if (!samples || frames == 0 || !gain) return;
    v.playing = true;
    v.gain = gain;
    v.samples = samples;
    v.frames = frames;
    v.repeats = repeats;
}

void ChannelMixer::PlayStream(int index, AudioStream* stream, bool loop, int64_t frames, const Gain* gain) {
    std::lock_guard lock(_mutex);
    Voice& v = At(index);
    v = Voice{};
    if (!stream || !gain || (!loop && frames <= 0)) return;
    v.playing = true;
    v.gain = gain;
    v.stream = stream;
    v.loop = loop;
    v.left = frames;
}

void ChannelMixer::Halt(int index) {
    // Waiting for the lock means no Mix is still reading the samples or stream once this returns,
    // so the caller may then free them.
    std::lock_guard lock(_mutex);
    if (index >= 0 && static_cast<size_t>(index) < _voices.size()) _voices[static_cast<size_t>(index)] = Voice{};
}

void ChannelMixer::HaltAll() {
    std::lock_guard lock(_mutex);
    for (Voice& v : _voices) v = Voice{};
}

bool ChannelMixer::Playing(int index) const {
    std::lock_guard lock(_mutex);
    return index >= 0 && static_cast<size_t>(index) < _voices.size() && _voices[static_cast<size_t>(index)].playing;
}

int ChannelMixer::PlayingCount() const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.playing; }));
}

void ChannelMixer::Mix(int16_t* out, size_t frames) {
    std::memset(out, 0, frames * CHANNELS * sizeof(int16_t));
    std::lock_guard lock(_mutex);
    for (Voice& v : _voices) {
        if (v.playing) MixVoice(v, out, frames);
    }
}

void ChannelMixer::MixVoice(Voice& v, int16_t* out, size_t frames) {
    while (frames > 0 && v.playing) {
        // The gain is read once per piece, so a change is heard from the next piece on. Relaxed
        // order is enough because no other data is published through it.
        const float gain = v.gain->load(std::memory_order_relaxed);
        size_t n = 0;
        if (v.stream) {
            n = std::min(frames, PIECE_FRAMES);
            // PlayStream refuses a one-shot without frames and the slot is reset when left runs
            // out, so n is at least 1 here and the loop advances. With 1500 left, the pieces are
            // 1024 and 476.
            if (!v.loop) n = std::min(n, static_cast<size_t>(v.left));
            _scratch.resize(PIECE_FRAMES * CHANNELS);
            v.stream->Fill(_scratch.data(), n, v.loop);
            AddWithGain(out, _scratch.data(), n * CHANNELS, gain);
            if (!v.loop && (v.left -= static_cast<int64_t>(n)) <= 0) v = Voice{};
        } else {
            n = std::min(frames, v.frames - v.at);
            AddWithGain(out, v.samples + v.at * CHANNELS, n * CHANNELS, gain);
            v.at += n;
            if (v.at == v.frames) {
                if (v.repeats == 0) {
                    v = Voice{};
                } else {
                    // A count of 2 plays the samples three times in all; -1 is never counted down,
                    // so it repeats until halted.
                    if (v.repeats > 0) --v.repeats;
                    v.at = 0;
                }
            }
        }
        out += n * CHANNELS;
        frames -= n;
    }
}

} // namespace engine
