/*
 * Draws Box2D's shapes, sensors, joints, contacts and effectors as lines and small boxes over the
 * finished frame. SetShown adds or removes a render pass, and while the pass is registered it
 * calls the static Draw, which finds the current world and main camera anew each time. Draw builds
 * a ScreenDraw, lends it to Box2D for the plain shapes, then hands the same object to the helpers
 * for the rest. World points go through ScreenDraw's ToScreen, so the flip to y-down pixels
 * happens in one place. Later helpers paint over earlier ones, so their order in Draw matters.
 */
#include "engine/app/PhysicsDebugView.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/AreaEffector2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/SurfaceEffector2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {
// Over the UI: a designer wants to see the bodies behind a panel too.
constexpr int PASS_PHYSICS_VIEW = Graphics::PASS_UI + 50;
constexpr float LINE_WIDTH = 2.0f;
// Half the side of the box, as Box takes it: 3 gives a square 6 pixels wide.
constexpr float ANCHOR_PIXELS = 3.0f;
constexpr float NORMAL_LENGTH = 0.3f;  // world units
constexpr float ARROW_LENGTH = 0.6f;   // world units
const Color CONTACT{1.0f, 0.2f, 0.2f, 1.0f};
const Color EFFECTOR{1.0f, 0.55f, 0.0f, 1.0f};
const Color ANCHOR{0.4f, 0.9f, 1.0f, 1.0f};
const Color SENSOR{1.0f, 0.9f, 0.2f, 1.0f};

// Alpha is forced to 1, so the lines stay opaque whatever alpha Box2D's colour carries.
Color ToColor(const b2Color& c) { return {c.r, c.g, c.b, 1.0f}; }

// b2Draw in screen pixels (y down) through one camera.
class ScreenDraw final : public b2Draw {
public:
    // The screen height is read once here and the camera is kept by reference, so an instance
    // serves a single draw and must not outlive its camera.
    explicit ScreenDraw(const Camera& camera) : _camera(camera), _height(static_cast<float>(Screen::Height())) {}

    Vector2 ToScreen(const b2Vec2& p) const {
        const Vector3 s = _camera.WorldToScreenPoint({p.x, p.y, 0.0f});
        // The camera's y grows upwards and the drawing's downwards: on a screen 720 high, a camera
        // y of 700 becomes 20.
        return {s.x, _height - s.y};
    }
    void Line(const b2Vec2& a, const b2Vec2& b, Color color) const {
        Graphics::DrawLine(ToScreen(a), ToScreen(b), color, LINE_WIDTH);
    }
    void Box(const b2Vec2& p, float halfPixels, Color color) const {
        const Vector2 s = ToScreen(p);
        Graphics::DrawRect({s.x - halfPixels, s.y - halfPixels, 2.0f * halfPixels, 2.0f * halfPixels}, color);
    }
    // Expects a unit direction, since the length scales with it. For (1, 0) the tip lies 0.6 from
    // the start and the two head strokes end 0.15 behind it, 0.072 to either side.
    void Arrow(const b2Vec2& from, const b2Vec2& direction, Color color) const {
        const b2Vec2 tip = from + ARROW_LENGTH * direction;
        const b2Vec2 back = -0.25f * ARROW_LENGTH * direction;
        const b2Vec2 side(-0.12f * ARROW_LENGTH * direction.y, 0.12f * ARROW_LENGTH * direction.x);
        Line(from, tip, color);
        Line(tip, tip + back + side, color);
        Line(tip, tip + back - side, color);
    }

    void DrawPolygon(const b2Vec2* vertices, int32 count, const b2Color& color) override {
        // The modulo joins the last vertex back to the first, closing the outline.
        for (int32 i = 0; i < count; ++i) Line(vertices[i], vertices[(i + 1) % count], ToColor(color));
    }
    void DrawSolidPolygon(const b2Vec2* vertices, int32 count, const b2Color& color) override {
        DrawPolygon(vertices, count, color);
    }
    void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override {
        constexpr int SEGMENTS = 32;
        b2Vec2 last = center + b2Vec2(radius, 0.0f);
        // Starts at 1 because `last` already holds the point at angle 0; step 32 reaches the full
        // turn and closes the circle.
        for (int i = 1; i <= SEGMENTS; ++i) {
            const float a = 2.0f * b2_pi * static_cast<float>(i) / SEGMENTS;
            const b2Vec2 next = center + b2Vec2(radius * std::cos(a), radius * std::sin(a));
            Line(last, next, ToColor(color));
            last = next;
        }
    }
    void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color) override {
        DrawCircle(center, radius, color);
        Line(center, center + radius * axis, ToColor(color));  // shows the body turning
    }
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override { Line(p1, p2, ToColor(color)); }
    void DrawTransform(const b2Transform& xf) override {
        Line(xf.p, xf.p + 0.2f * xf.q.GetXAxis(), {1.0f, 0.0f, 0.0f, 1.0f});
        Line(xf.p, xf.p + 0.2f * xf.q.GetYAxis(), {0.0f, 1.0f, 0.0f, 1.0f});
    }
    // Box2D gives a point's full size in pixels, while Box wants half of it.
    void DrawPoint(const b2Vec2& p, float size, const b2Color& color) override { Box(p, 0.5f * size, ToColor(color)); }

private:
    const Camera& _camera;
    float _height;
};

// Sensors are drawn again over Box2D's colour so that areas read apart from solid bodies.
void DrawSensors(b2World& world, ScreenDraw& draw) {
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            if (!f->IsSensor()) continue;
            const b2Shape* shape = f->GetShape();
            const b2Transform& xf = body->GetTransform();
            const b2Color c(SENSOR.r, SENSOR.g, SENSOR.b);
            // Only circles and polygons are redrawn; a sensor of another shape keeps the colour
            // Box2D gave it.
            if (shape->GetType() == b2Shape::e_circle) {
                const auto* circle = static_cast<const b2CircleShape*>(shape);
                draw.DrawCircle(b2Mul(xf, circle->m_p), circle->m_radius, c);
            } else if (shape->GetType() == b2Shape::e_polygon) {
                const auto* polygon = static_cast<const b2PolygonShape*>(shape);
                b2Vec2 v[b2_maxPolygonVertices];
                for (int32 i = 0; i < polygon->m_count; ++i) v[i] = b2Mul(xf, polygon->m_vertices[i]);
                draw.DrawPolygon(v, polygon->m_count, c);
            }
        }
    }
}

void DrawContacts(b2World& world, ScreenDraw& draw) {
    for (b2Contact* contact = world.GetContactList(); contact; contact = contact->GetNext()) {
        // Box2D's list also holds pairs whose bounding boxes merely overlap, and contacts switched
        // off for this step; neither pushes anything.
        if (!contact->IsTouching() || !contact->IsEnabled()) continue;
        b2WorldManifold m;
        contact->GetWorldManifold(&m);
        // Only the first pointCount entries of m.points are filled in. A sensor's contact has
        // none, so it draws nothing here.
        for (int32 i = 0; i < contact->GetManifold()->pointCount; ++i) {
            draw.Box(m.points[i], 3.0f, CONTACT);
            draw.Line(m.points[i], m.points[i] + NORMAL_LENGTH * m.normal, CONTACT);
        }
    }
}

// Joints are drawn here rather than by Box2D: its hinge drawing adds a half-metre angle circle
// and limit spokes at every hinge, which bury a wig whose pieces are a tenth of that.
void DrawJoints(b2World& world, ScreenDraw& draw) {
    const Color link{0.5f, 0.8f, 0.8f, 1.0f};  // Box2D's own joint colour
    for (b2Joint* joint = world.GetJointList(); joint; joint = joint->GetNext()) {
        const b2Vec2 a = joint->GetAnchorA(), b = joint->GetAnchorB();
        draw.Line(joint->GetBodyA()->GetPosition(), a, link);
        // On a hinge that holds, both anchors coincide and this line has no length; a visible gap
        // is how far the joint has been pulled apart.
        draw.Line(a, b, link);
        draw.Line(joint->GetBodyB()->GetPosition(), b, link);
        draw.Box(a, ANCHOR_PIXELS, ANCHOR);
    }
}

// The centre and top of an effector's own colliders, where its arrows start.
template <class F>
void ForEffectorColliders(Effector2D& effector, F&& each) {
    for (Collider2D* c : effector.gameObject()->GetComponents<Collider2D>()) {
        if (!c->UsedByEffector() || !c->Enabled()) continue;
        for (b2Fixture* f : c->Box2DFixtures()) {
            b2AABB box;
            // The box starts inside out, so the first Combine takes over the child's bounds
            // instead of stretching from the origin.
            box.lowerBound = b2Vec2(b2_maxFloat, b2_maxFloat);
            box.upperBound = -box.lowerBound;
            for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) box.Combine(f->GetAABB(i));
            each(box);
        }
    }
}

void DrawEffectors(PhysicsWorld2D& world, ScreenDraw& draw) {
    for (Effector2D* effector : world.Effectors()) {
        if (const auto* area = dynamic_cast<AreaEffector2D*>(effector)) {
            float angle = area->ForceAngle();
            // Angles are in degrees here: a local force angle of 90 on an object turned by 30
            // points to 120.
            if (!area->UseGlobalAngle()) angle += area->transform().EulerAngles().z;
            const b2Vec2 dir(std::cos(angle * Mathf::DEG2RAD), std::sin(angle * Mathf::DEG2RAD));
            // A negative magnitude pulls the other way, so the arrow is turned round. Its length
            // stays fixed and says nothing about strength.
            const b2Vec2 way = area->ForceMagnitude() < 0.0f ? -dir : dir;
            ForEffectorColliders(*effector, [&](const b2AABB& box) { draw.Arrow(box.GetCenter(), way, EFFECTOR); });
        } else if (auto* surface = dynamic_cast<SurfaceEffector2D*>(effector)) {
            // Clockwise round the collider for a positive speed, as the effector pushes.
            const float sign = surface->Speed() < 0.0f ? -1.0f : 1.0f;
            ForEffectorColliders(*effector, [&](const b2AABB& box) {
                draw.Arrow(b2Vec2(box.GetCenter().x, box.upperBound.y), b2Vec2(sign, 0.0f), EFFECTOR);
            });
            for (const auto& c : world.EffectorContacts(*surface, false)) {
                // The normal turned a quarter clockwise: with positive speed, (0, 1) on top gives
                // (1, 0), to the right, and (1, 0) on the right side gives (0, -1), downwards.
                draw.Arrow(b2Vec2(c.point.x, c.point.y), b2Vec2(sign * c.normal.y, -sign * c.normal.x), EFFECTOR);
            }
        }
    }
}
} // namespace

PhysicsDebugView::PhysicsDebugView(bool shown) { SetShown(shown); }

PhysicsDebugView::~PhysicsDebugView() { SetShown(false); }

void PhysicsDebugView::SetShown(bool shown) {
    // Without this return, showing twice would register a second pass and lose the first one's id,
    // leaving it impossible to remove.
    if (shown == Shown()) return;
    if (shown) {
        _pass = Graphics::AddRenderPass(PASS_PHYSICS_VIEW, &PhysicsDebugView::Draw);
    } else {
        Graphics::RemoveRenderPass(_pass);
        // Shown() tests this id against 0, so it must be cleared together with the pass.
        _pass = 0;
    }
}

void PhysicsDebugView::ProcessInput() {
    if (Input::GetKeyDown(TOGGLE_KEY)) SetShown(!Shown());
}

void PhysicsDebugView::Draw() {
    PhysicsWorld2D* world = PhysicsWorld2D::Find();
    const Camera* camera = Camera::Main();
    if (!world || !camera || !Graphics::InFrame()) return;
    // Box2D's world as it stands, not synced first: the view must not change what the game
    // sees, and it shows what the last step worked with.
    ScreenDraw draw(*camera);
    // Shapes only: joints are left out because DrawJoints draws them its own way.
    draw.SetFlags(b2Draw::e_shapeBit);
    b2World& b2 = world->Box2DWorld();
    b2.SetDebugDraw(&draw);
    b2.DebugDraw();
    // `draw` lives on this stack frame, so the world must let go of it before the function
    // returns.
    b2.SetDebugDraw(nullptr);
    DrawSensors(b2, draw);
    DrawJoints(b2, draw);
    DrawContacts(b2, draw);
    DrawEffectors(*world, draw);
}

} // namespace engine
