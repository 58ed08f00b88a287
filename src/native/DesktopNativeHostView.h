#pragma once
// The desktop native host's presence in the frame: it runs the host's timers every frame and
// draws its panels, and the busy spinner while it spins, over everything else. Each panel opens
// and closes through a window (a child object of this one), so dialogs grow out of their centre
// and the full-screen video fades. It sits on an object of its own that survives scene changes
// and removes itself once its host is gone.
#include <nlohmann/json_fwd.hpp>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/native/DesktopNativeHost.h"

class Window;

class DesktopNativeHostView : public engine::Component {
public:
    void SetHost(DesktopNativeHost* host) { _host = host; }
    DesktopNativeHost* Host() const { return _host; }

    void Update() override;
    void OnOverlay() override;
    void DumpState(nlohmann::json& out) const override;

    /// How far the panel of that kind is open through its window (0–1, its scale or alpha);
    /// -1 when none is shown. A closed panel stays drawn while its window closes.
    float Openness(DesktopNativeHost::PanelKind kind) const;

private:
    struct Shown {
        DesktopNativeHost::Panel panel;  // a copy, drawn while its window closes
        engine::Ref<Window> window;
    };
    /// Opens a window for each panel the host shows and closes those of panels it has closed.
    void FollowHost();
    static float Openness(const Shown& shown);

    std::vector<Shown> _shown;  // drawing order, the topmost last
    DesktopNativeHost* _host = nullptr;  // cleared by the host when it goes
};
