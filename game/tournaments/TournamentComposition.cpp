/*
 * Connects the ranked tournament with the game's notifications, set-up texts and level databases.
 * The database getter looks the tournament map up again on request and passes the cloud on when it
 * meets a database object it has not served yet. The getter and the listener both take the map's
 * name from kMap, so look-up and registration cannot drift apart.
 */
#include "game/tournaments/TournamentComposition.h"

#include "game/levels/ILevelDatabaseCollection.h"
#include "game/map/streaming/content/MapStreamerCollection.h"
#include "game/tournaments/ranked/data/TournamentLevelDatabase.h"
#include "game/tournaments/ranked/data/TournamentSetup.h"
#include "services/localisation/L.h"

namespace Fablewick::Tournament {

std::string TournamentUI::TournamentJoinableNotification::AlertBody() { return VantrelModules::Localization::L::Get(kText); }

void TournamentUI::ScheduleNotificationWhenTournamentIsJoinable(runtime::util::DateTime when) {
    // A null scheduler is allowed: the reminder is then skipped without an error.
    if (!localNotificationScheduler) return;
    TournamentJoinableNotification notification;
    localNotificationScheduler->Schedule(notification, when);
}

std::string TournamentUI::GetRankAsString(VantrelModules::Tournament::TournamentRank rank) {
    const auto setup = VantrelModules::Tournament::TournamentSetup::Instance();
    return setup ? setup->GetRankAsString(rank) : std::string();
}

}  // namespace Fablewick::Tournament

namespace VantrelModules::Tournament {

TournamentLevelDatabaseGetter::TournamentLevelDatabaseGetter(std::shared_ptr<levels::ILevelDatabaseCollection> collection,
                                                             std::shared_ptr<ITournamentCloud> cloud)
    : levelDatabaseCollection(std::move(collection)) {
    Initialize(std::move(cloud));
}

void TournamentLevelDatabaseGetter::Initialize(std::shared_ptr<ITournamentCloud> cloud) {
    tournamentCloud = std::move(cloud);
    // Forgets which database was served, so the Get below hands the new cloud even to a database
    // that already had the old one.
    initialized.reset();
    Get();
}

std::shared_ptr<TournamentLevelDatabase> TournamentLevelDatabaseGetter::Get() {
    if (!levelDatabaseCollection) return nullptr;
    // Made once: the events panel asks for the database every frame.
    static const levels::MapIdentifier map{std::string(MapAssetBundleListener::kMap)};
    auto database = levelDatabaseCollection->GetLevelDatabase<TournamentLevelDatabase>(map);
    // Databases are compared by identity: look-ups that give A, A, then B initialise A once and B
    // once. The weak pointer keeps no replaced database alive, and after it expires lock() gives
    // null, which differs from any database found.
    if (database && initialized.lock() != database) {
        database->Initialize(tournamentCloud);
        initialized = database;
    }
    return database;
}

MapAssetBundleListener::MapAssetBundleListener(levels::ILevelDatabaseCollection& levelDatabaseCollection,
                                               PuzzleGame::MapStreaming::IMapStreamerCollection& mapStreamerCollection) {
    levelDatabaseCollection.RegisterLevelDatabaseListener(std::string(kMap));
    mapStreamerCollection.RegisterLevelDatabaseListener(std::string(kMap));
}

}  // namespace VantrelModules::Tournament
