/*
 * Adds a click handler after the base button's setup; a press asks the ranking manager for the
 * leaderboard, if there is one.
 */
#include "src/ui/RankingButtonAssistant.h"

#include "src/native/RankingManager.h"
#include "src/ui/UIButtonAssistantFields.h"

WIGDROP_COMPONENT(RankingButtonAssistant);

void RankingButtonAssistant::Awake() {
    UIButtonAssistant::Awake();
    AddClickHandler([this] { OnPressed(); });
}

void RankingButtonAssistant::OnPressed() {
    if (RankingManager* ranking = RankingManager::Instance()) ranking->ShowLeaderBoard();
}
