// The hunt's model over the real feature manager: its constants, stored record and merge, the
// metadata upgrades, the level set an instance plays, the texts, the refused activation without
// sets, and the chest's claim (once, also across a restart during its gift).
#include "tests/game/mapevents/treasurehunt/TreasureHuntFakes.h"

#include <climits>

#include "game/leaderboards/placeholders/StableTextHash.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/json/JsonValue.h"

namespace th_manager_test {

using namespace th_test;

// Covers what is stored for a hunt: the type's constants, the exact text of a fresh record, and
// how a local and a cloud copy are merged into one.
TEST_F(TreasureHuntTest, TheTypeStoresProgressAndTheClaimAndMergesTheFartherCopy) {
    EXPECT_EQ(handler->FeatureType(), "treasure-hunt");
    EXPECT_FALSE(handler->AllowMultipleFeatureInstances());
    EXPECT_EQ(handler->MetaDataVersion(), 3);
    const auto instance = Activate();
    ASSERT_TRUE(instance);
    const auto record = handler->CustomData();
    ASSERT_TRUE(record);
    // A fresh hunt starts at -1 because 0 would already mean that the first level is completed.
    // The comparison is on the whole text, so renaming, adding or reordering a stored key fails
    // here.
    EXPECT_EQ(JsonSerializer::Encode(core::reflection::Value::From(record)), R"({"progress":-1,"rcl":false,"sv":1})");

    struct Case {
        const char* what;
        int localProgress, cloudProgress;
        bool localClaimed, cloudClaimed;
        int progress;
        bool claimed;
    };
    // The two fields merge independently: the higher progress wins, and a claim in either copy
    // counts. Local 6 unclaimed with cloud 4 claimed gives 6 and claimed, so a merge cannot bring
    // back a chest that was already paid.
    const Case cases[] = {
        {"the cloud further", 4, 6, false, false, 6, false},
        {"the local copy further, claimed in the cloud", 6, 4, false, true, 6, true},
        {"claimed here", 2, 2, true, false, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TH::TreasureHuntInstanceCustomData local, cloud, merged;
        local.farthestCompletedLevel = c.localProgress;
        local.rewardClaimed = c.localClaimed;
        cloud.farthestCompletedLevel = c.cloudProgress;
        cloud.rewardClaimed = c.cloudClaimed;
        handler->MergeFeatureInstanceStates(merged, &local, &cloud);
        EXPECT_EQ(merged.farthestCompletedLevel, c.progress);
        EXPECT_EQ(merged.rewardClaimed, c.claimed);
    }
    TH::TreasureHuntInstanceCustomData onlyCloud, fromCloud;
    onlyCloud.farthestCompletedLevel = 3;
    // The local copy may be null, in which case the cloud copy's progress is taken over as it is.
    handler->MergeFeatureInstanceStates(fromCloud, nullptr, &onlyCloud);
    EXPECT_EQ(fromCloud.farthestCompletedLevel, 3);
}

TEST_F(TreasureHuntTest, AVersionOneTableUpgradesThroughTwoToThreeWithTheDefaultsAndNoOtherStep) {
    auto table = VantrelModules::JSON::MiniJSON::jsonDecode(R"({"levelSetOverrideIndex":3,"ThemedTreasureHuntAssetBundleName":"Xmas","x":1})")
                     .asHashtable();
    // The step from 0 to 1 hands back the very table it was given.
    EXPECT_EQ(handler->UpgradeMetaData(table, 0, 1), table);
    auto two = handler->UpgradeMetaData(table, 1, 2);
    auto three = handler->UpgradeMetaData(two, 2, 3);
    ASSERT_TRUE(three);
    // The old values are not carried over: after both steps the override 3 has become 0, the
    // bundle name is empty and the unknown key is gone.
    EXPECT_EQ(three->getInt("levelSetOverrideIndex"), 0);
    EXPECT_EQ(three->getString("ThemedTreasureHuntAssetBundleName"), "");
    EXPECT_FALSE(three->find("x"));
    // Upgrades go one version at a time. A step past version 3, a jump from 1 to 3 and a step
    // backwards are each refused with a logic error and not ignored.
    for (auto [from, to] : {std::pair{3, 4}, std::pair{1, 3}, std::pair{2, 1}}) {
        SCOPED_TRACE(std::to_string(from) + "->" + std::to_string(to));
        EXPECT_THROW(handler->UpgradeMetaData(table, from, to), std::logic_error);
    }
}

TEST(TreasureHuntSetChoice, TheOverrideNamesASetElseTheIdsHashPicksOneOfTheSets) {
    const int hashed = TH::ChooseLevelSet(0, "hunt-42", 4);
    // The hash is made unsigned before the remainder is taken, because a signed remainder can be
    // negative. A hash of -1 becomes 4294967295, which gives 3 for four sets, while -1 % 4 would
    // give the invalid index -1.
    EXPECT_EQ(hashed, static_cast<int>(static_cast<std::uint32_t>(VantrelModules::PuzzleCloud::StableTextHash("hunt-42")) % 4u));
    struct Case {
        const char* what;
        int overrideIndex;
        std::string id;
        int sets;
        int set;
    };
    // An override from 1 to the number of sets names a set counted from 1, so 2 gives index 1. Any
    // other value falls back to the hash, and with no sets at all the answer is -1 even for
    // override 1.
    const Case cases[] = {
        {"override 2 of 4", 2, "hunt-42", 4, 1},
        {"override 0: the hash", 0, "hunt-42", 4, hashed},
        {"override 7 is outside: the hash", 7, "hunt-42", 4, hashed},
        {"a negative override: the hash", -1, "hunt-42", 4, hashed},
        {"no sets", 1, "hunt-42", 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TH::ChooseLevelSet(c.overrideIndex, c.id, c.sets), c.set);
        EXPECT_EQ(TH::ChooseLevelSet(c.overrideIndex, c.id, c.sets), c.set) << "the same on every call";
    }
    // Ids whose hash is negative, INT_MIN among them, still pick a set.
    for (const char* id : {"a", "hunt-1", "local-7", "zz-top", ""}) {
        const int set = TH::ChooseLevelSet(0, id, 3);
        EXPECT_GE(set, 0);
        EXPECT_LT(set, 3);
    }
    // As an unsigned value INT_MIN is 2147483648, which leaves 2 when divided by 3. Negating it
    // instead would overflow an int.
    EXPECT_EQ(static_cast<std::uint32_t>(INT_MIN) % 3u, 2u);
}

// Four sets of three levels, so that the chosen set can be told apart from the first one, which is
// used when no hunt runs.
class FourSetHunt : public TreasureHuntTest {
public:
    FourSetHunt() : TreasureHuntTest(4, 3) {}
};

TEST_F(FourSetHunt, TheInstancePlaysItsSetAndTheMapTakesTheTheme) {
    ASSERT_TRUE(Activate(R"({"levelSetOverrideIndex":2})"));
    // Override 2 gives set index 1, and the fresh progress of -1 makes level 0 the next one.
    EXPECT_EQ(handler->GetNextLevel().IndexPath(), (std::vector<int>{1, 0}));
    EXPECT_EQ(handler->GetFinalMapIdentifier().ToString(), "TreasureHunt");
    handler->DeactivateFeature();
    EXPECT_EQ(database->GetLevel(0).IndexPath(), (std::vector<int>{0, 0})) << "no hunt: the first set";
}

TEST_F(TreasureHuntTest, ActivationIsRefusedWithoutLevelSetsAsAClientError) {
    // The map's database is swapped for one with no sets and no levels, so the hunt would have
    // nothing to play. The activation must fail and leave no active feature behind.
    levelData.collection->databases[levels::MapIdentifier("TreasureHunt")] = MakeHuntDatabase(0, 0);
    EXPECT_FALSE(Activate());
    EXPECT_FALSE(manager->HasActiveFeature(*handler));
    ASSERT_EQ(clientErrors.size(), 1u);
    EXPECT_NE(clientErrors[0].find("TreasureHuntNoLevelSets"), std::string::npos);
    // A themed hunt whose database is missing is refused too.
    levelData.collection->databases[levels::MapIdentifier("TreasureHunt")] = database;
    // The normal database is back in place at this point, so this refusal can only come from the
    // theme. The error count is cumulative: one from the empty database and one from here.
    EXPECT_FALSE(handler->TryActivate(OfferHunt("hunt-2", R"({"ThemedTreasureHuntAssetBundleName":"Xmas"})")));
    EXPECT_EQ(clientErrors.size(), 2u);
}

// A single set of ten, where index 9 is the chest and indices 0 to 8 are the levels to win.
class TenLevelHunt : public TreasureHuntTest {
public:
    TenLevelHunt() : TreasureHuntTest(1, 10) {}
};

TEST_F(TenLevelHunt, TheTimeLeftTextCountsDownAndEndsWithLastChanceOneLevelBeforeTheChest) {
    // The fixture's clock starts at 1000, so this end leaves exactly four hours. The feature is
    // built by hand here because the test needs its own duration.
    auto feature = Feature("four-hours", "treasure-hunt", 100, 1000 + 4 * 3600);
    // This equals the handler's metadata version, so the offer needs no upgrade.
    feature->MetaVersion = 3;
    Offer({feature});
    ASSERT_TRUE(handler->TryActivate(feature));
    EXPECT_EQ(handler->LevelCount(), 10);
    // With levels 0 to 7 done only level 8 stands before the chest at 9, which gives one level
    // left.
    handler->CustomData()->farthestCompletedLevel = 7;
    EXPECT_EQ(handler->LevelsLeft(), 1);
    // Of the 14400 seconds 3300 pass, which leaves 11100, or 3 hours and 5 minutes.
    Advance(4 * 3600 - (3 * 3600 + 5 * 60));
    EXPECT_EQ(handler->TimeLeftAsText(), "03:05:00");
    // This goes one second past the end. From here the text depends on the progress: with one
    // level left it offers a last chance, with two left (progress 6) the hunt reads as ended.
    Advance(3 * 3600 + 5 * 60 + 1);
    EXPECT_EQ(handler->TimeLeftAsText(), "[Last chance!]");
    handler->CustomData()->farthestCompletedLevel = 6;
    EXPECT_EQ(handler->TimeLeftAsText(), "[Ended]");
}

TEST_F(TreasureHuntTest, LongerTimesReadInDays) {
    // 50 hours are two days and two hours, and only the whole days are shown. After another 20
    // hours 30 are left, which reads as one day. The brackets mark localised text, so the plural
    // joins a bare number to a suffix while the singular is one complete text.
    auto feature = Feature("long", "treasure-hunt", 100, 1000 + 50 * 3600);
    feature->MetaVersion = 3;
    Offer({feature});
    ASSERT_TRUE(handler->TryActivate(feature));
    EXPECT_EQ(handler->TimeLeftAsText(), "2[ days]");
    Advance(20 * 3600);
    EXPECT_EQ(handler->TimeLeftAsText(), "[1 day]");
}

TEST_F(TreasureHuntTest, TheChestPaysOnceAndARestartDuringItsGiftDoesNotPayItAgain) {
    ASSERT_TRUE(Activate());
    handler->CustomData()->farthestCompletedLevel = 2;
    // The gift stays open, so the claim stops in the middle of it and the state at that moment can
    // be inspected.
    rewardFlow->closes = false;
    const int savesBefore = settings->saves;
    Fibers::Fiber claim(handler->ClaimReward(), Fibers::FiberBucket::Manual);
    // One step takes the claim as far as the open gift. The claimed flag must be set and saved by
    // then, because a restart from here on would otherwise pay the chest again.
    claim.Step();
    ASSERT_EQ(rewardFlow->granted.size(), 1u);
    EXPECT_EQ(rewardFlow->granted[0], (std::vector<ItemAmount>{ItemAmount{"Coin", 500}}));
    EXPECT_GT(settings->saves, savesBefore) << "the claim is saved before the gift";
    EXPECT_FALSE(handler->IsActive());

    // The app dies mid-gift: what was saved comes back.
    const std::string stored = JsonSerializer::Encode(core::reflection::Value::From(handler->CustomData()));
    const auto restored = JsonSerializer::Decode<std::shared_ptr<TH::TreasureHuntInstanceCustomData>>(stored);
    ASSERT_TRUE(restored);
    EXPECT_TRUE(restored->rewardClaimed);
    EXPECT_EQ(restored->farthestCompletedLevel, 2);
    // Ending the fiber early still deactivates the hunt, so the deactivation does not depend on
    // the gift being closed normally.
    claim.Terminate();
    EXPECT_FALSE(manager->HasActiveFeature(*handler)) << "leaving the claim ends the hunt";

    // Had the deactivation not been reached, the restored claim still refuses a second payment.
    ASSERT_TRUE(handler->TryActivate(OfferHunt("hunt-9")));
    // The new instance takes over the restored record, as if the claimed hunt had been loaded
    // again. Its claim must skip the gift, keeping the grant count at 1, and still deactivate the
    // hunt.
    handler->ActiveInstance()->SetCustomInstanceData(restored);
    Fibers::Fiber again(handler->ClaimReward(), Fibers::FiberBucket::Manual);
    RunToEnd(again);
    EXPECT_EQ(rewardFlow->granted.size(), 1u);
    EXPECT_FALSE(manager->HasActiveFeature(*handler));
}

// The readers can be called at any time, also without a hunt: numbers answer -1, the record is
// null, and the level count comes from the first set.
TEST_F(TreasureHuntTest, WithoutAnInstanceTheReadersAnswerTheirDefaults) {
    EXPECT_EQ(handler->FarthestCompletedLevel(), -1);
    EXPECT_EQ(handler->SecondsLeft(), -1);
    EXPECT_FALSE(handler->CustomData());
    EXPECT_FALSE(handler->IsActive());
    EXPECT_EQ(handler->GetFinalMapIdentifier().ToString(), "TreasureHunt");
    EXPECT_EQ(handler->LevelCount(), 4);
    const auto data = database->GetLevelData(false, database->GetLevel(0));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Points(), 0);
}

TEST_F(TreasureHuntTest, TheDatabaseAnswersCompletedUpToTheProgressAndStoresNothing) {
    ASSERT_TRUE(Activate());
    handler->CustomData()->farthestCompletedLevel = 1;
    // Points are derived from the progress: a level at or below it has 1, a later one 0. With
    // progress 1, levels 0 and 1 count as completed and level 2 does not.
    for (auto [index, points] : {std::pair{0, 1}, std::pair{1, 1}, std::pair{2, 0}}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(database->GetLevelData(true, database->GetLevel(index))->Points(), points);
    }
    EXPECT_EQ(database->GetHumanNumber(database->GetLevel(2)), 3);
    EXPECT_EQ(database->GetAnalyticsDescriptor(), "tressureHunt");
    EXPECT_EQ(database->GetPersistedKey(database->GetLevel(1)), "DummyEntryTressureHunt");
    EXPECT_FALSE(database->GetLevel(4).IsValid()) << "past the set";
    const int saves = settings->saves;
    // Completing level 2 moves the progress from 1 to 2 and must save exactly once.
    handler->LevelCompleted(database->GetLevel(2));
    EXPECT_EQ(handler->FarthestCompletedLevel(), 2);
    EXPECT_EQ(settings->saves, saves + 1);
}

}  // namespace th_manager_test
