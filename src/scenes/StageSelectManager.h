#pragma once
// The paged stage select: the stage buttons stand on pages (unions) of 20, and the back and
// next buttons slide the page on screen out and its neighbour in. Pressing an open stage
// button plays that stage.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "src/core/SingletonComponent.h"

namespace engine {
template <class C>
class FieldList;
}

class StageSelectManager : public SingletonComponent<StageSelectManager> {
public:
    /// Duration of a page slide, seconds.
    static constexpr float UNION_MOVE_TIME = 0.3f;

    static void DeclareFields(engine::FieldList<StageSelectManager>& f);
    void Awake() override;
    void Start() override;

    /// The pages in creation order.
    std::vector<engine::Ref<engine::GameObject>>& UnionList() { return _unionList; }
    int UnionNo() const { return _unionNo; }
    void SetUnionNo(int unionNo) { _unionNo = unionNo; }
    /// Horizontal distance between the page on screen and one off screen, UI units.
    float UnionMoveDistance() const { return _unionMoveDistance; }
    void SetUnionMoveDistance(float distance) { _unionMoveDistance = distance; }

    /// Back is shown except on the first page, next except on the last.
    void ChackMoveUnionButton();
    /// Slides to the neighbouring page (−1 back, +1 next); nothing when there is none.
    void ChangeUnion(int moveDirection);
    /// Slides one page: in from the side of `moveDirection` to the centre, or out from where it
    /// stands to the other side.
    void MoveUnion(engine::GameObject* union_, int moveDirection, bool inUnion);
    void BackStageUnion() { ChangeUnion(-1); }
    void NextStageUnion() { ChangeUnion(+1); }
    void BackTitle();
    /// The click handler of every stage button: plays the stage of the button being clicked.
    void SelectStage();

    engine::Ref<engine::GameObject> BackUnionButton;
    engine::Ref<engine::GameObject> NextUnionButton;

private:
    std::vector<engine::Ref<engine::GameObject>> _unionList;
    int _unionNo = 0;
    float _unionMoveDistance = 0.0f;
};
