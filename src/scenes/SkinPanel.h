#pragma once
// The skin panel of the title: selects the icon of the saved skin, and saves the skin of an
// icon the player presses. A new skin takes effect in the next game.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"

class SkinIcon;

class SkinPanel : public engine::Component {
public:
    void Awake() override;
    /// Closing the panel makes the chosen skin durable.
    void OnDisable() override;

    /// Selects the icon of the saved skin (nothing changes when no icon carries it).
    void Recheck();
    /// Selects `icon` and saves its skin; the selected icon again saves nothing.
    void OnSkinIconPressed(SkinIcon* icon);

    SkinIcon* SelectedSkin() const { return _selectedSkin.Get(); }
    size_t IconCount() const { return _icons.size(); }

private:
    std::vector<engine::Ref<SkinIcon>> _icons;
    std::vector<engine::Subscription> _iconSubscriptions;
    engine::Ref<SkinIcon> _selectedSkin;
};
