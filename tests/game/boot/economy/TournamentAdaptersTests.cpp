// The ranked tournament as the events view and the life bar read it.
#include "engine/scene/Engine.h"
#include "game/boot/economy/TournamentAdapters.h"
#include "game/tournaments/ranked/data/TournamentSetup.h"
#include "game/tournaments/ranked/model/Tournament.h"
#include "runtime/prefs/SignedPrefString.h"
#include "services/economy/ports/InMemoryInventory.h"
#include "tests/game/tournaments/ranked/RankedFakes.h"
#include "tests/services/sync/settings/OneObjectUserSettings.h"

#include <stdexcept>

namespace {

namespace Economy = Fablewick::Economy;
using namespace ranked_tournament_test;

TEST(TournamentAdaptersTest, TheEventsViewAndTheLifeBarReadTheModelAndItsCloudWithTheRanksValues) {
    RankedWorld world;
    engine::Engine engine;
    auto cloud = std::make_shared<ScriptedCloud>();
    auto config = std::make_shared<SettableTournamentConfig>();
    config->section->LevelNrRequiredForTournament = 3;
    config->section->LevelNrRequiredForSilverTournament = 20;
    auto player = std::make_shared<FarthestLevel>();
    player->farthest = 3;
    auto inventory = std::make_shared<economy::InMemoryInventory>();
    inventory->Add(economy::InventoryItem("TournamentLife"), 4);
    T::TournamentServices services;
    services.tournamentCloud = cloud;
    services.livesManager = std::make_shared<FakeLivesManager>();
    services.configGetter = config;
    services.maxLivesStorageString = std::make_shared<VantrelModules::VantrelPrefs::SignedPrefString>("", std::string(T::kLastKnownMaxLivesKey));
    services.inventoryManager = inventory;
    services.regenerationAdapter = std::make_shared<RecordingRegeneration>();
    services.userSettings = std::make_shared<settings_test::OneObjectUserSettings<T::TournamentPersistableState>>("the adapters");
    services.playerState = player;
    auto tournament = std::make_shared<T::Tournament>(services);

    Economy::EventsViewTournament events(tournament);
    EXPECT_TRUE(events.IsRankUnlocked(menus::TournamentRank::Bronze));
    EXPECT_FALSE(events.IsRankUnlocked(menus::TournamentRank::Silver));
    EXPECT_EQ(events.LevelRequiredForRank(menus::TournamentRank::Silver), 20);
    EXPECT_FALSE(events.HasJoinedCurrentTournament());
    cloud->Join(T::TournamentRank::Bronze);
    cloud->ended = cloud->resultReady = true;
    EXPECT_TRUE(events.HasJoinedCurrentTournament());
    EXPECT_TRUE(events.HasEnded());
    EXPECT_TRUE(events.IsResultReady());
    EXPECT_EQ(events.RemainingTimeText(), "00:00:00");
    int ended = 0;
    auto subscription = events.TournamentEndedEvent().Subscribe([&] { ++ended; });
    cloud->RaiseEnded();
    EXPECT_EQ(ended, 1);

    EXPECT_EQ(Economy::LifeBarTournament(tournament).Lives(), 4);
    EXPECT_THROW(Economy::LifeBarTournament(nullptr), std::invalid_argument);
    EXPECT_THROW(Economy::EventsViewTournament(nullptr), std::invalid_argument);
}

}  // namespace
