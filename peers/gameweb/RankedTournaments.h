// The game web service's side of the ranked tournament: the current period, the tournaments of
// each type that devices join with the rivals a test seeds, each device's best score per level,
// and how the end was presented. Served over a GameWebServicePeer (all five paths Device-signed).
//
// status answers the period ("periodId", "tournamentId" 0 while the device has not joined, "ends"
// and "closes" in seconds from now) and, once joined, the tournament; join puts the device into a
// tournament of the asked type (ids 10,000,000 + period for Bronze, 20,000,000 + period Silver,
// 30,000,000 + period Gold) with its seeded rivals; submit keeps the higher score per level; get
// answers the tournament; present answers the asked tournament with its own period and end, and
// "presentResult": 0 while it runs, 1 the first time after its end, 2 afterwards, -1 for a device
// outside it. Without a period every answer has period 0. With a folder, the period, the rivals
// and the tournaments are kept there between runs.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "runtime/json/JsonValue.h"

namespace peers {

class GameWebServicePeer;

class RankedTournamentsService : public std::enable_shared_from_this<RankedTournamentsService> {
public:
    static constexpr const char* kStatusPath = "/game/v1/tournament/status";
    static constexpr const char* kJoinPath = "/game/v1/tournament/join";
    static constexpr const char* kSubmitPath = "/game/v1/tournament/submit";
    static constexpr const char* kGetPath = "/game/v1/tournament/get";
    static constexpr const char* kPresentPath = "/game/v1/tournament/present";
    static constexpr int kNotInTournament = -31;
    static constexpr const char* kStateFile = "ranked-tournaments.json";

    // `clock` answers the service's UTC seconds (none: GameWebServicePeer::kDefaultTime). With a
    // folder, the state is kept there between runs.
    explicit RankedTournamentsService(std::function<std::int64_t()> clock = {}, std::string stateFolder = {});

    // The current period and when it ends and stops taking joins (UTC seconds).
    void SetTournamentPeriod(int periodId, std::int64_t endsAt, std::int64_t closesAt);
    // Whether a period is set and has not ended by the service's clock.
    bool PeriodRunning() const;
    // The rivals every tournament of the type (1 Bronze, 2 Silver, 3 Gold) starts with: their
    // entries ({"userId", "deviceId", "scores"}) and their users ({"_id", "externalId", "displayName"}).
    void SetTournamentRivals(int type, VantrelModules::JSON::ArrayListPtr entries, VantrelModules::JSON::ArrayListPtr users);
    // The device's score on a level of the tournament it joined in the current period; none when
    // it has not joined or not played the level.
    std::optional<int> ScoreOf(const std::string& deviceId, int leaderboard) const;
    // The tournament the device joined in the current period; 0 when none.
    std::int64_t TournamentOf(const std::string& deviceId) const;
    // Installs the five paths on the peer; the peer keeps this service alive.
    void ServeOn(GameWebServicePeer& peer);

private:
    struct Tournament {
        int type = 0;
        VantrelModules::JSON::ArrayListPtr rivals;
        VantrelModules::JSON::ArrayListPtr users;
        std::map<std::string, std::map<int, int>> scores;  // by device, then level
        std::map<std::string, int> presented;             // by device: how often after the end
        // The period's times when the tournament was made: its end stays its own after the
        // service has moved on to the next period.
        std::int64_t endsAt = 0;
        std::int64_t closesAt = 0;
    };
    std::int64_t Now() const;
    std::int64_t JoinedTournament(const std::string& deviceId) const;
    VantrelModules::JSON::HashtablePtr Answer(const std::string& deviceId) const;
    // That tournament as it stands, with its own period and times.
    VantrelModules::JSON::HashtablePtr AnswerFor(std::int64_t tournamentId, const Tournament& tournament) const;
    void Load();
    void Save() const;

    std::function<std::int64_t()> clock_;
    std::string stateFolder_;
    mutable std::mutex mutex_;
    int periodId_ = 0;
    std::int64_t endsAt_ = 0;
    std::int64_t closesAt_ = 0;
    std::map<int, std::pair<VantrelModules::JSON::ArrayListPtr, VantrelModules::JSON::ArrayListPtr>> rivals_;
    std::map<std::int64_t, Tournament> tournaments_;
};

}  // namespace peers
