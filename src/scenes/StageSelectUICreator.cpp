/*
 * Fills the stage select with its pages and numbered buttons when the scene starts. Start first
 * gives StageSelectManager the slide distance and the starting page, because CreateUnion reads
 * both to place each page. It then adds the buttons page by page, and the manager's page list that
 * grows on the way is what the later page turns work on.
 */
#include "src/scenes/StageSelectUICreator.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/UITable.h"
#include "src/core/DebugLog.h"
#include "src/core/ResourcesFilePath.h"
#include "src/core/ValueData.h"
#include "src/game/CacheManager.h"
#include "src/scenes/StageSelectManager.h"
#include "src/ui/StageSelectButtonAssistant.h"

WIGDROP_COMPONENT(StageSelectUICreator);

void StageSelectUICreator::DeclareFields(engine::FieldList<StageSelectUICreator>& f) {
    f.Add("_stageSelectPanel", &StageSelectUICreator::_stageSelectPanel);
}

void StageSelectUICreator::Awake() {
    if (Instance() != this) engine::Runtime::Current().Destroy(this);
}

bool StageSelectUICreator::IsIPX() {
    return static_cast<float>(engine::Screen::Height()) / static_cast<float>(engine::Screen::Width()) >= 2.0f;
}

void StageSelectUICreator::Start() {
    StageSelectManager* manager = StageSelectManager::Instance();
    if (!manager) return;
    if (!_stageSelectPanel) {
        DebugLog::LogError("StageSelectUICreator has no stage select panel to put the pages on.");
        return;
    }

    // Capped at 1, so the distance never drops below 700 for a positive rate; a rate of 0.5
    // doubles it to 1400.
    const float rate = std::min(1.0f, ValueData::GetScreenSizeRate(ValueData::SCREEN_SIZE_640_960, false));
    manager->SetUnionMoveDistance(static_cast<float>(UNION_MOVE_DISTANCE) / rate);

    // The page of the last played stage comes first; a stage number outside the table (no
    // cache manager, a stale value) shows the nearest page rather than none.
    const int stageNo = CacheManager::Instance() ? CacheManager::Instance()->StageNo : 1;
    // Rounds up, so a partly filled last page counts: 45 stages would give 64 / 20 = 3 pages.
    const int pages = (ValueData::STAGE_NUM + BUTTON_NUM_FOR_UNION - 1) / BUTTON_NUM_FOR_UNION;
    // Stage numbers start at 1 and pages at 0: stage 20 gives 19 / 20 = 0, stage 21 gives page 1.
    manager->SetUnionNo(std::clamp((stageNo - 1) / BUTTON_NUM_FOR_UNION, 0, pages - 1));

    engine::Runtime& runtime = engine::Runtime::Current();
    engine::GameObject* page = nullptr;
    for (int i = 0; i < ValueData::STAGE_NUM; ++i) {
        if (i % BUTTON_NUM_FOR_UNION == 0) {
            page = CreateUnion();
            if (!page) return;
            // Has to follow CreateUnion, which sets the scale to 1.
            if (IsIPX()) page->transform().SetLocalScale({0.8f, 0.8f, 1.0f});
        }
        engine::GameObject* button = runtime.Instantiate(ResourcesFilePath::PREFAB_STAGE_SELECT_BUTTON, true, &page->transform());
        if (!button) return;
        button->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        if (auto* assistant = button->GetComponent<StageSelectButtonAssistant>()) {
            assistant->SetStageNo(i + 1);
        } else {
            DebugLog::LogError("The stage button template has no StageSelectButtonAssistant.");
        }
        if (auto* table = page->GetComponent<engine::UITable>()) table->Reposition();
    }
    // Waits for the full page list, because next is hidden by comparing with its size.
    manager->ChackMoveUnionButton();
}

engine::GameObject* StageSelectUICreator::CreateUnion() {
    StageSelectManager* manager = StageSelectManager::Instance();
    if (!manager || !_stageSelectPanel) return nullptr;
    engine::GameObject* page =
        engine::Runtime::Current().Instantiate(ResourcesFilePath::PREFAB_STAGE_BOTTON_UNION, true, &_stageSelectPanel->transform());
    if (!page) return nullptr;
    page->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    // The size before the push is the index this page will get.
    const int index = static_cast<int>(manager->UnionList().size());
    if (index == manager->UnionNo()) {
        page->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    } else {
        // Waiting pages share the left side; MoveUnion puts a page on the side it must enter from
        // before sliding it.
        page->transform().SetLocalPosition({-manager->UnionMoveDistance(), 0.0f, 0.0f});
    }
    manager->UnionList().push_back(page);
    return page;
}
