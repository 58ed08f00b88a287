/*
 * Fits the scrolling background to the screen once, in Awake. The first picture's width gives the
 * scale, and its scaled height against the screen gives the overflow that adjusts the clipping
 * panel, the picture positions and the top scroll border.
 */
#include "src/scenes/StageSelectScroll.h"

#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "src/core/DebugLog.h"

WIGDROP_COMPONENT(StageSelectScroll);

void StageSelectScroll::DeclareFields(engine::FieldList<StageSelectScroll>& f) {
    f.Add("BackSpriteList", &StageSelectScroll::BackSpriteList)
        .Add("TopBackSprite", &StageSelectScroll::TopBackSprite)
        .Add("ScrollViewPanel", &StageSelectScroll::ScrollViewPanel);
}

void StageSelectScroll::Awake() {
    engine::UISprite* first = BackSpriteList.empty() ? nullptr : BackSpriteList.front().Get();
    // Checked before anything is changed, so an incomplete setup leaves the panel and pictures
    // where they were.
    if (!first || !TopBackSprite || !ScrollViewPanel) {
        DebugLog::LogError("StageSelectScroll needs its background pictures, top picture and scroll panel.");
        return;
    }
    const float screenW = static_cast<float>(engine::Screen::Width());
    const float screenH = static_cast<float>(engine::Screen::Height());
    const float w0 = static_cast<float>(first->Width());
    const float h0 = static_cast<float>(first->Height());
    const bool isIpad = engine::Screen::DeviceModel().find("iPad") != std::string::npos;

    const float s = screenW / w0;
    // Half of what overflows at full width: a 1280 by 2400 screen and a 640 by 1280 picture give s
    // = 2 and e = (2560 - 2400) / 2 = 80. On an iPad, 0 leaves panel and pictures unshifted.
    const float e = isIpad ? 0.0f : (s * h0 - screenH) * 0.5f;

    engine::UIPanel* panel = ScrollViewPanel.Get();
    engine::Vector2 offset = panel->ClipOffset();
    offset.y += e;
    panel->SetClipOffset(offset);
    const engine::Vector2 view = panel->ClipSize();
    panel->SetRect(0.0f, 0.0f, view.x, view.y + e);

    for (const auto& sprite : BackSpriteList) {
        if (!sprite) continue;
        engine::Transform& t = sprite->transform();
        engine::Vector3 p = t.LocalPosition();
        p.y += s * e;
        t.SetLocalPosition(p);
    }

    SetUnderBorder(0.0f);
    // With those numbers: -(2.5 * 80 / 2 + 1280) = -1380.
    float top = -(2.5f * e / s + h0);
    if (isIpad) top -= IPAD_DISPLACE;
    SetTopBorder(top);
    SetRangeRect({0.0f, 0.0f, screenW, screenH - static_cast<float>(TopBackSprite->Height()) * 0.5f});
}
