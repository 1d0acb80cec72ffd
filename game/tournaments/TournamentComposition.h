// The pieces through which the ranked tournament joins the game: the UI provider that schedules
// the "tournamentJoinable" reminder, the getter of the tournament map's level database (which may
// arrive later as a downloaded bundle), and the listener that registers that bundle.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/notifications/LocalNotificationScheduler.h"
#include "game/tournaments/ranked/model/ITournament.h"

namespace levels {
class ILevelDatabaseCollection;
}
namespace VantrelModules::PuzzleGame::MapStreaming {
class IMapStreamerCollection;
}

namespace Fablewick::Tournament {

class TournamentUI final : public VantrelModules::Tournament::ITournamentUIProvider {
public:
    class TournamentJoinableNotification final : public Notifications::ILocalNotification {
    public:
        // Spelled as the players have always read it.
        static constexpr const char* kText = "Mr. Noodles' Pindle Eating Constest is open!";
        std::string NotificationID() override { return "tournamentJoinable"; }
        std::string AlertBody() override;
        int DayHour() override { return 17; }
    };

    explicit TournamentUI(std::shared_ptr<Notifications::ILocalNotificationScheduler> localNotificationScheduler)
        : localNotificationScheduler(std::move(localNotificationScheduler)) {}
    // At 17:00 local on the first day at or after `when`; a new one replaces the earlier.
    void ScheduleNotificationWhenTournamentIsJoinable(runtime::util::DateTime when) override;
    // The rank's display name in the set-up; empty without one.
    static std::string GetRankAsString(VantrelModules::Tournament::TournamentRank rank);

private:
    std::shared_ptr<Notifications::ILocalNotificationScheduler> localNotificationScheduler;
};

}  // namespace Fablewick::Tournament

namespace VantrelModules::Tournament {

// The map "Tournament" of the level databases. The database may be missing at start-up (its
// bundle not there yet): that reads as no tournament map yet, and the cloud is handed to the
// database as soon as a look-up finds it (also a newer copy that replaced it).
class TournamentLevelDatabaseGetter final : public ITournamentLevelDatabaseGetter {
public:
    TournamentLevelDatabaseGetter(std::shared_ptr<levels::ILevelDatabaseCollection> levelDatabaseCollection,
                                  std::shared_ptr<ITournamentCloud> tournamentCloud);
    std::shared_ptr<TournamentLevelDatabase> Get() override;
    void Initialize(std::shared_ptr<ITournamentCloud> tournamentCloud);

private:
    std::shared_ptr<levels::ILevelDatabaseCollection> levelDatabaseCollection;
    std::shared_ptr<ITournamentCloud> tournamentCloud;
    std::weak_ptr<TournamentLevelDatabase> initialized;
};

// Registers the map "Tournament" with both collections, so that its level database and map
// content are managed as a downloadable bundle; each collection ignores a second registration.
class MapAssetBundleListener {
public:
    static constexpr std::string_view kMap = "Tournament";
    MapAssetBundleListener(levels::ILevelDatabaseCollection& levelDatabaseCollection,
                           PuzzleGame::MapStreaming::IMapStreamerCollection& mapStreamerCollection);
};

}  // namespace VantrelModules::Tournament
