#pragma once
// Keeps its object at a side or corner of the screen, of a widget or of a clipping panel (the
// container), moved by relativeOffset (fractions of the container's size) and pixelOffset
// (screen pixels). With runOnlyOnce (the default) it places the object once, before its first
// frame, and again only when the screen's size or the anchor's own settings change (a desktop
// window resized, an adjuster's new offset); otherwise it follows its container every frame.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

template <class C>
class FieldList;

class UIAnchor : public Component {
public:
    enum class Side { BottomLeft, Left, TopLeft, Top, TopRight, Right, BottomRight, Bottom, Center };

    static void DeclareFields(FieldList<UIAnchor>& f);
    void Start() override;
    void Update() override;

    /// Places the object now.
    void Apply();
    Side GetSide() const { return _side; }
    void SetSide(Side side) { _side = side, _placed = false; }
    Vector2 PixelOffset() const { return _pixelOffset; }
    void SetPixelOffset(Vector2 offset) { _pixelOffset = offset, _placed = false; }
    Vector2 RelativeOffset() const { return _relativeOffset; }
    void SetRelativeOffset(Vector2 offset) { _relativeOffset = offset, _placed = false; }
    void SetContainer(GameObject* container) { _container = container, _placed = false; }
    void SetRunOnlyOnce(bool once) { _runOnlyOnce = once; }

private:
    Side _side = Side::Center;
    Ref<GameObject> _container;
    Vector2 _relativeOffset;
    Vector2 _pixelOffset;
    bool _runOnlyOnce = true;
    // A run-once anchor's last placement: done, and for which screen size.
    bool _placed = false;
    Vector2 _placedFor;
};

} // namespace engine
