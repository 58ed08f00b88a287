/*
 * Settles presence with a single draw in Awake, which goes to the object itself and, inverted, to
 * the pair; nothing here draws again later.
 */
#include "src/gimmicks/RandomEnable.h"

#include "engine/content/ComponentRegistry.h"
#include "src/core/ProbabilityCalclator.h"

WIGDROP_COMPONENT(RandomEnable);

void RandomEnable::DeclareFields(engine::FieldList<RandomEnable>& f) {
    f.Add("_enablePer", &RandomEnable::_enablePer).Add("_pair", &RandomEnable::_pair);
}

void RandomEnable::Awake() {
    const bool enable = ProbabilityCalclator::DetectFromPercent(_enablePer);
    if (engine::GameObject* pair = _pair.Get()) pair->SetActive(!enable);
    gameObject()->SetActive(enable);
}
