#pragma once
// Turns touches, the mouse and the keyboard into UI notifications (UIEventReceiver hooks) at
// the frame's input step. A touch goes to the object under it that has a hit box, topmost
// first: highest panel depth, then widget depth, then later in the hierarchy; boxes outside
// their panel's clip rectangle and fully transparent widgets take nothing. What no widget takes
// goes to the fall-through object. Place one UICamera on the UI root of each screen; its
// settings (thresholds, mouse and touch use) apply while it is the first active one.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UIBackend.h"

namespace engine {

template <class C>
class FieldList;
class GameObject;
class UIEventReceiver;
class UIBoxCollider;

class UICamera : public Component {
public:
    /// A second click within this many unscaled seconds is a double click.
    static constexpr float DOUBLE_CLICK_TIME = 0.35f;

    static void DeclareFields(FieldList<UICamera>& f);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// The receiver of what no widget takes (null: such input is dropped).
    static void SetFallThrough(GameObject* object);
    static GameObject* FallThrough();
    /// Touches held down now (a held left mouse button counts as finger 0).
    static int TouchCount();
    /// Screen position of a held finger; false if that finger is not down.
    static bool GetTouchPosition(int fingerId, Vector2& position);
    /// Screen position of the index-th held touch, in order of finger id (on a touch screen
    /// without a mouse the first finger is 1, so two-finger gestures read indices 0 and 1).
    static bool GetActiveTouchPosition(int index, Vector2& position);
    /// The finger of the notification being delivered (-1 outside touch notifications).
    static int CurrentTouchId();
    /// Screen position of the notification being delivered, or of the last one.
    static Vector2 LastTouchPosition();
    static GameObject* HoveredObject();
    static GameObject* SelectedObject();
    static void SetSelectedObject(GameObject* object);
    /// The object whose hit box is topmost at a screen point (null over no widget).
    static GameObject* Raycast(Vector2 screenPixels);
    /// The order in which a hit box takes touches (higher first), as Raycast weighs it; false
    /// when it takes none now (inactive, hidden or fully transparent).
    static bool HitDepth(const UIBoxCollider* box, int& depth);

    /// Calls `fn` on every enabled receiver on `object` (nothing for null); a receiver that
    /// throws is reported and the others still run.
    static void Notify(GameObject* object, const char* hook, const std::function<void(UIEventReceiver&)>& fn);

    // For the UI system: one frame of input; forgets all touches (a new runtime).
    static void ProcessFrame(const UIBackend::InputState& input);
    static void ResetState();

    bool UseMouse() const { return _useMouse; }
    bool UseTouch() const { return _useTouch; }
    float DragThreshold(bool mouse) const { return mouse ? _mouseDragThreshold : _touchDragThreshold; }
    float ClickThreshold(bool mouse) const { return mouse ? _mouseClickThreshold : _touchClickThreshold; }
    float TooltipDelay() const { return _tooltipDelay; }
    /// The picture (9-sliced) and colour of the keyboard and pad focus frame (UIFocus).
    const std::string& FocusSprite() const { return _focusSprite; }
    void SetFocusSprite(std::string sprite) { _focusSprite = std::move(sprite); }
    Color FocusColor() const { return _focusColor; }

private:
    bool _useMouse = true;
    bool _useTouch = true;
    float _mouseDragThreshold = 4.0f;   // pixels before a press becomes a drag
    float _touchDragThreshold = 40.0f;
    float _mouseClickThreshold = 10.0f; // pixels of movement that cancel a click
    float _touchClickThreshold = 40.0f;
    float _tooltipDelay = 1.0f;         // unscaled seconds of rest before a tooltip
    std::string _focusSprite = "FocusFrame";
    Color _focusColor{1.0f, 0.85f, 0.2f, 1.0f};
};

} // namespace engine
