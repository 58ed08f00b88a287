#pragma once
// The physics view: Box2D's own debug drawing of the world over the game (and its UI) in screen
// pixels through the main camera. Colliders are outlined by body kind (static green, kinematic
// blue, dynamic pink, asleep grey, sensors yellow), joints as lines from each body's centre to
// its anchor with a box on the anchor, touching contacts as red points with their
// normals, and effectors as orange arrows: an area effector's force from each of its
// colliders, a surface effector's push along its surface where bodies touch it (and at its top).
//
// F3 (TOGGLE_KEY) shows and hides it; --debug-draw starts with it shown. Drawing only reads the
// world, so a run looks the same to the game with the view on or off.
#include <cstdint>

#include "engine/core/Runtime.h"

namespace engine {

class PhysicsDebugView final : public Subsystem {
public:
    static constexpr const char* TOGGLE_KEY = "F3";

    explicit PhysicsDebugView(bool shown = false);
    ~PhysicsDebugView() override;
    PhysicsDebugView(const PhysicsDebugView&) = delete;
    PhysicsDebugView& operator=(const PhysicsDebugView&) = delete;

    bool Shown() const { return _pass != 0; }
    void SetShown(bool shown);
    /// Reads the toggle key of this frame.
    void ProcessInput() override;
    /// Draws the current world; only inside a frame being drawn (a render pass calls it).
    static void Draw();

private:
    uint64_t _pass = 0;  // the render pass while shown
};

} // namespace engine
