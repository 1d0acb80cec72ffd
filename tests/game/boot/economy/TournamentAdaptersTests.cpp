// The ranked tournament as the events view and the life bar read it.
#include "engine/scene/Engine.h"
#include "game/boot/economy/TournamentAdapters.h"
#include "tests/game/tournaments/ranked/RankedFakes.h"

#include <stdexcept>

namespace {

namespace Economy = Fablewick::Economy;
using namespace ranked_tournament_test;

// Puts the two tournament adapters over one real tournament model, which is fed by a scripted
// cloud and fake player, config and inventory parts. The test changes the fakes and reads the
// result through the adapters, which shows that they keep no answers of their own from the time
// they were built.
TEST(TournamentAdaptersTest, TheEventsViewAndTheLifeBarReadTheModelAndItsCloudWithTheRanksValues) {
    RankedWorld world;
    engine::Engine engine;
    auto cloud = std::make_shared<ScriptedCloud>();
    TournamentParts parts;
    parts.cloud = cloud;
    parts.config->section->LevelNrRequiredForTournament = 3;
    parts.config->section->LevelNrRequiredForSilverTournament = 20;
    // Level 3 just meets the 3 asked for Bronze and falls short of the 20 asked for Silver.
    parts.player->farthest = 3;
    parts.inventory->Add(economy::InventoryItem("TournamentLife"), 4);
    auto tournament = std::make_shared<T::Tournament>(parts.Services());

    Economy::EventsViewTournament events(tournament);
    EXPECT_TRUE(events.IsRankUnlocked(menus::TournamentRank::Bronze));
    EXPECT_FALSE(events.IsRankUnlocked(menus::TournamentRank::Silver));
    EXPECT_EQ(events.LevelRequiredForRank(menus::TournamentRank::Silver), 20);
    EXPECT_FALSE(events.HasJoinedCurrentTournament());
    // The adapter already exists when the cloud joins and ends, so its next answers must follow
    // the change.
    cloud->Join(T::TournamentRank::Bronze);
    cloud->ended = cloud->resultReady = true;
    EXPECT_TRUE(events.HasJoinedCurrentTournament());
    EXPECT_TRUE(events.HasEnded());
    EXPECT_TRUE(events.IsResultReady());
    EXPECT_EQ(events.RemainingTimeText(), "00:00:00");
    int ended = 0;
    auto subscription = events.TournamentEndedEvent().Subscribe([&] { ++ended; });
    // The end is raised on the cloud and has to pass through the model to the adapter's
    // subscriber, once.
    cloud->RaiseEnded();
    EXPECT_EQ(ended, 1);

    EXPECT_EQ(Economy::LifeBarTournament(tournament).Lives(), 4);
    EXPECT_THROW(Economy::LifeBarTournament(nullptr), std::invalid_argument);
    EXPECT_THROW(Economy::EventsViewTournament(nullptr), std::invalid_argument);
}

}  // namespace
