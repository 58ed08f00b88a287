#include "src/gimmicks/RandomMove.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"

WIGDROP_COMPONENT(RandomMove);

void RandomMove::DeclareFields(engine::FieldList<RandomMove>& f) {
    f.Add("_moveTime", &RandomMove::_moveTime)
        .Add("_waitTime", &RandomMove::_waitTime)
        .Add("_moveBorderMin", &RandomMove::_moveBorderMin)
        .Add("_moveBorderMax", &RandomMove::_moveBorderMax)
        .Add("_onMoveEnd", &RandomMove::_onMoveEnd);
}

void RandomMove::Awake() {
    _body = gameObject()->GetComponent<engine::Rigidbody2D>();
    _initialPostion = transform().Position();
    ChooseNextPoint();
    _waitLimit = 0.0f;
}

void RandomMove::ChooseNextPoint() {
    _previousPoint = transform().Position();
    const float a = engine::Random::Range(_moveBorderMin.x, _moveBorderMax.x);
    const float b = engine::Random::Range(_moveBorderMin.y, _moveBorderMax.y);
    _nextPoint = _initialPostion + engine::Vector3{a, b, 0.0f};
    _moveLimit = _moveTime;
}

void RandomMove::Update() {
    const float dt = engine::Time::DeltaTime();
    _waitLimit -= dt;
    if (_waitLimit > 0.0f) return;
    _moveLimit = std::max(0.0f, _moveLimit - dt);
    // A zero move time would divide by zero: such a move arrives at once.
    const float c = _moveTime > 0.0f ? _moveLimit / _moveTime : 0.0f;
    const engine::Vector3 p = _previousPoint * c + _nextPoint * (1.0f - c);
    if (engine::Rigidbody2D* body = _body.Get()) {
        body->MovePosition({p.x, p.y});
    } else {
        transform().SetPosition(p);
    }
    if (_moveLimit <= 0.0f) {
        engine::EventDelegate::Execute(_onMoveEnd);
        // The next move starts from the point just reached, even when the body has not been
        // carried there by a physics step yet.
        const engine::Vector3 reached = p;
        ChooseNextPoint();
        _previousPoint = reached;
        _waitLimit = _waitTime;
    }
}
