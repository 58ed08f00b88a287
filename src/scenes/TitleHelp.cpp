/*
 * Closes the title's help picture. Taps reach OnPressEnd through the FallThroughCatcher
 * subscription made in Start, keys and pad buttons through Update; it shows the main group and
 * hides this object.
 */
#include "src/scenes/TitleHelp.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/UIFocus.h"
#include "src/ui/FallThroughCatcher.h"
#include "src/ui/Window.h"

WIGDROP_COMPONENT(TitleHelp);

void TitleHelp::DeclareFields(engine::FieldList<TitleHelp>& f) { f.Add("_main", &TitleHelp::_main); }

void TitleHelp::Start() {
    FallThroughCatcher* catcher = FallThroughCatcher::Instance();
    if (!catcher) return;
    engine::Ref<TitleHelp> self(this);
    _pressEndSubscription = catcher->onPressEnd.Add([self] {
        if (TitleHelp* help = self.Get()) help->OnPressEnd();
    });
}

void TitleHelp::Update() {
    if (engine::UIFocus::SubmitDown() || engine::UIFocus::BackDown()) OnPressEnd();
}

void TitleHelp::OnPressEnd() {
    // The subscription is not tied to visibility here, so a tap while the help is hidden must do
    // nothing.
    if (!gameObject()->ActiveInHierarchy()) return;
    if (engine::GameObject* main = _main.Get()) main->SetActive(true);
    Window::Hide(gameObject());
}
