#pragma once
// Two blades that cut every wig falling through them until their cut count is used up; then
// they break and fall away, and the wig that broke them passes whole.
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

class Wig;

class Scissors : public engine::Component {
public:
    static constexpr float BREAK_TORQUE = 700.0f;
    static constexpr float BREAK_FORCE = 500.0f;
    static constexpr float CUT_SPREAD_FORCE = 1000.0f;
    static constexpr float CUT_LIFT_FORCE = 600.0f;
    static constexpr float CUT_TORQUE = 100.0f;
    static constexpr float SPAWNER_GRACE = 0.1f;

    int CuttingNum() const { return _cuttingNum; }
    bool IsBroken() const { return _broken; }

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    static void DeclareFields(engine::FieldList<Scissors>& f);

private:
    void Break();
    void Cut(Wig* wig, engine::GameObject* piece);

    engine::Ref<engine::GameObject> _leftScissor;
    engine::Ref<engine::GameObject> _rightScissor;
    engine::Ref<engine::GameObject> _wigSpawn;
    int _cuttingNumMin = 0;
    int _cuttingNumMax = 0;
    int _cuttingNum = 0;
    bool _broken = false;
    // Wigs already met: every piece of a wig enters the blades, but the wig counts once.
    std::vector<engine::Ref<Wig>> _metWigs;
};
