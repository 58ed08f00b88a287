#pragma once
// Internal: turns a collider's shape, given in its object's local units, into Box2D shapes in
// the frame of the body it belongs to. Degenerate pieces (too small for Box2D) are dropped and
// counted, never handed to Box2D (which would assert).
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class ShapeBuilder2D {
public:
    struct Shape {
        b2Shape::Type type = b2Shape::e_polygon;
        b2PolygonShape polygon;
        b2CircleShape circle;
        b2EdgeShape edge;
        // Box2D leaves an edge's vertices uninitialised; copies of unused edges must not read garbage.
        Shape() { edge.SetTwoSided(b2Vec2_zero, b2Vec2_zero); }
        const b2Shape& Get() const;
    };

    /// relPosition / relAngle (radians): the collider object's pose in the body's frame;
    /// scale: the collider object's world scale.
    ShapeBuilder2D(Vector2 relPosition, float relAngle, Vector2 scale);

    Vector2 Map(Vector2 local) const;
    void AddBox(Vector2 center, Vector2 size);
    void AddCircle(Vector2 center, float radius);
    /// A circle whose radius scales with one axis only (capsule ends).
    void AddCircleScaled(Vector2 center, float scaledRadius);
    /// A box given by its half extents already in world units, turned with the object.
    void AddScaledBox(Vector2 center, Vector2 scaledHalfExtents);
    /// A simple polygon (any winding, convex or not).
    void AddPolygon(const std::vector<Vector2>& localPoints);
    void AddEdge(Vector2 a, Vector2 b);

    Vector2 Scale() const { return _scale; }
    std::vector<Shape>& Shapes() { return _shapes; }
    int Dropped() const { return _dropped; }

private:
    bool AddConvex(const std::vector<b2Vec2>& points);

    Vector2 _relPosition;
    float _relAngle = 0.0f;
    float _cos = 1.0f;
    float _sin = 0.0f;
    Vector2 _scale{1, 1};
    std::vector<Shape> _shapes;
    int _dropped = 0;
};

} // namespace engine
