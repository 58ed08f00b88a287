#include "src/scenes/SceneManager.h"

#include <nlohmann/json.hpp>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "src/core/SceneName.h"
#include "src/scenes/FadeTransition.h"

WIGDROP_COMPONENT(SceneManager);

SceneManager::SceneManager() {
    OnFadeOut.AddPermanent([] {});
    OnFadeIN.AddPermanent([] {});
}

void SceneManager::Awake() {
    if (Instance() != this) {
        engine::Runtime::Current().DestroyImmediate(this);
        return;
    }
    engine::Runtime::Current().DontDestroyOnLoad(gameObject());
}

void SceneManager::MoveSceneFade(const std::string& setSceneName) {
    if (_isFading) return;
    engine::Runtime& runtime = engine::Runtime::Current();
    // Darkening towards a scene that cannot load would leave the player on the same screen after
    // a flash and an error; say so at once and stay.
    if (!runtime.Content().HasScene(setSceneName)) {
        engine::Log::Error("cannot move to the scene '" + setSceneName + "': the content has no scenes/" + setSceneName +
                           ".json");
        return;
    }
    _isFading = true;
    _afterSceneName = setSceneName;
    const engine::Scene* active = runtime.GetActiveScene();
    _beforeSceneName = active ? active->Name() : std::string();
    if (_beforeSceneName == SceneName::TITLE) ++_titleCount;
    if (FadeTransition* fade = gameObject()->GetComponent<FadeTransition>()) {
        fade->FadeOut();
    } else {
        // Without the overlay nothing would ever call FadeOutEnd; move at once instead of hanging.
        engine::Log::Error("SceneManager on '" + gameObject()->Name() + "' has no FadeTransition; moving without a fade");
        OnFadeOut.Invoke();
        FadeOutEnd();
        return;
    }
    OnFadeOut.Invoke();
}

void SceneManager::FadeOutEnd() {
    if (!_isFading) return;
    engine::Time::SetTimeScale(1.0f);
    engine::Runtime::Current().LoadScene(_afterSceneName, engine::LoadSceneMode::Single);
    // Unused resources go with the replaced scenes when the load completes at the end of the frame.
    _isFading = false;
    if (FadeTransition* fade = gameObject()->GetComponent<FadeTransition>()) fade->FadeIn();
    OnFadeIN.Invoke();
}

void SceneManager::DumpState(nlohmann::json& out) const {
    out["isFading"] = _isFading;
    out["afterSceneName"] = _afterSceneName;
    out["beforeSceneName"] = _beforeSceneName;
    out["titleCount"] = _titleCount;
}
