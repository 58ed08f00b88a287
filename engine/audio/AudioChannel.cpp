/*
 * Keeps a channel's play state on the audio_mixer clock and treats the mixer voice as something
 * that can be dropped and restarted while that clock runs on. An anchor pair, a clock time and a
 * clip position, gives the current position; Reanchor brings it up to now before pitch or loop
 * changes. StartOutput then either streams the clip's file or plays samples from memory. The mixer
 * holds raw pointers into this object, so DropOutput halts the voice before the buffer or stream
 * is freed.
 */
#include "engine/audio/AudioChannel.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/ChannelMixer.h"
#include "engine/audio/MixLimiter.h"

namespace engine {
AudioChannel::AudioChannel() : _mixerIndex(audio_mixer::Acquire(this)), _outputGain(MixLimiter::HEADROOM) { SetVolume(_volume); }

// The voice is halted while the number is still ours; once released, the number can go to another
// channel, whose sound a late halt would cut.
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
    // Must run before _pitch changes, because Elapsed applies one pitch to all time since the
    // anchor: 2 s played at pitch 1 would turn into 4 s after a change to 2.
    Reanchor();
    _pitch = pitch;
    if (playing) StartOutput(_anchorPosition);
}

void AudioChannel::SetLoop(bool loop) {
    if (loop == _loop) return;
    const bool playing = IsPlaying();
    Reanchor();
    // Switching a loop off lets the current pass finish: 5 s into a looped 2 s clip, Reanchor has
    // stored position 1 s, so 1 s remains at pitch 1.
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
    // Rejecting an empty clip here also keeps Position from taking fmod by a zero length.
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
    if (!_output) return;
    // Halted first: after that the mixing thread no longer reads the samples or the stream.
    audio_mixer::Voices().Halt(_mixerIndex);
    _output = false;
    _rendered.reset();
    _stream.reset();
}

// Makes its checks before touching a member, so after a false return StartOutput can go on with
// the samples from memory.
bool AudioChannel::StartStream(double position) {
    std::string error;
    auto stream = AudioStream::Open(_clip->StreamPath(), error);
    const int64_t frames = _clip->FrameCount();
    if (!stream || stream->Rate() != AudioClip::SAMPLE_RATE || frames <= 0) return false;
    auto offset = static_cast<int64_t>(std::llround(position * AudioClip::SAMPLE_RATE));
    if (_loop) offset %= frames;
    if (offset >= frames || !stream->Seek(offset)) return false;
    _stream = std::move(stream);
    _output = true;
    audio_mixer::Voices().PlayStream(_mixerIndex, _stream.get(), _loop, frames - offset, &_outputGain);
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
    // Keeps the buffer alive while the mixer reads it through a raw pointer, even if the clip
    // evicts this copy from its cache.
    _rendered = std::move(samples);
    _output = true;
    audio_mixer::Voices().Play(_mixerIndex, _rendered->data() + offset * AudioClip::CHANNELS, frames - offset,
                               _loop ? -1 : 0, &_outputGain);
}

} // namespace engine
