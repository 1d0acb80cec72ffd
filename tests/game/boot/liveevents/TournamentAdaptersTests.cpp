// The ranked tournament as the events view, the life bar and the season pass read it.
#include "engine/scene/Engine.h"
#include "game/boot/liveevents/TournamentAdapters.h"
#include "game/levels/ILevelDatabaseCollection.h"
#include "game/tournaments/TournamentComposition.h"
#include "game/tournaments/ranked/data/TournamentLevelDatabase.h"
#include "tests/game/tournaments/ranked/RankedFakes.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace Economy = Fablewick::Economy;
using namespace ranked_tournament_test;

// The adapters are built over one Tournament with a scripted cloud, and the test changes that
// cloud after building them, so a value copied at construction would fail here.
TEST(TournamentAdaptersTest, TheEventsViewAndTheLifeBarReadTheModelAndItsCloudWithTheRanksValues) {
    RankedWorld world;
    engine::Engine engine;
    auto cloud = std::make_shared<ScriptedCloud>();
    TournamentParts parts;
    parts.cloud = cloud;
    parts.config->section->LevelNrRequiredForTournament = 3;
    parts.config->section->LevelNrRequiredForSilverTournament = 20;
    // The farthest level equals Bronze's requirement: 3 against 3 unlocks it, so the limit is
    // inclusive, while 3 against Silver's 20 stays locked.
    parts.player->farthest = 3;
    parts.inventory->Add(economy::InventoryItem("TournamentLife"), 4);
    auto tournament = std::make_shared<T::Tournament>(parts.Services());

    Economy::EventsViewTournament events(tournament);
    EXPECT_TRUE(events.IsRankUnlocked(menus::TournamentRank::Bronze));
    EXPECT_FALSE(events.IsRankUnlocked(menus::TournamentRank::Silver));
    EXPECT_EQ(events.LevelRequiredForRank(menus::TournamentRank::Silver), 20);
    EXPECT_FALSE(events.HasJoinedCurrentTournament());
    cloud->Join(T::TournamentRank::Bronze);
    // Both flags are set on the cloud directly and no event is raised, so HasEnded and
    // IsResultReady must ask the cloud when called.
    cloud->ended = cloud->resultReady = true;
    EXPECT_TRUE(events.HasJoinedCurrentTournament());
    EXPECT_TRUE(events.HasEnded());
    EXPECT_TRUE(events.IsResultReady());
    EXPECT_EQ(events.RemainingTimeText(), "00:00:00");
    int ended = 0;
    // Setting the ended flag above raised nothing. The count reaches 1 only through RaiseEnded,
    // which shows that the adapter passes the cloud's event on.
    auto subscription = events.TournamentEndedEvent().Subscribe([&] { ++ended; });
    cloud->RaiseEnded();
    EXPECT_EQ(ended, 1);

    EXPECT_EQ(Economy::LifeBarTournament(tournament).Lives(), 4);
    // A missing tournament is refused at construction, so a wiring mistake shows there and not at
    // the first read.
    EXPECT_THROW(Economy::LifeBarTournament(nullptr), std::invalid_argument);
    EXPECT_THROW(Economy::EventsViewTournament(nullptr), std::invalid_argument);
}

// The season pass counts the tournament map's attempts under the current tournament's id, so a
// new tournament starts counting from scratch; completed levels are never kept there.
TEST(TournamentAdaptersTest, TheSeasonPassNamesTheTournamentMapsInstanceByTheCloudsTournamentId) {
    auto cloud = std::make_shared<ScriptedCloud>();
    Economy::TournamentMapEntityDataProvider provider(cloud);
    EXPECT_EQ(provider.MapType(), "Tournament");
    EXPECT_FALSE(provider.ShouldStoreAlreadyCompletedLevels());
    // The last id is 2^53 + 1, which a double cannot hold. It would come out as ...992 if the id
    // passed through floating point on its way to text.
    const std::vector<std::pair<std::int64_t, std::string>> ids{{-1, "-1"}, {0, "0"}, {10'000'041, "10000041"}, {9'007'199'254'740'993, "9007199254740993"}};
    for (const auto& [id, guid] : ids) {
        // One provider serves all the ids, so GetCurrentGUID has to read the cloud on each call;
        // an id kept from construction would fail from the second round on.
        cloud->tournamentId = id;
        EXPECT_EQ(provider.GetCurrentGUID(), std::optional<std::string>(guid)) << id;
    }
    EXPECT_THROW(Economy::TournamentMapEntityDataProvider(nullptr), std::invalid_argument);
}

// The tournament map's database as a bundle brings it: none until it has come.
class BundledDatabases final : public levels::ILevelDatabaseCollection {
public:
    // Null stands for a bundle that has not come. The test assigns it later, while the getter
    // already holds this collection.
    std::shared_ptr<T::TournamentLevelDatabase> tournament;
    void RegisterLevelDatabaseListener(const std::string&) override {}
    // This and the listener registration do nothing, so the arrival is not announced and shows
    // only when GetLevelDatabase is asked again.
    void UpdateLevelDatabasesIfAvailable() override {}
    std::shared_ptr<levels::LevelDatabase> GetLevelDatabase(const levels::MapIdentifier& map) override {
        return map.ToString() == "Tournament" ? tournament : nullptr;
    }
};

// TournamentMapEntry takes a controller factory, but the test only asks it about ranks, so a
// factory that gives no flow is enough.
class NoMapFlows final : public T::ITournamentControllerFactory {
public:
    std::shared_ptr<T::TournamentMapFlow> CreateAndPushMapFlow() override { return nullptr; }
};

// Without the tournament map's database at start-up the main map's button and the events view
// show every rank locked, at any level; once the bundle has come they unlock and the database
// reads the cloud's scores.
TEST(TournamentAdaptersTest, WithoutTheTournamentMapAtStartUpTheMapButtonAndTheEventsViewAreLockedUntilItComes) {
    RankedWorld world;
    engine::Engine engine;
    auto cloud = std::make_shared<ScriptedCloud>();
    cloud->myScores[0] = 640;
    TournamentParts parts;
    parts.cloud = cloud;
    parts.config->section->LevelNrRequiredForTournament = 3;
    // Level 50 is enough for all three ranks, as the second loop shows, so in the first loop only
    // the missing database can keep them locked.
    parts.player->farthest = 50;
    auto databases = std::make_shared<BundledDatabases>();
    T::TournamentServices services = parts.Services();
    // The getter has to be replaced before the services are moved into the Tournament, which then
    // looks up its database through BundledDatabases.
    services.levelDatabaseGetter = std::make_shared<T::TournamentLevelDatabaseGetter>(databases, cloud);
    auto tournament = std::make_shared<T::Tournament>(std::move(services));
    Economy::EventsViewTournament events(tournament);
    Economy::TournamentMapEntry button(tournament, std::make_shared<NoMapFlows>());

    // The events view and the button have rank enums of their own, so the same numbers 1 to 3 are
    // cast to each.
    for (int rank = 1; rank <= 3; ++rank) {
        EXPECT_FALSE(events.IsRankUnlocked(static_cast<menus::TournamentRank>(rank))) << rank;
        EXPECT_FALSE(button.IsRankUnlocked(static_cast<VantrelModules::SagaCore::TournamentRank>(rank))) << rank;
    }

    // Only the collection changes here. The tournament, the view and the button stay the same
    // objects, so they must not have remembered the earlier null.
    databases->tournament = std::make_shared<T::TournamentLevelDatabase>();
    for (int rank = 1; rank <= 3; ++rank) {
        EXPECT_TRUE(events.IsRankUnlocked(static_cast<menus::TournamentRank>(rank))) << rank;
        EXPECT_TRUE(button.IsRankUnlocked(static_cast<VantrelModules::SagaCore::TournamentRank>(rank))) << rank;
    }
    // The test never gives the database a cloud itself. The 640 from myScores[0] can reach dot 0
    // only through the getter, which was built with both.
    EXPECT_EQ(databases->tournament->GetScoreForDot(0), 640) << "the arrived database was handed the cloud";
}

}  // namespace
