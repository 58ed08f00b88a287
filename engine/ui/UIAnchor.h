#pragma once
// Keeps its object at a side or corner of the screen, of a widget or of a clipping panel (the
// container), moved by relativeOffset (fractions of the container's size) and pixelOffset
// (screen pixels). With runOnlyOnce (the default) it places the object once, before its first
// frame, and then switches itself off.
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
    void SetSide(Side side) { _side = side; }
    Vector2 PixelOffset() const { return _pixelOffset; }
    void SetPixelOffset(Vector2 offset) { _pixelOffset = offset; }
    Vector2 RelativeOffset() const { return _relativeOffset; }
    void SetRelativeOffset(Vector2 offset) { _relativeOffset = offset; }
    void SetContainer(GameObject* container) { _container = container; }
    void SetRunOnlyOnce(bool once) { _runOnlyOnce = once; }

private:
    Side _side = Side::Center;
    Ref<GameObject> _container;
    Vector2 _relativeOffset;
    Vector2 _pixelOffset;
    bool _runOnlyOnce = true;
};

} // namespace engine
