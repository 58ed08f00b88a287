#pragma once
// An area that turns the wig into a string of noodles: the noodles take over where the wig was
// and how it moved, while the wig is hidden and comes back a while later at a random x.
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

class Wig;

class WigToUdon : public engine::Component {
public:
    static constexpr float RELEASE_X_RANGE = 1.5f;

    Wig* HeldWig() const { return _wig.Get(); }
    float ReleaseLimit() const { return _releaseLimit; }

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    static void DeclareFields(engine::FieldList<WigToUdon>& f);

private:
    engine::Ref<engine::GameObject> _udon;
    engine::Ref<Wig> _wig;
    float _releaseLimit = 0.0f;
    // Set once a wig was taken: the area takes one wig only, even if that wig is destroyed.
    bool _taken = false;
};
