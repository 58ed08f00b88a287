#pragma once
// Internal: the bookkeeping between channels and SDL_mixer's numbered channels.
namespace engine {

class AudioChannel;

namespace audio_mixer {
/// A free mixer channel number for a new channel object; numbers are reused after release.
int Acquire(AudioChannel* channel);
void Release(int index);
bool DeviceOpen();
/// The device is open and not paused: channels may start their output.
bool Rendering();
/// The channels' clock: unscaled game time, standing still while the audio is paused.
double Now();
} // namespace audio_mixer

} // namespace engine
