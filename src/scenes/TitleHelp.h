#pragma once
// The help picture of the title: the first tap outside every widget, or a key or pad button that
// presses or goes back (Enter, Space, Escape, south, east, Start), puts the title group back.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Subscription.h"

namespace engine {
template <class C>
class FieldList;
}

class TitleHelp : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<TitleHelp>& f);
    void Start() override;
    void Update() override;

private:
    void OnPressEnd();

    engine::Ref<engine::GameObject> _main;
    engine::Subscription _pressEndSubscription;
};
