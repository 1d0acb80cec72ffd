// The daily quest as the boot composes it: the model over the shipped section and the "Daily"
// database, the events view's ports, the main map's badge, and the map flow opened from the
// events view's factory showing the shipped map.
#include <gtest/gtest.h>

#include "core/bootstrap/ManagerRepository.h"
#include "game/board/session/DatabaseLevelProxy.h"
#include "game/board/session/LevelSessionPorts.h"
#include "game/boot/Boot.h"
#include "game/boot/liveevents/DailyQuestAdapters.h"
#include "game/presentation/views/EndLevelServices.h"
#include "game/map/features/mainmap/MainMapButtonsPorts.h"
#include "game/screens/menus/MenuServices.h"
#include "game/sidefeatures/dailyquest/flows/DailyQuestFlows.h"
#include "game/levels/ILevelDatabaseCollection.h"
#include "tests/game/boot/BootGameRun.h"

namespace {

using boot_test::GameRun;
using boot_test::TempFolder;
using VantrelModules::Foundation::ManagerRepository;
namespace DQ = VantrelModules::DailyQuest;

// Follows one quest model through the ports that read it: the menu services, the map's badge, the
// level database and the session's question about a level. All of them look at the same live
// state, so the order of the checks counts. The untouched new player comes first, then a cooldown
// is written and taken back, and only then are the badge and the levels asked.
TEST(DailyQuestBootTest, TheComposedModelReadsTheShippedSectionAndFillsTheMenusAndTheBadge) {
    TempFolder prefs{"dailyquest-boot"};
    GameRun run(prefs.path);
    run.lent.mainMapFlowFactory = nullptr;
    ASSERT_NE(run.Open(), nullptr) << run.FirstException();
    std::shared_ptr<DQ::DailyQuest> quest;
    // Polls for the quest instead of trusting a fixed frame count and stops at the first frame
    // that has it. If 3000 frames pass without it, the pointer stays null and the assertion below
    // prints the first exception.
    for (int frame = 0; frame < 3000 && !quest; ++frame) {
        run.Frames(1);
        quest = ManagerRepository::TryGet<DQ::DailyQuest>();
    }
    ASSERT_NE(quest, nullptr) << run.FirstException();
    EXPECT_EQ(DQ::DailyQuest::Instance(), quest);
    const DQ::DailyQuestConfig config = quest->Config();
    EXPECT_TRUE(config.InUse);
    EXPECT_EQ(quest->MaxDailyQuests(), 7);
    EXPECT_EQ(config.LevelRequiredForDailyQuests, 2);
    EXPECT_FALSE(quest->IsChallengeAvailable()) << "a new player is below the required level";

    const menus::MenuServices& menu = menus::MenuServices::Current();
    ASSERT_TRUE(menu.dailyQuest && menu.dailyQuestFactory);
    EXPECT_EQ(menu.dailyQuestConfig.LevelRequiredForDailyQuests, 2);
    EXPECT_FALSE(menu.dailyQuest->IsChallengeAvailable());
    EXPECT_EQ(menu.dailyQuest->RunningCooldownText(), std::nullopt) << "no quest won, no cooldown";
    // An end date one hour ahead keeps the cooldown running for the rest of the check. Nothing is
    // refreshed between this write and the next read, so the menu's port has to read the quest's
    // state at the time of the call.
    quest->State()->QuestCooldownEndDateString = DQ::WriteDate(runtime::util::DateTime::Now().AddHours(1));
    EXPECT_EQ(menu.dailyQuest->RunningCooldownText(), std::optional<std::string>(quest->GetSecondsLeftInCooldownStr()));
    // Back to no cooldown, so that the badge below is asked about the new player's state and not
    // about the one made up here.
    quest->State()->QuestCooldownEndDateString.reset();
    const auto buttons = ManagerRepository::TryGet<VantrelModules::SagaCore::MainMapButtonsServices>();
    ASSERT_TRUE(buttons && buttons->badges);
    EXPECT_FALSE(buttons->badges->DailyQuestWantsAttention());

    // Every quest has a level of the shipped "Daily" database.
    auto collection = levels::ILevelDatabaseCollection::Current();
    ASSERT_NE(collection, nullptr);
    auto database = collection->GetLevelDatabase(levels::MapIdentifier("Daily"));
    ASSERT_NE(database, nullptr);
    EXPECT_EQ(database->LevelDatabaseClassName(), "DailyQuestLevelDatabase");
    // Quests count from 0: with a maximum of 7, levels 0 to 6 must all be valid.
    for (int i = 0; i < quest->MaxDailyQuests(); ++i) EXPECT_TRUE(database->GetLevel(i).IsValid()) << "quest " << i;
    EXPECT_EQ(database->GetPersistedKey(database->GetLevel(0)), "DummyEntryDaily");

    // The session's question: the current quest's level is a quest level, another level is not.
    const auto port = Fablewick::Economy::SessionDailyQuestPort();
    // The proxy is made just for this call, so the answer has to come from the level it wraps and
    // not from the identity of the proxy.
    EXPECT_TRUE(port->IsCurrentQuestLevel(board::DatabaseLevelProxy(database->GetLevel(0))));
    // Same database, next index: belonging to the daily map is not enough, the level must be that
    // of the current quest.
    EXPECT_FALSE(port->IsCurrentQuestLevel(board::DatabaseLevelProxy(database->GetLevel(1))));
    auto main = collection->GetLevelDatabase(levels::MapIdentifier("Main"));
    ASSERT_NE(main, nullptr);
    // This level has index 0 as well, like the current quest's, so a port that compared indexes
    // without the database would fail here.
    EXPECT_FALSE(port->IsCurrentQuestLevel(board::DatabaseLevelProxy(main->GetLevel(0))));
    EXPECT_TRUE(leveldialogs::EndLevelServices::Current().isDailyQuestLevel) << "the end-level views ask the session";
}

}  // namespace
