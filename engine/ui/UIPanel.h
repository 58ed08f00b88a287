#pragma once
// A group of widgets drawn together: its alpha multiplies into every widget below it (and into
// child panels), its depth orders it against other panels (a higher depth draws above and takes
// touches first), and it may clip its widgets to a rectangle, for scroll views.
//
// The clip rectangle is in the panel's local space: centred at clipCenter + clipOffset, of size
// clipSize. A scroll view moves the panel and shifts the offset the other way, so the window
// stays put on screen while the content slides.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UIBackend.h"

namespace engine {

template <class C>
class FieldList;

enum class UIClipping { None, Clip, SoftClip };

class UIPanel : public Component {
public:
    static void DeclareFields(FieldList<UIPanel>& f);
    void Awake() override;

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = Mathf::Clamp01(alpha); }
    /// Own alpha times that of the panels above.
    float FinalAlpha() const;
    int Depth() const { return _depth; }
    void SetDepth(int depth) { _depth = depth; }

    UIClipping Clipping() const { return _clipping; }
    void SetClipping(UIClipping clipping) { _clipping = clipping; }
    bool IsClipping() const { return _clipping != UIClipping::None; }
    Vector2 ClipCenter() const { return _clipCenter; }
    Vector2 ClipSize() const { return _clipSize; }
    /// Sets the clip rectangle's centre and size (local units).
    void SetRect(float x, float y, float width, float height);
    Vector2 ClipOffset() const { return _clipOffset; }
    void SetClipOffset(Vector2 offset) { _clipOffset = offset; }
    Vector2 ClipSoftness() const { return _clipSoftness; }

    /// The visible area in local units: the clip rectangle, or the whole screen.
    void LocalViewRect(Vector2& min, Vector2& max) const;
    /// Whether a world point lies inside this panel's clip and that of every panel above.
    bool IsVisible(Vector3 worldPoint) const;
    /// The screen rectangle all clipping panels from this one up leave visible; false when none clips.
    bool ScreenClipRect(UIBackend::Rect& out) const;

    /// Whether the buttons below it take the keyboard and pad focus (UIFocus). Off for a panel
    /// over play whose keys steer the game instead (scene field "navigable", on by default).
    bool Navigable() const { return _navigable; }
    void SetNavigable(bool navigable) { _navigable = navigable; }

    UIPanel* ParentPanel() const;
    /// The panel a widget or object belongs to: the nearest one on it or above it.
    static UIPanel* Find(const GameObject* object);

    void DumpState(nlohmann::json& out) const override;

private:
    float _alpha = 1.0f;
    int _depth = 0;
    UIClipping _clipping = UIClipping::None;
    Vector2 _clipCenter;
    Vector2 _clipSize{300.0f, 200.0f};
    Vector2 _clipOffset;
    Vector2 _clipSoftness{4.0f, 4.0f};
    bool _navigable = true;
};

} // namespace engine
