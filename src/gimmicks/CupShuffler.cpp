/*
 * A state machine that Update advances by one step a frame, with WaitStep serving both the opening
 * wait and the pauses between rounds. Cups, start points and goal points are parallel lists filled
 * together in Awake, so one index means the same cup in all three. The cups are kinematic while
 * the steps place them through their transforms, and become dynamic when RotateStep ends the game.
 * The trigger callback works beside this and merely records the wig that WaitStep later removes.
 */
#include "src/gimmicks/CupShuffler.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "src/core/RotationExtension.h"
#include "src/game/Wig.h"

WIGDROP_COMPONENT(CupShuffler);

namespace {
constexpr float LOWERING_SPEED = 5.0f;

engine::Rigidbody2D* BodyOf(engine::GameObject* object) {
    return object ? object->GetComponent<engine::Rigidbody2D>() : nullptr;
}

// The angle about the view axis in [0, 360).
float AngleZ(const engine::Transform& t) {
    float a = std::fmod(t.EulerAngles().z, 360.0f);
    if (a < 0.0f) a += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360 in a float, so this check is needed
    // to keep the upper bound exclusive.
    if (a >= 360.0f) a = 0.0f;
    return a;
}
} // namespace

void CupShuffler::DeclareFields(engine::FieldList<CupShuffler>& f) {
    f.Add("_waitTime", &CupShuffler::_waitTime)
        .Range(0, engine::FieldRule::MAX_SECONDS)
        .Add("_shuffleTime", &CupShuffler::_shuffleTime)
        .Range(0, engine::FieldRule::MAX_SECONDS)
        .Add("_shuffleSpan", &CupShuffler::_shuffleSpan)
        .Above(0, engine::FieldRule::MAX_SECONDS)
        .Add("_shuffleCount", &CupShuffler::_shuffleCount)
        .Range(0, 1000)
        .Add("_angularVelocity", &CupShuffler::_angularVelocity)
        .Add("_downHeight", &CupShuffler::_downHeight)
        .Add("_wigSpawn", &CupShuffler::_wigSpawn);
}

void CupShuffler::Awake() {
    for (engine::Transform* child : transform().Children()) {
        engine::GameObject* cup = child->gameObject();
        _cupList.emplace_back(cup);
        _startPointList.push_back(child->Position());
        // The goals start out as the cups' own places; later rounds just reorder this list.
        _goalPointList.push_back(child->Position());
        if (engine::Rigidbody2D* body = BodyOf(cup)) body->SetIsKinematic(true);
    }
    if (engine::GameObject* spawn = _wigSpawn.Get()) spawn->SetActive(false);
}

void CupShuffler::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other) return;
    Wig* wig = other->gameObject()->GetComponentInParent<Wig>();
    if (!wig) return;
    engine::GameObject* object = wig->gameObject();
    for (const auto& w : _wigList) {
        // One wig can touch the sensor with more than one collider, so its root object is compared
        // to keep it from being listed twice.
        if (w.Get() == object) return;
    }
    _wigList.emplace_back(object);
    // Only the first wig is caught.
    if (auto* sensor = gameObject()->GetComponent<engine::Collider2D>()) sensor->SetEnabled(false);
}

void CupShuffler::Update() {
    switch (_state) {
    case State::WaitStart:
    case State::WaitShuffle: WaitStep(); break;
    case State::Shuffle: ShuffleStep(); break;
    // Despite its name, Up is the state in which the cups are lowered.
    case State::Up: LowerStep(); break;
    case State::Rotate: RotateStep(); break;
    case State::End: break;
    }
}

void CupShuffler::WaitStep() {
    _waitTime -= engine::Time::DeltaTime();
    if (_waitTime > 0.0f) return;
    // The caught wig is removed at the end of the opening wait, not after the pauses between
    // rounds.
    if (_state == State::WaitStart) {
        for (const auto& w : _wigList) {
            if (engine::GameObject* wig = w.Get()) engine::Runtime::Current().Destroy(wig);
        }
    }
    // With no rounds to play, both the shuffling and the lowering are left out and the cups start
    // turning where they stand.
    if (_shuffleCount <= 0) {
        _state = State::Rotate;
        return;
    }
    const int n = static_cast<int>(_goalPointList.size());
    for (int i = 0; i < n; ++i) {
        // Drawn over the whole list, as the game always has (not a uniform shuffle).
        const int j = engine::Random::Range(0, n);
        // Swapping inside the list keeps the goals a reordering of the same places, so two cups
        // are never sent to one slot, though a cup may draw the place it already has.
        std::swap(_goalPointList[static_cast<size_t>(i)], _goalPointList[static_cast<size_t>(j)]);
        if (engine::GameObject* cup = _cupList[static_cast<size_t>(i)].Get()) {
            _startPointList[static_cast<size_t>(i)] = cup->transform().Position();
        }
    }
    _shuffleLimit = _shuffleTime;
    // Counted at the start of a round, so ShuffleStep sees the rounds still to come: a count of 3
    // gives three rounds with two pauses between them.
    --_shuffleCount;
    _state = State::Shuffle;
}

void CupShuffler::ShuffleStep() {
    _shuffleLimit = std::max(0.0f, _shuffleLimit - engine::Time::DeltaTime());
    // The share of the distance to keep this frame, falling from near 1 to 0. It is applied to the
    // cup's current position rather than its start, so the shares multiply and the cup closes in
    // early: for a time of 1 and frames of 0.25, what remains is 0.75, 0.375, about 0.09 and then
    // 0. A shuffle time of zero skips the division and jumps to the goal at once.
    const float d = _shuffleTime > 0.0f ? _shuffleLimit / _shuffleTime : 0.0f;
    for (size_t i = 0; i < _cupList.size(); ++i) {
        engine::GameObject* cup = _cupList[i].Get();
        if (!cup) continue;
        const engine::Vector3 p = cup->transform().Position();
        cup->transform().SetPosition(p * d + _goalPointList[i] * (1.0f - d));
    }
    if (_shuffleLimit > 0.0f) return;
    for (size_t i = 0; i < _cupList.size(); ++i) {
        if (engine::GameObject* cup = _cupList[i].Get()) cup->transform().SetPosition(_goalPointList[i]);
    }
    if (_shuffleCount != 0) {
        _waitTime = _shuffleSpan;
        _state = State::WaitShuffle;
    } else {
        // A height of zero means there is nothing to lower, so that state is skipped.
        _state = _downHeight != 0.0f ? State::Up : State::Rotate;
    }
}

void CupShuffler::LowerStep() {
    const float step = LOWERING_SPEED * engine::Time::DeltaTime();
    for (const auto& c : _cupList) {
        if (engine::GameObject* cup = c.Get()) cup->transform().SetPosition(cup->transform().Position() - engine::Vector3{0, step, 0});
    }
    engine::GameObject* first = _cupList.empty() ? nullptr : _cupList.front().Get();
    // The cups move down by equal steps, so the first one stands for all of them. At 5 units a
    // second, a height of 1 takes about 0.2 seconds. If the first cup is gone there is nothing to
    // measure and the lowering ends at once.
    if (first && _startPointList.front().y - first->transform().Position().y < _downHeight) return;
    for (size_t i = 0; i < _cupList.size(); ++i) {
        const engine::Vector3& s = _startPointList[i];
        if (engine::GameObject* cup = _cupList[i].Get()) cup->transform().SetPosition({s.x, s.y - _downHeight, s.z});
    }
    _state = State::Rotate;
}

void CupShuffler::RotateStep() {
    bool turnedOver = false;
    for (const auto& c : _cupList) {
        engine::GameObject* cup = c.Get();
        if (!cup) continue;
        const float a = AngleZ(cup->transform());
        // The window is 90 degrees wide because frames sample the turn and would rarely hit 180
        // exactly. A single cup inside it ends the turning for the whole group; until then the
        // others have their spin set again each frame.
        if (a > 90.0f && a <= 180.0f) {
            turnedOver = true;
        } else if (engine::Rigidbody2D* body = BodyOf(cup)) {
            body->SetAngularVelocity(_angularVelocity);
        }
    }
    if (!turnedOver) return;
    _state = State::End;
    for (const auto& c : _cupList) {
        engine::GameObject* cup = c.Get();
        if (!cup) continue;
        // Brings the cups to the same exact angle, including those outside the window: one at 95
        // degrees and one at 80 both end at 180.
        RotationExtension::rotationZ(cup->transform(), 180.0f);
        if (engine::Rigidbody2D* body = BodyOf(cup)) {
            // The spin is cleared before the body turns dynamic, so the cup does not carry it into
            // the fall.
            body->SetAngularVelocity(0.0f);
            body->SetIsKinematic(false);
        }
    }
    // Done last, when the cups have been righted to their final angle and released.
    if (engine::GameObject* spawn = _wigSpawn.Get()) spawn->SetActive(true);
}

void CupShuffler::DumpState(nlohmann::json& out) const {
    out["state"] = static_cast<int>(_state);
    out["shuffleCount"] = _shuffleCount;
    out["caughtWigs"] = _wigList.size();
}
