/*
 * Turns sound files and raw samples into clips in the mixer's format and hands out pitch-shifted
 * copies of them. WAV data and given samples are converted at once, while an Ogg clip takes only
 * its length from the stream and leaves the sound to Decode, which SamplesAt calls the first time.
 * SamplesAt then returns the original buffer or a copy made by Resample, keeping a few recent
 * copies. The frame count is fixed at construction and Decode fits the sound to it, since channels
 * time themselves by it.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioStream.h"
#include "engine/core/FrameStats.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Converts any SDL audio layout to interleaved stereo S16 at the clip rate. (SDL_AudioStream
// keeps back the last few hundred frames of a resampled stream even after a flush; the one-shot
// converter does not.)
bool Convert(const SDL_AudioSpec& audioFormat, const Uint8* data, Uint32 length, AudioClip::Samples& out,
             std::string& error) {
    SDL_AudioCVT cvt{};
    const int built = SDL_BuildAudioCVT(&cvt, audioFormat.format, audioFormat.channels, audioFormat.freq, AUDIO_S16SYS,
                                        AudioClip::CHANNELS, AudioClip::SAMPLE_RATE);
    // SDL returns a negative value on failure, 0 when the data already has the wanted layout and 1
    // when a conversion is needed.
    if (built < 0) {
        error = SDL_GetError();
        return false;
    }
    // SDL converts in place, so the buffer must have room for the largest intermediate size, which
    // is len_mult times the input.
    std::vector<Uint8> buffer(static_cast<size_t>(length) * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::copy(data, data + length, buffer.begin());
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (built == 1 && SDL_ConvertAudio(&cvt) != 0) {
        error = SDL_GetError();
        return false;
    }
    const size_t bytes = built == 1 ? static_cast<size_t>(cvt.len_cvt) : static_cast<size_t>(length);
    out.resize(bytes / sizeof(int16_t));
    std::memcpy(out.data(), buffer.data(), out.size() * sizeof(int16_t));
    // Drops a trailing half frame so the sample count stays a multiple of the channel count.
    out.resize(out.size() - out.size() % AudioClip::CHANNELS);
    return true;
}

// Interpolates between y1 (t = 0) and y2 (t = 1), with y0 and y3 shaping the slopes. The curve can
// overshoot its inputs: 0, 100, 100, 0 at t = 0.5 gives 112.5, so Resample clamps the result
// before storing it as 16 bits.
float Cubic(float y0, float y1, float y2, float y3, float t) {
    // Catmull-Rom: passes through the samples and keeps the slope continuous.
    const float a = -0.5f * y0 + 1.5f * y1 - 1.5f * y2 + 0.5f * y3;
    const float b = y0 - 2.5f * y1 + 2.0f * y2 - 0.5f * y3;
    const float c = -0.5f * y0 + 0.5f * y2;
    return ((a * t + b) * t + c) * t + y1;
}

AudioClip::Samples Resample(const AudioClip::Samples& in, float pitch, bool periodic) {
    const int64_t frames = static_cast<int64_t>(in.size()) / AudioClip::CHANNELS;
    if (frames == 0) return {};
    // At least one frame comes out of a non-empty clip. For example, 1000 frames at pitch 3 give
    // 333 frames, and the step below becomes 1000 / 333, about 3.003, instead of exactly 3.
    const int64_t outFrames = std::max<int64_t>(1, std::llround(static_cast<double>(frames) / pitch));
    // The step is fitted to a whole number of output frames so a periodic copy is periodic.
    const double step = static_cast<double>(frames) / static_cast<double>(outFrames);
    auto at = [&](int64_t frame, int channel) -> float {
        // Around a one-shot there is silence; around a loop, the loop again.
        if (periodic) frame = ((frame % frames) + frames) % frames;
        else if (frame < 0 || frame >= frames) return 0.0f;
        return in[static_cast<size_t>(frame * AudioClip::CHANNELS + channel)];
    };
    AudioClip::Samples out(static_cast<size_t>(outFrames * AudioClip::CHANNELS));
    for (int64_t j = 0; j < outFrames; ++j) {
        const double pos = static_cast<double>(j) * step;
        // The position is never negative, so the cast rounds down and t stays the fraction past
        // frame i. The neighbours i - 1 and i + 2 can fall outside the clip, which the lambda
        // above handles.
        const int64_t i = static_cast<int64_t>(pos);
        const float t = static_cast<float>(pos - static_cast<double>(i));
        for (int c = 0; c < AudioClip::CHANNELS; ++c) {
            const float v = Cubic(at(i - 1, c), at(i, c), at(i + 1, c), at(i + 2, c), t);
            out[static_cast<size_t>(j * AudioClip::CHANNELS + c)] =
                static_cast<int16_t>(std::clamp(std::lround(v), -32768L, 32767L));
        }
    }
    return out;
}

bool IsOgg(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    // Goes through unsigned char because tolower is undefined for negative char values; an
    // extension such as ".OGG" matches too.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".ogg";
}

} // namespace

// The frame count is read from the samples before they are moved away. This relies on _frames
// being declared before _samples in the class, since members are initialised in declaration order.
AudioClip::AudioClip(std::string name, Samples samples)
    : _name(std::move(name)),
      _frames(static_cast<int64_t>(samples.size()) / CHANNELS),
      _samples(std::make_shared<const Samples>(std::move(samples))) {}

// Leaves _samples null, which is what makes SamplesAt call Decode later.
AudioClip::AudioClip(std::string name, std::filesystem::path file, int64_t frames, bool stream)
    : _name(std::move(name)), _frames(frames), _file(std::move(file)) {
    if (stream) _streamPath = _file;
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& path, std::string& error) {
    if (IsOgg(path)) {
        const auto stream = AudioStream::Open(path, error);
        if (!stream) return nullptr;
        // The length the decoded sound will have once converted to the mixer's rate.
        const int64_t frames = stream->Rate() == SAMPLE_RATE
                                   ? stream->Frames()
                                   : static_cast<int64_t>(std::llround(static_cast<double>(stream->Frames()) *
                                                                       SAMPLE_RATE / stream->Rate()));
        // Streaming needs the mixer's own rate and at least 8 × 44100 = 352800 frames; other Ogg
        // clips are decoded into memory on first use.
        const bool streamed = stream->Rate() == SAMPLE_RATE && frames >= static_cast<int64_t>(STREAM_SECONDS * SAMPLE_RATE);
        return std::make_shared<AudioClip>(path.stem().string(), path, frames, streamed);
    }
    FrameStats::Note("sound " + path.filename().string());
    SDL_RWops* rw = SDL_RWFromFile(path.string().c_str(), "rb");
    if (!rw) {
        error = "cannot read the sound '" + path.string() + "': " + SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec audioFormat{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    // The argument 1 makes SDL close the file itself, on failure as well, so it must not be closed
    // again here.
    if (!SDL_LoadWAV_RW(rw, 1, &audioFormat, &data, &length)) {
        error = "cannot read the sound '" + path.string() + "': " + SDL_GetError();
        return nullptr;
    }
    Samples samples;
    std::string why;
    const bool ok = Convert(audioFormat, data, length, samples, why);
    // Freed before the result is checked, so a failed conversion does not leak the WAV data.
    SDL_FreeWAV(data);
    if (!ok) {
        error = "cannot convert the sound '" + path.string() + "': " + why;
        return nullptr;
    }
    return std::make_shared<AudioClip>(path.stem().string(), std::move(samples));
}

// Samples already in the mixer's format are copied without SDL. When a conversion fails, its error
// text is dropped and null is the only sign.
std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, const std::vector<int16_t>& samples,
                                                  int sampleRate, int channels) {
    SDL_AudioSpec audioFormat{};
    audioFormat.format = AUDIO_S16SYS;
    audioFormat.channels = static_cast<Uint8>(std::clamp(channels, 1, 2));
    audioFormat.freq = sampleRate;
    Samples out;
    std::string error;
    if (sampleRate == SAMPLE_RATE && channels == CHANNELS) {
        out = samples;
        out.resize(out.size() - out.size() % CHANNELS);
    } else if (!Convert(audioFormat, reinterpret_cast<const Uint8*>(samples.data()),
                        static_cast<Uint32>(samples.size() * sizeof(int16_t)), out, error)) {
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(out));
}

float AudioClip::ClampPitch(float pitch) {
    // Needed because clamp would pass NaN through; infinities also become 1 rather than one of the
    // limits.
    if (!std::isfinite(pitch)) return 1.0f;
    return std::clamp(pitch, MIN_PITCH, MAX_PITCH);
}

// Stores a buffer whatever happens, empty after an error, so a broken file is tried and logged
// once and SamplesAt can dereference _samples. The clip keeps its frame count even then, so
// channels still run for its full length.
void AudioClip::Decode() const {
    FrameStats::Note("sound " + _file.filename().string());
    std::string error;
    std::vector<int16_t> pcm;
    int channels = 0, rate = 0;
    if (auto stream = AudioStream::Open(_file, error)) {
        channels = stream->Channels();
        rate = stream->Rate();
        pcm.reserve(static_cast<size_t>(stream->Frames() * channels));
        int16_t buffer[8192];
        // Reads until 0 marks the end of the sound; a negative result means damaged data, and what
        // was read before it is discarded.
        long got = 0;
        while ((got = stream->ReadRaw(buffer, std::size(buffer))) > 0) pcm.insert(pcm.end(), buffer, buffer + got);
        if (got < 0) error = "cannot read the sound '" + _file.string() + "': damaged Vorbis data";
    }
    Samples out;
    if (error.empty()) {
        if (rate == SAMPLE_RATE && channels == CHANNELS) out = std::move(pcm);
        else if (auto clip = FromSamples(_name, pcm, rate, channels)) out = *clip->_samples;
        else error = "cannot convert the sound '" + _file.string() + "'";
    }
    if (!error.empty()) {
        Log::Error(error + "; it plays as silence");
        out.clear();
    } else {
        // Exactly the announced length, which the channels' clocks have been keeping to.
        out.resize(static_cast<size_t>(_frames * CHANNELS), 0);
    }
    _samples = std::make_shared<const Samples>(std::move(out));
}

std::shared_ptr<const AudioClip::Samples> AudioClip::SamplesAt(float pitch, bool periodic) const {
    if (!_samples) Decode();
    pitch = ClampPitch(pitch);
    // Pitches are compared in thousandths, so 1.2336 and 1.2344 share key 1234, and 1.0004 becomes
    // 1000 and gets the original samples.
    const int key = static_cast<int>(std::lround(pitch * 1000.0f));
    if (key == 1000) return _samples;
    for (auto it = _copies.begin(); it != _copies.end(); ++it) {
        if (it->pitchKey == key && it->periodic == periodic) {
            // Most recently used first, so the eviction below drops the oldest.
            std::rotate(_copies.begin(), it, it + 1);
            return _copies.front().samples;
        }
    }
    // Resamples at the rounded pitch, so the cached copy does not depend on which of the pitches
    // sharing its key asked first.
    auto copy = std::make_shared<const Samples>(Resample(*_samples, static_cast<float>(key) / 1000.0f, periodic));
    _copies.insert(_copies.begin(), CachedCopy{key, periodic, copy});
    // Eviction only gives up the cache's reference; a channel still playing the copy holds its
    // own.
    if (_copies.size() > MAX_CACHED_COPIES) _copies.pop_back();
    return copy;
}

} // namespace engine
