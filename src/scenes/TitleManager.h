#pragma once
// The title screen: plays the title music, opens on a random bald-man picture and shows the next
// one each time the skin panel closes (the index lives in the cache manager for the whole run).
#include <vector>

#include "engine/core/GameObject.h"
#include "src/core/SingletonComponent.h"

class SkinPanel;

class TitleManager : public SingletonComponent<TitleManager> {
public:
    static void DeclareFields(engine::FieldList<TitleManager>& f);
    void Awake() override;
    void Start() override;

    /// Activates the next picture (wrapping round) and deactivates the others.
    void ShowBaldMan();
    /// Shows the skin panel with the saved skin selected.
    void OpenSkinMenu();

    engine::Ref<SkinPanel> Skin;

private:
    std::vector<engine::Ref<engine::GameObject>> _baldMen;
};
