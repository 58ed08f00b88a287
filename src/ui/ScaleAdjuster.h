#pragma once
// Sets its object's local scale to the authored one of the screen's class.
#include "engine/core/Math.h"
#include "src/ui/AdjusterBase.h"

namespace engine {
template <class C>
class FieldList;
} // namespace engine

class ScaleAdjuster : public AdjusterBase {
public:
    static void DeclareFields(engine::FieldList<ScaleAdjuster>& f);

    engine::Vector3 IP_XR_Scale{1, 1, 1};
    engine::Vector3 IP_SE_Scale{1, 1, 1};
    engine::Vector3 IPad_Scale{1, 1, 1};

protected:
    void Execute() override;
};
