#include "src/native/DesktopNativeHostView.h"

#include <nlohmann/json.hpp>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Runtime.h"
#include "src/native/DesktopNativeHost.h"

WIGDROP_COMPONENT(DesktopNativeHostView);

void DesktopNativeHostView::Update() {
    if (!_host) {
        engine::Runtime::Current().Destroy(gameObject());
        return;
    }
    _host->Tick();
}

void DesktopNativeHostView::OnOverlay() {}

void DesktopNativeHostView::DumpState(nlohmann::json& out) const {
    nlohmann::json panels = nlohmann::json::array();
    if (_host) {
        for (const auto& p : _host->Panels()) panels.push_back({{"title", p.title}, {"lines", p.lines}});
    }
    out["panels"] = panels;
}
