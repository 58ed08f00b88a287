#pragma once
// The desktop native host's presence in the frame: it runs the host's timers every frame and
// draws its panels, and the busy spinner while it spins, over everything else. It sits on an
// object of its own that survives scene changes and removes itself once its host is gone.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"

class DesktopNativeHost;

class DesktopNativeHostView : public engine::Component {
public:
    void SetHost(DesktopNativeHost* host) { _host = host; }
    DesktopNativeHost* Host() const { return _host; }

    void Update() override;
    void OnOverlay() override;
    void DumpState(nlohmann::json& out) const override;

private:
    DesktopNativeHost* _host = nullptr;  // cleared by the host when it goes
};
