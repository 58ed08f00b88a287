/*
 * Lets a physics test build a small scene in a few calls and advance it by whole physics steps. A
 * test constructs PhysicsTestWorld, which starts the runtime and creates the scene, fills it
 * through Object, Ground and Box, and then calls Step to let time pass. The helpers return raw
 * pointers that the test must not delete. A ContactProbe added to one of the objects stamps what
 * it hears with the step counter of the same world, so a test can tell in which step a contact
 * came or went.
 */
#pragma once
// A headless runtime with the project's settings, an empty scene and the physics world, plus a
// probe component that records the contact hooks it receives.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace physics_test {

// Hooks append to entries in the order they arrive and nothing clears the list, so a count covers
// the probe's whole life.
class ContactProbe : public engine::Component {
public:
    struct Entry {
        std::string hook;
        engine::Collider2D* other = nullptr;
        // Null for trigger entries, since those hooks receive only the collider.
        engine::GameObject* otherObject = nullptr;
        uint64_t step = 0;
        int contacts = 0;
        engine::Vector2 normal;
        engine::Vector2 relativeVelocity;
    };
    void OnCollisionEnter2D(const engine::Collision2D& c) override { Record("enter", c); }
    void OnCollisionStay2D(const engine::Collision2D& c) override { Record("stay", c); }
    void OnCollisionExit2D(const engine::Collision2D& c) override { Record("exit", c); }
    void OnTriggerEnter2D(engine::Collider2D* other) override { entries.push_back({"triggerEnter", other, nullptr, Step(), 0, {}, {}}); }
    void OnTriggerExit2D(engine::Collider2D* other) override { entries.push_back({"triggerExit", other, nullptr, Step(), 0, {}, {}}); }
    // The match is exact, so asking for "enter" leaves out "triggerEnter". Each comparison adds 0
    // or 1.
    int Count(const std::string& hook) const {
        int n = 0;
        for (const auto& e : entries) n += e.hook == hook;
        return n;
    }
    std::vector<Entry> entries;

private:
    static uint64_t Step() { return engine::PhysicsWorld2D::Get().StepCount(); }
    void Record(const char* hook, const engine::Collision2D& c) {
        Entry e{hook, c.collider(), c.gameObject(), Step(), c.contactCount(), {}, {}};
        // Without a contact point there is nothing to read, and the normal keeps its default
        // value.
        if (c.contactCount() > 0) e.normal = c.GetContact(0).normal;
        e.relativeVelocity = c.relativeVelocity();
        entries.push_back(e);
    }
};

class PhysicsTestWorld {
public:
    PhysicsTestWorld() : runtime(std::make_unique<engine::Runtime>(std::vector<std::string>{WIGDROP_CONTENT_DIR})) {
        runtime->CreateScene("PhysicsTest");
        world = &engine::PhysicsWorld2D::Get();
    }
    /// One runtime frame of exactly one physics step.
    void Step(int steps = 1) {
        // Step(20) runs twenty separate frames rather than one long one, so per-frame work happens
        // between the physics steps too.
        for (int i = 0; i < steps; ++i) runtime->Step(engine::Time::FIXED_DELTA);
    }
    engine::GameObject* Object(const std::string& name, engine::Vector2 position, engine::Transform* parent = nullptr) {
        engine::GameObject* o = runtime->CreateObject(name, parent);
        // This is a world position even under a parent. A test that wants an offset from the
        // parent sets the local position afterwards.
        o->transform().SetPosition({position.x, position.y, 0.0f});
        return o;
    }
    /// A static box collider (no body).
    engine::BoxCollider2D* Ground(engine::Vector2 position, engine::Vector2 size, float friction = 0.4f) {
        engine::GameObject* o = Object("Ground", position);
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->SetSize(size);
        box->SetSharedMaterial(engine::PhysicsMaterial2D::Create(friction, 0.0f));
        return box;
    }
    // Returns the body. The collider is reached through the body's game object with GetComponent.
    engine::Rigidbody2D* Box(const std::string& name, engine::Vector2 position, engine::Vector2 size, float friction = 0.4f) {
        engine::GameObject* o = Object(name, position);
        auto* body = o->AddComponent<engine::Rigidbody2D>();
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->SetSize(size);
        box->SetSharedMaterial(engine::PhysicsMaterial2D::Create(friction, 0.0f));
        return body;
    }

    std::unique_ptr<engine::Runtime> runtime;
    // Borrowed from the singleton, never deleted here.
    engine::PhysicsWorld2D* world = nullptr;
};

} // namespace physics_test
