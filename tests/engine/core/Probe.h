/*
 * Each hook appends its label and name to one shared list, so the calls of several probes can be
 * checked as one sequence. Tests clear the list between checks.
 */
#pragma once
// A component that records its hooks, for lifecycle tests.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace test {

inline std::vector<std::string>& HookLog() {
    static std::vector<std::string> log;
    return log;
}

class Probe : public engine::Component {
public:
    std::string label = "probe";
    int counter = 0;
    engine::Ref<engine::GameObject> target;
    engine::Ref<Probe> peer;
    std::vector<float> numbers;
    bool throwInUpdate = false;

    static void DeclareFields(engine::FieldList<Probe>& f);

    // The label is read at the call, so a label from content shows in "A.Awake" only if it was set
    // before Awake ran.
    void Record(const std::string& hook) { HookLog().push_back(label + "." + hook); }
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void OnDisable() override { Record("OnDisable"); }
    void Start() override { Record("Start"); }
    void Update() override {
        Record("Update");
        // Thrown after recording, so the log still shows the Update that failed.
        if (throwInUpdate) throw std::runtime_error("boom");
    }
    void LateUpdate() override { Record("LateUpdate"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void OnDestroy() override { Record("OnDestroy"); }
};

} // namespace test
