// The game view's hive of each level: set up through the cannon cat, which it fills and dresses,
// drawn by the hive's pictures, panning through the board camera, and let go of when the view
// disappears.
#include "tests/game/presentation/level/GameViewFixture.h"

#include "game/powers/beehive/BeehiveScript.h"
#include "game/presentation/level/camera/BoardBeeCamera.h"
#include "game/presentation/level/camera/BoardCamera.h"
#include "game/presentation/level/cannon/CannonOperator.h"
#include "tests/game/board/SessionFakes.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gameview::testing {
namespace {

class GameViewBeehiveTest : public GameViewTest {
protected:
    GameViewBeehiveTest() {
        config_->beehive.MinLevelForBeehive = 1;
        config_->beehive.BeehiveCost = 3;
        sessionConfiguration = config_;
    }
    // A bare view with the cannon cat on a child of its own, as a template would place it.
    GameView& MakeViewWithCat() {
        engine::GameObject* object = engine.CreateGameObject("GameView");
        object->AddComponent<OmbrelUI::UIElement>()->SetSize(engine::Vector2(640.0f, 960.0f));
        engine::GameObject* cat = engine.CreateGameObject("CannonCat");
        cat->transform()->SetParent(object->transform(), false);
        cat_ = cat->AddComponent<cannonview::CannonOperator>();
        view = object->AddComponent<GameView>();
        return *view;
    }

    std::shared_ptr<board::testing::FakeConfig> config_ = std::make_shared<board::testing::FakeConfig>();
    cannonview::CannonOperator* cat_ = nullptr;
};

TEST_F(GameViewBeehiveTest, AFullHiveDressesTheCatAndLoadsTheHoneyBallThroughIt) {
    GameView& v = MakeViewWithCat();
    board::LevelSession& session = NewSession(Level("level-01"));
    Show(session);
    powers::BeehiveScript* hive = v.Beehive();
    ASSERT_NE(hive, nullptr);
    EXPECT_TRUE(hive->initialized);
    EXPECT_EQ(cat_->beehive, hive);
    EXPECT_FALSE(cat_->IsWearingHat());

    hive->AddCharge(3);
    Frames(1);
    EXPECT_TRUE(session.BeehiveActive);
    EXPECT_TRUE(cat_->IsWearingHat());
    EXPECT_EQ(session.GetNextPieceToShoot(), powers::BeehiveScript::HoneyBallId());
    EXPECT_TRUE(hive->HasBeehiveInHand());

    // The view lets go of its hive with the level; the cat no longer points at it.
    v.ViewDidDisappear();
    EXPECT_EQ(v.Beehive(), nullptr);
    EXPECT_EQ(cat_->beehive, nullptr);
    view = nullptr;
}

// The features' A/B test decides, as the start-up sequence's does; a hive that is off stays so
// with or without a cat.
TEST_F(GameViewBeehiveTest, TheFeaturesTestKeepsTheHiveOff) {
    features->beehiveEnabled = false;
    GameView& v = MakeView();
    board::LevelSession& session = NewSession(Level("level-01"));
    Show(session);
    ASSERT_NE(v.Beehive(), nullptr);
    EXPECT_FALSE(v.Beehive()->initialized);
    v.Beehive()->AddCharge(3);
    Frames(1);
    EXPECT_FALSE(session.BeehiveActive);
}

class RecordingHiveView final : public powers::IBeehiveView {
public:
    void SetVisible(bool visible) override { shown = visible; }
    void SetTapTargetVisible(bool visible) override { tapTarget = visible; }
    void SetAnimation(std::string_view) override {}
    void SetTrackTime(float time) override { trackTimes.push_back(time); }
    bool shown = true;
    bool tapTarget = false;
    std::vector<float> trackTimes;
};

class RecordingCountLabel final : public powers::IBeeCountLabel {
public:
    void Show(const std::string& text) override { shown.push_back(text); }
    void Hide() override { ++hides; }
    std::vector<std::string> shown;
    int hides = 0;
};

class RecordingShop final : public powers::IBeehiveShop {
public:
    std::string GetShopItem(const powers::ShopItemIdentifier& id) override { return id; }
    void ShowBuyPowerView(const std::string& item, bool, std::function<void(bool)>) override { offers.push_back(item); }
    std::vector<std::string> offers;
};

// The shipped template hands the hive's pictures the hive's object beside the cannon and the
// board's root; the hive scrubs the view they return, the count predictor starts with their label
// hidden, their tap reaches the hive's refill, and they let go when the view disappears.
TEST_F(GameViewBeehiveTest, TheShippedTemplateHandsTheHivesPicturesTheirObjects) {
    auto visuals = std::make_shared<StandInBeehiveVisuals>();
    auto hiveView = std::make_shared<RecordingHiveView>();
    auto label = std::make_shared<RecordingCountLabel>();
    visuals->screen = BeehiveScreen{hiveView, nullptr, label};
    environment->parts.beehive = visuals;
    auto shop = std::make_shared<RecordingShop>();
    environment->services.beehive.shop = shop;
    board::LevelSession& session = NewSession(Level("level-01"));
    GameView* shown = ShowThroughViewManager(session);
    ASSERT_NE(shown, nullptr);

    ASSERT_NE(visuals->hive, nullptr);
    EXPECT_EQ(visuals->hive, shown->transform()->Find("Cannon/Beehive"));
    ASSERT_NE(visuals->boardRoot, nullptr);
    EXPECT_EQ(visuals->boardRoot, shown->Board()->Root());
    EXPECT_EQ(visuals->calls, (CallLog{"UseTemplate", "Initialize"}));
    EXPECT_EQ(label->hides, 1);
    ASSERT_NE(shown->BeeCountPredictor(), nullptr);
    Frames(1);
    EXPECT_TRUE(hiveView->shown);
    EXPECT_TRUE(hiveView->tapTarget);
    EXPECT_FALSE(hiveView->trackTimes.empty());
    ASSERT_TRUE(visuals->tapped);
    visuals->tapped();
    EXPECT_EQ(shop->offers.size(), 1u);

    shown->Close();
    FramesUntil([&] { return shown->Session() == nullptr; }, 120);
    EXPECT_EQ(visuals->calls.back(), "Release");
    EXPECT_FALSE(visuals->tapped);
    EXPECT_EQ(shown->BeeCountPredictor(), nullptr);
}

// The bees drive the board camera by hand: a pan ends when the camera's does, the return when the
// camera has called back; with the camera gone both end at once and the screen reads flat.
TEST_F(GameViewTest, TheBeesPanAndReturnThroughTheBoardCamera) {
    engine::GameObject* rootObject = engine.CreateGameObject("PanningRoot");
    auto* camera = engine.CreateGameObject("BoardCamera")->AddComponent<boardcamera::BoardCamera>();
    camera->panningRoot = rootObject->transform();
    camera->ownHeight = 400.0f;
    camera->boardBoundsHeight = 300.0f;
    camera->Initialize(std::shared_ptr<boardcamera::IBoardCameraRows>());
    boardcamera::BoardBeeCamera bees(camera, nullptr);

    bees.SetManualControl(true);
    EXPECT_TRUE(camera->ManualControl());
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(bees.PanTo(engine::Vector3(0.0f, -200.0f, 0.0f), 0.5f));
    int frames = 0;
    while (!fiber.IsTerminated() && frames < 300) {
        engine.Step(kFrame);
        fiber.Step();
        ++frames;
    }
    EXPECT_NEAR(rootObject->transform()->localPosition().y, -200.0f, 1e-3f);
    EXPECT_NEAR(frames * kFrame, 0.4f, 3 * kFrame);  // 200 units at 500 a second

    fiber.Start(bees.MoveToBottom());
    for (frames = 0; !fiber.IsTerminated() && frames < 300; ++frames) {
        engine.Step(kFrame);
        fiber.Step();
    }
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_NEAR(rootObject->transform()->localPosition().y, 0.0f, 1e-3f);
    EXPECT_GE(frames * kFrame, 0.7f);

    engine::Object::DestroyImmediate(camera->gameObject());
    fiber.Start(bees.PanTo(engine::Vector3(0.0f, -200.0f, 0.0f), 0.5f));
    fiber.Step();
    EXPECT_TRUE(fiber.IsTerminated());
    fiber.Start(bees.MoveToBottom());
    fiber.Step();
    EXPECT_TRUE(fiber.IsTerminated());
    bees.SetManualControl(false);
    EXPECT_FLOAT_EQ(bees.TopMiddleDifference(), 0.0f);
    EXPECT_FLOAT_EQ(bees.ScreenFraction(500.0f), 0.0f);
}

}  // namespace
}  // namespace gameview::testing
