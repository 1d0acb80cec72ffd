// The season's data read from the texts the configuration, the dashboard and older stored records
// hold: every key and every default other copies rely on.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "runtime/json/MiniJSON.h"
#include "tests/game/seasonpass/model/SeasonPassFakes.h"

namespace seasonpass_test {
namespace {

// Decodes the section, the metadata and the two stored records from JSON text and compares the
// fields with what the keys should give. The helpers turn text into typed objects, and for the
// records also back into text, so that a round trip can be compared as strings. The metadata and
// record helpers look classes up through the custom data class registry, which the fixture's types
// member fills before a test body runs. Besides full inputs, the tests pin the values that absent
// keys produce, since stored or shipped data may lack them.
std::shared_ptr<SP::SeasonPassConfig> Config(const std::string& json) { return JsonSerializer::Decode<std::shared_ptr<SP::SeasonPassConfig>>(json); }

// The decoder returns the base class, so the result is cast back. A failed decode or a different
// class ends as null, which is why the tests assert on the pointer before using it.
std::shared_ptr<SP::SeasonPassMetadata> Metadata(const std::string& json) {
    return std::dynamic_pointer_cast<SP::SeasonPassMetadata>(
        FM::CustomDataClasses::Decode<FM::FeatureMetaData>(core::reflection::TypeOf<SP::SeasonPassMetadata>(), Table(json)));
}

// Looks the class up by its registered name among those of the given base, then decodes as that
// base and casts back. Record is the class expected and Base the family it is registered under, so
// the two have to match.
template <class Record, class Base>
std::shared_ptr<Record> Read(const std::string& json) {
    const auto* type = FM::CustomDataClasses::Find<Base>(FM::CustomDataClasses::NameOfClass<Record>());
    return std::dynamic_pointer_cast<Record>(FM::CustomDataClasses::Decode<Base>(type, Table(json)));
}

std::string Text(const JSON::HashtablePtr& table) { return JSON::MiniJSON::jsonEncode(JSON::JsonValue(table)); }

class SeasonPassDataTest : public ::testing::Test {
public:
    // Constructed anew for each test and kept alive to its end, because the lookups in the helpers
    // need the season pass classes registered.
    SeasonPassTypes types;
};

TEST_F(SeasonPassDataTest, TheConfigurationSectionReadsItsKeys) {
    // Several keys differ from the fields they fill: "Enabled" goes to FeatureEnabled and
    // "LevelRequiredToUnlock" to LevelRequired. The texts hold the key names, so renaming a field
    // must not change its key.
    const auto config = Config(R"({"Enabled":true,"LevelRequiredToUnlock":12,"DayRequiredToUnlock":3,"TutorialEnabled":true,
        "FeatureNotificationSettings":{"NotificationsEnabled":true,"NotificationTimes":[3600]},
        "NumberOfLivesAfterSeasonPassPurchase":8,"NumberOfAllowedRetriesToLoadStreamingAsset":2,
        "PointsPerLevelAttemptForRegularLevels":[{"Id":"first","LevelAttempt":1,"Points":100},{"Id":"second","LevelAttempt":2,"Points":60}],
        "PointsPerLevelAttemptForHardLevels":[{"LevelAttempt":1,"Points":200}],"SeasonPassAvatarFrameId":"frame"})");
    ASSERT_NE(config, nullptr);
    EXPECT_TRUE(config->FeatureEnabled);
    EXPECT_EQ(config->LevelRequired, 12);
    EXPECT_EQ(config->DayRequired, 3);
    EXPECT_TRUE(config->TutorialEnabled);
    ASSERT_TRUE(config->FeatureNotificationSettings);
    EXPECT_EQ(config->FeatureNotificationSettings->GetNotificationTimes(), std::vector<std::int32_t>{3600});
    EXPECT_EQ(config->NumberOfLivesAfterSeasonPassPurchase, 8);
    EXPECT_EQ(config->NumberOfAllowedRetriesToLoadStreamingAsset, 2);
    ASSERT_TRUE(config->PointsPerLevelAttemptForRegularLevels);
    ASSERT_EQ(config->PointsPerLevelAttemptForRegularLevels->size(), 2u);
    EXPECT_EQ((*config->PointsPerLevelAttemptForRegularLevels)[1].Id, "second");
    EXPECT_EQ((*config->PointsPerLevelAttemptForRegularLevels)[1].LevelAttempt, 2);
    EXPECT_EQ((*config->PointsPerLevelAttemptForRegularLevels)[1].Points, 60);
    ASSERT_TRUE(config->PointsPerLevelAttemptForHardLevels);
    // The hard-level row has no "Id" and still loads, with an empty id.
    EXPECT_EQ((*config->PointsPerLevelAttemptForHardLevels)[0].Id, "");
    EXPECT_EQ((*config->PointsPerLevelAttemptForHardLevels)[0].Points, 200);
    EXPECT_EQ(config->SeasonPassAvatarFrameId, "frame");

    const auto empty = Config("{}");
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->FeatureEnabled);
    EXPECT_EQ(empty->LevelRequired, 0);
    EXPECT_FALSE(empty->FeatureNotificationSettings) << "no settings object";
    // An absent list leaves the optional unset, which is not the same as an empty list. Readers
    // have to test it before dereferencing.
    EXPECT_FALSE(empty->PointsPerLevelAttemptForRegularLevels) << "no list";
    EXPECT_FALSE(empty->PointsPerLevelAttemptForHardLevels);
}

TEST_F(SeasonPassDataTest, TheShippedSectionRunsASeasonHeadless) {
    // The directory macro is joined with std::string because it stands for a path set at build
    // time. A missing file stops the test here, ahead of any parsing.
    std::ifstream file(std::string(BUBBLES_DATA_DIR) + "/Configuration/configuration.json", std::ios::binary);
    ASSERT_TRUE(file) << "the built-in configuration";
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto document = JSON::MiniJsonExtensions::hashtableFromJson(text);
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(document->ContainsKey("SeasonPassConfig"));
    // The section is written back to text because Config takes text. It thereby goes through the
    // same decoding as the other tests.
    const auto config = Config(JSON::MiniJsonExtensions::toJson(document->get("SeasonPassConfig")));
    ASSERT_NE(config, nullptr);
    EXPECT_TRUE(config->FeatureEnabled);
    EXPECT_EQ(config->LevelRequired, 2);
    EXPECT_FALSE(config->TutorialEnabled);
    EXPECT_EQ(config->NumberOfLivesAfterSeasonPassPurchase, 8);
    // Reduces a table to pairs of attempt and points. An unset table gives no rows, so the
    // comparison fails cleanly where a dereference would be undefined behaviour.
    auto points = [](const std::optional<std::vector<SP::PointsPerLevelAttempt>>& table) {
        std::vector<std::pair<int, int>> rows;
        if (table)
            for (const auto& row : *table) rows.emplace_back(row.LevelAttempt, row.Points);
        return rows;
    };
    // These pin the shipped numbers, so a change to the built-in points has to be made here as
    // well. Regular levels give 100, 60 and 30 for the first three attempts; hard levels have a
    // row for the first attempt alone.
    EXPECT_EQ(points(config->PointsPerLevelAttemptForRegularLevels), (std::vector<std::pair<int, int>>{{1, 100}, {2, 60}, {3, 30}}));
    EXPECT_EQ(points(config->PointsPerLevelAttemptForHardLevels), (std::vector<std::pair<int, int>>{{1, 200}}));
}

TEST_F(SeasonPassDataTest, MetadataReadsTheDashboardsKeys) {
    const auto metadata = Metadata(R"({"seasonId":"spring-26","seasonName":"Spring","iap":{"iapIdentifier":"pass"},
        "extraStagesPurchase":{"extraStagesIAPIdentifier":"extra","offerFromStage":3,"offerUntilStage":9,"extraStagesAmount":5},
        "aboutToEndReminder":{"minimumStage":2,"maximumTimes":4,"daysBeforeEndToStartShowingView":3,"minimumHoursGap":12},
        "targetedStagesReminder":{"targetStagesToShowReminder":[5,10]},"rewardPromotion":{"promotedRewardIdentifier":"frame"},
        "mainViewContext":{"showMainViewOnAppLaunchUnclaimedRewards":true,"showMainViewOnAppLaunchNonPurchaser":true},
        "rewards":[{"stage":1,"stageBadge":3,"points":100,"freeReward":[{"itemId":"Coin","amount":50,"spotlightDisplayMode":5}],
                    "freeRewardChest":2,"premiumReward":[{"specialItemId":"frame"}],"premiumRewardChest":3}]})");
    ASSERT_NE(metadata, nullptr);
    EXPECT_EQ(metadata->SeasonId, "spring-26");
    EXPECT_EQ(metadata->SeasonName, "Spring");
    EXPECT_EQ(metadata->GetIAPIdentifier(), "pass");
    EXPECT_EQ(metadata->SeasonPassExtraStagesPurchaseConfig.ExtraStagesIAPIdentifier, "extra");
    EXPECT_EQ(metadata->SeasonPassExtraStagesPurchaseConfig.OfferFromStage, 3);
    EXPECT_EQ(metadata->SeasonPassExtraStagesPurchaseConfig.OfferUntilStage, 9);
    EXPECT_EQ(metadata->SeasonPassExtraStagesPurchaseConfig.ExtraStagesAmount, 5);
    EXPECT_EQ(metadata->SeasonPassAboutToEndReminderConfig.MinimumStage, 2);
    EXPECT_EQ(metadata->SeasonPassAboutToEndReminderConfig.MaximumTimes, 4);
    EXPECT_EQ(metadata->SeasonPassAboutToEndReminderConfig.DaysBeforeEndToStartShowingView, 3);
    EXPECT_EQ(metadata->SeasonPassAboutToEndReminderConfig.MinimumHoursGapBetweenViews, 12);
    EXPECT_EQ(metadata->SeasonPassTargetedStagesReminderConfig.TargetStagesToShowReminder, (std::vector<std::int32_t>{5, 10}));
    EXPECT_EQ(metadata->GetPromotionRewardIdentifier(), "frame");
    EXPECT_TRUE(metadata->SeasonPassMainViewContextConfig.ShowMainViewOnAppLaunchUnclaimedRewards);
    EXPECT_TRUE(metadata->SeasonPassMainViewContextConfig.ShowMainViewOnAppLaunchNonPurchaser);
    ASSERT_EQ(metadata->Rewards.size(), 1u);
    const auto& stage = metadata->Rewards[0];
    EXPECT_EQ(stage.Stage, 1);
    // The badge arrives as a number, here 3 for PLATINUM, as does the display mode further down,
    // where 5 is ExtraLarge. Renumbering either enumeration would change the meaning of existing
    // data.
    EXPECT_EQ(stage.StageBadge, SP::SeasonPassStageBadge::PLATINUM);
    EXPECT_EQ(stage.Points, 100);
    EXPECT_EQ(stage.FreeRewardChest, 2);
    EXPECT_EQ(stage.PremiumRewardChest, 3);
    ASSERT_EQ(stage.FreeRewards.size(), 1u);
    EXPECT_EQ(stage.FreeRewards[0].ItemId, "Coin");
    EXPECT_EQ(stage.FreeRewards[0].Amount, 50);
    EXPECT_EQ(stage.FreeRewards[0].SpotlightDisplayMode, SP::SeasonPassSpotlightDisplayMode::ExtraLarge);
    ASSERT_EQ(stage.PremiumRewards.size(), 1u);
    EXPECT_EQ(stage.PremiumRewards[0].SpecialItemId, "frame");
}

TEST_F(SeasonPassDataTest, MissingMetadataKeysReadAsTheirDefaults) {
    // One reward row without a stage or points, holding one empty free reward, shows the defaults
    // of both levels at once.
    const auto metadata = Metadata(R"({"seasonId":"s1","rewards":[{"freeReward":[{}]}]})");
    ASSERT_NE(metadata, nullptr);
    EXPECT_EQ(metadata->SeasonName, "");
    EXPECT_EQ(metadata->GetIAPIdentifier(), "");
    EXPECT_EQ(metadata->SeasonPassExtraStagesPurchaseConfig.ExtraStagesAmount, 0) << "no extra-stages offer";
    EXPECT_TRUE(metadata->SeasonPassTargetedStagesReminderConfig.TargetStagesToShowReminder.empty());
    ASSERT_EQ(metadata->Rewards.size(), 1u);
    const auto& stage = metadata->Rewards[0];
    // Stage, points and amount fall back to -1, whereas the chests fall back to 0. A reader cannot
    // use one test for "not given" on all of them.
    EXPECT_EQ(stage.Stage, -1);
    EXPECT_EQ(stage.Points, -1) << "reached from the start";
    EXPECT_EQ(stage.StageBadge, SP::SeasonPassStageBadge::BRONZE);
    EXPECT_EQ(stage.FreeRewardChest, 0);
    EXPECT_TRUE(stage.PremiumRewards.empty());
    // An empty object in the list still produces an entry. It is kept with default values and not
    // skipped.
    ASSERT_EQ(stage.FreeRewards.size(), 1u);
    EXPECT_EQ(stage.FreeRewards[0].ItemId, "");
    EXPECT_EQ(stage.FreeRewards[0].SpecialItemId, "");
    EXPECT_EQ(stage.FreeRewards[0].Amount, -1);
    EXPECT_EQ(stage.FreeRewards[0].SpotlightDisplayMode, SP::SeasonPassSpotlightDisplayMode::DontShow);
}

TEST_F(SeasonPassDataTest, TheSeasonRecordKeepsItsKeysAndRoundTrips) {
    // The stored keys are short forms that do not resemble the field names, so the checks below
    // serve as the map between them: "ap" fills AccumulatedPoints and "hsrsf" fills
    // HighestStageReminderShownFor. Changing a key would make records already written lose that
    // value.
    const auto record = Read<SP::SeasonPassInstanceCustomData, FM::FeatureInstanceCustomData>(
        R"({"ap":420,"frsc":[0,1],"prsc":[0],"spp":true,"atest":"03/14/2026 09:30:00","ist":true,"notatevs":2,"hsrsf":5,"mvsfcfi":true})");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->AccumulatedPoints, 420);
    EXPECT_EQ(record->FreeRewardsStagesCollected, (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(record->PremiumRewardsStagesCollected, (std::vector<std::int32_t>{0}));
    EXPECT_TRUE(record->SeasonPassPurchased);
    // The stored time is written month first, so 03/14/2026 is the 14th of March. Ticks are
    // compared, which leaves the kind of the time out of this check.
    EXPECT_EQ(record->AboutToEndViewShownTimestamp.Ticks(), runtime::util::DateTime(2026, 3, 14, 9, 30, 0).Ticks());
    EXPECT_TRUE(record->HasSeenIntroView);
    EXPECT_EQ(record->NumberOfTimesAboutToEndReminderShown, 2);
    EXPECT_EQ(record->HighestStageReminderShownFor, 5);
    EXPECT_TRUE(record->MainViewShownForCurrentFeatureInstance);

    const std::string written = Text(FM::CustomDataClasses::Encode<FM::FeatureInstanceCustomData>(record));
    const auto again = Read<SP::SeasonPassInstanceCustomData, FM::FeatureInstanceCustomData>(written);
    ASSERT_NE(again, nullptr);
    // Written, read and written again, the text must stay identical. Comparing the texts covers
    // whatever the encoder writes, including fields not listed above.
    EXPECT_EQ(Text(FM::CustomDataClasses::Encode<FM::FeatureInstanceCustomData>(again)), written);

    // A record with nothing but points stands for one stored before the other keys existed.
    const auto older = Read<SP::SeasonPassInstanceCustomData, FM::FeatureInstanceCustomData>(R"({"ap":10})");
    ASSERT_NE(older, nullptr);
    // The default is -1 and not 0, the same value the reminder tests expect before any target has
    // been shown.
    EXPECT_EQ(older->HighestStageReminderShownFor, -1);
    // Never shown is stored as the start of 1970 in UTC, a real time far in the past, so code can
    // subtract it from now without a special case.
    EXPECT_EQ(older->AboutToEndViewShownTimestamp.Ticks(), runtime::util::DateTime(1970, 1, 1, 0, 0, 0).Ticks());
    EXPECT_EQ(older->AboutToEndViewShownTimestamp.Kind(), runtime::util::DateTimeKind::Utc);
    EXPECT_TRUE(older->FreeRewardsStagesCollected.empty());
}

TEST_F(SeasonPassDataTest, TheTypeRecordKeepsUnclaimedRewardsPerSeason) {
    const auto record = Read<SP::SeasonPassTypeCustomData, FM::FeatureTypeCustomData>(
        R"({"urps":{"s1":{"ufr":[{"itemId":"Coin","amount":5}],"upr":[{"specialItemId":"frame","amount":1}]},"s2":{}}})");
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->UnclaimedRewardsPerSeason.size(), 2u);
    const auto& s1 = record->UnclaimedRewardsPerSeason.at("s1");
    ASSERT_NE(s1, nullptr);
    ASSERT_EQ(s1->UnclaimedFreeRewards.size(), 1u);
    EXPECT_EQ(s1->UnclaimedFreeRewards[0].ItemId, "Coin");
    ASSERT_EQ(s1->UnclaimedPremiumRewards.size(), 1u);
    EXPECT_EQ(s1->UnclaimedPremiumRewards[0].SpecialItemId, "frame");
    // The empty object still gives a record of its own, not null, and its lists are empty. Having
    // nothing unclaimed thus differs from the season being absent from the map.
    ASSERT_NE(record->UnclaimedRewardsPerSeason.at("s2"), nullptr);
    EXPECT_TRUE(record->UnclaimedRewardsPerSeason.at("s2")->UnclaimedFreeRewards.empty());

    const std::string written = Text(FM::CustomDataClasses::Encode<FM::FeatureTypeCustomData>(record));
    const auto again = Read<SP::SeasonPassTypeCustomData, FM::FeatureTypeCustomData>(written);
    ASSERT_NE(again, nullptr);
    // The same round trip as for the season record, here through a map of nested records with two
    // seasons in it.
    EXPECT_EQ(Text(FM::CustomDataClasses::Encode<FM::FeatureTypeCustomData>(again)), written);
}

}  // namespace
}  // namespace seasonpass_test
