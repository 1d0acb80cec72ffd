// The beehive's pictures on the shipped templates: the hive beside the cannon with its honey, badge
// and tap, the bee count shown while the honey ball is aimed, and the bees of its shot.
#include "../GameViewFixture.h"

#include "engine/rendering/Camera.h"
#include "game/board/aim/GameCannon.h"
#include "game/board/grid/ZSorter.h"
#include "game/powers/beehive/BeehiveBeeCountPredictor.h"
#include "game/powers/beehive/BeehiveScript.h"
#include "game/presentation/level/beehive/BeehiveVisuals.h"
#include "tests/game/board/SessionFakes.h"
#include "ui/toolkit/text/UIFilledSprite.h"
#include "ui/toolkit/text/labels/UILabel.h"

#include <gtest/gtest.h>

namespace gameview::testing {
namespace {

using beehiveview::BeehiveView;
using beehiveview::BeehiveVisuals;
using beehiveview::BeePresenter;

// Answers every offer at once with `bought`.
class AnsweringShop final : public powers::IBeehiveShop {
public:
    std::string GetShopItem(const powers::ShopItemIdentifier& id) override { return "item:" + id; }
    void ShowBuyPowerView(const std::string& item, bool, std::function<void(bool)> closed) override {
        offers.push_back(item);
        closed(bought);
    }
    bool bought = true;
    std::vector<std::string> offers;
};

class BeehiveVisualsTest : public GameViewTest {
protected:
    BeehiveVisualsTest() { environment->parts.beehive = visuals; }
    // The hive is on in every level from here on, full at three charges.
    void HiveOn() {
        auto config = std::make_shared<board::testing::FakeConfig>();
        config->beehive.MinLevelForBeehive = 1;
        config->beehive.BeehiveCost = 3;
        sessionConfiguration = config;
    }
    engine::Camera* ViewCamera(GameView& shown) {
        engine::Transform* camera = shown.transform()->parent()->Find("ViewCamera");
        return camera ? camera->gameObject()->GetComponent<engine::Camera>() : nullptr;
    }
    void PointAt(engine::Camera& camera, engine::Vector3 world) {
        const engine::Vector3 screen = camera.WorldToScreenPoint(world);
        engine.input().SetMousePosition({screen.x, screen.y, 0.0f});
    }

    std::shared_ptr<BeehiveVisuals> visuals = std::make_shared<BeehiveVisuals>();
};

// In a level without the hive its object is hidden; the template's honey, picture and badge follow
// the track as the hive scrubs it: the fill-up fills the honey, then bounces the full hive until it
// ends, the drop-down drains it, and other names leave the track alone.
TEST_F(BeehiveVisualsTest, TheShippedHivesHoneyAndBounceFollowItsScrubbedTrack) {
    GameView* shown = ShowThroughViewManager(NewSession(Level("level-01")));
    ASSERT_NE(shown, nullptr);
    engine::Transform* hive = shown->BeehiveObject();
    ASSERT_NE(hive, nullptr);
    EXPECT_EQ(hive->parent(), shown->gameObject()->GetComponentInChildren<board::GameCannon>(true)->transform());
    EXPECT_FALSE(hive->gameObject()->activeSelf()) << "the session's configuration keeps the hive off";
    engine::Transform* picture = hive->Find("Picture");
    engine::Transform* honeyObject = hive->Find("Honey");
    ASSERT_TRUE(picture && honeyObject && hive->Find("TapTarget") && hive->Find("BeeCount"));
    auto* honey = honeyObject->gameObject()->GetComponent<OmbrelUI::UIFilledSprite>();
    ASSERT_NE(honey, nullptr);
    EXPECT_EQ(honey->fillDirection(), OmbrelUI::UIFilledSprite::FillDirection::Vertical);

    BeehiveView& view = *visuals->View();
    const float bouncing = BeehiveView::kFilledAt + (BeehiveView::kFillUpLength - BeehiveView::kFilledAt) / (2.0f * BeehiveView::kBounces);
    struct Case {
        std::string_view animation;
        float time;
        float fill;
        bool bounced;
    };
    for (const Case& c : {Case{BeehiveView::kFillUp, 0.0f, 0.0f, false}, Case{BeehiveView::kFillUp, 1.875f, 0.5f, false},
                          Case{BeehiveView::kFillUp, 3.75f, 1.0f, false}, Case{BeehiveView::kFillUp, bouncing, 1.0f, true},
                          Case{BeehiveView::kFillUp, 6.33f, 1.0f, false}, Case{BeehiveView::kDropDown, 0.0f, 1.0f, false},
                          Case{BeehiveView::kDropDown, 2.8125f, 0.25f, false}, Case{BeehiveView::kDropDown, 3.75f, 0.0f, false},
                          Case{"Unknown", 0.9375f, 0.75f, false}}) {
        SCOPED_TRACE(std::string(c.animation) + " at " + std::to_string(c.time));
        view.SetAnimation(c.animation);
        view.SetTrackTime(c.time);
        EXPECT_NEAR(honey->fillAmount(), c.fill, 1e-4f);
        if (c.bounced) EXPECT_GT(picture->localScale().x, 1.1f);
        else EXPECT_NEAR(picture->localScale().x, 1.0f, 1e-4f);
        EXPECT_FLOAT_EQ(picture->localScale().y, picture->localScale().x);
    }
    EXPECT_EQ(view.Animation(), BeehiveView::kDropDown) << "an unknown name keeps the drop-down";
    view.SetTapTargetVisible(true);
    EXPECT_TRUE(hive->Find("TapTarget")->gameObject()->activeSelf());
    view.SetTapTargetVisible(false);
    EXPECT_FALSE(hive->Find("TapTarget")->gameObject()->activeSelf());
}

// A pooled view whose last level kept the hive hidden shows it again in a level that has it.
TEST_F(BeehiveVisualsTest, APooledViewShowsTheHiveAgainInTheNextLevelThatHasIt) {
    GameView* shown = ShowThroughViewManager(NewSession(Level("level-01")));
    ASSERT_NE(shown, nullptr);
    engine::Transform* hive = shown->BeehiveObject();
    ASSERT_NE(hive, nullptr);
    EXPECT_FALSE(hive->gameObject()->activeSelf());
    shown->ViewDidDisappear();

    HiveOn();
    shown->LoadedFromPool({&NewSession(Level("level-02"))});
    shown->ViewWillAppear();
    Frames(1);
    EXPECT_TRUE(hive->gameObject()->activeSelf());
    EXPECT_TRUE(hive->Find("TapTarget")->gameObject()->activeSelf());
}

// A level with the hive: it shows with the badge; a tap on it through the view's camera buys a
// refill, which loads the honey ball and hides the badge while the honey fills and the full hive
// bounces. Aiming the honey ball shows the predicted count, the shot sends bees from the shipped
// templates under the board's root, and once the turn is over no bee is left and the count is
// hidden.
TEST_F(BeehiveVisualsTest, TheShippedHiveSellsARefillCountsTheBeesAndSendsThem) {
    HiveOn();
    auto shop = std::make_shared<AnsweringShop>();
    environment->services.beehive.shop = shop;
    environment->cannon = nullptr;
    board::LevelSession& session = NewSession(Level("level-01"));
    GameView* shown = ShowShippedPastStartUp(session);
    ASSERT_NE(shown, nullptr);
    powers::BeehiveScript* script = shown->Beehive();
    ASSERT_TRUE(script && script->initialized);
    engine::Transform* hive = shown->BeehiveObject();
    ASSERT_NE(hive, nullptr);
    engine::GameObject* badge = hive->Find("TapTarget")->gameObject();
    engine::GameObject* count = hive->Find("BeeCount")->gameObject();
    engine::Camera* camera = ViewCamera(*shown);
    ASSERT_NE(camera, nullptr);
    Frames(1);
    EXPECT_TRUE(hive->gameObject()->activeInHierarchy());
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_FALSE(count->activeSelf());
    EXPECT_FLOAT_EQ(visuals->View()->Fill(), 0.0f);

    PointAt(*camera, hive->position());
    Tap();
    Frames(1);
    ASSERT_EQ(shop->offers.size(), 1u);
    Frames(1);
    EXPECT_TRUE(session.BeehiveActive);
    EXPECT_EQ(session.GetNextPieceToShoot(), powers::BeehiveScript::HoneyBallId());
    EXPECT_FALSE(badge->activeSelf());
    bool bounced = false;
    FramesUntil([&] {
        bounced = bounced || hive->Find("Picture")->localScale().x > 1.05f;
        return !script->animating && bounced;
    }, 600);
    EXPECT_TRUE(bounced) << "the full hive bounces";
    EXPECT_FLOAT_EQ(visuals->View()->Fill(), 0.0f) << "empty again, the honey ball still loaded";
    EXPECT_TRUE(session.BeehiveActive);

    // The same tap now opens no offer: the honey ball waits in the cannon.
    PointAt(*camera, hive->position());
    Tap();
    Frames(1);
    EXPECT_EQ(shop->offers.size(), 1u);

    auto* gameCannon = shown->gameObject()->GetComponentInChildren<board::GameCannon>(true);
    ASSERT_TRUE(gameCannon && gameCannon->muzzlePivot);
    PointAt(*camera, gameCannon->muzzlePivot->TransformPoint({0.0f, 400.0f, 0.0f}));
    engine.input().PressMouseButton(0);
    Frames(3);
    EXPECT_TRUE(count->activeSelf());
    const auto* label = count->GetComponent<OmbrelUI::UILabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text(), "x" + std::to_string(shown->BeeCountPredictor()->ShownCount()));
    EXPECT_GT(shown->BeeCountPredictor()->ShownCount(), 0) << "an aim straight up pops pieces";

    engine.input().ReleaseMouseButton(0);
    const engine::Transform* boardRoot = shown->Board()->Root();
    int mostBees = 0;
    bool underRoot = true;
    FramesUntil([&] {
        const BeePresenter& bees = *visuals->Bees();
        mostBees = std::max(mostBees, bees.Count());
        for (int bee = 0; bee < 64; ++bee)
            if (const engine::GameObject* object = bees.Bee(bee))
                underRoot = underRoot && object->transform()->parent() == boardRoot && object->GetComponent<board::ZSorter>();
        return !session.IsTurnResolving && bees.Count() == 0 && mostBees > 0;
    }, 1200);
    EXPECT_GT(mostBees, 0) << "the honey ball's pops send bees";
    EXPECT_TRUE(underRoot);
    EXPECT_EQ(visuals->Bees()->Count(), 0);
    EXPECT_FALSE(count->activeSelf());
    EXPECT_FALSE(session.BeehiveActive);
}

// Each colour's bee is its shipped template under the root, at the world position and on the
// layer it is made on; it mirrors, hides and goes by number, and a bee whose root the scene
// destroyed is gone. No root, no template or an unknown one makes none.
TEST_F(BeehiveVisualsTest, EachColoursBeeIsItsShippedTemplateUnderTheRoot) {
    engine::GameObject* root = engine.CreateGameObject("Board");
    root->transform()->SetPosition(engine::Vector3(10.0f, 20.0f, 0.0f));
    root->transform()->SetLocalScale(engine::Vector3(0.5f, 0.5f, 1.0f));
    BeePresenter bees;
    EXPECT_EQ(bees.CreateBee("BlueBee", engine::Vector3::zero(), 0), -1) << "no root yet";
    bees.UseBoardRoot(root->transform());
    std::vector<int> made;
    for (const board::MatchFlag& colour : {board::MatchFlag::Blue, board::MatchFlag::Green, board::MatchFlag::Yellow,
                                           board::MatchFlag::Red, board::MatchFlag::Purple}) {
        const std::string_view name = powers::BeehiveScript::GetBee(colour);
        SCOPED_TRACE(std::string(name));
        const int bee = bees.CreateBee(name, engine::Vector3(110.0f, 220.0f, 0.0f), 7);
        ASSERT_GE(bee, 0);
        made.push_back(bee);
        engine::GameObject* object = bees.Bee(bee);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->name(), name);
        EXPECT_EQ(object->transform()->parent(), root->transform());
        EXPECT_EQ(object->layer(), 7);
        ASSERT_NE(object->transform()->Find("Body"), nullptr);
        EXPECT_EQ(object->transform()->Find("Body")->gameObject()->layer(), 7);
        EXPECT_NE(object->GetComponent<board::ZSorter>(), nullptr);
        EXPECT_NEAR(bees.LocalPosition(bee).x, 200.0f, 1e-3f);
        EXPECT_NEAR(bees.LocalPosition(bee).y, 400.0f, 1e-3f);
        bees.SetLocalPosition(bee, engine::Vector3(-40.0f, 60.0f, 0.0f));
        EXPECT_NEAR(object->transform()->position().x, -10.0f, 1e-3f);
        bees.SetMirrored(bee, true);
        EXPECT_LT(object->transform()->localScale().x, 0.0f);
        bees.SetMirrored(bee, false);
        EXPECT_GT(object->transform()->localScale().x, 0.0f);
        bees.SetVisible(bee, false);
        EXPECT_FALSE(object->activeSelf());
        bees.SetVisible(bee, true);
        EXPECT_TRUE(object->activeSelf());
    }
    EXPECT_EQ(bees.CreateBee("", engine::Vector3::zero(), 0), -1);
    EXPECT_EQ(bees.CreateBee("PinkBee", engine::Vector3::zero(), 0), -1);

    bees.Destroy(made.front());
    EXPECT_FALSE(bees.Exists(made.front()));
    EXPECT_TRUE(bees.Exists(made.back()));
    EXPECT_EQ(bees.Count(), 4);
    engine::Object::DestroyImmediate(root);
    EXPECT_FALSE(bees.Exists(made.back()));
    EXPECT_EQ(bees.Count(), 0);
    bees.SetLocalPosition(made.back(), engine::Vector3::zero());
    bees.Destroy(made.back());
}

}  // namespace
}  // namespace gameview::testing
