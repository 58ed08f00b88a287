#pragma once
// Sets its object's local position to the authored one of the screen's class.
#include "engine/core/Math.h"
#include "src/ui/AdjusterBase.h"

namespace engine {
template <class C>
class FieldList;
} // namespace engine

class PositionAdjuster : public AdjusterBase {
public:
    static void DeclareFields(engine::FieldList<PositionAdjuster>& f);

    engine::Vector3 IP_XR_Pos;
    engine::Vector3 IP_SE_Pos;
    engine::Vector3 IPad_Pos;

    /// Copies the object's current local position into all three (an editing aid).
    void CopyPosition();

protected:
    void Execute() override;
};
