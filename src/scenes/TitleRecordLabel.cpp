/*
 * Writes the loaded high score once, at start, into the label on the same object; without a label
 * or a data manager the text is left alone.
 */
#include "src/scenes/TitleRecordLabel.h"

#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "src/data/GameDataManager.h"

WIGDROP_COMPONENT(TitleRecordLabel);

void TitleRecordLabel::Start() {
    engine::UILabel* label = gameObject()->GetComponent<engine::UILabel>();
    GameDataManager* data = GameDataManager::Instance();
    if (!label || !data) return;
    label->SetTextFormat("Best {0}", {std::to_string(data->LoadHighScore())});
}
