/*
 * Looks up the stage's backdrop and title once in Start, then lets Update count seconds of play
 * and fade the title. The count moves only while GameManager reports play, so the fade cannot
 * begin before that. Deactivating the label object is the end state, after which Update returns
 * early.
 */
#include "src/game/StageIntro.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UILabel.h"
#include "src/game/CacheManager.h"
#include "src/game/GameManager.h"

WIGDROP_COMPONENT(StageIntro);

void StageIntro::DeclareFields(engine::FieldList<StageIntro>& f) {
    f.Add("_titles", &StageIntro::_titles)
        .Add("_backdrops", &StageIntro::_backdrops)
        .Add("_background", &StageIntro::_background)
        .Add("_titleLabel", &StageIntro::_titleLabel);
}

namespace {
const std::string& At(const std::vector<std::string>& list, int stageNo) {
    static const std::string none;
    // Stages count from 1 and the list from 0: with 36 entries, stage 36 reads index 35, while 0
    // and 37 give the empty string.
    return stageNo >= 1 && stageNo <= static_cast<int>(list.size()) ? list[stageNo - 1] : none;
}
} // namespace

const std::string& StageIntro::TitleFor(int stageNo) const { return At(_titles, stageNo); }
const std::string& StageIntro::BackdropFor(int stageNo) const { return At(_backdrops, stageNo); }

void StageIntro::Start() {
    CacheManager* cache = CacheManager::Instance();
    const int stageNo = cache ? cache->StageNo : 1;
    const std::string& backdrop = BackdropFor(stageNo);
    // An empty name leaves the sprite set in the scene.
    if (engine::SpriteRenderer* bg = _background.Get(); bg && !backdrop.empty()) bg->SetSprite(backdrop);
    if (engine::UILabel* label = _titleLabel.Get()) {
        const std::string& title = TitleFor(stageNo);
        label->SetText(title);
        label->gameObject()->SetActive(!title.empty());
    }
}

void StageIntro::Update() {
    engine::UILabel* label = _titleLabel.Get();
    if (!label || !label->gameObject()->ActiveSelf()) return;
    GameManager* gm = GameManager::CachedInstance();
    if (!gm || !gm->IsPlayingGame()) return;
    _playedTime += engine::Time::DeltaTime();
    // At 2.5 s of play alpha is still 1, at 2.8 s it is 0.5, and from about 3.1 s the clamp holds
    // it at 0.
    const float alpha = 1.0f - std::clamp((_playedTime - SHOW_TIME) / FADE_TIME, 0.0f, 1.0f);
    label->SetAlpha(alpha);
    if (alpha <= 0.0f) label->gameObject()->SetActive(false);
}
