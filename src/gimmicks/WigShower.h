#pragma once
// A particle shower of wigs drawn with the hair of the chosen head skin.
#include "engine/core/Component.h"

namespace engine {
class ParticleEmitter;
}

class WigShower : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    /// Draws the shower's wigs with the hair of head skin `id`.
    void SetWgSkin(int id);

private:
    engine::Ref<engine::ParticleEmitter> psWig;
};
