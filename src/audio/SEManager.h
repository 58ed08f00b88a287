#pragma once
// The sound-effect player: 30 channels for one-shots (dropped when all are busy), delayed
// one-shots and loops, stopped by name.
#include <string>

#include "src/audio/AudioManager.h"

class SEManager : public AudioManager<SEManager> {
public:
    static constexpr int CHANNEL_NUM = 30;

    void Awake() override;
    bool IsBGM() const override { return false; }

    /// `delay` in game seconds (0 plays now); `pitch` 1 as recorded; `volume` 0 to 1.
    void PlaySE(const std::string& seName, float delay = 0.0f, float pitch = 1.0f, float volume = 1.0f);
    /// Loops until StopSE; takes over the first channel when all are busy.
    void PlayLoop(const std::string& seName);
    /// Stops the first channel, in channel order, that plays `seName`.
    void StopSE(const std::string& seName);

private:
    void PlayDelaySE(const std::string& seName, float pitch, float volume);
    void Play(engine::AudioChannel& channel, float pitch, float volume, const std::string& seName);
    engine::AudioChannel* FirstIdleChannel() const;
};
