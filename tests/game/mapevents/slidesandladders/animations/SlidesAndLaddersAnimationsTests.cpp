// The game's animations on fake time, frame by frame: the slide rewards' flight into the chest,
// the tutorial labels' timing under the skeleton's time scale, the wheel reward's delay, and the
// reward information view's time left.
#include "tests/game/mapevents/slidesandladders/map/SnlScreenSupport.h"

#include <cmath>

#include "engine/scene/Transform.h"
#include "game/presentation/effects/SkeletonAnimation.h"
#include "game/screens/rewards/RewardGrid.h"
#include "runtime/util/time/TimeSpan.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace snl_screen_test {
namespace {

// Advances the engine in steps of one sixtieth of a second and compares when things appear, move
// or vanish with the expected times. A coroutine under test is stepped by hand right after the
// engine, so it reads the time just advanced; components attached to objects run from the engine
// step alone. Because events are seen at frame boundaries, times are compared with a tolerance of
// a few frames. Loops have a time limit, so a routine that never finishes fails its checks and
// does not hang.
constexpr float kFrame = 1.0f / 60.0f;
using widgets_test::Driven;

class SlidesAndLaddersAnimationsTest : public ScreenTest {
protected:
    // Returns null when the view cannot be shown, so callers assert on it first. The state is kept
    // in a member so that it outlives this call, and two frames pass before a test uses the view.
    SNL::SlidesAndLaddersSlidesRewardView* ShowSlideView() {
        manager->AddViewFromResources(std::string(SNL::SlidesAndLaddersSlidesRewardView::TemplatePath), false);
        slideState = manager->ShowView<SNL::SlidesAndLaddersSlidesRewardView>();
        Frames(2);
        return slideState ? slideState->View() : nullptr;
    }
    // Must be called before the view animates, so that the component is already on the view's
    // object. Linear curves keep progress proportional to time, which lets the tests work out
    // positions and arrivals by simple arithmetic. The game object owns the component; the
    // returned pointer is for access.
    SNL::SlidesAndLaddersSlidesRewardAnimation* Flight(SNL::SlidesAndLaddersSlidesRewardView& view) {
        auto* flight = view.gameObject()->AddComponent<SNL::SlidesAndLaddersSlidesRewardAnimation>();
        flight->rewardTemplate = "SlidesAndLadders/SlidesAndLaddersRewardItem";
        flight->rewardItemWidth = 64.0f;
        flight->toEnd = engine::AnimationCurve::Linear(0, 0, 1, 1);
        flight->scaleCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        return flight;
    }
    std::shared_ptr<OmbrelUI::UIViewStateGeneric<SNL::SlidesAndLaddersSlidesRewardView>> slideState;
};

TEST_F(SlidesAndLaddersAnimationsTest, ThreeSlideRewardsFlyOneAfterAnotherAndVanishOnArrival) {
    SNL::SlidesAndLaddersSlidesRewardView* view = ShowSlideView();
    ASSERT_NE(view, nullptr) << "no shipped template";
    SNL::SlidesAndLaddersSlidesRewardAnimation* flight = Flight(*view);
    Driven slide(view->Animate({Item("Coin", 5), Item("Life", 1), Item("Booster", 2)}, nullptr, {0, 300, 0}, 3, 1, 19));
    // Starts the routine before the clock moves, so the seconds counted below begin at its start.
    slide.Step();
    // A value of -1 marks an item that has not arrived yet.
    std::vector<float> arrivals(3, -1.0f);
    float seconds = 0.0f;
    while (slide.Running() && seconds < 10.0f) {
        engine.Step(kFrame);
        slide.Step();
        seconds += kFrame;
        // Stores the first frame in which an item is inactive and leaves it alone afterwards. The
        // second bound protects arrivals, which has room for three.
        for (std::size_t i = 0; i < flight->rewardItems.size() && i < 3; ++i)
            if (arrivals[i] < 0 && !flight->rewardItems[i]->gameObject()->activeSelf()) arrivals[i] = seconds;
    }
    ASSERT_EQ(flight->rewardItems.size(), 3u);
    // 0.3 framing, 0.4 wait, 0.5 pop, 0.3 wait, then 0.3 per item.
    EXPECT_NEAR(arrivals[0], 1.8f, 1.5f * kFrame);
    // The first item lands at 0.3 + 0.4 + 0.5 + 0.3 + 0.3 = 1.8 seconds, so the others follow at
    // about 2.1 and 2.4. Comparing differences removes any shared offset at the start.
    EXPECT_NEAR(arrivals[1] - arrivals[0], 0.3f, 1.5f * kFrame);
    EXPECT_NEAR(arrivals[2] - arrivals[0], 0.6f, 1.5f * kFrame) << "0.9 for the three flights";
    EXPECT_EQ(flight->rewardItems[0]->gameObject()->name(), "Coin");
    EXPECT_EQ(flight->rewardItems[0]->transform()->localPosition().z, -100.0f);
    OmbrelUI::UISprite* icon = flight->rewardItems[0]->Icon();
    ASSERT_NE(icon, nullptr) << "a template without an icon gets one";
    EXPECT_EQ(icon->gameObject()->name(), "spr");
    // The created icon takes rewardItemWidth for both its width and its height.
    EXPECT_EQ(icon->GetComponent<OmbrelUI::UIElement>()->Size(), (engine::Vector2{64.0f, 64.0f}));
    EXPECT_FALSE(slide.Running());
    // Input must be enabled again once the flight is over, or the screen would stay unresponsive.
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());
}

TEST_F(SlidesAndLaddersAnimationsTest, AnItemSwingsAwayFromTheSideItStartsOnAndStraightAboveTheChestItSwingsLeft) {
    SNL::SlidesAndLaddersSlidesRewardView* view = ShowSlideView();
    ASSERT_NE(view, nullptr);
    SNL::SlidesAndLaddersSlidesRewardAnimation* flight = Flight(*view);
    // This curve is constantly 1, so the sideways swing has its full weight throughout and does
    // not depend on the exact moment sampled.
    flight->directionCurve = engine::AnimationCurve::Linear(0, 1, 1, 1);
    flight->directionWeight = 50.0f;
    struct Case {
        const char* what;
        float startX;
        float swing;  // the sign of x less the straight path's x, mid-flight
    };
    // Starting straight above is the boundary case: an x of 0 is treated like the right side and
    // swings left.
    for (const Case& c : {Case{"left of the chest", -200.0f, 1.0f}, Case{"right of it", 200.0f, -1.0f}, Case{"straight above it", 0.0f, -1.0f}}) {
        rewards::RewardItem* item = flight->CreateRewardItem(Item("Coin", 1), {c.startX, 300.0f});
        ASSERT_NE(item, nullptr);
        float carried = 0.0f;
        Driven fly(flight->AnimateToEndPosition(engine::Ref<rewards::RewardItem>(item), 0.3f, {0, 0, -100}, &carried));
        fly.Step();
        // Nine frames are 0.15 seconds, half of the 0.3 second flight.
        for (int i = 0; i < 9; ++i) {
            engine.Step(kFrame);
            fly.Step();
        }
        const engine::Vector3 at = item->transform()->localPosition();
        // Finds the x that a straight line to the origin would have at the item's current height.
        // Starting from -200 and now at y 150, that is -200 + 200 * (-150 / -300) = -100.
        const float straightX = c.startX + (0.0f - c.startX) * (at.y - 300.0f) / (0.0f - 300.0f);
        // Multiplying by the expected sign makes a correct swing positive on either side. The
        // limit of 40 leaves some room below the weight of 50.
        EXPECT_GT((at.x - straightX) * c.swing, 40.0f) << c.what;
    }
}

// The label's timing of 1 is measured in skeleton time, so a time scale of 2 brings it after half
// a second. With the delay of 0.5 it appears at about 1 second.
TEST_F(SlidesAndLaddersAnimationsTest, ALabelAppearsAtItsTimingInTheSkeletonsTimeAfterTheDelay) {
    engine::GameObject* page = engine.CreateGameObject("Page");
    engine::GameObject* skeletonObject = engine.CreateGameObject("Skeleton");
    skeletonObject->transform()->SetParent(page->transform(), false);
    auto* skeleton = skeletonObject->AddComponent<effects::SkeletonAnimation>();
    skeleton->timeScale = 2.0f;
    engine::GameObject* labelObject = engine.CreateGameObject("Label");
    labelObject->transform()->SetParent(page->transform(), false);
    labelObject->AddComponent<OmbrelUI::UIElement>()->SetSize({100, 40});
    auto* label = labelObject->AddComponent<OmbrelUI::UILabel>();
    auto* animation = page->AddComponent<SNL::SlidesAndLaddersTutorialAnimation>();
    animation->skeletonAnimation = engine::Ref<effects::SkeletonAnimation>(skeleton);
    animation->labelsToShow = {engine::Ref<OmbrelUI::UIWidget>(label)};
    animation->labelShowTimings = {1.0f};
    // The expected times below are built on these two defaults, so a changed default fails here
    // first.
    EXPECT_FLOAT_EQ(animation->animationDelay, 0.5f);
    EXPECT_FLOAT_EQ(animation->labelAnimationDuration, 0.3f);

    float seconds = 0.0f, skeletonShown = -1.0f, labelShown = -1.0f;
    // One frame runs before counting starts, so the component can hide the skeleton and the label.
    engine.Step(kFrame);
    EXPECT_FALSE(skeletonObject->activeSelf());
    EXPECT_EQ(label->Alpha(), 0.0f);
    // Runs the full 3 seconds and does not stop at the label's first appearance, because the final
    // alpha and scale are checked after its 0.3 second animation has ended.
    while (seconds < 3.0f) {
        engine.Step(kFrame);
        seconds += kFrame;
        if (skeletonShown < 0 && skeletonObject->activeSelf()) skeletonShown = seconds;
        if (labelShown < 0 && label->Alpha() > 0.0f) labelShown = seconds;
    }
    EXPECT_NEAR(skeletonShown, 0.5f, 2.5f * kFrame);
    EXPECT_NEAR(labelShown, 0.5f + 0.5f, 2.5f * kFrame) << "1 second of a skeleton at twice the speed";
    EXPECT_FLOAT_EQ(label->Alpha(), 1.0f);
    EXPECT_EQ(labelObject->transform()->localScale(), (engine::Vector3{1, 1, 1}));
}

TEST_F(SlidesAndLaddersAnimationsTest, TheWheelRewardsRevealWaitsFourTenthsOfASecond) {
    engine::GameObject* object = engine.CreateGameObject("WheelReward");
    auto* animation = object->AddComponent<SNL::SlidesAndLaddersWheelRewardAnimation>();
    // The object has no reward grid, so the measured time is the delay alone: 0.4 seconds, or 24
    // frames.
    Driven reveal(animation->Animate());
    reveal.Step();
    float seconds = 0.0f;
    while (reveal.Running() && seconds < 2.0f) {
        engine.Step(kFrame);
        reveal.Step();
        seconds += kFrame;
    }
    EXPECT_NEAR(seconds, 0.4f, 1.5f * kFrame) << "without a grid the routine ends where the reveal would start";
}

TEST_F(SlidesAndLaddersAnimationsTest, WithoutItsExtensionTheWheelRewardViewClosesAtOnceWithOne) {
    // The template holds the view and its element but no animation component, which is the missing
    // extension this test is about.
    auto description = engine::AssetValue::Parse(R"({"name": "SlidesAndLaddersWheelRewardView", "components": [
        {"class": "UIElement", "fields": {"mSize": [600, 500]}}, {"class": "SlidesAndLaddersWheelRewardView"}]})");
    ASSERT_TRUE(description);
    // Registered under the path the view is loaded from, so the next call picks up this
    // description.
    engine.RegisterTemplate(std::string(SNL::SlidesAndLaddersWheelRewardView::TemplatePath), *description);
    manager->AddViewFromResources(std::string(SNL::SlidesAndLaddersWheelRewardView::TemplatePath), false);
    auto state = manager->ShowView<SNL::SlidesAndLaddersWheelRewardView>();
    ASSERT_TRUE(state);
    Frames(2);
    state->View()->Initialize({Item("Coin", 1)});
    // Allows at most 120 frames, or 2 seconds, for the view to close.
    for (int i = 0; i < 120 && !state->IsClosed(); ++i) engine.Step(kFrame);
    // The fallback of -1 tells a missing result apart from the 1 the view is expected to close
    // with.
    EXPECT_EQ(state->ResultOr(-1), 1);
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());
}

}  // namespace
}  // namespace snl_screen_test
