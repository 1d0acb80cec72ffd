// The walking kittens: what Initialize makes, the depth order on the strip, the hop's timing and
// squash, the animation names, and the cosmetic stream they draw from.
#include "tests/game/presentation/views/EndLevelFixture.h"

#include "engine/scene/Transform.h"
#include "game/presentation/views/EndLevelRules.h"
#include "game/presentation/views/KittenArea.h"

#include <cmath>

namespace leveldialogs::testing {
namespace {

using engine::Vector3;

// Checks the walking kittens at two levels: whole areas stepped on the engine, and the hop
// functions called directly with chosen numbers. MakeArea builds a rectangle from four corner
// objects plus a template kitten, and Initialize then makes the requested number of kittens.
// Because idling, waiting and walking times are random, the area tests check ranges and ordering
// over many frames, while the hop tests compare exact values. Kittens draw from the random stream
// in the services, so it must be in place before Initialize.
class KittenTest : public EndLevelTest {
protected:
    KittenArea& MakeArea(engine::Vector2 zSortSpan = {-10.0f, 0.0f}) {
        engine::GameObject* object = engine.CreateGameObject("Area");
        object->SetLayer(22);
        KittenArea* area = object->AddComponent<KittenArea>();
        // The corners run around the rectangle in order, giving x from -100 to 100 and y from -20
        // to 20; the tests below check x against these bounds.
        const Vector3 corners[4] = {{-100, -20, 0}, {100, -20, 0}, {100, 20, 0}, {-100, 20, 0}};
        for (std::size_t i = 0; i < 4; ++i) {
            engine::GameObject* corner = engine.CreateGameObject("Corner");
            corner->transform()->SetParent(object->transform(), false);
            corner->transform()->SetLocalPosition(corners[i]);
            area->walkingAreaQuadVertices[i] = corner->transform();
        }
        engine::GameObject* kitten = engine.CreateGameObject("WalkingKitten");
        kitten->transform()->SetParent(object->transform(), false);
        kitten->AddComponent<WalkingKitten>();
        area->walkingKittenTemplate = kitten;
        area->zSortSpan = zSortSpan;
        return *area;
    }
};

TEST_F(KittenTest, InitializeWithNoKittensMakesNoneAndOnlyDeactivatesTheTemplate) {
    KittenArea& area = MakeArea();
    // Counted with the four corners and the template already attached, so an unchanged count means
    // that no kitten was added.
    const std::size_t children = area.transform()->children().size();
    area.Initialize(0);
    EXPECT_TRUE(area.Kittens().empty());
    EXPECT_FALSE(area.walkingKittenTemplate->activeSelf());
    EXPECT_EQ(area.transform()->children().size(), children);
    Frames(3);
    EXPECT_TRUE(area.Kittens().empty());
}

TEST_F(KittenTest, KittensLiveInTheQuadOnTheAreasLayerAndTakeDepthByHeight) {
    KittenArea& area = MakeArea({-10.0f, 0.0f});
    area.Initialize(4);
    ASSERT_EQ(area.Kittens().size(), 4u);
    // Checks every 20 frames up to 400, about 6.7 s, so the order is tested again after kittens
    // have moved and not just at the start.
    for (int frame = 0; frame < 400; frame += 20) {
        Frames(20);
        const auto& kittens = area.Kittens();
        for (std::size_t i = 0; i < kittens.size(); ++i) {
            const Vector3 p = kittens[i]->transform()->localPosition();
            EXPECT_EQ(kittens[i]->gameObject()->layer(), 22);
            EXPECT_GE(p.x, -100.0f);
            EXPECT_LE(p.x, 100.0f);
            // The span is divided by the number of kittens, so the four depths are -10, -7.5, -5
            // and -2.5, and the end value 0 is not reached. Kittens are listed from lowest to
            // highest y, so a lower one gets the smaller depth.
            EXPECT_FLOAT_EQ(p.z, -10.0f + 10.0f * static_cast<float>(i) / 4.0f);
            if (i > 0) {
                EXPECT_LE(kittens[i - 1]->transform()->localPosition().y, p.y);
            }
        }
    }
}

TEST_F(KittenTest, OneKittensDepthIsTheSpansStart) {
    KittenArea& area = MakeArea({-7.0f, 3.0f});
    area.Initialize(1);
    Frames(2);
    ASSERT_EQ(area.Kittens().size(), 1u);
    // With one kitten the share is 0 of 1, which leaves the start of the span, -7.
    EXPECT_EQ(area.Kittens()[0]->transform()->localPosition().z, -7.0f);
}

TEST_F(KittenTest, AKittenIdlesCheersAndHopsWithItsLooksAnimationNames) {
    KittenArea& area = MakeArea();
    area.Initialize(1);
    WalkingKitten& kitten = *area.Kittens()[0];
    EXPECT_GE(kitten.kittenIndex, 1);
    EXPECT_LE(kitten.kittenIndex, 3);
    // Animation names begin with the look, so look 2 cheers with "Kitten2_Happy".
    const std::string look = "Kitten" + std::to_string(kitten.kittenIndex);
    Frames(1);
    // At most 0.3 s of idling, then the cheer and 2 to 4 s of waiting before a hop.
    Seconds(0.35f);
    EXPECT_EQ(kitten.Animation(), look + "_Happy");
    EXPECT_FALSE(kitten.Walking());
    bool walked = false;
    // 300 frames are 5 s, more than the longest wait of 4 s, so a kitten that is still standing
    // afterwards has failed to set off.
    for (int i = 0; i < 300 && !walked; ++i) {
        Frames(1);
        walked = kitten.Walking();
    }
    EXPECT_TRUE(walked);
}

TEST(KittenHop, AWalkToTheSameSpotLastsAQuarterSecondWithoutAHopAndKeepsTheStretchLag) {
    const KittenHop still = PlanKittenHop({5, 5, 0}, {5, 5, 0}, 10.0f);
    EXPECT_FLOAT_EQ(still.duration, 0.25f);
    EXPECT_EQ(still.bounces, 0);
    // Even without a hop the feet keep a constant stretch: sin(0.4) is about 0.389, so x is about
    // 0.922 and y about 1.078 at the start, middle and end alike.
    const float lag = std::sin(0.4f);
    for (float v : {0.0f, 0.5f, 1.0f}) {
        const KittenHopPose pose = KittenHopPoseAt(still, {5, 5, 0}, {5, 5, 0}, 8.0f, v);
        EXPECT_EQ(pose.position, Vector3(5, 5, 0));
        EXPECT_EQ(pose.feetPosition, Vector3(0, 0, 0));
        EXPECT_NEAR(pose.feetScale.x, 1.0f - 0.2f * lag, 1e-5f);
        EXPECT_NEAR(pose.feetScale.y, 1.0f + 0.2f * lag, 1e-5f);
    }
}

TEST(KittenHop, HopsAreTheStepsRoundedUpOverPointThreeSecondsEach) {
    struct Case {
        float distance, step;
        int bounces;
        float duration;
    } cases[] = {{25.0f, 10.0f, 3, 0.75f}, {30.0f, 10.0f, 3, 0.9f}, {5.0f, 10.0f, 1, 0.15f}, {40.0f, 0.0f, 0, 0.25f}};
    for (const Case& c : cases) {
        const KittenHop hop = PlanKittenHop({0, 0, 0}, {c.distance, 0, 0}, c.step);
        EXPECT_EQ(hop.bounces, c.bounces) << c.distance;
        EXPECT_NEAR(hop.duration, c.duration, 1e-5f) << c.distance;
    }
    // Half way through one hop the feet are at the top; the kitten is half way along.
    const KittenHop one = PlanKittenHop({0, 0, 0}, {10, 0, 0}, 10.0f);
    const KittenHopPose top = KittenHopPoseAt(one, {0, 0, 0}, {10, 0, 0}, 8.0f, 0.5f);
    EXPECT_NEAR(top.feetPosition.y, 8.0f, 1e-4f);
    EXPECT_NEAR(top.position.x, 5.0f, 1e-4f);
}

TEST_F(KittenTest, KittensDrawFromTheCosmeticStreamSoTheSameSeedPlaysTheSameWalk) {
    auto positions = [this](int seed) {
        // Replaced before the area is initialised, since the kittens' looks are part of the
        // compared result and must come from this seed.
        services->cosmetic = std::make_shared<VantrelModules::Random::SeededRandom>(seed);
        KittenArea& area = MakeArea();
        area.Initialize(3);
        Seconds(5.0f);
        std::vector<float> out;
        for (const auto& kitten : area.Kittens()) {
            out.push_back(kitten->transform()->localPosition().x);
            out.push_back(static_cast<float>(kitten->kittenIndex));
        }
        // Sorting removes the effect of the list order, which follows the kittens' height.
        std::sort(out.begin(), out.end());
        // The same engine goes on stepping earlier areas, so each run empties its own before the
        // next one starts.
        area.Clear();
        return out;
    };
    EXPECT_EQ(positions(21), positions(21));
    EXPECT_NE(positions(21), positions(22));
}

}  // namespace
}  // namespace leveldialogs::testing
