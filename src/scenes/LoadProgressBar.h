#pragma once
// The scripted bar of the loading screen: three waits and three loads of random lengths fill it
// to exactly 1 in LOAD_TIME_MIN…LOAD_TIME_MAX game seconds, rising only while loading; then the
// continue button is switched on and the caption hidden.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class UISlider;
template <class C>
class FieldList;
} // namespace engine

class LoadProgressBar : public engine::Component {
public:
    static constexpr float LOAD_TIME_MIN = 4.0f;
    static constexpr float LOAD_TIME_MAX = 5.0f;

    static void DeclareFields(engine::FieldList<LoadProgressBar>& f);
    void Awake() override;
    void Update() override;
    void DumpState(nlohmann::json& out) const override;

    float LoadTime() const { return _loadTime; }

private:
    void AddLoadTimePer(float value);
    void AddWaitTimePer(float value);
    void AddProgresPer(float value);
    void StartNextAction();
    void SetBar(float value);
    void SetEndButton(bool enabled);

    engine::Ref<engine::UISlider> _slider;
    engine::Ref<engine::GameObject> _loadTitleLabel;
    engine::Ref<engine::GameObject> _loadEndButton;
    float _loadTime = 0.0f;
    std::vector<float> _loadTimePerList;
    std::vector<float> _waitTimePerList;
    std::vector<float> _progressPerList;
    float _totalTimePer = 0.0f;
    float _totalProgressPer = 0.0f;
    int _loadNo = 0;
    int _waitingNo = 0;
    bool _isWaiting = true;
    float _progress = 0.0f;
    float _addtionalProgress = 0.0f;
    float _updateLimit = 0.0f;
    float _updateCount = 0.0f;
};
