#pragma once
// Internal: the bookkeeping between channel objects and the mixer's numbered voices.
namespace engine {

class AudioChannel;
class ChannelMixer;

namespace audio_mixer {
/// The voices the output plays (they sound only while the device is open).
ChannelMixer& Voices();
/// A free mixer voice number for a new channel object; numbers are reused after release.
int Acquire(AudioChannel* channel);
void Release(int index);
bool DeviceOpen();
/// The device is open and not paused: channels may start their output.
bool Rendering();
/// The channels' clock: unscaled game time, standing still while the audio is paused.
double Now();
/// The gain of a bus (AudioChannel::Bus as an index), 1 unless the player turned it down.
float BusGain(int bus);
} // namespace audio_mixer

} // namespace engine
