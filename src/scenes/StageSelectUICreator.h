#pragma once
// Builds the pages of the paged stage select before its first frame: 20 buttons to a page,
// the page of the last played stage on screen and the others waiting off screen to the side.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "src/core/SingletonComponent.h"

namespace engine {
template <class C>
class FieldList;
}

class StageSelectUICreator : public SingletonComponent<StageSelectUICreator> {
public:
    static constexpr int BUTTON_NUM_FOR_UNION = 20;
    /// Page distance at the reference screen size, UI units.
    static constexpr int UNION_MOVE_DISTANCE = 700;

    static void DeclareFields(engine::FieldList<StageSelectUICreator>& f);
    void Awake() override;
    void Start() override;

    /// A new page under the stage select panel, appended to the manager's page list; null when
    /// the page template cannot be made.
    engine::GameObject* CreateUnion();
    /// Screens at least twice as tall as wide.
    static bool IsIPX();

private:
    engine::Ref<engine::GameObject> _stageSelectPanel;
};
