#pragma once
// The scrolling stage select: all stage buttons in one grid inside a drag-scrolled view,
// followed by filler items on wider screens. Pressing an open stage button plays that stage.
#include "engine/core/Object.h"
#include "src/core/SingletonComponent.h"

namespace engine {
class UIScrollView;
class UIGrid;
template <class C>
class FieldList;
} // namespace engine

class StageSelectManagerNew : public SingletonComponent<StageSelectManagerNew> {
public:
    static void DeclareFields(engine::FieldList<StageSelectManagerNew>& f);
    void Awake() override;
    void Start() override;

    /// Fills the grid with the stage buttons and the fillers, then lets it lay them out.
    void CreateStageSelection();
    /// Filler items for the screen's shape: none up to 1:2 (width / height), 8 up to 0.7, else 12.
    int AddDumpItems() const;
    void BackTitle();
    /// The click handler of every stage button: plays the stage of the button being clicked.
    void SelectStage();

    /// The view that the buttons drag.
    engine::Ref<engine::UIScrollView> scrollView;
    /// Parent and layout of the buttons; disabled in the scene until filled.
    engine::Ref<engine::UIGrid> gridStages;
};
