#pragma once
// The scene "Result": closes a game with its music, records the best stage, reports the score
// (the stage on a clear, 0 on a miss) to the leaderboard and asks for the store review on a new
// best. The celebration effect shows only after a clear, the new-record badge only on a new best.
#include "engine/core/GameObject.h"
#include "src/core/SingletonComponent.h"

namespace engine {
template <class C>
class FieldList;
class UILabel;
} // namespace engine

class ResultManger : public SingletonComponent<ResultManger> {
public:
    static void DeclareFields(engine::FieldList<ResultManger>& f);

    void Awake() override;
    void Start() override;

    /// The score of the game that led here.
    static int Score();

private:
    engine::Ref<engine::UILabel> _resultLabel;
    engine::Ref<engine::UILabel> _bestLabel;
    engine::Ref<engine::GameObject> _bestScoreEffect;
    engine::Ref<engine::GameObject> _newRecordBatch;
};
