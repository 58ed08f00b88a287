#pragma once
// The toolkit's part in the frame: one per runtime, on a hidden object that survives scene
// loads. It routes this frame's input through UICamera at the input step and draws every UI
// tree when the frame is rendered. Made on demand by the first root, panel, widget or camera.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"

namespace engine {

class UIWidget;
class UIBoxCollider;
class UICamera;
class UIRoot;

class UISystem final : public Component, public Subsystem {
public:
    ~UISystem() override;
    void Awake() override;

    void ProcessInput() override;
    void Render() override;
    void EndOfFrame() override;

    /// Makes the system of the current runtime if there is none yet.
    static void Ensure();
    static UISystem* Instance();

    /// Draws every UI tree through the installed backend (Render does this unless a renderer
    /// calls it itself between the cameras and the overlay pass; see SetDrawnByRenderer).
    static void DrawAll();
    /// Draws the widgets of the UI trees that are hidden now (switched off, or faded out) as
    /// they would show: a renderer that makes art ahead has their pictures ready when they show.
    static void DrawHidden();
    /// A renderer that calls DrawAll itself turns the system's own drawing off.
    static void SetDrawnByRenderer(bool byRenderer);

    /// Visible widgets of all UI trees in drawing order: panel depth, then widget depth, then
    /// hierarchy order.
    static std::vector<UIWidget*> WidgetsInDrawOrder();
    /// Enabled hit boxes of all UI trees, in hierarchy order.
    static std::vector<UIBoxCollider*> Colliders();

    /// Roots and cameras keep themselves on these lists while enabled, so a frame need not scan
    /// every object for them. Both are in creation order, as a scan would find them.
    static void Track(UIRoot* root, bool enabled);
    static void Track(UICamera* camera, bool enabled);
    static std::vector<UIRoot*> Roots();
    static std::vector<UICamera*> Cameras();

private:
    Runtime* _runtime = nullptr;
};

} // namespace engine
