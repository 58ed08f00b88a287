/*
 * Deploy computes the places from the children present at the moment of the call, and Awake runs
 * it once; children added later are not placed until Deploy is called again.
 */
#include "src/gimmicks/CircleDeployer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Math.h"

WIGDROP_COMPONENT(CircleDeployer);

void CircleDeployer::DeclareFields(engine::FieldList<CircleDeployer>& f) { f.Add("_radius", &CircleDeployer::_radius); }

void CircleDeployer::Awake() { Deploy(); }

void CircleDeployer::Deploy() {
    std::vector<engine::Transform*> children = transform().Children();
    if (children.empty()) return;
    // The sort is stable, so children with equal names keep their relative order.
    std::stable_sort(children.begin(), children.end(), [](engine::Transform* a, engine::Transform* b) {
        return a->gameObject()->Name() < b->gameObject()->Name();
    });
    const engine::Vector3 centre = transform().Position();
    const float step = 360.0f / static_cast<float>(children.size());
    for (size_t i = 0; i < children.size(); ++i) {
        // Four children give a step of 90 and angles of 90, 0, -90 and -180 degrees: top, right,
        // bottom, left.
        const float angle = (90.0f - step * static_cast<float>(i)) * engine::Mathf::DEG2RAD;
        children[i]->SetPosition({centre.x + _radius * std::cos(angle), centre.y + _radius * std::sin(angle), centre.z});
    }
}
