// The saved kittens: the parachute's fall and landing, the pauses and walks after it, the depth
// order of the walking area, and the wait for every kitten to land.
#include "game/presentation/level/hud/SavedKittens.h"

#include "runtime/util/random/IRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <vector>

namespace hud {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Integer draws take their lowest value; float draws come from a queue (then 0.5).
class ScriptedRandom final : public VantrelModules::Random::IRandom {
public:
    float GetNextFloat() override { return 0.5f; }
    int Range(int minValue, int) override { return minValue; }
    float RangeFloat(float minValue, float maxValue) override {
        float f = 0.5f;
        if (!floats.empty()) {
            f = floats.front();
            floats.pop_front();
        }
        return minValue + f * (maxValue - minValue);
    }
    std::deque<float> floats;
};

struct KittensFixture : ::testing::Test {
    SavedKittens& Area(SavedKittensSettings settings = {}) {
        settings.walkStepLength = 10.0f;
        settings.walkHeight = 5.0f;
        area = std::make_unique<SavedKittens>(std::move(settings), random);
        return *area;
    }
    // Frames until every kitten has landed; the seconds it took.
    float RunUntilLanded(float limit = 10.0f) {
        float t = 0.0f;
        while (!area->AllLanded() && t < limit) {
            area->Update(kFrame);
            t += kFrame;
        }
        return t;
    }
    std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();
    std::unique_ptr<SavedKittens> area;
};

TEST_F(KittensFixture, WithoutKittensTheWaitEndsAtOnce) {
    SavedKittens& kittens = Area();
    Fibers::Fiber wait{Fibers::FiberBucket::Manual};
    wait.Start(kittens.WaitForAllLanded());
    wait.Step();
    EXPECT_TRUE(wait.IsTerminated());
}

TEST_F(KittensFixture, AKittenLandsAfterItsFallWhereItsShadowWaited) {
    SavedKittens& kittens = Area();
    SavedKitten& kitten = kittens.Spawn({0, 400, 0});
    EXPECT_TRUE(kitten.ParachuteShown());
    EXPECT_FALSE(kitten.WalkingShown());
    EXPECT_FALSE(kitten.ShadowShown());
    kittens.Update(kFrame);
    // The walking area's middle (both draws 0.5), in world space.
    const engine::Vector3 target = kittens.ToWorld(WalkingAreaPoint(kittens.Settings().walkingAreaQuadVertices, 0.5f, 0.5f));
    EXPECT_FLOAT_EQ(kitten.ShadowWorldPosition().x, target.x);
    EXPECT_FLOAT_EQ(kitten.ShadowWorldPosition().y, target.y);

    Fibers::Fiber wait{Fibers::FiberBucket::Manual};
    wait.Start(kittens.WaitForAllLanded());
    wait.Step();
    EXPECT_FALSE(wait.IsTerminated());

    RunUntilLanded();
    EXPECT_TRUE(kitten.IsLanded());
    EXPECT_NEAR(kitten.SecondsToLand(), 2.5f, 2 * kFrame);
    EXPECT_EQ(kitten.ParachuteSteps(), (std::vector<std::string>{"Dropdown", "Loop", "Land"}));
    EXPECT_NEAR(kitten.LocalPosition().x, target.x, 1e-3f);
    EXPECT_TRUE(kitten.WalkingShown());
    EXPECT_FALSE(kitten.ParachuteShown());
    EXPECT_EQ(kitten.Animation(), "Kitten1_Happy");
    wait.Step();
    EXPECT_TRUE(wait.IsTerminated());

    // The cheer gives way to the idle loop.
    for (int i = 0; i < 70; ++i) kittens.Update(kFrame);
    EXPECT_EQ(kitten.Animation(), "Kitten1_Idle");
}

TEST_F(KittensFixture, ALandedKittenStandsForItsDrawnPauseThenWalksToANewPointAndCheersThere) {
    SavedKittens& kittens = Area();
    SavedKitten& kitten = kittens.Spawn({0, 400, 0});
    RunUntilLanded();
    const engine::Vector3 landed = kitten.LocalPosition();
    // The next walk's target: the area's first corner.
    random->floats = {0.0f, 0.0f};
    const engine::Vector3 corner = kittens.Settings().walkingAreaQuadVertices[0];
    // The pause is the lowest draw, 2 seconds; the walk's first frame stands where it starts.
    float still = 0.0f;
    while (kitten.LocalPosition().x == landed.x && kitten.LocalPosition().y == landed.y && still < 5.0f) {
        kittens.Update(kFrame);
        still += kFrame;
    }
    EXPECT_NEAR(still, 2.0f + kFrame, 1.5f * kFrame);
    EXPECT_EQ(kitten.Animation(), "Kitten1_Idle");

    float walked = 0.0f;
    while (kitten.LocalPosition().x != corner.x && walked < 60.0f) {
        kittens.Update(kFrame);
        walked += kFrame;
    }
    EXPECT_FLOAT_EQ(kitten.LocalPosition().x, corner.x);
    EXPECT_FLOAT_EQ(kitten.LocalPosition().y, corner.y);
    EXPECT_EQ(kitten.Animation(), "Kitten1_Happy");
}

TEST_F(KittensFixture, AFallTooShortForTheLoopStillLands) {
    SavedKittensSettings settings;
    settings.fallingDuration = 2.0f;
    SavedKittens& kittens = Area(settings);
    SavedKitten& kitten = kittens.Spawn({0, 400, 0});
    const float t = RunUntilLanded();
    EXPECT_TRUE(kitten.IsLanded());
    EXPECT_NEAR(t, kFoldOutDuration + kLandingDuration, 2 * kFrame);
    EXPECT_EQ(kitten.ParachuteSteps(), (std::vector<std::string>{"Dropdown", "Land"}));
}

TEST_F(KittensFixture, KittensAtOneHeightAreOrderedByXAndTheFirstGetsTheBackDepth) {
    SavedKittensSettings settings;
    settings.zSortSpan = {-8, 0};
    SavedKittens& kittens = Area(settings);
    // Targets (u, v): the right and the left end of the area's middle line.
    random->floats = {0.9f, 0.5f, 0.1f, 0.5f};
    kittens.Spawn({0, 400, 0});
    kittens.Spawn({0, 400, 0});
    RunUntilLanded();
    kittens.Update(kFrame);
    ASSERT_EQ(kittens.Kittens().size(), 2u);
    const SavedKitten& first = *kittens.Kittens()[0];
    const SavedKitten& second = *kittens.Kittens()[1];
    EXPECT_LT(first.LocalPosition().x, second.LocalPosition().x);
    EXPECT_FLOAT_EQ(first.LocalPosition().z, -8.0f);
    EXPECT_FLOAT_EQ(second.LocalPosition().z, -4.0f);
}

TEST_F(KittensFixture, EveryFrameKeepsTheOrderOfTheFrameBeforeForKittensThatDrawAlike) {
    SavedKittensSettings settings;
    settings.zSortSpan = {-8, 0};
    SavedKittens& kittens = Area(settings);
    // Pairs with one target each, then every walk heads for the area's middle: kittens meet and
    // draw alike, where only the order they had keeps them apart.
    random->floats = {0.5f, 0.9f, 0.2f, 0.1f, 0.5f, 0.9f, 0.8f, 0.5f, 0.2f, 0.1f, 0.7f, 0.3f};
    for (int i = 0; i < 6; ++i) kittens.Spawn({0, 400, 0});
    RunUntilLanded();
    for (int frame = 0; frame < 240; ++frame) {
        std::vector<const SavedKitten*> expected;
        for (const auto& kitten : kittens.Kittens()) expected.push_back(kitten.get());
        kittens.Update(kFrame);
        std::stable_sort(expected.begin(), expected.end(),
                         [](const SavedKitten* a, const SavedKitten* b) { return DrawsBehind(a->LocalPosition(), b->LocalPosition()); });
        ASSERT_EQ(kittens.Kittens().size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(kittens.Kittens()[i].get(), expected[i]) << "frame " << frame << ", place " << i;
            EXPECT_FLOAT_EQ(kittens.Kittens()[i]->LocalPosition().z, KittenDepth(static_cast<int>(i), 6, settings.zSortSpan));
        }
    }
}

TEST_F(KittensFixture, ReleaseEmptiesTheAreaForTheNextLevel) {
    SavedKittens& kittens = Area();
    kittens.Spawn({0, 0, 0});
    kittens.BossHit({10, 0, 0});
    EXPECT_EQ(kittens.Kittens().size(), 2u);
    kittens.Release();
    EXPECT_TRUE(kittens.Kittens().empty());
    EXPECT_TRUE(kittens.AllLanded());
}

TEST_F(KittensFixture, ASubscriberLengthensTheFallAndAMovedAreaTakesTheKittensAsideUntilReleased) {
    SavedKittens& kittens = Area();
    std::vector<float> seen;
    engine::Subscription lengthen = kittens.SubscribeKittenSpawned([&seen](float& fallingDuration) {
        seen.push_back(fallingDuration);
        fallingDuration += 1.0f;
    });
    kittens.MoveArea({-90, 0, 0}, {0.001f, 1, 1});
    random->floats = {0.9f, 0.5f};  // the area's right end, as drawn before the move
    SavedKitten& kitten = kittens.Spawn({0, 400, 0});
    kittens.Update(kFrame);
    EXPECT_EQ(seen, std::vector<float>{kDefaultFallingDuration});
    EXPECT_FLOAT_EQ(kitten.fallingDuration, kDefaultFallingDuration + 1.0f);
    EXPECT_NEAR(kitten.ShadowWorldPosition().x, -90.0f + 240.0f * 0.001f, 1e-4f);
    EXPECT_NEAR(RunUntilLanded(), 2.5f + 1.0f, 2 * kFrame);

    // The next level's area stands where the settings put it, and nobody lengthens its falls.
    lengthen.Unsubscribe();
    kittens.Release();
    random->floats = {0.9f, 0.5f};
    SavedKitten& next = kittens.Spawn({0, 400, 0});
    kittens.Update(kFrame);
    EXPECT_FLOAT_EQ(next.fallingDuration, kDefaultFallingDuration);
    EXPECT_NEAR(next.ShadowWorldPosition().x, 240.0f, 1e-3f);
}

}  // namespace
}  // namespace hud
