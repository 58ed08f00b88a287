#pragma once
// A shower: its running water sounds while the stage plays. The water is scene content
// (particles, and an effector where it pushes).
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "src/gimmicks/LoopingStageSound.h"

class Shower : public engine::Component {
public:
    Shower();
    const LoopingStageSound& Sound() const { return _sound; }

    void Start() override;
    void OnDestroy() override;

private:
    LoopingStageSound _sound;
};
