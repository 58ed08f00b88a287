#pragma once
// Definitions of the AudioManager template (included by AudioManager.h only).
#include "engine/audio/AudioLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "src/audio/MuteSetting.h"

template <class T>
void AudioManager<T>::Awake() {
    // First instance wins: a later player (a scene that brings its own) removes itself.
    if (T::Instance() != static_cast<T*>(this)) {
        _isDuplicate = true;
        engine::Runtime::Current().Destroy(this);
        return;
    }
    engine::Runtime::Current().DontDestroyOnLoad(this->gameObject());
    // There is no listener to add: the game's sound is flat stereo, heard the same everywhere.
    for (int i = 0; i < _audioSourceNum; ++i) {
        auto channel = std::make_unique<engine::AudioChannel>();
        // The music and the effects follow the player's two volumes.
        channel->SetBus(IsBGM() ? engine::AudioChannel::Bus::Music : engine::AudioChannel::Bus::Effects);
        channel->SetVolume(_volumeDefult);
        channel->SetLoop(_isLoop);
        _audioSourceList.push_back(std::move(channel));
    }
    for (auto& clip : engine::AudioLibrary::LoadFolder(_audioDirectoryPath)) _audoClipDic[clip->Name()] = clip;
}

template <class T>
void AudioManager<T>::Start() {
    if (_isDuplicate) return;
    _isMute = MuteSetting::LoadIsMute();
    // The handler holds a weak handle: a change after this player is gone reaches nobody.
    engine::Ref<AudioManager<T>> self(this);
    _muteSubscription = MuteSetting::Subscribe([self](bool isMute) {
        if (AudioManager<T>* player = self.Get()) player->SetIsMute(isMute);
    });
}

template <class T>
void AudioManager<T>::OnDestroy() {
    _muteSubscription.Reset();
}

template <class T>
void AudioManager<T>::ChangePitch(float pitch) {
    if (pitch == _pitch) return;
    _pitch = pitch;
    for (auto& channel : _audioSourceList) channel->SetPitch(pitch);
}

template <class T>
std::shared_ptr<const engine::AudioClip> AudioManager<T>::FindClip(const std::string& name) const {
    auto it = _audoClipDic.find(name);
    return it == _audoClipDic.end() ? nullptr : it->second;
}

template <class T>
void AudioManager<T>::DumpState(nlohmann::json& out) const {
    DumpAudioPlayer(out, _isMute, _audoClipDic.size(), _audioSourceList);
}
