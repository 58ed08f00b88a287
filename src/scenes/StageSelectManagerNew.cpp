/*
 * Builds the scrolling stage select when the scene starts and passes a pressed stage on to
 * StageSelection. CreateStageSelection instantiates the numbered buttons under the grid, adds as
 * many fillers as AddDumpItems asks for, ties the items' dragging to the scroll view and enables
 * the grid last. SelectStage later reads the number back from the clicked button.
 */
#include "src/scenes/StageSelectManagerNew.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "src/audio/BGMManager.h"
#include "src/core/AudioName.h"
#include "src/core/DebugLog.h"
#include "src/core/ResourcesFilePath.h"
#include "src/core/ValueData.h"
#include "src/scenes/StageSelection.h"
#include "src/ui/StageSelectButton.h"

WIGDROP_COMPONENT(StageSelectManagerNew);
WIGDROP_UI_METHOD(StageSelectManagerNew, BackTitle);
WIGDROP_UI_METHOD(StageSelectManagerNew, SelectStage);

void StageSelectManagerNew::DeclareFields(engine::FieldList<StageSelectManagerNew>& f) {
    f.Add("scrollView", &StageSelectManagerNew::scrollView).Add("gridStages", &StageSelectManagerNew::gridStages);
}

void StageSelectManagerNew::Awake() {
    if (Instance() != this) engine::Runtime::Current().Destroy(this);
}

void StageSelectManagerNew::Start() {
    if (BGMManager* bgm = BGMManager::Instance()) bgm->PlayBGM(AudioName::BGM_TITLE, BGMManager::BGM_FADE_SPEED_RATE_IMMEDIATELY);
    CreateStageSelection();
}

namespace {

// Items dragged anywhere move the view, not only the gaps between them.
void ForwardDrags(engine::GameObject& item, engine::UIScrollView* view) {
    // Items without a forwarder are left as they are.
    if (auto* forwarder = item.GetComponent<engine::UIDragScrollView>()) forwarder->SetScrollView(view);
}

} // namespace

void StageSelectManagerNew::CreateStageSelection() {
    if (!gridStages) {
        DebugLog::LogError("StageSelectManagerNew has no grid to put the stage buttons in.");
        return;
    }
    engine::Runtime& runtime = engine::Runtime::Current();
    engine::Transform& grid = gridStages->transform();
    for (int stageNo = 1; stageNo <= ValueData::STAGE_NUM; ++stageNo) {
        engine::GameObject* item = runtime.Instantiate(ResourcesFilePath::PREFAB_STAGE_SELECT_BUTTON_NEW, true, &grid);
        // A missing button ends the build here, with the grid not yet enabled; a missing filler
        // further down ends just the fillers, and the grid is still enabled.
        if (!item) return;
        if (auto* button = item->GetComponent<StageSelectButton>()) {
            button->SetStageNo(stageNo);
        } else {
            DebugLog::LogError("The stage button template has no StageSelectButton.");
        }
        ForwardDrags(*item, scrollView.Get());
    }
    const int dumps = AddDumpItems();
    for (int i = 0; i < dumps; ++i) {
        engine::GameObject* item = runtime.Instantiate(ResourcesFilePath::PREFAB_STAGE_SELECT_BUTTON_DUMP, true, &grid);
        if (!item) break;
        ForwardDrags(*item, scrollView.Get());
        // The cells after the last stage are a shelf of wigs in both hairs, not blank tiles.
        engine::Transform& t = item->transform();
        // The picture is looked for on the first child; a filler without children, or without a
        // sprite there, keeps its own look.
        if (auto* picture = t.ChildCount() > 0 ? t.GetChild(0)->gameObject()->GetComponent<engine::UISprite>() : nullptr) {
            // Even indexes get Wig0 and odd ones Wig1, so 8 fillers show four of each.
            picture->SetSpriteName(i % 2 == 0 ? "Wig0" : "Wig1");
        }
    }
    // Enabled after the items exist, so that the layout covers them.
    gridStages->SetEnabled(true);
}

int StageSelectManagerNew::AddDumpItems() const {
    // The casts keep the fraction: 1080 by 1920 gives 0.5625 and 8 fillers, where integer division
    // would give 0 and none. 1080 by 2160 is exactly 0.5 and gets none; 1536 by 2048 is 0.75 and
    // gets 12.
    const float r = static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    if (r <= 0.5f) return 0;
    if (r <= 0.7f) return 8;
    return 12;
}

void StageSelectManagerNew::BackTitle() { StageSelection::BackTitle(); }

void StageSelectManagerNew::SelectStage() {
    engine::UIButton* current = engine::UIButton::Current();
    auto* button = current ? current->gameObject()->GetComponent<StageSelectButton>() : nullptr;
    if (!button) {
        DebugLog::LogWarning("SelectStage was called without a stage button being clicked.");
        return;
    }
    StageSelection::Select(button->StageNo());
}
