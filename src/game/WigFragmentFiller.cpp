/*
 * Declares four object references as scene fields and destroys its whole game object on waking, so
 * other components on that object go with it.
 */
#include "src/game/WigFragmentFiller.h"

#include "engine/core/Runtime.h"

WIGDROP_COMPONENT(WigFragmentFiller);


void WigFragmentFiller::DeclareFields(engine::FieldList<WigFragmentFiller>& f) {
    f.Add("_previousFragment", &WigFragmentFiller::_previousFragment)
        .Add("_nextFragment", &WigFragmentFiller::_nextFragment)
        .Add("_pTransform", &WigFragmentFiller::_pTransform)
        .Add("_nTransform", &WigFragmentFiller::_nTransform);
}

void WigFragmentFiller::Awake() { engine::Runtime::Current().Destroy(gameObject()); }
