#pragma once
// The picture of the scene "Result": the all-clear ending after the last stage, the clear ending
// after any other clear, the game-over picture after a miss; sized to the picture's pixels.
#include <string>

#include "engine/core/Component.h"

namespace engine {
template <class C>
class FieldList;
} // namespace engine

class ResultSprite : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<ResultSprite>&) {}
    void Start() override;

    static std::string PictureFor(bool cleared, int stageNo);
};
