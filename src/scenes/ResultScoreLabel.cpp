/*
 * Writes the score once, in Start, to the UILabel on the same object, if there is one.
 * ResultManger::Score() is static, so this does not depend on which Start runs first.
 */
#include "src/scenes/ResultScoreLabel.h"

#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "src/scenes/ResultManger.h"

WIGDROP_COMPONENT(ResultScoreLabel);

void ResultScoreLabel::Start() {
    if (engine::UILabel* label = gameObject()->GetComponent<engine::UILabel>()) {
        label->SetTextFormat("Score {0}", {std::to_string(ResultManger::Score())});
    }
}
