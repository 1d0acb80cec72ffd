// The "season-pass" handler as the feature manager sees it, and the merge of two copies of the
// player's records.
#include <gtest/gtest.h>

#include "services/liveops/features/handlers/FeatureHandlerAttributes.h"
#include "services/liveops/features/handlers/FeatureHandlerInvokers.h"
#include "tests/game/seasonpass/model/SeasonPassFakes.h"

namespace seasonpass_test {
namespace {

using runtime::util::DateTime;
using Record = SP::SeasonPassInstanceCustomData;
using Stages = std::vector<std::int32_t>;

using SeasonPassHandlerTest = SeasonPassModelTest;

// The upgrader and the configuration behind these answers are the fixture's recording ones, so
// what the handler passes on can be told apart from what it adds itself.
TEST_F(SeasonPassHandlerTest, IsOneSeasonAtATimeOfMetadataVersionSevenUpgradedByTheGame) {
    EXPECT_EQ(handler->FeatureType(), "season-pass");
    EXPECT_FALSE(handler->AllowMultipleFeatureInstances());
    EXPECT_EQ(handler->MetaDataVersion(), 7);
    const auto table = Table(R"({"seasonId":"old"})");
    // The recording upgrader returns its argument, so an equal pointer shows that the handler
    // makes no copy on the way. The recorded step {1, 5} shows that both versions reach the
    // upgrader as given, without the handler putting its own 7 in place of the target.
    EXPECT_EQ(handler->UpgradeMetaData(table, 1, 5), table) << "the very table given";
    EXPECT_EQ(upgrader->steps, (std::vector<std::pair<int, int>>{{1, 5}}));

    // The attributes are read from the class's reflection data, which the fixture's types member
    // registers before the test body runs.
    const auto* type = core::reflection::TypeOf<SP::SeasonPassFeatureHandler>();
    const auto* name = type->GetAttribute<FM::DisplayNameAttribute>();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->DisplayName, "\U0001F39F\uFE0F Season Pass");
    const auto* note = type->GetAttribute<FM::VersionDescriptionAttribute>();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->Description, "Added Main View Show Context");
}

// The end time has three kinds of answer: -1 without a season, the scheduled end while one runs,
// and 1 once the dashboard has dropped it. The last lies far enough back for the ordinary end-time
// check to end the season.
TEST_F(SeasonPassHandlerTest, ASeasonRemovedFromTheDashboardEndsAtTheNextCheck) {
    EXPECT_EQ(handler->GetFeatureEndTime(), -1) << "no season";
    RunSeason({0, 100});
    EXPECT_EQ(handler->GetFeatureEndTime(), 100000);
    EXPECT_FALSE(activation->ShouldDeactivateFeature());
    // Removal does not deactivate anything itself. The end time becomes 1 and not -1, so the
    // season still counts as active until someone acts on ShouldDeactivateFeature.
    handler->FeatureRemovedFromDashboard(manager->GetActivatedFeature(*handler));
    EXPECT_EQ(handler->GetFeatureEndTime(), 1);
    EXPECT_TRUE(activation->ShouldDeactivateFeature());
}

TEST_F(SeasonPassHandlerTest, NotificationSettingsComeFromTheSectionAndTheTextIsEmpty) {
    // Unset settings in the section come back as an empty result, so callers must test it before
    // using it.
    EXPECT_FALSE(handler->GetFeatureNotificationSettings());
    FM::FeatureNotificationSettings settings;
    settings.NotificationsEnabled = true;
    settings.NotificationTimes = {600};
    // The section is edited after the handler was built, so the handler has to read it at each
    // call and may not keep a copy from its construction.
    config->section->FeatureNotificationSettings = settings;
    ASSERT_TRUE(handler->GetFeatureNotificationSettings());
    EXPECT_EQ(handler->GetFeatureNotificationSettings()->GetNotificationTimes(), std::vector<std::int32_t>{600});
    EXPECT_EQ(handler->GetNotificationText(runtime::util::TimeSpan::FromSeconds(600), nullptr), "");
}

// The fields of one record as plain values, so that a case fits on a line. The defaults describe a
// player who has done nothing yet; highestReminded starts at -1 because 0 is a real stage number.
struct Copy {
    bool purchased = false;
    int points = 0;
    Stages free, premium;
    std::int64_t stampSeconds = 0;
    int reminders = 0;
    int highestReminded = -1;
    bool intro = false;
    bool mainView = false;
};

std::shared_ptr<Record> Make(const Copy& copy) {
    auto record = std::make_shared<Record>();
    record->SeasonPassPurchased = copy.purchased;
    record->AccumulatedPoints = copy.points;
    record->FreeRewardsStagesCollected = copy.free;
    record->PremiumRewardsStagesCollected = copy.premium;
    // The stamp is counted in seconds from the record's own epoch, so 0 in a case gives the epoch
    // itself and 500 is later than 400.
    record->AboutToEndViewShownTimestamp = Record::Epoch().AddSeconds(static_cast<double>(copy.stampSeconds));
    record->NumberOfTimesAboutToEndReminderShown = copy.reminders;
    record->HighestStageReminderShownFor = copy.highestReminded;
    record->HasSeenIntroView = copy.intro;
    record->MainViewShownForCurrentFeatureInstance = copy.mainView;
    return record;
}

// Each case sets only the fields it is about, yet all of them are compared, so a rule for one
// field that disturbs another fails too. Flags merge as "either has it" and counts as the larger:
// points 120 and 90 give 120, reminders 2 and 3 give 3. Stage lists keep the local order and then
// take what only the cloud has: {3, 1} with {2, 1, 4} gives {3, 1, 2, 4}, the shared 1 appearing
// once.
TEST_F(SeasonPassHandlerTest, TwoCopiesOfASeasonMerge) {
    struct Case {
        const char* name;
        Copy local, cloud, merged;
    };
    // purchased, points, free stages, premium stages, stamp (s), reminders, highest reminded, intro, main view
    const std::vector<Case> cases = {
        {"pass, points and free stages", {false, 120, {1, 2}, {}, 0, 0, -1, false, false}, {true, 90, {2, 3}, {}, 0, 0, -1, false, false},
         {true, 120, {1, 2, 3}, {}, 0, 0, -1, false, false}},
        {"premium stages in the local order first", {false, 0, {}, {3, 1}, 0, 0, -1, false, false},
         {false, 0, {}, {2, 1, 4}, 0, 0, -1, false, false}, {false, 0, {}, {3, 1, 2, 4}, 0, 0, -1, false, false}},
        {"reminder counts and highest reminded stages", {false, 0, {}, {}, 0, 2, 4, false, false}, {false, 0, {}, {}, 0, 3, 6, false, false},
         {false, 0, {}, {}, 0, 3, 6, false, false}},
        {"the later stamp, local", {false, 0, {}, {}, 500, 0, -1, false, false}, {false, 0, {}, {}, 400, 0, -1, false, false},
         {false, 0, {}, {}, 500, 0, -1, false, false}},
        {"the later stamp, cloud", {false, 0, {}, {}, 400, 0, -1, false, false}, {false, 0, {}, {}, 500, 0, -1, false, false},
         {false, 0, {}, {}, 500, 0, -1, false, false}},
        {"intro seen on the cloud, main view shown locally", {false, 0, {}, {}, 0, 0, -1, false, true}, {false, 0, {}, {}, 0, 0, -1, true, false},
         {false, 0, {}, {}, 0, 0, -1, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto local = Make(c.local);
        const auto cloud = Make(c.cloud);
        // The merge writes into a fresh record made by the handler; neither source is the target.
        auto merged = handler->NewFeatureInstanceCustomData(nullptr);
        // The local copy goes first and the cloud's second. The order matters, because it decides
        // the order of the stage lists.
        handler->MergeFeatureInstanceStates(*merged, local.get(), cloud.get());
        const auto expected = Make(c.merged);
        EXPECT_EQ(merged->SeasonPassPurchased, expected->SeasonPassPurchased);
        EXPECT_EQ(merged->AccumulatedPoints, expected->AccumulatedPoints);
        EXPECT_EQ(merged->FreeRewardsStagesCollected, expected->FreeRewardsStagesCollected);
        EXPECT_EQ(merged->PremiumRewardsStagesCollected, expected->PremiumRewardsStagesCollected);
        // Ticks compare the instant alone. Which copy a stamp came from is the subject of the next
        // test.
        EXPECT_EQ(merged->AboutToEndViewShownTimestamp.Ticks(), expected->AboutToEndViewShownTimestamp.Ticks());
        EXPECT_EQ(merged->NumberOfTimesAboutToEndReminderShown, expected->NumberOfTimesAboutToEndReminderShown);
        EXPECT_EQ(merged->HighestStageReminderShownFor, expected->HighestStageReminderShownFor);
        EXPECT_EQ(merged->HasSeenIntroView, expected->HasSeenIntroView);
        EXPECT_EQ(merged->MainViewShownForCurrentFeatureInstance, expected->MainViewShownForCurrentFeatureInstance);
        EXPECT_NE(&merged->FreeRewardsStagesCollected, &local->FreeRewardsStagesCollected);
    }
}

// The later stamp wins elsewhere; here neither is later, so the tie itself has to be settled.
TEST_F(SeasonPassHandlerTest, OnEqualStampsTheCloudsIsKeptAndAMissingCopyCountsAsEmpty) {
    auto local = Make({false, 0, {}, {}, 300, 0, -1, false, false});
    auto cloud = Make({false, 0, {}, {}, 300, 0, -1, false, false});
    // Both stamps are 300 seconds after the epoch, so their ticks cannot tell whose was kept. The
    // cloud's gets the same ticks with another kind, which serves as its mark.
    cloud->AboutToEndViewShownTimestamp = DateTime(cloud->AboutToEndViewShownTimestamp.Ticks(), runtime::util::DateTimeKind::Local);
    auto merged = handler->NewFeatureInstanceCustomData(nullptr);
    handler->MergeFeatureInstanceStates(*merged, local.get(), cloud.get());
    EXPECT_EQ(merged->AboutToEndViewShownTimestamp.Kind(), runtime::util::DateTimeKind::Local) << "the cloud's";

    auto onlyCloud = handler->NewFeatureInstanceCustomData(nullptr);
    // The temporary record lives until the end of the full expression, so the raw pointer stays
    // valid throughout the call.
    handler->MergeFeatureInstanceStates(*onlyCloud, nullptr, Make({true, 50, {1}, {}, 0, 0, -1, false, false}).get());
    EXPECT_TRUE(onlyCloud->SeasonPassPurchased);
    EXPECT_EQ(onlyCloud->AccumulatedPoints, 50);
    EXPECT_EQ(onlyCloud->FreeRewardsStagesCollected, Stages{1});
}

// As the feature manager merges: a copy some other build wrote, of another class, gives way to the
// sound one instead of both giving way to a fresh record.
TEST_F(SeasonPassHandlerTest, ACopyOfAnotherClassLeavesTheOtherCopysRecord) {
    const auto local = Make({true, 120, {0, 1}, {0}, 0, 1, 3, true, true});
    // An instance of the base class stands for the foreign copy: it is a valid custom data object
    // but not a season pass record.
    const auto foreign = std::make_shared<FM::FeatureInstanceCustomData>();
    for (const bool foreignIsCloud : {true, false}) {
        SCOPED_TRACE(foreignIsCloud ? "the cloud's copy is foreign" : "the local copy is foreign");
        auto merged = handler->NewFeatureInstanceCustomData(nullptr);
        // The call goes through the invoker, which takes base class pointers, since the handler's
        // own typed method could not be handed a foreign class. The arguments are (local, foreign)
        // in the first round and (foreign, local) in the second, and the sound record must come
        // through both times.
        EXPECT_NO_THROW(FM::FeatureHandlerInvokers::MergeFeatureInstanceStates(*handler, merged, foreignIsCloud ? local : foreign,
                                                                               foreignIsCloud ? foreign : local));
        EXPECT_TRUE(merged->SeasonPassPurchased);
        EXPECT_EQ(merged->AccumulatedPoints, 120);
        EXPECT_EQ(merged->FreeRewardsStagesCollected, (Stages{0, 1}));
        EXPECT_EQ(merged->HighestStageReminderShownFor, 3);
    }
    // The type-wide record follows the same rule. An empty rewards entry is enough, as only the
    // presence of its season key is checked.
    auto localType = std::make_shared<SP::SeasonPassTypeCustomData>();
    localType->UnclaimedRewardsPerSeason["s1"] = std::make_shared<SP::SeasonPassUnclaimedRewardsData>();
    auto mergedType = handler->NewFeatureTypeCustomData();
    FM::FeatureHandlerInvokers::MergeFeatureTypeState(*handler, mergedType, localType, std::make_shared<FM::FeatureTypeCustomData>());
    EXPECT_EQ(mergedType->UnclaimedRewardsPerSeason.count("s1"), 1u);
}

// Every past season's unclaimed rewards survive a settings merge.
TEST_F(SeasonPassHandlerTest, TheTypeRecordsMergeBySeason) {
    // Builds one season's entry with a single free reward and no premium ones; the item name tells
    // later which side the entry came from.
    auto entry = [](const std::string& item) {
        SP::SeasonPassItemRewardData reward;
        reward.ItemId = item;
        reward.Amount = 1;
        return std::make_shared<SP::SeasonPassUnclaimedRewardsData>(std::vector<SP::SeasonPassItemRewardData>{reward},
                                                                    std::vector<SP::SeasonPassItemRewardData>{});
    };
    SP::SeasonPassTypeCustomData local, cloud;
    local.UnclaimedRewardsPerSeason["s1"] = entry("LocalCoin");
    local.UnclaimedRewardsPerSeason["both"] = entry("LocalBomb");
    cloud.UnclaimedRewardsPerSeason["s2"] = entry("CloudCoin");
    cloud.UnclaimedRewardsPerSeason["both"] = entry("CloudBomb");
    auto merged = handler->NewFeatureTypeCustomData();
    handler->MergeFeatureTypeState(*merged, &local, &cloud);

    std::map<std::string, std::string> items;
    // Reduces each season to its first free item. The at(0) throws if the merge kept a season but
    // lost its rewards.
    for (const auto& [season, rewards] : merged->UnclaimedRewardsPerSeason) items[season] = rewards->UnclaimedFreeRewards.at(0).ItemId;
    // A season known to one side is taken from that side. For "both" the local entry wins whole,
    // so the result is LocalBomb and the two lists are not joined.
    EXPECT_EQ(items, (std::map<std::string, std::string>{{"s1", "LocalCoin"}, {"s2", "CloudCoin"}, {"both", "LocalBomb"}}));
    // Sharing the pointer would let a later change to the merged entry reach the local record as
    // well.
    EXPECT_NE(merged->UnclaimedRewardsPerSeason.at("s1"), local.UnclaimedRewardsPerSeason.at("s1")) << "a copy";

    // A missing local record counts as empty, so both of the cloud's seasons remain.
    auto fromCloud = handler->NewFeatureTypeCustomData();
    handler->MergeFeatureTypeState(*fromCloud, nullptr, &cloud);
    EXPECT_EQ(fromCloud->UnclaimedRewardsPerSeason.size(), 2u);
}

}  // namespace
}  // namespace seasonpass_test
