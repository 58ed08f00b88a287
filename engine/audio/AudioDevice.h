#pragma once
// The one audio output. Opening it is optional: without a device every channel still keeps its
// state on the game clock, so headless runs and machines without sound behave the same.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/audio/AudioChannel.h"

namespace engine {

class AudioDevice {
public:
    /// Opens the output SDL picks (SDL_AUDIODRIVER chooses the driver; "dummy" plays into
    /// nothing). Returns false, with a warning in the log, when no device can be opened; the
    /// game then runs silent. Calling it again while open does nothing.
    static bool Open();
    /// Opens the output on another thread, so a slow sound system (tens of ms to find none)
    /// does not hold up the first frame; Poll, on the main thread, puts it to use once open.
    /// Until then the game runs as without a device. Nothing when open or opening already.
    static void OpenInBackground();
    /// Finishes a background open that is done (channels playing by then join in where their
    /// clock is). Cheap; the frame loop calls it every frame.
    static void Poll();
    /// Whether a background open is still under way.
    static bool Opening();
    /// Stops every channel's sound and closes the output.
    static void Close();
    static bool IsOpen();
    /// Why the last Open failed (empty after a success).
    static const std::string& LastError();

    /// Called on the mixer thread with every buffer the output plays (interleaved stereo, after
    /// the limiter), e.g. to record it. Empty to stop.
    using OutputListener = std::function<void(const int16_t* samples, size_t count)>;
    static void SetOutputListener(OutputListener listener);
    /// What the mix's limiter did since the device opened (MixLimiter.h).
    struct MixStats {
        float lowestGain = 1.0f;
        int64_t overflowedSamples = 0;
    };
    static MixStats Stats();
    /// How many channels the output is sounding right now (a one-shot stops counting once the
    /// mixer has played it out); 0 without a device.
    static int SoundingChannels();

    /// While paused (the application went to the background) nothing is heard and every
    /// channel's clock stands still; on resuming, loops and the music go on where they were.
    /// The runtime's application pause sets it; it holds without a device too.
    static void SetPaused(bool paused);
    static bool Paused();

    /// The player's volume of a bus (0 to 1) over the volume of each of its channels; it holds
    /// without a device too and takes effect at once, also on playing channels.
    static void SetBusVolume(AudioChannel::Bus bus, float volume);
    static float BusVolume(AudioChannel::Bus bus);
};

} // namespace engine
