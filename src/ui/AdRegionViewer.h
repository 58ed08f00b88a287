#pragma once
// A design aid that shows where the advertisements go while a screen is edited. This build has
// no editor: when the game runs, the viewer's object goes at once.
#include "engine/core/Object.h"
#include "src/ui/UIAdjuster.h"

namespace engine {
class GameObject;
} // namespace engine

enum class BannerType { None = 0, Top = 1, BigTop = 2, Bottom = 3, TopAndBottom = 4 };
enum class RectangleType { None = 0, Result = 1 };

class AdRegionViewer : public UIAdjuster {
public:
    static void DeclareFields(engine::FieldList<AdRegionViewer>& f);

    BannerType _bannerType = BannerType::None;
    engine::Ref<engine::GameObject> _topBanner;
    engine::Ref<engine::GameObject> _topBigBanner;
    engine::Ref<engine::GameObject> _bottomBanner;
    engine::Ref<engine::GameObject> _resultRectangle;
    RectangleType _rectangleType = RectangleType::None;

    void Awake() override;
    void Update() override {}
};
