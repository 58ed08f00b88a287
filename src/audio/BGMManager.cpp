/*
 * Plays music on a single channel and carries out the change from one tune to the next. PlayBGM
 * either starts a tune at once or queues its name and begins a fade; Update then lowers the volume
 * each frame, stops the old tune at zero and calls PlayBGM again for the queued one. The last
 * requested name outlives a stop, which lets unmuting start it again.
 */
#include "src/audio/BGMManager.h"

#include <nlohmann/json.hpp>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/EventLog.h"
#include "engine/core/Time.h"
#include "src/core/DebugLog.h"

WIGDROP_COMPONENT(BGMManager);

void BGMManager::Awake() {
    _audioSourceNum = 1;
    _volumeDefult = 0.5f;
    _isLoop = true;
    _audioDirectoryPath = "Audio/BGM";
    AudioManager::Awake();
}

void BGMManager::Start() {
    if (_audioSourceList.empty()) return;  // a duplicate on its way out
    AudioManager::Start();
    // The base Start has just loaded the saved setting, so a tune started earlier may have to stop
    // here.
    if (_isMute) StopBGM();
}

void BGMManager::Update() {
    if (!_isFadeOut || _audioSourceList.empty()) return;
    engine::AudioChannel& channel = Channel();
    // From volume 0.5, a rate of 0.9 takes about 0.56 game seconds to reach zero.
    channel.SetVolume(channel.Volume() - engine::Time::DeltaTime() * _bgmFadeSpeedRate);
    if (channel.Volume() > 0.0f) return;
    StopBGM();
    // StopBGM has left the channel idle, so this call starts the tune directly and the rate passed
    // has no effect.
    if (!_nextAudioName.empty()) PlayBGM(_nextAudioName, BGM_FADE_SPEED_RATE_HIGH);
}

void BGMManager::SetIsMute(bool isMute) {
    AudioManager::SetIsMute(isMute);
    if (isMute) StopBGM();
    else PlayBGM(_lastBGMName, BGM_FADE_SPEED_RATE_HIGH);
}

void BGMManager::PlayBGM(const std::string& requested, float fadeSpeedRate) {
    // A copy: the queued name (a member this call clears) is passed in by reference.
    const std::string bgmName = requested;
    if (bgmName.empty() || _audioSourceList.empty()) return;
    auto clip = FindClip(bgmName);
    if (!clip) {
        DebugLog::LogError(bgmName + "という名前のBGMがありません");
        return;
    }
    // Stored before the mute check, so a tune requested while muted plays once the sound returns.
    _lastBGMName = bgmName;
    if (_isMute) return;
    engine::AudioChannel& channel = Channel();
    // The tune already playing is left alone, even while it fades out.
    if (channel.IsPlaying() && channel.Clip()->Name() == bgmName) return;
    if (fadeSpeedRate == BGM_FADE_SPEED_RATE_IMMEDIATELY || !channel.IsPlaying()) {
        _isFadeOut = false;
        channel.SetVolume(_volumeDefult);
        _nextAudioName.clear();
        channel.SetClip(std::move(clip));
        channel.Play();
        engine::EventLog::Emit("sound", {{"name", bgmName}, {"kind", "bgm"}});
        return;
    }
    // A request made during a fade replaces the queued name and rate, and the volume carries on
    // from its present level.
    _nextAudioName = bgmName;
    _bgmFadeSpeedRate = fadeSpeedRate;
    _isFadeOut = true;
}

void BGMManager::PlayBGM() { PlayBGM(_lastBGMName, BGM_FADE_SPEED_RATE_HIGH); }

void BGMManager::StopBGM() {
    if (_audioSourceList.empty()) return;
    engine::AudioChannel& channel = Channel();
    if (channel.IsPlaying()) engine::EventLog::Emit("sound", {{"name", channel.Clip()->Name()}, {"kind", "stop"}});
    channel.Stop();
    channel.SetVolume(_volumeDefult);
    _isFadeOut = false;
}

void BGMManager::FadeOutBGM(float fadeSpeedRate) {
    _bgmFadeSpeedRate = fadeSpeedRate;
    _isFadeOut = true;
}

void BGMManager::ChangeLoop(bool isLoop) {
    if (!_audioSourceList.empty()) Channel().SetLoop(isLoop);
}
