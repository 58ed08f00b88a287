/*
 * Draws a wait in Awake, counts it down in Update and breaks one of the bubbles found under the
 * object at the moment it runs out.
 */
#include "src/gimmicks/RandomSoapBubbleBreaker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "src/gimmicks/SoapBubble.h"

WIGDROP_COMPONENT(RandomSoapBubbleBreaker);

void RandomSoapBubbleBreaker::DeclareFields(engine::FieldList<RandomSoapBubbleBreaker>& f) {
    f.Add("_waitTimeMin", &RandomSoapBubbleBreaker::_waitTimeMin).Add("_waitTimeMax", &RandomSoapBubbleBreaker::_waitTimeMax);
}

void RandomSoapBubbleBreaker::Awake() { _waitTime = engine::Random::Range(_waitTimeMin, _waitTimeMax); }

void RandomSoapBubbleBreaker::Update() {
    // A spent wait stays at or below zero, so this return keeps the burst to one; a wait drawn as
    // zero never bursts anything.
    if (_waitTime <= 0.0f) return;
    _waitTime -= engine::Time::DeltaTime();
    if (_waitTime <= 0.0f) BreakOne();
}

void RandomSoapBubbleBreaker::BreakOne() {
    const std::vector<SoapBubble*> bubbles = gameObject()->GetComponentsInChildren<SoapBubble>();
    if (bubbles.empty()) return;
    bubbles[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(bubbles.size())))]->Break();
}
