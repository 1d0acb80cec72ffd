// The "PopupConfig" section: the shipped entries of every popup class of the game, the keys with
// their defaults, and the manager's builder.
#include "tests/game/screens/placements/PlacementFakes.h"

#include "game/screens/placements/MapPopupsSystemBuilder.h"
#include "tests/game/screens/placements/MapPopupFakes.h"

#include <gmock/gmock.h>

#include <iterator>
#include <set>

namespace placements_test {
namespace {

using VantrelModules::PuzzleGames::Configuration::ConfigGetter;

// The expected class names, compared with the shipped section in both directions. A popup added to
// the game's configuration must be added here too, and the order does not matter.
constexpr const char* kPopupClasses[] = {
    "LiveVersionUpdateManager", "StarTournamentStartSessionPopup", "BonusDropManager", "SurveyNormalPopup",
    "OneLifeChallengeStartPopup", "OneLifeChallengeEndPopup", "OneLifeChallengeSessionStartPopup", "QuenbyGiftPopupManager",
    "DailyQuestUnlockPopup", "TournamentPopup", "MapFeatureEndPopup", "MapFeatureSessionStartPopup", "MapFeatureStartPopup",
    "MainMapHardLevelsCompletedPopup", "MainMapHardLevelsExpiredPopup", "MainMapHardLevelsReachedPopup",
    "MainMapHardLevelsReminderPopup", "ReengagementRewardPopup", "PiggyBankFreeOpenPopup", "PiggyBankTutorialPopup",
    "HotStreakProgressPopup", "HotStreakSessionPopup", "HotStreakStartPopup", "FindTheDifferenceEndPopup",
    "FindTheDifferenceRewardPopup", "FindTheDifferenceStartPopup", "TreasureHuntEndPopup", "TreasureHuntSessionStartPopup",
    "TreasureHuntStartPopup", "LevelRushEndedPopup", "LevelRushLocalStartedPopup", "LevelRushRewardPopup",
    "LevelRushStartedPopup", "LevelRushStartupPopup", "EndlessChallengeEndPopup", "EndlessChallengeReminderPopup",
    "EndlessChallengeStartPopup", "PlayerConsentPopup", "BoosterUnlockedPopup", "SlidesAndLaddersEndPopup",
    "SlidesAndLaddersSessionStartPopup", "SlidesAndLaddersStartPopup",
};
// Pins the length of the list, so that adding or removing a name takes a second, deliberate
// change.
static_assert(std::size(kPopupClasses) == 42);

TEST_F(PlacementsTest, TheShippedSectionHasOneEntryForEveryPopupClass) {
    std::shared_ptr<PopupConfig> section = ConfigGetter<PopupConfig>(configuration->configurationManager).Get();
    ASSERT_TRUE(section);
    EXPECT_GT(section->MaxPopupSequence, 0);
    // A multiset keeps repeated names, so a class with two entries gives a count of 2 and fails. A
    // set would hide it.
    std::multiset<std::string> names;
    for (const PopupConfigData& entry : section->PopupConfigDatas) names.insert(entry.PopupClassName);
    for (const char* popupClass : kPopupClasses) EXPECT_EQ(names.count(popupClass), 1u) << popupClass;
    // Each expected name was found once above, so equal sizes leave no room for an entry that the
    // list does not know.
    EXPECT_EQ(names.size(), std::size(kPopupClasses));
    // The gift of an unlocked booster runs when the start view will open after a level, before the avatar moves.
    for (const PopupConfigData& entry : section->PopupConfigDatas)
        if (entry.PopupClassName == "BoosterUnlockedPopup") {
            EXPECT_TRUE(entry.Enabled && entry.IsUrgent);
            EXPECT_EQ(entry.PopupLocation, PopupLocation::PreProgress);
            EXPECT_EQ(entry.PopupType, PopupType::Normal);
        }
}

TEST_F(PlacementsTest, PopupConfigKeysAndTheirDefaults) {
    // One entry for each way of writing the values: keys left out, enums by number, enums by name,
    // and a name that matches no value. The version is given next to the section.
    std::string document = R"({"Version": 2, "PopupConfig": {"maxPopupSequence": 4, "timePriorityIncreaseStep": 9,
        "popupConfigDatas": [{"popupClassName": "Bare"},
                             {"popupClassName": "ByNumber", "enabled": true, "isUrgent": true, "priority": -3, "location": 2, "type": 3},
                             {"popupClassName": "ByName", "location": "PreProgress", "type": "BlockOtherPopups"},
                             {"popupClassName": "Unknown", "location": "Nowhere", "type": 1}]}})";
    // The document goes straight to the update controller, and the getter made afterwards reads
    // the section that results.
    configuration->configurationUpdateController->UpdateRepository(VantrelModules::JSON::MiniJsonExtensions::hashtableFromJson(document));
    std::shared_ptr<PopupConfig> section = ConfigGetter<PopupConfig>(configuration->configurationManager).Get();
    ASSERT_TRUE(section);
    EXPECT_EQ(section->MaxPopupSequence, 4);
    EXPECT_EQ(section->TimePriorityIncreaseStep, 9);
    ASSERT_EQ(section->PopupConfigDatas.size(), 4u);
    const PopupConfigData& bare = section->PopupConfigDatas[0];
    EXPECT_FALSE(bare.Enabled || bare.IsUrgent);
    // A missing priority is 0, and a negative one is kept as written, as the next entry shows with
    // -3.
    EXPECT_EQ(bare.Priority, 0);
    EXPECT_EQ(bare.PopupLocation, PopupLocation::SessionStart);
    EXPECT_EQ(bare.PopupType, PopupType::Normal);
    const PopupConfigData& byNumber = section->PopupConfigDatas[1];
    EXPECT_TRUE(byNumber.Enabled && byNumber.IsUrgent);
    EXPECT_EQ(byNumber.Priority, -3);
    // Numbers are taken as enum values: location 2 is PostProgress and type 3 is BlockFlow.
    EXPECT_EQ(byNumber.PopupLocation, PopupLocation::PostProgress);
    EXPECT_EQ(byNumber.PopupType, PopupType::BlockFlow);
    EXPECT_EQ(section->PopupConfigDatas[2].PopupLocation, PopupLocation::PreProgress);
    EXPECT_EQ(section->PopupConfigDatas[2].PopupType, PopupType::BlockOtherPopups);
    EXPECT_EQ(section->PopupConfigDatas[3].PopupLocation, PopupLocation::SessionStart) << "a name of no value keeps the default";
    // The unknown location does not spoil the rest of its entry: type 1 is still read as
    // BlockStartView.
    EXPECT_EQ(section->PopupConfigDatas[3].PopupType, PopupType::BlockStartView);
}

TEST(MapPopupsSystemBuilderTest, MakesTheOneInstanceOverTheSessionManager) {
    // The manager is a single instance for the whole process, and Build() throws while one exists.
    // Clearing it first makes the test independent of those run before it.
    MapPopupManager::ResetInstance();
    auto sessions = std::make_shared<map_popups_test::FakeSessionManager>();
    auto system = std::dynamic_pointer_cast<MapPopupsSystem>(MapPopupsSystemBuilder(sessions, nullptr).Build());
    ASSERT_TRUE(system);
    EXPECT_EQ(system->mapPopupManager, MapPopupManager::Instance());
    // Merely building the system does not count as a new session. The flag rises when the session
    // manager starts one and stays up until it is consumed.
    EXPECT_FALSE(MapPopupManager::Instance()->IsNewSession());
    sessions->StartNewSession();
    EXPECT_TRUE(MapPopupManager::Instance()->IsNewSession());
    MapPopupManager::Instance()->ConsumeNewSession();
    EXPECT_FALSE(MapPopupManager::Instance()->IsNewSession());
    // The first instance is still alive, so a second build is refused instead of replacing it.
    EXPECT_THROW((void)MapPopupsSystemBuilder(sessions, nullptr).Build(), std::logic_error);
    // std::invalid_argument is a kind of std::logic_error, so this check is the narrower one. An
    // instance still exists here, which shows that the null session manager is refused before the
    // existing instance is.
    EXPECT_THROW((void)MapPopupsSystemBuilder(nullptr, nullptr).Build(), std::invalid_argument);
    // Leaves no instance behind that would make a later test's Build() throw or hold on to this
    // test's session manager.
    MapPopupManager::ResetInstance();
}

}  // namespace
}  // namespace placements_test
