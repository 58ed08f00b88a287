/*
 * Turns collider shapes given in local units into Box2D shapes in the frame of the owning body.
 * Points pass through Map, which applies scale, rotation and offset; each Add call then tests the
 * mapped result against Box2D's limits and either appends to the shape list or raises the dropped
 * count. Polygons that are concave or have too many corners are cut into triangles, so a single
 * call can append several shapes and also count several drops.
 */
#include "engine/physics/ShapeBuilder2D.h"

#include <box2d/b2_common.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float MIN_EXTENT = 1e-4f;

// Twice the signed area of triangle o, a, b: positive when the turn is counter-clockwise, zero
// when the points lie on a line. For (0,0), (1,0), (0,1) it is 1.
float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Shoelace sum; its sign tells the winding, positive for counter-clockwise.
float SignedArea(const std::vector<b2Vec2>& p) {
    float area = 0.0f;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const b2Vec2& a = p[i];
        const b2Vec2& b = p[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

// Straight corners (a cross product of zero) still count as convex.
bool IsConvexCcw(const std::vector<b2Vec2>& p) {
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        if (Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < 0.0f) return false;
    }
    return true;
}

// Needs a, b, c counter-clockwise. Points on the border count as inside, which keeps an ear from
// being cut through another corner.
bool PointInTriangle(b2Vec2 p, b2Vec2 a, b2Vec2 b, b2Vec2 c) {
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}
} // namespace

const b2Shape& ShapeBuilder2D::Shape::Get() const {
    switch (type) {
        case b2Shape::e_circle: return circle;
        case b2Shape::e_edge: return edge;
        default: return polygon;
    }
}

ShapeBuilder2D::ShapeBuilder2D(Vector2 relPosition, float relAngle, Vector2 scale)
    : _relPosition(relPosition), _relAngle(relAngle), _cos(std::cos(relAngle)), _sin(std::sin(relAngle)), _scale(scale) {}

// With scale (2,1), an angle of 90 degrees and offset (5,0), the point (1,0) scales to (2,0),
// turns to (0,2) and lands on (5,2).
Vector2 ShapeBuilder2D::Map(Vector2 local) const {
    const Vector2 s{local.x * _scale.x, local.y * _scale.y};
    return {_relPosition.x + _cos * s.x - _sin * s.y, _relPosition.y + _sin * s.x + _cos * s.y};
}

void ShapeBuilder2D::AddBox(Vector2 center, Vector2 size) {
    AddScaledBox(center, {std::fabs(size.x * 0.5f * _scale.x), std::fabs(size.y * 0.5f * _scale.y)});
}

void ShapeBuilder2D::AddScaledBox(Vector2 center, Vector2 half) {
    // The comparison is negated so that NaN, which fails every comparison, is dropped too;
    // infinity passes it and needs the isfinite tests.
    if (!(half.x > MIN_EXTENT && half.y > MIN_EXTENT) || !std::isfinite(half.x) || !std::isfinite(half.y)) {
        ++_dropped;
        return;
    }
    Shape s;
    s.type = b2Shape::e_polygon;
    const Vector2 c = Map(center);
    s.polygon.SetAsBox(half.x, half.y, b2Vec2(c.x, c.y), _relAngle);
    _shapes.push_back(s);
}

void ShapeBuilder2D::AddCircle(Vector2 center, float radius) {
    // A circle cannot become an ellipse, so the larger axis wins: radius 0.5 under scale (2,-3)
    // gives 1.5.
    AddCircleScaled(center, std::fabs(radius) * std::max(std::fabs(_scale.x), std::fabs(_scale.y)));
}

void ShapeBuilder2D::AddCircleScaled(Vector2 center, float scaledRadius) {
    if (!(scaledRadius > MIN_EXTENT) || !std::isfinite(scaledRadius)) {
        ++_dropped;
        return;
    }
    Shape s;
    s.type = b2Shape::e_circle;
    const Vector2 c = Map(center);
    s.circle.m_p.Set(c.x, c.y);
    s.circle.m_radius = scaledRadius;
    _shapes.push_back(s);
}

bool ShapeBuilder2D::AddConvex(const std::vector<b2Vec2>& p) {
    // Box2D welds points closer than half a linear slop and asserts on what is left if it is
    // not a proper polygon: check first.
    const float weld = 0.5f * b2_linearSlop * 1.05f;
    for (size_t i = 0; i < p.size(); ++i) {
        for (size_t j = i + 1; j < p.size(); ++j) {
            // One pair of points this close rejects the whole polygon. The caller does the
            // counting, as this method leaves the dropped count alone.
            if (b2DistanceSquared(p[i], p[j]) < weld * weld) return false;
        }
    }
    if (std::fabs(SignedArea(p)) < 4.0f * b2_epsilon) return false;
    Shape s;
    s.type = b2Shape::e_polygon;
    s.polygon.Set(p.data(), static_cast<int32>(p.size()));
    _shapes.push_back(s);
    return true;
}

void ShapeBuilder2D::AddPolygon(const std::vector<Vector2>& localPoints) {
    std::vector<b2Vec2> p;
    p.reserve(localPoints.size());
    for (Vector2 v : localPoints) {
        const Vector2 m = Map(v);
        if (!std::isfinite(m.x) || !std::isfinite(m.y)) {
            ++_dropped;
            return;
        }
        p.emplace_back(m.x, m.y);
    }
    if (p.size() < 3) {
        ++_dropped;
        return;
    }
    // Winding is tested after mapping because a scale that is negative on one axis mirrors the
    // outline. Both the convexity test and the ear clipping below need counter-clockwise order.
    if (SignedArea(p) < 0.0f) std::reverse(p.begin(), p.end());
    if (p.size() <= static_cast<size_t>(b2_maxPolygonVertices) && IsConvexCcw(p)) {
        if (!AddConvex(p)) ++_dropped;
        return;
    }
    // Ear clipping: fine for the few corners a scene's polygon has.
    std::vector<b2Vec2> rest = p;
    int guard = static_cast<int>(rest.size() * rest.size()) + 8;
    while (rest.size() > 3 && guard-- > 0) {
        bool clipped = false;
        const size_t n = rest.size();
        for (size_t i = 0; i < n; ++i) {
            const b2Vec2 a = rest[(i + n - 1) % n];
            const b2Vec2 b = rest[i];
            const b2Vec2 c = rest[(i + 1) % n];
            // A reflex or straight corner cannot be an ear.
            if (Cross(a, b, c) <= 0.0f) continue;
            bool inside = false;
            for (size_t k = 0; k < n && !inside; ++k) {
                // The triangle's own corners lie on its border and would count as inside.
                if (k == i || k == (i + 1) % n || k == (i + n - 1) % n) continue;
                inside = PointInTriangle(rest[k], a, b, c);
            }
            if (inside) continue;
            // The corner is removed even when its triangle is too thin for Box2D, so that clipping
            // can go on.
            if (!AddConvex({a, b, c})) ++_dropped;
            rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            // Erasing shifts the indices, so the search restarts with a new n.
            break;
        }
        if (!clipped) break;  // self-intersecting outline: keep what was cut
    }
    if (rest.size() == 3) {
        if (!AddConvex(rest)) ++_dropped;
    } else {
        // Whatever outline could not be cut counts as one drop, however many corners it has.
        ++_dropped;
    }
}

void ShapeBuilder2D::AddEdge(Vector2 a, Vector2 b) {
    const Vector2 ma = Map(a);
    const Vector2 mb = Map(b);
    const b2Vec2 va(ma.x, ma.y);
    const b2Vec2 vb(mb.x, mb.y);
    if (!va.IsValid() || !vb.IsValid() || b2DistanceSquared(va, vb) <= b2_linearSlop * b2_linearSlop) {
        ++_dropped;
        return;
    }
    Shape s;
    s.type = b2Shape::e_edge;
    s.edge.SetTwoSided(va, vb);
    _shapes.push_back(s);
}

} // namespace engine
