#pragma once
// The hit area of a UI object: only objects with an enabled box take touches. With autoResize
// (the default) the box is the rectangle of the widget on the same object; otherwise it is
// centre and size in the object's local units.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

template <class C>
class FieldList;

class UIBoxCollider : public Component {
public:
    static void DeclareFields(FieldList<UIBoxCollider>& f);

    Vector2 Center() const { return _center; }
    Vector2 Size() const { return _size; }
    void SetBox(Vector2 center, Vector2 size) {
        _center = center;
        _size = size;
        _autoResize = false;
    }
    bool AutoResize() const { return _autoResize; }
    void SetAutoResize(bool on) { _autoResize = on; }

    /// The box in local units (bottom-left, top-right).
    void LocalBox(Vector2& min, Vector2& max) const;
    /// Whether a world point falls inside the box.
    bool Contains(Vector3 worldPoint) const;

private:
    Vector2 _center;
    Vector2 _size{100.0f, 100.0f};
    bool _autoResize = true;
};

} // namespace engine
