// The wheel's rolls and angles, the final chest and the slide rewards, the chests, and which level
// can be played.
#include "tests/game/mapevents/slidesandladders/SlidesAndLaddersFakes.h"

#include "runtime/util/random/SeededRandom.h"

namespace snl_model_test {

using namespace snl_test;
using SNL::SlidesAndLaddersInstanceCustomData;
using SNL::WheelSlot;

// Three slots move the avatar by 1, 2 and 3, and two pay an item and move it by 0. The five differ
// from each other, so the counts below can be kept per slot.
std::vector<WheelSlot> FiveSlotsTwoRewards() { return {{1, ""}, {0, "Coin"}, {2, ""}, {3, ""}, {0, "Life"}}; }

TEST(SlidesAndLaddersWheelTest, RewardSlotsComeUpOnlyOnTheFirstSpinAfterAReset) {
    auto data = std::make_shared<Held<SlidesAndLaddersInstanceCustomData>>();
    // The fixed seed makes the rolls the same on every run, so the spread checked below cannot
    // fail now and then.
    SNL::SlidesAndLaddersWheelModel wheel(FiveSlotsTwoRewards(), data, std::make_shared<VantrelModules::Random::SeededRandom>(7));
    // A new instance has spun once already: no reward slot on its first roll.
    ASSERT_EQ(data->value->NumberOfCurrentWheelSpins, 1);
    // Five hundred rolls without a reward leave little room for luck when two of the five slots
    // are rewards.
    for (int i = 0; i < 500; ++i) {
        const auto slot = wheel.Roll();
        ASSERT_TRUE(slot);
        ASSERT_FALSE(slot->IsReward());
    }
    data->value->CanSpinWheel = false;
    // Reset does two things: it sets the spin count to 0, which lets the reward slots in, and it
    // gives the spin back that was taken away on the line before.
    wheel.Reset();
    EXPECT_EQ(data->value->NumberOfCurrentWheelSpins, 0);
    EXPECT_TRUE(data->value->CanSpinWheel);
    std::map<std::string, int> seen;
    const int rolls = 10000;
    // Rolling alone does not count as a spin. The count stays at 0 through the loop, otherwise the
    // reward slots would be shut out after the first roll and could not reach an even share.
    for (int i = 0; i < rolls; ++i) {
        const auto slot = wheel.Roll();
        ASSERT_TRUE(slot);
        // Steps and item together name the slot, giving the keys "1", "2", "3", "0Coin" and
        // "0Life". The steps alone would put both reward slots under one key.
        ++seen[std::to_string(slot->stepsToAdd) + slot->item];
    }
    ASSERT_EQ(seen.size(), 5u);
    for (const auto& [slot, count] : seen) {
        SCOPED_TRACE(slot);
        // An even share is 10000 / 5 = 2000 and the tolerance 10000 / 25 = 400, so a count from
        // 1600 to 2400 passes.
        EXPECT_NEAR(count, rolls / 5, rolls / 25);
    }
}

TEST(SlidesAndLaddersWheelTest, AnglesPointAtTheMiddleOfEachSlot) {
    std::vector<WheelSlot> eight;
    for (int i = 0; i < 8; ++i) eight.push_back({i + 1, ""});
    SNL::SlidesAndLaddersWheelModel wheel(eight, std::make_shared<Held<SlidesAndLaddersInstanceCustomData>>());
    // Eight slots take 45 degrees each, and the middle of slot 2 is at 2 * 45 + 22.5 = 112.5. The
    // slot worth 3 steps sits at index 2, so looking it up by value gives the same angle.
    EXPECT_FLOAT_EQ(wheel.CalculateAngle(2), 112.5f);
    EXPECT_FLOAT_EQ(wheel.GetAngleForWheelSlot({3, ""}), 112.5f);
    EXPECT_FLOAT_EQ(wheel.CalculateAngle(0), 22.5f);
}

TEST(SlidesAndLaddersWheelTest, AWheelWithoutAMovingSlotIsReportedAndNeverSpins) {
    ClientErrors errors;
    auto data = std::make_shared<Held<SlidesAndLaddersInstanceCustomData>>();
    // Both slots only pay items, so the avatar could never move. The constructor reports this once
    // and names the setting, before anybody tries to spin.
    SNL::SlidesAndLaddersWheelModel wheel({{0, "Coin"}, {0, "Life"}}, data, nullptr, errors.Reporter());
    ASSERT_EQ(errors.reported.size(), 1u);
    EXPECT_NE(errors.reported[0].find("wheelSlots"), std::string::npos);
    // The record is new and still has its spin, so the refusal comes from the slots and not from
    // CanSpinWheel in the data.
    EXPECT_FALSE(wheel.CanSpinWheel());
    EXPECT_FALSE(wheel.Roll());
    // An empty wheel is refused in the same way, and Roll returns no slot instead of picking from
    // an empty list.
    SNL::SlidesAndLaddersWheelModel none({}, data, nullptr, errors.Reporter());
    EXPECT_FALSE(none.CanSpinWheel());
    EXPECT_FALSE(none.Roll(false));
}

class SlidesAndLaddersRewardsTest : public ::testing::Test {
protected:
    // The slides pool holds an amount of 0 on purpose: it can be drawn, but must be dropped again
    // when it is added.
    SlidesAndLaddersRewardsTest() {
        config->value->SlidesRewards = {Item("Coin", 0)};
        config->value->LevelRewards = {Item("Coin", 30)};
    }
    // Builds a new object on each call over the same holders, so what one call records is seen by
    // the next only through data. The random source starts from seed 3 each time as well.
    SNL::SlidesAndLaddersRewards Rewards() { return SNL::SlidesAndLaddersRewards(data, meta, config, map, std::make_shared<VantrelModules::Random::SeededRandom>(3), errors.Reporter()); }

    std::shared_ptr<Held<SlidesAndLaddersInstanceCustomData>> data = std::make_shared<Held<SlidesAndLaddersInstanceCustomData>>();
    std::shared_ptr<Held<SNL::SlidesAndLaddersMetaData>> meta = std::make_shared<Held<SNL::SlidesAndLaddersMetaData>>();
    std::shared_ptr<Held<SNL::SlidesAndLaddersConfig>> config = std::make_shared<Held<SNL::SlidesAndLaddersConfig>>();
    std::shared_ptr<FakeLevels> map = std::make_shared<FakeLevels>(levels::testing::MakeDatabase({}, "SlidesAndLadders"), std::set<int>{4, 9, 15});
    ClientErrors errors;
};

TEST_F(SlidesAndLaddersRewardsTest, TheFinalChestSumsSlideAndInstanceRewardsInFirstAppearanceOrder) {
    data->value->AddedChestRewards = {Item("Coin", 50)};
    meta->value->Rewards = {Item("Coin", 100), Item("Life", 1)};
    // The slide rewards are counted first, so Coin leads with 50 + 100 = 150 and Life follows from
    // the instance's own list.
    EXPECT_EQ(Rewards().GetFeatureRewards(), (std::vector<ItemAmount>{Item("Coin", 150), Item("Life", 1)}));
    // Without metadata the slide rewards alone.
    meta->value.reset();
    EXPECT_EQ(Rewards().GetFeatureRewards(), (std::vector<ItemAmount>{Item("Coin", 50)}));
}

TEST_F(SlidesAndLaddersRewardsTest, SlideRewardsBelowOneAreDroppedFromTheDrawnListAndTheRecord) {
    std::vector<ItemAmount> drawn{Item("Coin", 0), Item("Coin", 20)};
    // The caller's list is filtered in place. It is also the list that is shown, so the player
    // sees the same rewards that go into the record.
    Rewards().AddChestRewards(drawn);
    EXPECT_EQ(drawn, (std::vector<ItemAmount>{Item("Coin", 20)}));
    EXPECT_EQ(data->value->AddedChestRewards, (std::vector<ItemAmount>{Item("Coin", 20)}));
    // A pool entry of 0 drawn on a slide leaves an empty list and adds nothing.
    std::vector<ItemAmount> slide = Rewards().GetRandomSlidesRewards(1);
    ASSERT_EQ(slide.size(), 1u);
    Rewards().AddChestRewards(slide);
    EXPECT_TRUE(slide.empty());
    // The single entry is the Coin 20 recorded in the first half.
    EXPECT_EQ(data->value->AddedChestRewards.size(), 1u);
}

TEST_F(SlidesAndLaddersRewardsTest, AnEmptySlidesPoolPaysNothingAndNamesTheSetting) {
    config->value->SlidesRewards.clear();
    // Three rewards are asked for but the empty pool is reported once, not once for each draw.
    EXPECT_TRUE(Rewards().GetRandomSlidesRewards(3).empty());
    ASSERT_EQ(errors.reported.size(), 1u);
    EXPECT_NE(errors.reported[0].find("SlidesRewards"), std::string::npos);
}

TEST_F(SlidesAndLaddersRewardsTest, ATreasureLevelHoldsAValidChestUntilClaimed) {
    SNL::SlidesAndLaddersRewards rewards = Rewards();
    EXPECT_TRUE(rewards.LevelHasValidChest(9));
    EXPECT_FALSE(rewards.LevelHasValidChest(10));
    EXPECT_EQ(rewards.GetChestRank(9), 2);
    // The claim is written to the instance record by level index. The chest on 9 stops being valid
    // while the one on 4 is untouched, and 10 never had one.
    rewards.ClaimLevelRewardAtIndex(9);
    EXPECT_TRUE(rewards.HasClaimedLevelRewardAtIndex(9));
    EXPECT_FALSE(rewards.LevelHasValidChest(9));
    EXPECT_TRUE(rewards.LevelHasValidChest(4));
}

TEST(SlidesAndLaddersProgressionTest, OnlyThePuzzleLevelTheAvatarStandsOnIsPlayedOnceTheWheelHasMoved) {
    levels::testing::LevelDataRun run;
    auto bundle = std::make_shared<levels::testing::FakeEntrySource>("bundle");
    // Entries are found by the asset's file name without folder and extension. The third stub has
    // no entry on purpose, so its level exists on the map but has no asset.
    bundle->entries["level-1"] = std::make_shared<levels::LevelAsset>();
    bundle->entries["chest"] = std::make_shared<levels::RewardLevelAsset>();
    auto database = run.Add(levels::testing::MakeDatabase(
        {levels::testing::LevelEntryStub("S/level-1.asset", 1), levels::testing::LevelEntryStub("S/chest.asset", 2),
         levels::testing::LevelEntryStub("S/missing.asset", 3)},
        "SlidesAndLadders"));
    database->SetAssetBundle(bundle);
    // No treasure levels are given, so the end chest at index 1 can be recognized only by its
    // reward asset and not by a treasure flag.
    auto map = std::make_shared<FakeLevels>(database, std::set<int>{});
    auto data = std::make_shared<Held<SlidesAndLaddersInstanceCustomData>>();
    SNL::SlidesAndLaddersFeatureProgression progression(data, map, nullptr);

    struct Case {
        const char* what;
        bool canSpin;
        int progress;
        int level;
        bool ready;
    };
    // A level is ready when the spin is used up, the avatar stands on it and its asset is a puzzle
    // level. The first three rows all ask about level 0 and change one condition at a time; the
    // last two put the avatar on the level asked about, so only the asset can refuse it.
    const Case cases[] = {
        {"the wheel is still to be spun", true, 0, 0, false},
        {"the avatar stands elsewhere", false, 1, 0, false},
        {"a puzzle level under the avatar", false, 0, 0, true},
        {"the end chest", false, 1, 1, false},
        {"a level without an asset", false, 2, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data->value->CanSpinWheel = c.canSpin;
        data->value->FarthestUnlockedLevelIndex = c.progress;
        EXPECT_EQ(progression.IsReadyToPlayLevel(map->GetLevelProxy(c.level)), c.ready);
    }
    EXPECT_TRUE(progression.IsLevelIndexEndChest(1));
    EXPECT_FALSE(progression.IsLevelIndexEndChest(0));
    // A negative index gives an invalid proxy, so the answer has to be no without looking for an
    // asset.
    EXPECT_FALSE(progression.IsLevelIndexEndChest(-1));
    bundle->entries.clear();
}

}  // namespace snl_model_test
