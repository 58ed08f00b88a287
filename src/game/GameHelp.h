#pragma once
// The help panel: holds the game clock at 0 from its creation; goes at once unless the stage
// was entered from the stage select, in which case a released touch on it (or Enter, Space or a
// pad's south button) starts the game and it fades out through its window.
#include "engine/core/Component.h"
#include "engine/ui/UIEventReceiver.h"

class GameHelp : public engine::Component, public engine::UIEventReceiver {
public:
    void Awake() override;
    void Start() override;
    void Update() override;
    /// The UI toolkit's press notification for the panel.
    void OnPress(bool isPressed) override;
    void GameStart();

private:
    bool _onScreen = false;  // held the game for a touch
    bool _started = false;
};
