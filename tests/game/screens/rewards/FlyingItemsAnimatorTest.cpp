// The flying-items animator: how many sprites fly, when they leave and land, and what a cut-short
// flight leaves behind.
#include "tests/game/screens/rewards/RewardsTestSupport.h"

#include "engine/device/Time.h"
#include "game/screens/rewards/FlyingItemsAnimator.h"
#include "ui/toolkit/text/UISprite.h"

#include <algorithm>
#include <vector>

namespace rewards_test {
namespace {

using rewards::FlyingItemsAnimator;

constexpr float kFrame = 0.01f;

std::shared_ptr<economy::InventoryItemMetaData> Meta(economy::QuantityFormat format = economy::QuantityFormat::Units) {
    auto meta = std::make_shared<economy::InventoryItemMetaData>();
    meta->iconSpriteName = "icon_coin";
    meta->quantityFormat = format;
    return meta;
}

class FlyingItemsTest : public RewardsTest {
protected:
    struct Flight {
        std::vector<float> launches, landings, progressAtLanding;
    };
    // Flies and notes, per sprite, when it appeared and when it was destroyed.
    Flight Fly(FlyingItemsAnimator& animator, int visibleItems) {
        Flight flight;
        auto created = animator.ItemCreated().Subscribe([&](engine::Transform*) {
            flight.launches.push_back(engine::Time::time() - start);
        });
        auto destroyed = animator.ItemDestroyed().Subscribe([&](engine::Transform*) {
            flight.landings.push_back(engine::Time::time() - start);
        });
        Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
        fiber.Start(animator.AnimateFlyingItems("Coin", 0, {0, 0, 0}, {100, 0, 0}, visibleItems));
        float lastProgress = 0.0f;
        for (int frame = 0; frame < 300 && fiber.Step(); ++frame) {
            if (animator.Progress() != lastProgress) flight.progressAtLanding.push_back(lastProgress = animator.Progress());
            engine.Step(kFrame);
        }
        if (animator.Progress() != lastProgress) flight.progressAtLanding.push_back(animator.Progress());
        return flight;
    }
    float start = engine::Time::time();
};

TEST_F(FlyingItemsTest, SpritesAreHiddenFlyingSpritesOfTheGivenSizeLayerAndIcon) {
    FlyingItemsAnimator animator(Meta(), 80.0f, 7);
    ASSERT_EQ(animator.Pool().size(), 5u);
    for (const auto& sprite : animator.Pool()) {
        EXPECT_EQ(sprite->name(), "flyingSprite");
        EXPECT_FALSE(sprite->activeSelf());
        EXPECT_EQ(sprite->layer(), 7);
        EXPECT_FLOAT_EQ(sprite->transform()->localScale().x, 80.0f);
        EXPECT_FLOAT_EQ(sprite->transform()->localScale().z, 1.0f);
        auto* uiSprite = sprite->GetComponent<OmbrelUI::UISprite>();
        ASSERT_NE(uiSprite, nullptr);
        EXPECT_EQ(uiSprite->SpriteName(), "icon_coin");
        EXPECT_TRUE(uiSprite->KeepAspect());
    }
}

TEST_F(FlyingItemsTest, NumberOfSpritesFollowsTheVisibleItemsClampedAndOneForDurations) {
    const struct {
        int visibleItems;
        economy::QuantityFormat format;
        std::size_t flown;
    } cases[] = {
        {0, economy::QuantityFormat::Units, 1},  {-3, economy::QuantityFormat::Units, 1},
        {3, economy::QuantityFormat::Units, 3},  {12, economy::QuantityFormat::Units, 5},
        {12, economy::QuantityFormat::Seconds, 1},
    };
    for (const auto& c : cases) {
        FlyingItemsAnimator animator(Meta(c.format), 80.0f, 0);
        const Flight flight = Fly(animator, c.visibleItems);
        EXPECT_EQ(flight.launches.size(), c.flown) << c.visibleItems;
        EXPECT_EQ(flight.landings.size(), c.flown) << c.visibleItems;
        EXPECT_EQ(animator.ItemProgress().size(), c.flown) << c.visibleItems;
        EXPECT_FLOAT_EQ(animator.Progress(), 1.0f) << c.visibleItems;
        start = engine::Time::time();
    }
}

TEST_F(FlyingItemsTest, FiveSpritesLeaveATenthApartLandASecondLaterAndProgressInFifths) {
    FlyingItemsAnimator animator(Meta(), 80.0f, 0);
    const Flight flight = Fly(animator, 5);
    ASSERT_EQ(flight.launches.size(), 5u);
    ASSERT_EQ(flight.landings.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(flight.launches[i], 0.1f * static_cast<float>(i), 2.5f * kFrame) << i;
        EXPECT_NEAR(flight.landings[i], 1.0f + 0.1f * static_cast<float>(i), 2.5f * kFrame) << i;
    }
    const std::vector<float> fifths{0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    ASSERT_EQ(flight.progressAtLanding.size(), fifths.size());
    for (std::size_t i = 0; i < fifths.size(); ++i) EXPECT_FLOAT_EQ(flight.progressAtLanding[i], fifths[i]);
    for (const auto& sprite : animator.Pool()) EXPECT_FALSE(sprite) << "a landed sprite is destroyed";
}

TEST_F(FlyingItemsTest, OneSpriteLeavesAtOnceAndLandsAfterASecondAtTheDestination) {
    FlyingItemsAnimator animator(Meta(), 80.0f, 0);
    engine::Vector3 lastPosition{};
    auto created = animator.ItemCreated().Subscribe([&](engine::Transform* sprite) { lastPosition = sprite->position(); });
    auto destroyed = animator.ItemDestroyed().Subscribe([&](engine::Transform* sprite) { lastPosition = sprite->position(); });
    const Flight flight = Fly(animator, 1);
    ASSERT_EQ(flight.launches.size(), 1u);
    EXPECT_NEAR(flight.launches[0], 0.0f, 1e-4f);
    EXPECT_NEAR(flight.landings[0], 1.0f, 2.5f * kFrame);
    EXPECT_NEAR(lastPosition.x, 100.0f, 1e-3f);
    EXPECT_EQ(flight.progressAtLanding, std::vector<float>{1.0f});
}

TEST_F(FlyingItemsTest, ATerminatedFlightDestroysTheSpritesTakenAndSetsTheirShare) {
    FlyingItemsAnimator animator(Meta(), 80.0f, 0);
    int destroyedCount = 0;
    auto destroyed = animator.ItemDestroyed().Subscribe([&](engine::Transform*) { ++destroyedCount; });
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
    fiber.Start(animator.AnimateFlyingItems("Coin", 0, {0, 0, 0}, {100, 0, 0}, 5));
    // 0.15 s in: sprites 0 and 1 are in the air, 2 to 4 still wait.
    for (int frame = 0; frame < 15; ++frame) {
        fiber.Step();
        engine.Step(kFrame);
    }
    fiber.Step();
    fiber.Terminate();
    engine.Step(kFrame);
    EXPECT_EQ(destroyedCount, 2);
    EXPECT_FLOAT_EQ(animator.Progress(), 0.4f);
    EXPECT_FALSE(animator.Pool()[0]);
    EXPECT_FALSE(animator.Pool()[1]);
    EXPECT_TRUE(animator.Pool()[2]);
    EXPECT_FALSE(animator.Pool()[2]->activeSelf());
}

TEST_F(FlyingItemsTest, ASecondFlightOnTheSameInstanceShowsNoSprite) {
    FlyingItemsAnimator animator(Meta(), 80.0f, 0);
    Fly(animator, 2);
    start = engine::Time::time();
    const Flight again = Fly(animator, 2);
    EXPECT_TRUE(again.launches.empty());
    EXPECT_FLOAT_EQ(animator.Progress(), 1.0f);
}

}  // namespace
}  // namespace rewards_test
