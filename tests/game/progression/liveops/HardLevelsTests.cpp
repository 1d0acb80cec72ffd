// Hard levels: which offered instances start, which end silently, which instance decides a level,
// the metadata upgrade into human numbers, the merge, and the expiry of an instance without an end.
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/levels/LevelDifficultyModifiersRegistry.h"
#include "game/progression/liveops/hardlevels/HardLevels.h"
#include "runtime/prefs/FileErrors.h"
#include "services/liveops/features/handlers/FeatureHandlerAttributes.h"
#include "tests/game/progression/liveops/LiveopsFakes.h"

using namespace liveops_test;
using namespace VantrelModules::HardLevels;
using progression_test::G;
using progression_test::L;
using runtime::util::DateTime;
using runtime::util::DateTimeKind;

namespace {

// Instances of hard levels are offered to a fake feature manager, started or ended by the
// activation's refresh, and then queried by level. The helper here builds metadata in the third,
// current form, with both ends of the range inclusive. The fixture wires manager, handler,
// activation and the public face together and counts change notifications, so a test can tell a
// silent end from a reported one. Time and due instances are set by hand on the manager, and
// nothing happens to them until the next refresh or explicit deactivation. A second fixture uses a
// map with gates, where dot indexes and human numbers drift apart.
JSON::HashtablePtr Range(int from, int to, bool showInfoViews = true, std::string context = "main") {
    return JSON::Hashtable::Make({{"LevelDatabaseContext", std::move(context)},
                                  {"ShowInfoViews", showInfoViews},
                                  {"LevelRange", JSON::Hashtable::Make({{"FromHumanNumber", from}, {"ToHumanNumber", to}})}});
}

class HardLevelsTest : public ::testing::Test {
protected:
    HardLevelsTest() { Boot(progression_test::PlainLevels(80)); }

    // Replaces the whole object graph, so a test may call it again to start over without instances
    // or progress from an earlier case. Assigning the new subscription drops the one held on the
    // previous object.
    void Boot(const std::vector<progression_test::Dot>& dots) {
        world.BootWith(dots);
        changes = 0;
        manager = std::make_shared<FakeFeatureManager>();
        handler = std::make_shared<HardLevelsFeatureHandler>(
            std::make_shared<levels::LevelDatabaseGetter>(world.levelData.collection, levels::MapIdentifier("Main")));
        // The handler is registered before the activation that works through it is built, and
        // before a test offers an instance.
        manager->RegisterFeatureHandler(handler);
        activation = std::make_shared<HardLevelsActivation>(manager, handler, world.device.store, world.progression);
        hardLevels = std::make_shared<HardLevels>(activation);
        changed = hardLevels->OnHardLevelsChanged().Subscribe([this] { ++changes; });
    }
    // The player stands on human number `humanNumber` (all levels before it completed).
    void PlayerAt(int humanNumber) { world.CompleteFirst(humanNumber - 1); }
    // Human numbers start at 1 and dots at 0, so on the plain map human number 50 is dot 49. This
    // shortcut does not hold on a map with gates, where the tests use dots directly.
    levels::LevelProxy Level(int humanNumber) { return world.Dot(humanNumber - 1); }
    // The instance must be running, because the activated feature is dereferenced without a check.
    // The pointer leads to the live data, so a test can change a flag through it and the next
    // refresh sees the change.
    std::shared_ptr<HardLevelsInstanceCustomData> InstanceData(const std::string& id) {
        return std::dynamic_pointer_cast<HardLevelsInstanceCustomData>(manager->GetActivatedFeature(*handler, id)->GetCustomInstanceData());
    }

    LiveopsWorld world;
    std::shared_ptr<FakeFeatureManager> manager;
    std::shared_ptr<HardLevelsFeatureHandler> handler;
    std::shared_ptr<HardLevelsActivation> activation;
    std::shared_ptr<HardLevels> hardLevels;
    int changes = 0;
    engine::Subscription changed;
};

TEST_F(HardLevelsTest, AnInstanceStartsWhileThePlayerIsAtOrBeforeItsEnd) {
    struct Case {
        int player;
        bool activated;
    };
    // The range is 50 to 60. Player 45 has it ahead, player 60 stands on its last level and can
    // still play it, and player 61 has passed it, so that instance neither starts nor reports a
    // change.
    for (const Case& c : {Case{45, true}, Case{60, true}, Case{61, false}}) {
        SCOPED_TRACE(c.player);
        // Each case needs a fresh world: completed levels and a running instance would otherwise
        // carry over into the next player position.
        Boot(progression_test::PlainLevels(80));
        PlayerAt(c.player);
        manager->Offer("hard-1", "hard-levels", Range(50, 60), 3);
        activation->RefreshFeatures();
        EXPECT_EQ(manager->RunningIds("hard-levels").size(), c.activated ? 1u : 0u);
        EXPECT_EQ(changes, c.activated ? 1 : 0);
    }
}

TEST_F(HardLevelsTest, TheRangeReadsHardAndItsNeighboursDoNot) {
    PlayerAt(45);
    manager->Offer("hard-1", "hard-levels", Range(50, 60), 3);
    activation->RefreshFeatures();
    // Both ends belong to the range: 50 and 60 read hard, while 49 and 61 just outside do not.
    for (int human : {50, 55, 60}) EXPECT_TRUE(hardLevels->IsLevelHard(Level(human))) << human;
    for (int human : {49, 61}) EXPECT_FALSE(hardLevels->IsLevelHard(Level(human))) << human;
    // An invalid level gets a plain false, not an error, so callers may ask before they have a
    // level.
    EXPECT_FALSE(hardLevels->IsLevelHard(levels::LevelProxy::Invalid()));

    // Through the level difficulty registry, as the database asks.
    levels::LevelDifficultyModifiersRegistry registry;
    registry.Register(std::make_shared<HardLevelsLevelDifficultyModifier>(hardLevels));
    EXPECT_TRUE(registry.IsLevelHard(Level(50)));
    EXPECT_FALSE(registry.IsLevelHard(Level(49)));
}

TEST_F(HardLevelsTest, ALevelOfAnotherDatabaseNeverReadsHard) {
    std::vector<levels::LevelStub> stubs;
    // The second database has the same 80 human numbers as the main one, so only the database can
    // tell its levels from the main levels.
    for (int human = 1; human <= 80; ++human) stubs.push_back(levels::testing::LevelEntryStub("Assets/Bundle/e.asset", human));
    auto event = world.levelData.Add(levels::testing::MakeDatabase(stubs, "Event"));
    manager->Offer("hard-1", "hard-levels", Range(50, 60), 3);
    activation->RefreshFeatures();
    ASSERT_TRUE(hardLevels->IsLevelHard(Level(55)));
    // Index 54 is human number 55 here, the number that has just read hard in the main database.
    // The instance's context is "main", so the number alone must not match.
    EXPECT_FALSE(hardLevels->IsLevelHard(levels::LevelProxy(*event, {54})));
}

TEST_F(HardLevelsTest, OfTwoInstancesCoveringALevelTheFirstDecides) {
    manager->Offer("first", "hard-levels", Range(50, 60, false), 3);
    manager->Offer("second", "hard-levels", Range(55, 70, true), 3);
    activation->RefreshFeatures();
    ASSERT_EQ(manager->RunningIds("hard-levels"), (std::vector<std::string>{"first", "second"}));
    // Level 56 lies in both ranges, and the flag tells which instance answered: false comes from
    // the first. Level 65 lies only in the second, whose flag is true.
    EXPECT_FALSE(activation->GetActivationDataForLevelInRange(Level(56), RangeMatchFilter::Any)->ShouldShownInfoViews());
    EXPECT_TRUE(activation->GetActivationDataForLevelInRange(Level(65), RangeMatchFilter::Any)->ShouldShownInfoViews());
    // The Start filter accepts a level only as the first of a range. Level 56 starts neither 50 to
    // 60 nor 55 to 70, so there is no data.
    EXPECT_EQ(activation->GetActivationDataForLevelInRange(Level(56), RangeMatchFilter::Start), nullptr);
    // Level 55 is inside the first range but starts the second. The filter is part of the search,
    // so a covering instance that fails it does not hide a later one that matches.
    EXPECT_NE(activation->GetActivationDataForLevelInRange(Level(55), RangeMatchFilter::Start), nullptr);
    EXPECT_NE(activation->GetActivationDataForLevelInRange(Level(70), RangeMatchFilter::End), nullptr);
}

TEST_F(HardLevelsTest, AnUnreachedInstanceEndsSilentlyUnlessItStillWaitsToGreetThePlayer) {
    PlayerAt(45);
    manager->Offer("a", "hard-levels", Range(50, 60), 3);
    // Unlike its neighbours, b carries a maximum duration of 3600 and an end at 100000. With its
    // started popup still unshown, that is what keeps it waiting for a player who has not reached
    // level 50.
    manager->Offer("b", "hard-levels", Range(50, 60), 3, 0, 100000, 3600);
    manager->Offer("c", "hard-levels", Range(50, 60), 3);
    activation->RefreshFeatures();
    // The three activations have already notified, so the count is cleared to measure the ending
    // refresh alone.
    changes = 0;
    // All three are marked as due, so what separates them in the next refresh is the activation's
    // own rule, not the manager's answer.
    manager->due = {"a", "b", "c"};

    activation->RefreshFeatures();
    EXPECT_EQ(manager->RunningIds("hard-levels"), (std::vector<std::string>{"b", "c"}))
        << "the scan stops at b: time left, a maximum duration, no started popup";
    EXPECT_EQ(changes, 0) << "and reports no change, though a ended";

    // With the popup marked as shown, b no longer has a reason to wait. The scan ends it, goes on
    // to c and ends that too, and the two endings give one notification together.
    InstanceData("b")->ShowedStartedPopup = true;
    activation->RefreshFeatures();
    EXPECT_TRUE(manager->RunningIds("hard-levels").empty());
    EXPECT_EQ(changes, 1);
}

TEST_F(HardLevelsTest, AReachedInstanceDoesNotEndSilently) {
    // Level 52 is inside the range, so the player has met the hard levels and the ending must be
    // left to an explicit deactivation. The refresh leaves the instance running even though it is
    // due.
    PlayerAt(52);
    manager->Offer("a", "hard-levels", Range(50, 60), 3);
    activation->RefreshFeatures();
    manager->due = {"a"};
    activation->RefreshFeatures();
    EXPECT_EQ(manager->RunningIds("hard-levels"), std::vector<std::string>{"a"});
    EXPECT_TRUE(activation->IsFeatureExpired(Level(55)));
    EXPECT_FALSE(activation->IsFeatureExpired(Level(61))) << "no instance covers it";
    // The two questions differ for a level without an instance: nothing there can have expired,
    // yet there is also nothing to keep, so the answer to deactivation is yes.
    EXPECT_TRUE(activation->ShouldDeactivate(Level(61))) << "no instance covers it";
}

TEST_F(HardLevelsTest, EndingByCompletionOrExpiry) {
    manager->Offer("a", "hard-levels", Range(50, 60), 3);
    activation->RefreshFeatures();
    changes = 0;
    // Only Completed and Expired are reasons to end. Other states are refused with an error before
    // the running instance is touched, which the later endings in this test rely on.
    for (EventState wrong : {EventState::None, EventState::Started, EventState::Reminder}) {
        try {
            activation->DeactivateHardLevels(Level(60), wrong);
            ADD_FAILURE() << "no error";
        } catch (const std::logic_error& error) {
            EXPECT_STREQ(error.what(), "Hard levels should only deactivate due to completion or expiration");
        }
    }
    // Completion is matched against the end of the range. Level 55 is covered by 50 to 60 but is
    // not its last level, so the call does nothing.
    activation->DeactivateHardLevels(Level(55), EventState::Completed);
    EXPECT_EQ(manager->RunningIds("hard-levels").size(), 1u) << "completion names the range's last level";
    activation->DeactivateHardLevels(Level(60), EventState::Completed);
    EXPECT_TRUE(manager->RunningIds("hard-levels").empty());
    EXPECT_EQ(changes, 1);

    manager->Offer("b", "hard-levels", Range(50, 60), 3);
    activation->RefreshFeatures();
    // Expiry may be named by any covered level, since time can run out while the player is in the
    // middle of the range. Level 52 is enough here, where completion needed level 60.
    activation->DeactivateHardLevels(Level(52), EventState::Expired);
    EXPECT_TRUE(manager->RunningIds("hard-levels").empty());
}

TEST_F(HardLevelsTest, MarkingTheStartRestartsTheDurationAndSaves) {
    manager->Offer("a", "hard-levels", Range(50, 60), 3, 0, 100000, 3600);
    activation->RefreshFeatures();
    // The clock moves after activation, so the new time stamp can be told from the one set when
    // the instance started.
    manager->serverTime = 4000;
    const int saves = world.saves;
    activation->MarkHardlLevelAsActivated(Level(51));
    EXPECT_TRUE(InstanceData("a")->ShowedStartedPopup);
    // The activation stamp is overwritten with the present server time. The maximum duration of
    // 3600 is then counted from 4000 and reaches 7600, so time spent before the player saw the
    // popup is not charged.
    EXPECT_EQ(manager->GetActivatedFeature(*handler, "a")->FeatureInstanceActivationData->ActivationServerTimeStamp, 4000);
    EXPECT_EQ(world.saves, saves + 1);
    EXPECT_TRUE(activation->GetActivationDataForLevelInRange(Level(51), RangeMatchFilter::Any)->HasShowedStartedPopup());
    // Level 70 is outside 50 to 60. Without an instance to mark, the call returns quietly and must
    // not cause a save.
    activation->MarkHardlLevelAsActivated(Level(70));
    EXPECT_EQ(world.saves, saves + 1) << "no instance there";
}

TEST_F(HardLevelsTest, ExpiryDates) {
    // A level without an instance gets the Unix epoch as its date, which is different from an
    // instance that has no end and therefore no date.
    EXPECT_EQ(activation->GetExpirationDateForHardLevels(Level(55)).date, DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc))
        << "no instance";
    manager->Offer("a", "hard-levels", Range(50, 60), 3, 0, 5000);
    manager->Offer("b", "hard-levels", Range(61, 62), 3, 0, 0);
    // This end is about 12,675 years after 1970, beyond the year 9999 where the calendar type
    // stops. Converting it must not throw, so it is treated as having no end.
    manager->Offer("c", "hard-levels", Range(63, 64), 3, 0, 400000000000LL);
    activation->RefreshFeatures();
    ASSERT_EQ(manager->RunningIds("hard-levels").size(), 3u);
    // The end is in Unix seconds: 5000 is 3600 + 1380 + 20, which gives 01:23:20 on the first day
    // of 1970.
    EXPECT_EQ(activation->GetExpirationDateForHardLevels(Level(55)).date, DateTime(1970, 1, 1, 1, 23, 20, DateTimeKind::Utc));
    HardLevelsExpiry noEnd;
    ASSERT_NO_THROW(noEnd = activation->GetExpirationDateForHardLevels(Level(61)));
    EXPECT_FALSE(noEnd.HasEnd()) << "an end of 0 has no date";
    EXPECT_FALSE(activation->GetExpirationDateForHardLevels(Level(63)).HasEnd()) << "past the calendar";
}

TEST_F(HardLevelsTest, RemovedFromTheDashboardTheInstanceIsDueToEnd) {
    manager->Offer("a", "hard-levels", Range(50, 60), 3);
    activation->RefreshFeatures();
    ASSERT_FALSE(activation->IsFeatureExpired(Level(55)));
    handler->FeatureRemovedFromDashboard(manager->GetActivatedFeature(*handler, "a"));
    // Removal does not stop the instance; it moves its end to second 1, which is long past. Zero
    // would not work, because an end of 0 means there is none.
    EXPECT_EQ(manager->GetActivatedFeature(*handler, "a")->FeatureData()->EndUnixTime, 1);
    EXPECT_TRUE(activation->IsFeatureExpired(Level(55)));
}

TEST_F(HardLevelsTest, TheStartedPopupMergesToShownWhenEitherCopyShowedIt) {
    struct Case {
        bool current, cloud, merged;
    };
    // The merge is a logical or: a popup shown on one device must not greet the player again after
    // a sync. The case with both false checks that the flag is not simply set.
    for (const Case& c : {Case{false, true, true}, Case{true, false, true}, Case{false, false, false}}) {
        HardLevelsInstanceCustomData toMerge, current, cloud;
        current.ShowedStartedPopup = c.current;
        cloud.ShowedStartedPopup = c.cloud;
        handler->MergeFeatureInstanceStates(toMerge, &current, &cloud);
        EXPECT_EQ(toMerge.ShowedStartedPopup, c.merged);
    }
    HardLevelsInstanceCustomData toMerge, cloud;
    cloud.ShowedStartedPopup = true;
    // A missing copy is passed as null and counts as not shown, so the cloud's value alone
    // decides.
    handler->MergeFeatureInstanceStates(toMerge, nullptr, &cloud);
    EXPECT_TRUE(toMerge.ShowedStartedPopup);
}

TEST_F(HardLevelsTest, TheHandlerIsAMainMapFeatureWithItsDashboardName) {
    const auto* type = core::reflection::TypeOf<HardLevelsFeatureHandler>();
    EXPECT_EQ(type->GetAttribute<FM::DisplayNameAttribute>()->DisplayName, "Hard Levels \u2620");
    EXPECT_TRUE(FM::IsMainMapFeature(*handler));
    EXPECT_TRUE(handler->AllowMultipleFeatureInstances());
    EXPECT_EQ(handler->FeatureType(), "hard-levels");
}

// Gates between the levels: dot 9 is human number 8, dot 19 human number 16.
class HardLevelsUpgradeTest : public HardLevelsTest {
protected:
    // The base constructor has already booted a plain map, so this boots again to replace it with
    // the gated one. Of 40 dots each fifth is a gate, which leaves 32 levels.
    HardLevelsUpgradeTest() {
        std::vector<progression_test::Dot> dots;
        int human = 1;
        // The human number advances only on levels. Dots 0 to 3 are 1 to 4, dot 4 is a gate and
        // dot 5 is human number 5.
        for (int dot = 0; dot < 40; ++dot) dots.push_back(dot % 5 == 4 ? G(dot / 5) : L(human++));
        Boot(dots);
    }
};

TEST_F(HardLevelsUpgradeTest, VersionOneRangesBecomeHumanNumbers) {
    // Dots 9 and 19 are themselves gates and read the human number of the level just before them,
    // so an old range that ends on a gate still converts to a usable number.
    ASSERT_EQ(world.Dot(9).HumanNumber(), 8);
    ASSERT_EQ(world.Dot(19).HumanNumber(), 16);
    auto versionOne = JSON::Hashtable::Make({{"levelDatabaseContext", "main"},
                                             {"showInfoViews", true},
                                             {"levelRanges", JSON::ArrayList::Make({JSON::Hashtable::Make({{"indexFrom", 9}, {"indexTo", 19}})})}});
    // Upgrades go one version at a time. The first step brings the old keys and list of ranges
    // into the form with a single LevelRange, and the second turns its dot indexes into human
    // numbers: 9 to 19 becomes 8 to 16.
    JSON::HashtablePtr versionThree = handler->UpgradeMetaData(handler->UpgradeMetaData(versionOne, 1, 2), 2, 3);
    EXPECT_EQ(*versionThree, *Range(8, 16));

    // Offered in the old form, the instance covers the human numbers.
    manager->Offer("old", "hard-levels", versionOne, 1);
    activation->RefreshFeatures();
    EXPECT_TRUE(hardLevels->IsLevelHard(world.Dot(9)));
    // Dot 18 is the level with human number 16, the last one covered. Dot 20 follows the gate at
    // 19 and is 17, so it is outside.
    EXPECT_TRUE(hardLevels->IsLevelHard(world.Dot(18)));
    EXPECT_FALSE(hardLevels->IsLevelHard(world.Dot(20)));
}

TEST_F(HardLevelsUpgradeTest, UpgradeRefusals) {
    auto versionTwo = JSON::Hashtable::Make({{"LevelDatabaseContext", "main"},
                                             {"ShowInfoViews", false},
                                             {"LevelRange", JSON::Hashtable::Make({{"IndexFrom", 0}, {"IndexTo", 1}})}});
    // The pointers are compared, not the contents: metadata that needs no work comes back as the
    // same object, so repeating a step is harmless.
    EXPECT_EQ(handler->UpgradeMetaData(versionTwo, 1, 2), versionTwo) << "already in the second form";
    EXPECT_EQ(handler->UpgradeMetaData(versionTwo, 0, 1), versionTwo);
    // One table lacks the known keys and the other has the right key with an empty list. Both are
    // refused, since neither gives a range to convert.
    for (const auto& bad : {JSON::Hashtable::Make({{"other", 1}}), JSON::Hashtable::Make({{"levelRanges", JSON::ArrayList::Make()}})}) {
        try {
            handler->UpgradeMetaData(bad, 1, 2);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Current meta data did not contain expected data");
        }
    }
    // A step beyond the third version is unknown to the handler, and it throws instead of passing
    // the data through as it does for the step from 0 to 1.
    EXPECT_THROW(handler->UpgradeMetaData(versionTwo, 3, 4), VantrelModules::RuntimeTools::NotSupportedError);
}

}  // namespace
