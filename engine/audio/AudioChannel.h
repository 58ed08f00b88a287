#pragma once
// One voice: a clip with volume, pitch and loop, started and stopped by the game. The channel's
// own clock (unscaled game time) decides whether it is playing, so a game without an audio device
// sees the same states as one with a device; the device, when open, only renders them.
#include <atomic>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioStream.h"

namespace engine {

class AudioChannel {
public:
    AudioChannel();
    ~AudioChannel();
    AudioChannel(const AudioChannel&) = delete;
    AudioChannel& operator=(const AudioChannel&) = delete;

    /// Changing the clip stops the channel.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
    /// Which of the player's volumes the channel follows (AudioDevice::SetBusVolume).
    enum class Bus { Effects = 0, Music = 1 };
    void SetBus(Bus bus);
    Bus GetBus() const { return _bus; }
    /// 0 (silent) to 1 (as recorded); values outside are clamped. The output is this times the
    /// bus's volume; Volume() stays the channel's own.
    void SetVolume(float volume);
    float Volume() const { return _volume; }
    /// 1 plays as recorded, 2 an octave higher and twice as fast; clamped to the clip's range.
    /// Takes effect at once, also while playing, from the current position.
    void SetPitch(float pitch);
    float Pitch() const { return _pitch; }
    /// A looping channel plays until stopped. Takes effect at once, also while playing.
    void SetLoop(bool loop);
    bool Loop() const { return _loop; }

    /// Starts the clip from its beginning (restarts it if playing). Without a clip, nothing.
    void Play();
    void Stop();
    bool IsPlaying() const;
    /// Position in the clip in seconds of the recording (0 when not playing).
    double Position() const;

    // Device side: start rendering where the clock says / drop the rendering (device closing).
    void SyncOutput();
    void DropOutput();

private:
    double Elapsed() const;
    void Reanchor();
    void StartOutput(double position);
    /// Plays a long clip from its file; false when it cannot (then it is played from memory).
    bool StartStream(double position);

    std::shared_ptr<const AudioClip> _clip;
    float _volume = 1.0f;
    Bus _bus = Bus::Effects;
    float _pitch = 1.0f;
    bool _loop = false;
    bool _started = false;
    double _anchorTime = 0.0;      // the channels' clock (audio_mixer::Now) at the anchor
    double _anchorPosition = 0.0;  // clip seconds played at the anchor
    int _mixerIndex = -1;
    // Volume times the mix's headroom, applied by the mixer thread as it mixes the channel.
    std::atomic<float> _outputGain;
    bool _output = false;  // a voice of the mixer was started for this channel
    std::shared_ptr<const AudioClip::Samples> _rendered;
    // A streamed clip: read by the mixer thread while the channel plays, so only replaced or
    // dropped after the channel is halted.
    std::unique_ptr<AudioStream> _stream;
};

} // namespace engine
