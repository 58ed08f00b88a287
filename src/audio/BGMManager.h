#pragma once
// The music player: one looping channel, one tune at a time. A change of tune fades the old one
// out (in game time) and then starts the new one at full volume; rate 10 switches at once.
#include <string>

#include "src/audio/AudioManager.h"

class BGMManager : public AudioManager<BGMManager> {
public:
    static constexpr float BGM_FADE_SPEED_RATE_IMMEDIATELY = 10.0f;
    static constexpr float BGM_FADE_SPEED_RATE_HIGH = 0.9f;
    static constexpr float BGM_FADE_SPEED_RATE_LOW = 0.3f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void SetIsMute(bool isMute) override;
    bool IsBGM() const override { return true; }

    /// `fadeSpeedRate` is the volume taken away per game second while the old tune fades.
    void PlayBGM(const std::string& bgmName, float fadeSpeedRate = BGM_FADE_SPEED_RATE_HIGH);
    /// The tune most recently asked for, again.
    void PlayBGM();
    void StopBGM();
    void FadeOutBGM(float fadeSpeedRate = BGM_FADE_SPEED_RATE_LOW);
    void ChangeLoop(bool isLoop);

    const std::string& LastBGMName() const { return _lastBGMName; }
    const std::string& NextAudioName() const { return _nextAudioName; }
    bool IsFadeOut() const { return _isFadeOut; }

private:
    engine::AudioChannel& Channel() const { return *_audioSourceList.front(); }

    std::string _lastBGMName;
    bool _isFadeOut = false;
    float _bgmFadeSpeedRate = BGM_FADE_SPEED_RATE_HIGH;
};
