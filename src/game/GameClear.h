#pragma once
// The clear/miss panel: shows the caption of the outcome when it is first shown.
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

class GameClear : public engine::Component {
public:
    void Awake() override;
    static void DeclareFields(engine::FieldList<GameClear>& f);

    engine::Ref<engine::GameObject> lblClear;
    engine::Ref<engine::GameObject> lblFailed;
    engine::Ref<engine::GameObject> lblComingSoon;
};
