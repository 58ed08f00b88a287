/*
 * A button with one click action of its own, loading just the shared assistant fields.
 */
#pragma once
// Shows the leaderboard.
#include "src/ui/UIButtonAssistant.h"

class RankingButtonAssistant : public UIButtonAssistant {
public:
    static void DeclareFields(engine::FieldList<RankingButtonAssistant>& f) { DeclareAssistantFields(f); }
    void Awake() override;
    void OnPressed();
};
