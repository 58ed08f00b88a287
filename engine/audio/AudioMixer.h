#pragma once
// Internal: the bookkeeping between channels and SDL_mixer's numbered channels.
namespace engine {

class AudioChannel;

namespace audio_mixer {
/// A free mixer channel number for a new channel object; numbers are reused after release.
int Acquire(AudioChannel* channel);
void Release(int index);
bool DeviceOpen();
} // namespace audio_mixer

} // namespace engine
