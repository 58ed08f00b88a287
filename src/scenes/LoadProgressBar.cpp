/*
 * Plays a loading bar from a script drawn at random; it measures no real loading. Awake fills the
 * lists of shares and starts the first step, then Update alternates waits and loads, beginning
 * with a wait, until the third load is over. Shares are divided by their totals, so whatever
 * numbers are drawn, the steps add up to _loadTime and the rises to 1, apart from rounding.
 */
#include "src/scenes/LoadProgressBar.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISlider.h"
#include "src/core/DebugLog.h"
#include "src/ui/LoadEndButtonAssistant.h"

WIGDROP_COMPONENT(LoadProgressBar);

void LoadProgressBar::DeclareFields(engine::FieldList<LoadProgressBar>& f) {
    f.Add("_loadTitleLabel", &LoadProgressBar::_loadTitleLabel).Add("_loadEndButton", &LoadProgressBar::_loadEndButton);
}

void LoadProgressBar::Awake() {
    _slider = gameObject()->GetComponent<engine::UISlider>();
    SetBar(0.0f);
    if (engine::GameObject* label = _loadTitleLabel.Get()) label->SetActive(true);
    SetEndButton(false);

    _loadTime = engine::Random::Range(LOAD_TIME_MIN, LOAD_TIME_MAX);
    // Load and wait shares are weights in one common total, not seconds. With loads 10, 30, 10 and
    // waits 10.2, 10, 30 the total is 100.2, so in a run of 4.5 s the first wait takes 4.5 × 10.2
    // / 100.2, about 0.46 s.
    AddLoadTimePer(static_cast<float>(engine::Random::Range(5, 20)));
    AddLoadTimePer(static_cast<float>(engine::Random::Range(20, 40)));
    AddLoadTimePer(static_cast<float>(engine::Random::Range(5, 20)));
    AddWaitTimePer(static_cast<float>(engine::Random::Range(5, 20)) + 0.2f);
    AddWaitTimePer(static_cast<float>(engine::Random::Range(5, 20)));
    AddWaitTimePer(static_cast<float>(engine::Random::Range(20, 40)));
    // The rises have a total of their own, so a load's rise does not depend on its length: 50, 50
    // and 25 raise the bar by 0.4, 0.4 and 0.2.
    AddProgresPer(static_cast<float>(engine::Random::Range(40, 60)));
    AddProgresPer(static_cast<float>(engine::Random::Range(40, 60)));
    AddProgresPer(static_cast<float>(engine::Random::Range(20, 30)));
    // Has to follow all the Add calls, because it divides by both totals.
    StartNextAction();
}

void LoadProgressBar::AddLoadTimePer(float value) {
    _loadTimePerList.push_back(value);
    _totalTimePer += value;
}

void LoadProgressBar::AddWaitTimePer(float value) {
    _waitTimePerList.push_back(value);
    _totalTimePer += value;
}

void LoadProgressBar::AddProgresPer(float value) {
    _progressPerList.push_back(value);
    _totalProgressPer += value;
}

// Sets the length and rise of the step that _isWaiting and the two counters point to. A wait has a
// rise of 0, which holds the bar still. The counter in use must be within its list; Update checks
// this before it calls.
void LoadProgressBar::StartNextAction() {
    if (_isWaiting) {
        _updateLimit = _loadTime * _waitTimePerList[static_cast<size_t>(_waitingNo)] / _totalTimePer;
        _addtionalProgress = 0.0f;
    } else {
        _updateLimit = _loadTime * _loadTimePerList[static_cast<size_t>(_loadNo)] / _totalTimePer;
        _addtionalProgress = _progressPerList[static_cast<size_t>(_loadNo)] / _totalProgressPer;
    }
    _updateCount = 0.0f;
}

void LoadProgressBar::Update() {
    // Capped at the limit, so the comparison below is exact and sees the end of the step. Time
    // beyond the limit is dropped, not carried into the next step.
    _updateCount = std::min(_updateLimit, _updateCount + engine::Time::DeltaTime());
    // _progress is the level at the start of the step: halfway through a rise of 0.4 from 0.4 the
    // bar shows 0.6. The limit is above 0 because every share is.
    SetBar(_progress + _updateCount * _addtionalProgress / _updateLimit);
    if (_updateCount != _updateLimit) return;
    if (_isWaiting) {
        ++_waitingNo;
    } else {
        ++_loadNo;
    }
    _isWaiting = !_isWaiting;
    _progress += _addtionalProgress;
    // Checking the loads is enough: each wait comes before its load, so the third load is the last
    // step and _waitingNo stays within its list while steps are started.
    if (_loadNo < static_cast<int>(_loadTimePerList.size())) {
        StartNextAction();
        return;
    }
    // Float sums of the three shares may miss 1 by a rounding step; the bar ends full.
    SetBar(1.0f);
    SetEndButton(true);
    if (engine::GameObject* label = _loadTitleLabel.Get()) label->SetActive(false);
    // Another Update would add the last rise to _progress again and repeat this ending.
    SetEnabled(false);
}

void LoadProgressBar::SetBar(float value) {
    if (engine::UISlider* slider = _slider.Get()) slider->Set(value, true);
}

void LoadProgressBar::SetEndButton(bool enabled) {
    engine::GameObject* button = _loadEndButton.Get();
    if (!button) {
        DebugLog::LogError("LoadProgressBar has no _loadEndButton");
        return;
    }
    // The two components are switched independently, so a button that has just one of them still
    // works.
    if (auto* assistant = button->GetComponent<LoadEndButtonAssistant>()) assistant->SetEnabled(enabled);
    if (auto* widget = button->GetComponent<engine::UIButton>()) widget->SetEnabled(enabled);
}

void LoadProgressBar::DumpState(nlohmann::json& out) const {
    out["loadTime"] = _loadTime;
    out["loadNo"] = _loadNo;
    out["waitingNo"] = _waitingNo;
    out["isWaiting"] = _isWaiting;
}
