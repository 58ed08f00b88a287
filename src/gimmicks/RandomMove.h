#pragma once
// Wanders inside a box around where it started: a straight move of `_moveTime` seconds to a
// random point, a pause of `_waitTime`, and again. A body is moved kinematically so that what it
// meets is pushed, not passed through.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/EventDelegate.h"

namespace engine {
class Rigidbody2D;
template <class C>
class FieldList;
}

class RandomMove : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<RandomMove>& f);

    void Awake() override;
    void Update() override;

    engine::Vector3 NextPoint() const { return _nextPoint; }

private:
    void ChooseNextPoint();

    engine::Ref<engine::Rigidbody2D> _body;
    float _moveTime = 1.0f;
    float _moveLimit = 0.0f;
    float _waitTime = 0.0f;
    float _waitLimit = 0.0f;
    engine::Vector2 _moveBorderMin;
    engine::Vector2 _moveBorderMax;
    std::vector<engine::EventDelegate> _onMoveEnd;
    engine::Vector3 _nextPoint;
    engine::Vector3 _previousPoint;
    engine::Vector3 _initialPostion;
};
