#pragma once
// The shared base of the music and sound-effect players: a set of channels on the player's
// object, every clip of the player's folder by name, and the mute setting. The concrete player
// sets the channel count, volume, loop flag and folder in its Awake before calling this Awake.
#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "src/core/SingletonComponent.h"

/// What a player shows in `--dump`: mute, clip count and the sounds playing now.
void DumpAudioPlayer(nlohmann::json& out, bool isMute, size_t clipCount,
                     const std::vector<std::unique_ptr<engine::AudioChannel>>& channels);

template <class T>
class AudioManager : public SingletonComponent<T> {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    virtual void SetIsMute(bool isMute) { _isMute = isMute; }
    /// Sets `pitch` on every channel (nothing if it is the pitch last applied).
    virtual void ChangePitch(float pitch);
    virtual bool IsBGM() const = 0;

    bool IsMute() const { return _isMute; }
    const std::vector<std::unique_ptr<engine::AudioChannel>>& Channels() const { return _audioSourceList; }
    bool HasClip(const std::string& name) const { return _audoClipDic.count(name) != 0; }
    void DumpState(nlohmann::json& out) const override;

protected:
    std::shared_ptr<const engine::AudioClip> FindClip(const std::string& name) const;

    float _pitch = 1.0f;
    std::string _nextAudioName;
    bool _isMute = false;
    std::vector<std::unique_ptr<engine::AudioChannel>> _audioSourceList;
    int _audioSourceNum = 0;
    float _volumeDefult = 1.0f;
    bool _isLoop = false;
    std::map<std::string, std::shared_ptr<const engine::AudioClip>> _audoClipDic;
    std::string _audioDirectoryPath;

private:
    bool _isDuplicate = false;
    engine::Subscription _muteSubscription;
};

#include "src/audio/AudioManagerImpl.h"
