#pragma once
// Bursts one soap bubble, chosen at random among the bubbles under it, once a random wait
// (drawn between `_waitTimeMin` and `_waitTimeMax` game seconds) has passed.
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

class RandomSoapBubbleBreaker : public engine::Component {
public:
    float WaitTime() const { return _waitTime; }

    void Awake() override;
    void Update() override;

    static void DeclareFields(engine::FieldList<RandomSoapBubbleBreaker>& f);

private:
    void BreakOne();

    float _waitTimeMin = 0.0f;
    float _waitTimeMax = 0.0f;
    float _waitTime = 0.0f;
};
