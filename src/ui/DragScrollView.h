#pragma once
// Scrolls its object vertically by touch: a drag inside the range moves it with the finger, a
// release leaves it coasting with the speed of the last moves until the speed falls below a
// floor, and the local y always stays between the borders. Ignores touches while a scene fade
// runs. States: idle, dragging (a drag that began inside the range), coasting.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Rect.h"

class DragScrollView : public engine::Component {
public:
    /// Speed gained per pixel of vertical pointer movement per frame.
    static constexpr float SCROLL_SPEED_RATE = 100.0f;
    /// Bound of the inertia speed's magnitude (UI units per second).
    static constexpr float SCROLL_SPEED_MAX = 3000.0f;
    /// Factor applied to the speed each free frame.
    static constexpr float DECELERATION_RATE = 0.95f;
    /// Speed magnitude below which the coasting stops.
    static constexpr float SCROLL_STOP_BORDER = 500.0f;
    /// Smallest vertical pointer movement (pixels per frame) that counts as a drag step.
    static constexpr float MOVE_Y_MIN = 1.0f;
    /// Object movement per pixel of pointer movement.
    static constexpr float MOVE_Y_RATE = 1.0f;

    void Update() override;

    /// Lowest allowed local y.
    void SetTopBorder(float value) { _topBorder = value; }
    /// Highest allowed local y.
    void SetUnderBorder(float value) { _underBorder = value; }
    /// Only a pointer inside this rectangle (x, y = bottom-left corner, screen pixels) drives
    /// the scroller; the edges count as inside.
    void SetRangeRect(engine::Rect rect) { _rangeRect = rect; }
    bool DetectTouchWithinRange(engine::Vector3 touchPoint) const;

    float ScrollSpeed() const { return _scrollSpeed; }
    bool IsTouch() const { return _isTouch; }
    float TopBorder() const { return _topBorder; }
    float UnderBorder() const { return _underBorder; }
    engine::Rect RangeRect() const { return _rangeRect; }

private:
    engine::Vector3 _prevTapPosition;
    float _scrollSpeed = 0.0f;
    float _topBorder = 0.0f;
    float _underBorder = 0.0f;
    engine::Rect _rangeRect;
    bool _isTouch = false;
    engine::Vector3 _lastPointer;  // where the pointer was last seen, kept between touches
};
