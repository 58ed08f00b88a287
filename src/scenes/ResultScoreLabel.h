#pragma once
// The score line of the scene "Result": the stage cleared, or 0 after a miss.
#include "engine/core/Component.h"

namespace engine {
template <class C>
class FieldList;
} // namespace engine

class ResultScoreLabel : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<ResultScoreLabel>&) {}
    void Start() override;
};
