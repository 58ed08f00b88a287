#pragma once
// Shows the content made for this platform: the Android one (the desktop build stands in for
// the phone), never the iOS one.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
template <class C>
class FieldList;
class GameObject;
} // namespace engine

class PlatfromSwitcher : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<PlatfromSwitcher>& f);

    engine::Ref<engine::GameObject> ios;
    engine::Ref<engine::GameObject> android;

    void Awake() override;
};
