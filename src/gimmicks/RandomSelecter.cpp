/*
 * Makes one draw in Awake and sets the active state of every direct child from it.
 */
#include "src/gimmicks/RandomSelecter.h"

#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Random.h"

WIGDROP_COMPONENT(RandomSelecter);

void RandomSelecter::DeclareFields(engine::FieldList<RandomSelecter>& f) {
    f.Add("_isEnabled", &RandomSelecter::_isEnabled);
}

void RandomSelecter::Awake() {
    // Activation may run hooks that re-parent: work on a copy of the child list.
    const std::vector<engine::Transform*> children = transform().Children();
    if (children.empty()) return;
    const int k = engine::Random::Range(0, static_cast<int>(children.size()));
    for (int i = 0; i < static_cast<int>(children.size()); ++i) {
        const bool chosen = i == k;
        // Equality serves both modes: with three children and k = 1, true gives off, on, off and
        // false gives on, off, on.
        children[static_cast<size_t>(i)]->gameObject()->SetActive(chosen == _isEnabled);
    }
}
