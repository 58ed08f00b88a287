#include "src/audio/SEManager.h"

#include <nlohmann/json.hpp>

#include <functional>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/EventLog.h"
#include "src/core/ComponentExtentsion.h"
#include "src/core/DebugLog.h"

WIGDROP_COMPONENT(SEManager);

void SEManager::Awake() {
    _audioSourceNum = CHANNEL_NUM;
    _volumeDefult = 1.0f;
    _isLoop = false;
    _audioDirectoryPath = "Audio/SE";
    AudioManager::Awake();
}

void SEManager::PlaySE(const std::string& seName, float delay, float pitch, float volume) {
    if (seName.empty()) {
        DebugLog::LogError("SE名空です。");
        return;
    }
    if (!HasClip(seName)) {
        DebugLog::LogError(seName + "という名前のSEがありません");
        return;
    }
    if (delay == 0.0f) {
        PlayDelaySE(seName, pitch, volume);
        return;
    }
    StartRoutine(ComponentExtentsion::DelayMethod<std::string, float, float>(
        this, delay, [this](std::string name, float p, float v) { PlayDelaySE(name, p, v); }, seName, pitch, volume));
}

void SEManager::PlayDelaySE(const std::string& seName, float pitch, float volume) {
    if (_isMute) return;
    if (engine::AudioChannel* channel = FirstIdleChannel()) Play(*channel, pitch, volume, seName);
}

void SEManager::Play(engine::AudioChannel& channel, float pitch, float volume, const std::string& seName) {
    if (_isMute) return;
    auto clip = FindClip(seName);
    if (!clip) return;
    channel.SetPitch(pitch);
    channel.SetLoop(false);
    channel.SetClip(std::move(clip));
    channel.SetVolume(volume);
    channel.Play();
    engine::EventLog::Emit("sound", {{"name", seName}, {"kind", "se"}});
}

void SEManager::PlayLoop(const std::string& seName) {
    if (_isMute || _audioSourceList.empty()) return;
    auto clip = FindClip(seName);
    if (!clip) {
        // An unknown name would otherwise take over a channel with nothing to play.
        DebugLog::LogError(seName + "という名前のSEがありません");
        return;
    }
    engine::AudioChannel* channel = FirstIdleChannel();
    if (!channel) channel = _audioSourceList.front().get();
    // Pitch and volume stay as the channel's last use left them.
    channel->SetClip(std::move(clip));
    channel->SetLoop(true);
    channel->Play();
    engine::EventLog::Emit("sound", {{"name", seName}, {"kind", "loop"}});
}

void SEManager::StopSE(const std::string& seName) {
    for (auto& channel : _audioSourceList) {
        // Only a channel that is sounding counts: an idle channel keeps the clip it last played,
        // and stopping it would leave a later loop of the same name running for good.
        if (!channel->IsPlaying() || channel->Clip()->Name() != seName) continue;
        DebugLog::Log("stop : " + seName);
        channel->Stop();
        engine::EventLog::Emit("sound", {{"name", seName}, {"kind", "stop"}});
        return;
    }
}

engine::AudioChannel* SEManager::FirstIdleChannel() const {
    for (const auto& channel : _audioSourceList) {
        if (!channel->IsPlaying()) return channel.get();
    }
    return nullptr;
}
