#include "src/ui/NextLevelButtonAssistant.h"

#include "src/core/SceneName.h"
#include "src/core/StageContent.h"
#include "src/game/CacheManager.h"
#include "src/scenes/SceneManager.h"
#include "src/ui/UIButtonAssistantFields.h"

WIGDROP_COMPONENT(NextLevelButtonAssistant);

void NextLevelButtonAssistant::DeclareFields(engine::FieldList<NextLevelButtonAssistant>& f) {
    DeclareAssistantFields(f);
    f.Add("_isSkip", &NextLevelButtonAssistant::_isSkip)
        .Add("_skipButton", &NextLevelButtonAssistant::_skipButton)
        .Add("_retryButton", &NextLevelButtonAssistant::_retryButton);
}

void NextLevelButtonAssistant::Awake() {
    UIButtonAssistant::Awake();
    AddClickHandler([this] { OnPressed(); });
    ChooseResultButtons();
}

// At creation, which comes when the result step shows the panel: the panel is drawn in that same
// frame, before any Start, so a rule run before the first frame would let retry and skip flash.
void NextLevelButtonAssistant::ChooseResultButtons() {
    const CacheManager* cache = CacheManager::Instance();
    const bool cleared = cache && cache->IsClear;
    if (cleared && StageContent::IsLastPlayable(cache->StageNo)) {
        // After the last stage (or the last one built so far) there is no next one; retry and
        // skip stay as the panel has them.
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(cleared);
    if (engine::GameObject* retry = _retryButton.Get()) retry->SetActive(!gameObject()->ActiveSelf());
    if (engine::GameObject* skip = _skipButton.Get()) skip->SetActive(false);
}

void NextLevelButtonAssistant::OnPressed() {
    _isEnabled = false;
    if (CacheManager* cache = CacheManager::Instance()) {
        cache->StageNo += 1;
        cache->NeetToShowHelp = false;
    }
    if (SceneManager* scenes = SceneManager::Instance()) scenes->MoveSceneFade(SceneName::GAME);
}
