#pragma once
// A marker for objects that tween effects should leave alone; it has no behaviour of its own.
#include "engine/core/Component.h"

namespace engine {
template <class C>
class FieldList;
} // namespace engine

class IgnoreTweenEffected : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<IgnoreTweenEffected>&) {}
};
