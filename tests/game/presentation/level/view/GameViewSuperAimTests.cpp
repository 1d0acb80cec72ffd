// The super aim's lens over the shipped game view: made from its template on activation when the
// inventory says so, gone on deactivation or with the level, and its picture placed in the board's
// space.
#include "tests/game/presentation/level/GameViewFixture.h"

#include "game/board/aim/GameCannon.h"
#include "game/presentation/level/view/SuperAimLens.h"
#include "ui/toolkit/elements/UIWidget.h"

namespace gameview::testing {
namespace {

class GameViewSuperAimTest : public GameViewTest {
protected:
    // The shipped template through the view manager, past its start-up sequence.
    GameView& ShowShipped(board::LevelSession& session) {
        environment->cannon = nullptr;
        GameView* shown = ShowShippedPastStartUp(session);
        EXPECT_NE(shown, nullptr);
        return *shown;
    }
    void Close(GameView& shown) {
        shown.Close();
        FramesUntil([&] { return shown.Session() == nullptr; }, 120);
    }
    board::GameCannon& CannonOf(GameView& shown) { return *shown.gameObject()->GetComponentInChildren<board::GameCannon>(true); }
};

TEST_F(GameViewSuperAimTest, TheLensComesWithTheSuperAimOnlyWhenTheInventorySaysSo) {
    struct Case {
        const char* what;
        bool monocular;
    };
    for (const Case& c : {Case{"lens in use", true}, Case{"lens not in use", false}}) {
        SCOPED_TRACE(c.what);
        inventory->superAimMonocular = c.monocular;
        GameView& shown = ShowShipped(NewSession(Level("level-01")));
        shown.ActivateSuperAim();
        SuperAimLens* lens = shown.SuperAimLensShown();
        EXPECT_EQ(lens != nullptr, c.monocular);
        if (lens) {
            EXPECT_EQ(lens->transform()->parent(), shown.transform());
            EXPECT_EQ(lens->transform()->localPosition(), engine::Vector3::zero());
            EXPECT_EQ(lens->gameObject()->layer(), shown.gameObject()->layer());
            engine::Transform* ocular = lens->transform()->Find("Ocular");
            ASSERT_NE(ocular, nullptr);
            EXPECT_EQ(ocular->gameObject()->layer(), shown.gameObject()->layer());
            EXPECT_FALSE(ocular->gameObject()->activeSelf());  // hidden until the path crosses the top
        }
        engine::Ref<SuperAimLens> held(lens);
        CannonOf(shown).DeactivateSuperAim();
        Frames(1);
        EXPECT_EQ(shown.SuperAimLensShown(), nullptr);
        EXPECT_EQ(held.Get(), nullptr);
        Close(shown);
    }
}

// A level left with the lens up takes the lens with it: it must not read the next level's board
// or the gone session.
TEST_F(GameViewSuperAimTest, ALevelLeftWithTheLensUpTakesTheLensWithIt) {
    inventory->superAimMonocular = true;
    GameView& shown = ShowShipped(NewSession(Level("level-01")));
    shown.ActivateSuperAim();
    engine::Ref<SuperAimLens> lens(shown.SuperAimLensShown());
    ASSERT_NE(lens.Get(), nullptr);
    shown.ViewDidDisappear();
    Frames(1);
    EXPECT_EQ(lens.Get(), nullptr);
    Close(shown);
}

// The lens's picture: the visible top and the landing point in the board's space, its widgets
// faded together and shown only above 0.001, and its depths kept from the template.
TEST_F(GameViewSuperAimTest, TheLensPlacesItsPictureInTheBoardsSpace) {
    inventory->superAimMonocular = true;
    GameView& shown = ShowShipped(NewSession(Level("level-01")));
    shown.ActivateSuperAim();
    SuperAimLens* lens = shown.SuperAimLensShown();
    ASSERT_NE(lens, nullptr);
    engine::Transform* root = shown.Board()->Root();
    ASSERT_NE(root, nullptr);
    const engine::Rect area = shown.boardPortraitBounds->GetRectInWorldPos();
    EXPECT_NEAR(root->TransformPoint(engine::Vector3(0.0f, lens->VisibleTopInBoardSpace(), 0.0f)).y, area.yMax(), 1e-2f);
    const engine::Vector3 world = lens->BoardToWorld(engine::Vector2(100.0f, -200.0f));
    EXPECT_NEAR(world.x, root->TransformPoint(engine::Vector3(100.0f, -200.0f, 0.0f)).x, 1e-3f);
    EXPECT_NEAR(world.y, root->TransformPoint(engine::Vector3(100.0f, -200.0f, 0.0f)).y, 1e-3f);

    engine::Transform* ocular = lens->transform()->Find("Ocular");
    ASSERT_NE(ocular, nullptr);
    const float depth = ocular->position().z;
    lens->SetAlpha(0.5f);
    EXPECT_TRUE(ocular->gameObject()->activeSelf());
    for (OmbrelUI::UIWidget* quad : ocular->gameObject()->GetComponentsInChildren<OmbrelUI::UIWidget>(true))
        EXPECT_FLOAT_EQ(quad->Alpha(), 0.5f);
    lens->PlaceLens(engine::Vector3(30.0f, 40.0f, 999.0f));
    EXPECT_EQ(ocular->position(), engine::Vector3(30.0f, 40.0f, depth));
    lens->SetAlpha(0.0005f);
    EXPECT_FALSE(ocular->gameObject()->activeSelf());
    Close(shown);
}

}  // namespace
}  // namespace gameview::testing
