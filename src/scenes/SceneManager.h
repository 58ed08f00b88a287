#pragma once
// Every change of screen: MoveSceneFade darkens the screen, replaces all loaded scenes with the
// named one and brightens again. One request at a time; a request while one runs is dropped.
// Lives for the whole run, with a FadeTransition on the same object.
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "src/core/SingletonComponent.h"

class SceneManager : public SingletonComponent<SceneManager> {
public:
    SceneManager();

    /// Starts a move to `setSceneName`; ignored while a move is under way. A scene that the
    /// content does not have is reported and the current scene stays (no fade starts).
    void MoveSceneFade(const std::string& setSceneName);

    /// From the request until the new scene has been asked for (the brightening that follows
    /// no longer counts).
    bool IsFading() const { return _isFading; }
    const std::string& BeforeSceneName() const { return _beforeSceneName; }
    /// Moves started from "Title" in this run.
    int TitleCount() const { return _titleCount; }

    /// Raised when a move starts.
    engine::Event<> OnFadeOut;
    /// Raised right after the new scene was asked for and the brightening started.
    engine::Event<> OnFadeIN;

    /// Called by FadeTransition once the screen is fully dark: loads the target scene.
    void FadeOutEnd();

    void Awake() override;
    void DumpState(nlohmann::json& out) const override;

private:
    bool _isFading = false;
    std::string _afterSceneName;
    std::string _beforeSceneName;
    int _titleCount = 0;
};
