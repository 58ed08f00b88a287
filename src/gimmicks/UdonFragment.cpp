/*
 * Recomputes the segment's place and angle from both tips every frame; if either tip is missing,
 * the segment keeps its last pose.
 */
#include "src/gimmicks/UdonFragment.h"

#include <cmath>

WIGDROP_COMPONENT(UdonFragment);

void UdonFragment::DeclareFields(engine::FieldList<UdonFragment>& f) {
    f.Add("_previousTip", &UdonFragment::_previousTip).Add("_nextTip", &UdonFragment::_nextTip);
}

void UdonFragment::Update() {
    engine::GameObject* previous = _previousTip.Get();
    engine::GameObject* next = _nextTip.Get();
    if (!previous || !next) return;
    const engine::Vector3 a = previous->transform().Position();
    const engine::Vector3 b = next->transform().Position();
    // Tips at (0, 0) and (2, 2) put the segment at (1, 1), turned by 45 degrees.
    transform().SetPosition((a + b) * 0.5f);
    // Laid along the string, so that the segments read as one noodle.
    const float degrees = std::atan2(b.y - a.y, b.x - a.x) * 57.29578f;
    transform().SetEulerAngles({0.0f, 0.0f, degrees});
}
