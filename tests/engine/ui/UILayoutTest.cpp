/*
 * Checks sliders, grids, tables, scroll views and sprites against positions and values worked out
 * by hand. Layouts are triggered by calling Reposition or by running a frame, and input comes
 * either as touches or as direct Press and Drag calls. The y axis points up in UI units, so later
 * rows have smaller y.
 */
#include "UITestFixture.h"

#include "engine/ui/UIGrid.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UITable.h"

using namespace uitest;

TEST_F(UIFixture, SliderSetWithoutNotificationRaisesNothing) {
    GameObject* panel = Panel("Panel", 0);
    GameObject* o = Widget("Slider", panel, {0, 0}, 200, 20, 0);
    auto* slider = o->AddComponent<UISlider>();
    int changes = 0;
    float seen = -1.0f;
    // Current() is the bar that is raising the change, and it already holds its new value when the
    // callback reads it.
    slider->AddOnChange(EventDelegate([&] {
        ++changes;
        seen = UIProgressBar::Current()->Value();
    }));
    slider->Set(0.3f, false);
    EXPECT_EQ(changes, 0);
    EXPECT_FLOAT_EQ(slider->Value(), 0.3f);
    // Values are held between 0 and 1, so 5 arrives as 1.
    slider->Set(5.0f, true);
    EXPECT_EQ(changes, 1);
    EXPECT_FLOAT_EQ(seen, 1.0f);
    slider->Set(1.0f, true);  // no change, no call
    EXPECT_EQ(changes, 1);

    // Pressing at a quarter of its width and dragging to three quarters.
    Down({-50, 0});
    // The slider spans -100 to 100, so x = -50 lies 50 of 200 units in.
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    Frame({{1, Screen({50, 0}), true}});
    EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
    Up({50, 0});
    // The press and the drag each changed the value once; the release changed nothing and adds no
    // call.
    EXPECT_EQ(changes, 3);

    slider->SetNumberOfSteps(5);
    slider->Set(0.3f, false);
    // Five steps allow 0, 0.25, 0.5, 0.75 and 1, and 0.3 is nearest to 0.25.
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
}

TEST_F(UIFixture, GridPositionsAfterReposition) {
    GameObject* g = runtime->CreateObject("Grid", &root->transform());
    for (int i = 0; i < 6; ++i) runtime->CreateObject("Item" + std::to_string(i), &g->transform());
    g->transform().GetChild(4)->gameObject()->SetActive(false);  // hidden items take no cell
    auto* grid = g->AddComponent<UIGrid>();
    grid->SetMaxPerLine(2);
    grid->SetCellSize(100, 50);
    grid->Reposition();
    // The index counts children, not cells: the hidden child 4 keeps its index, so child 5 takes
    // the fifth cell, third row, first column.
    auto pos = [&](int i) { return g->transform().GetChild(i)->LocalPosition().XY(); };
    EXPECT_EQ(pos(0), (Vector2{0, 0}));
    EXPECT_EQ(pos(1), (Vector2{100, 0}));
    EXPECT_EQ(pos(2), (Vector2{0, -50}));
    EXPECT_EQ(pos(3), (Vector2{100, -50}));
    EXPECT_EQ(pos(5), (Vector2{0, -100}));

    grid->SetPivot(UIPivot::Center);
    // Max per line now limits the height of a column. Five visible items fill three columns, 200
    // wide and 50 high between cell centres, so centring shifts every cell by (-100, 25).
    grid->SetArrangement(UIGrid::Arrangement::Vertical);
    grid->Reposition();
    // Columns of two going right: three columns, two rows, centred on the origin.
    EXPECT_EQ(pos(0), (Vector2{-100, 25}));
    EXPECT_EQ(pos(1), (Vector2{-100, -25}));
    EXPECT_EQ(pos(2), (Vector2{0, 25}));
    EXPECT_EQ(pos(5), (Vector2{100, 25}));

    // Enabling a grid lays it out (and it switches itself off again).
    Frame();
    EXPECT_FALSE(grid->Enabled());
    runtime->CreateObject("Late", &g->transform());
    grid->SetEnabled(true);
    Frame();
    // The new item is the sixth visible one, in the third column and second row: (200, -50)
    // shifted by (-100, 25) is (100, -25).
    EXPECT_EQ(g->transform().GetChild(6)->LocalPosition().XY(), (Vector2{100, -25}));
}

TEST_F(UIFixture, TableSizesColumnsAndRowsByContent) {
    GameObject* t = runtime->CreateObject("Table", &root->transform());
    const int sizes[3][2] = {{40, 20}, {60, 30}, {50, 10}};
    for (int i = 0; i < 3; ++i) {
        GameObject* cell = runtime->CreateObject("Cell" + std::to_string(i), &t->transform());
        cell->AddComponent<UISprite>()->SetDimensions(sizes[i][0], sizes[i][1]);
    }
    auto* table = t->AddComponent<UITable>();
    table->SetColumns(2);
    table->SetPadding({5, 5});
    table->Reposition();
    auto pos = [&](int i) { return t->transform().GetChild(i)->LocalPosition().XY(); };
    // Padding of 5 on both sides makes the columns 50 + 10 = 60 and 60 + 10 = 70 wide, and the
    // rows 40 and 20 high. Cells sit at the top left of their slot and positions are sprite
    // centres: 5 + 20 = 25 across and 5 + 10 = 15 down. The second starts at 60, giving 60 + 5 +
    // 30 = 95.
    EXPECT_EQ(pos(0), (Vector2{25, -15}));
    EXPECT_EQ(pos(1), (Vector2{95, -20}));
    EXPECT_EQ(pos(2), (Vector2{30, -50}));
}

TEST_F(UIFixture, ScrollViewDragsContentAndStaysInBounds) {
    GameObject* view = Panel("View", 1);
    auto* panel = view->GetComponent<UIPanel>();
    panel->SetClipping(UIClipping::Clip);
    panel->SetRect(0, 0, 200, 200);
    auto* scroll = view->AddComponent<UIScrollView>();
    scroll->SetDragEffect(UIScrollView::DragEffect::None);
    // A column of content 600 units tall, its top at the window's top.
    GameObject* content = Widget("Content", view, {0, -200}, 200, 600, 0, false);
    (void)content;
    scroll->Press(true);
    scroll->Drag({0, 150});  // upwards by 150 pixels = 150 units
    EXPECT_FLOAT_EQ(view->transform().LocalPosition().y, 150.0f);
    // The clip offset moves opposite to the view by the same amount, which keeps the window still
    // while the content slides.
    EXPECT_FLOAT_EQ(panel->ClipOffset().y, -150.0f);
    // The window stays where it was on screen.
    UIBackend::Rect clip;
    ASSERT_TRUE(panel->ScreenClipRect(clip));
    // The window is 200 high around the middle of a 960 pixel screen: 480 - 100 = 380.
    EXPECT_FLOAT_EQ(clip.y, 380.0f);
    scroll->Drag({0, 1000});  // far past the bottom: held at the content's end
    // Content of 600 in a window of 200 can travel 400 at most.
    EXPECT_FLOAT_EQ(view->transform().LocalPosition().y, 400.0f);
    scroll->Press(false);
}

TEST_F(UIFixture, ScrollViewSpringsBackAfterAnOverscroll) {
    GameObject* view = Panel("View", 1);
    auto* panel = view->GetComponent<UIPanel>();
    panel->SetClipping(UIClipping::Clip);
    panel->SetRect(0, 0, 200, 200);
    auto* scroll = view->AddComponent<UIScrollView>();
    Widget("Content", view, {0, -200}, 200, 600, 0, false);
    Frame();
    scroll->Press(true);
    // Unlike the test above, this one keeps the default drag effect, which allows an overscroll
    // and springs back after the release.
    scroll->Drag({0, -100});  // down past the top: the content follows at half speed
    EXPECT_FLOAT_EQ(view->transform().LocalPosition().y, -50.0f);
    scroll->Press(false);
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_NEAR(view->transform().LocalPosition().y, 0.0f, 1e-3f);
    EXPECT_NEAR(panel->ClipOffset().y, 0.0f, 1e-3f);
}

TEST_F(UIFixture, PixelPerfectTakesThePictureSizeAndSlicedSpritesKeepBorders) {
    GameObject* o = Widget("Known", root, {0, 0}, 10, 10, 0, false);
    auto* s = o->GetComponent<UISprite>();
    s->SetSpriteName("Known");
    s->MakePixelPerfect();
    EXPECT_EQ(s->Width(), 120);
    EXPECT_EQ(s->Height(), 80);
    s->SetSpriteName("Missing");
    s->MakePixelPerfect();  // unknown picture: the size stays
    EXPECT_EQ(s->Width(), 120);

    s->SetType(UISpriteType::Sliced);
    s->SetBorder(10, 12, 14, 16);
    o->transform().SetLocalScale({2, 2, 1});
    // Drops whatever was recorded earlier, so the list holds only this one draw.
    backend.sprites.clear();
    UISystem::DrawAll();
    ASSERT_EQ(backend.sprites.size(), 1u);
    const auto& d = backend.sprites[0];
    EXPECT_TRUE(d.sliced);
    EXPECT_FLOAT_EQ(d.borderLeft, 10.0f);
    // The fourth argument of SetBorder comes back as the top border and the first as the left.
    // Borders are passed on unscaled, with the object's scale given separately.
    EXPECT_FLOAT_EQ(d.borderTop, 16.0f);
    EXPECT_FLOAT_EQ(d.borderScale, 2.0f);  // picture pixels are UI units, scaled with the object
    // The width kept from the known picture, 120, times the scale of 2.
    EXPECT_FLOAT_EQ(d.rect.width, 240.0f);
}
