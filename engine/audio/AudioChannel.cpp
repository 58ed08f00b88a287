#include "engine/audio/AudioChannel.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/MixLimiter.h"

namespace engine {
namespace {
// Runs on the mixer thread over this channel's samples before they join the mix. The gain is a
// float rather than SDL_mixer's 0-128 volume steps, so fades stay smooth under the headroom.
void ApplyGain(int, void* stream, int length, void* gain) {
    const float g = static_cast<std::atomic<float>*>(gain)->load(std::memory_order_relaxed);
    auto* samples = static_cast<int16_t*>(stream);
    for (int i = 0; i < length / 2; ++i) samples[i] = static_cast<int16_t>(std::lround(samples[i] * g));
}

// A streamed channel plays a looping chunk of silence; FeedStream, an effect ahead of the gain, puts the
// file's next samples in its place, so the sound is decoded as it is heard.
constexpr size_t SILENCE_FRAMES = 4096;
int16_t g_silence[SILENCE_FRAMES * AudioClip::CHANNELS] = {};

} // namespace

AudioChannel::AudioChannel() : _mixerIndex(audio_mixer::Acquire(this)), _outputGain(MixLimiter::HEADROOM) { SetVolume(_volume); }

AudioChannel::~AudioChannel() {
    DropOutput();
    audio_mixer::Release(_mixerIndex);
}

void AudioChannel::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == _clip) return;
    Stop();
    _clip = std::move(clip);
}

void AudioChannel::SetVolume(float volume) {
    _volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    _outputGain = _volume * audio_mixer::BusGain(static_cast<int>(_bus)) * MixLimiter::HEADROOM;
}

void AudioChannel::SetBus(Bus bus) {
    _bus = bus;
    SetVolume(_volume);
}

void AudioChannel::SetPitch(float pitch) {
    pitch = AudioClip::ClampPitch(pitch);
    if (pitch == _pitch) return;
    const bool playing = IsPlaying();
    Reanchor();
    _pitch = pitch;
    if (playing) StartOutput(_anchorPosition);
}

void AudioChannel::SetLoop(bool loop) {
    if (loop == _loop) return;
    const bool playing = IsPlaying();
    Reanchor();
    _loop = loop;
    if (playing) StartOutput(_anchorPosition);
}

void AudioChannel::Play() {
    if (!_clip) return;
    _started = true;
    _anchorTime = audio_mixer::Now();
    _anchorPosition = 0.0;
    StartOutput(0.0);
}

void AudioChannel::Stop() {
    _started = false;
    _anchorPosition = 0.0;
    DropOutput();
}

double AudioChannel::Elapsed() const {
    const double now = audio_mixer::Now();
    return _anchorPosition + std::max(0.0, now - _anchorTime) * _pitch;
}

bool AudioChannel::IsPlaying() const {
    if (!_started || !_clip || _clip->FrameCount() == 0) return false;
    return _loop || Elapsed() < _clip->Length();
}

double AudioChannel::Position() const {
    if (!IsPlaying()) return 0.0;
    const double elapsed = Elapsed();
    return _loop ? std::fmod(elapsed, _clip->Length()) : elapsed;
}

void AudioChannel::Reanchor() {
    if (!IsPlaying()) {
        // A one-shot that ran out stays finished whatever changes next.
        _started = false;
        _anchorPosition = 0.0;
        return;
    }
    _anchorPosition = Position();
    _anchorTime = audio_mixer::Now();
}

void AudioChannel::SyncOutput() {
    if (IsPlaying()) StartOutput(Position());
}

void AudioChannel::DropOutput() {
    if (!_chunk) return;
    if (audio_mixer::DeviceOpen()) Mix_HaltChannel(_mixerIndex);
    Mix_FreeChunk(_chunk);
    _chunk = nullptr;
    _rendered.reset();
    _stream.reset();
}

void AudioChannel::FeedStream(int, void* samples, int length, void* self) {
    const auto* channel = static_cast<AudioChannel*>(self);
    channel->_stream->Fill(static_cast<int16_t*>(samples),
                           static_cast<size_t>(length) / (AudioClip::CHANNELS * sizeof(int16_t)), channel->_streamLoops);
}

bool AudioChannel::StartStream(double position) {
    std::string error;
    auto stream = AudioStream::Open(_clip->StreamPath(), error);
    const int64_t frames = _clip->FrameCount();
    if (!stream || stream->Rate() != AudioClip::SAMPLE_RATE || frames <= 0) return false;
    auto offset = static_cast<int64_t>(std::llround(position * AudioClip::SAMPLE_RATE));
    if (_loop) offset %= frames;
    if (offset >= frames || !stream->Seek(offset)) return false;
    _chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(g_silence), sizeof g_silence);
    if (!_chunk) return false;
    _stream = std::move(stream);
    _streamLoops = _loop;
    // A one-shot's silence repeats until the rest of the clip has been heard, then the channel ends.
    const int64_t repeats = (frames - offset + static_cast<int64_t>(SILENCE_FRAMES) - 1) / static_cast<int64_t>(SILENCE_FRAMES);
    Mix_Volume(_mixerIndex, MIX_MAX_VOLUME);
    Mix_UnregisterAllEffects(_mixerIndex);
    Mix_RegisterEffect(_mixerIndex, FeedStream, nullptr, this);
    Mix_RegisterEffect(_mixerIndex, ApplyGain, nullptr, &_outputGain);
    if (Mix_PlayChannel(_mixerIndex, _chunk, _loop ? -1 : static_cast<int>(repeats - 1)) < 0) DropOutput();
    return true;
}

void AudioChannel::StartOutput(double position) {
    DropOutput();
    if (!audio_mixer::Rendering() || !_clip) return;
    if (!_clip->StreamPath().empty() && AudioClip::ClampPitch(_pitch) == 1.0f && StartStream(position)) return;
    auto samples = _clip->SamplesAt(_pitch, _loop);
    const size_t frames = samples->size() / AudioClip::CHANNELS;
    if (frames == 0) return;
    // The rendered copy is shorter by the pitch: clip second t sits at frame t × rate / pitch.
    size_t offset = static_cast<size_t>(std::llround(position * AudioClip::SAMPLE_RATE / AudioClip::ClampPitch(_pitch)));
    if (_loop) {
        offset %= frames;
        if (offset != 0) {
            // A loop resumed mid-way: the mixer repeats whole chunks, so rotate the loop to start here.
            auto rotated = std::make_shared<AudioClip::Samples>(*samples);
            std::rotate(rotated->begin(), rotated->begin() + static_cast<std::ptrdiff_t>(offset * AudioClip::CHANNELS),
                        rotated->end());
            samples = std::move(rotated);
            offset = 0;
        }
    } else if (offset >= frames) {
        return;
    }
    _rendered = std::move(samples);
    auto* bytes = reinterpret_cast<Uint8*>(const_cast<int16_t*>(_rendered->data() + offset * AudioClip::CHANNELS));
    const auto length = static_cast<Uint32>((frames - offset) * AudioClip::CHANNELS * sizeof(int16_t));
    _chunk = Mix_QuickLoad_RAW(bytes, length);
    if (!_chunk) {
        _rendered.reset();
        return;
    }
    // The volume is applied by the gain effect; SDL_mixer adds the samples as they come. A
    // finished or halted channel loses its effects, so each start registers it anew.
    Mix_Volume(_mixerIndex, MIX_MAX_VOLUME);
    Mix_UnregisterAllEffects(_mixerIndex);
    Mix_RegisterEffect(_mixerIndex, ApplyGain, nullptr, &_outputGain);
    if (Mix_PlayChannel(_mixerIndex, _chunk, _loop ? -1 : 0) < 0) DropOutput();
}

} // namespace engine
