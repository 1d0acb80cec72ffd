// The ranked tournament's link to the game web service, as the model, the level database and the
// views read it: the reported state's derived values, the sorted score rows, and the requests.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "engine/scene/Event.h"
#include "game/tournaments/ranked/data/TournamentData.h"
#include "runtime/util/time/DateTime.h"

namespace VantrelModules::Tournament {

// What a failed status, join or submit hands its callback: the service's error text and whether
// the service refused the request for good (its own negative return code), as opposed to a
// failure on the way (no answer, an answer that does not read, a time-out) that a retry may mend.
struct TournamentCloudError {
    std::string info;
    bool refusedForGood = false;
};
// None on success.
using TournamentCloudCallback = std::function<void(const std::optional<TournamentCloudError>&)>;

// Port: filled by TournamentCloud.h here; stand-in: tests/game/tournaments/ranked/RankedFakes.h
// (ScriptedCloud).
class ITournamentCloud {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Tournament.ITournamentCloud";
    static constexpr const char* kAlreadyJoinedError =
        "User already in a tournament - unable to join another tournament until current one is cleared";
    virtual ~ITournamentCloud() = default;

    virtual engine::EventView<> TournamentEndedEvent() = 0;
    // After every state replaced from a response.
    virtual engine::EventView<> TournamentStateUpdatedEvent() = 0;

    // The rank of the joined tournament's type; None when not joined.
    virtual TournamentRank GetJoinedRank() const = 0;
    // Joined, the state is final and the service has presented it (now or before).
    virtual bool IsTournamentResultReady() const = 0;
    // The state's period id when valid, else -1.
    virtual int PeriodId() const = 0;
    virtual std::vector<TournamentScore> SortedOverallScores() const = 0;
    // Joined and the end time has not passed.
    virtual bool TournamentActive() const = 0;
    // Valid and the end time has passed.
    virtual bool TournamentEnded() const = 0;
    // The state's tournament id when valid, else -1.
    virtual std::int64_t TournamentId() const = 0;
    virtual bool TournamentJoined() const = 0;
    // Valid and joining has not closed.
    virtual bool TournamentOpen() const = 0;
    virtual bool TournamentResultPreviouslyPresented() const = 0;
    // Unknown when not joined.
    virtual TournamentType GetTournamentType() const = 0;
    // Now when there is no valid state.
    virtual runtime::util::DateTime TournamentUtcCloseTime() const = 0;
    virtual runtime::util::DateTime TournamentUtcEndTime() const = 0;
    virtual bool TournamentValid() const = 0;

    // The local player's row of the leaderboard (a dot, 0 to 5): score 0 at the place after the
    // last row when the player has none.
    virtual TournamentScore GetMyLeaderboardScore(int leaderboard) const = 0;
    virtual TournamentScore GetMyOverallScore() const = 0;
    virtual std::vector<TournamentScore> GetSortedLeaderboardScores(int leaderboard) const = 0;

    // The coroutines below use the cloud, which outlives them (the boot keeps it for the run).
    // Not sent while joined: the callback then gets kAlreadyJoinedError.
    [[nodiscard]] virtual Fibers::Coroutine Join(TournamentType type, TournamentCloudCallback callback) = 0;
    // Drops the state, on the device too.
    virtual void Reset() = 0;
    // Sent only while joined and when the score beats the one the state holds; otherwise the
    // callback reports success at once.
    [[nodiscard]] virtual Fibers::Coroutine SubmitScore(int leaderboard, int score, TournamentCloudCallback callback) = 0;
    // Fetches the result after the end (present), or the running tournament (get); failures are silent.
    [[nodiscard]] virtual Fibers::Coroutine Update() = 0;
    // Not sent while joined: the callback then gets kAlreadyJoinedError.
    [[nodiscard]] virtual Fibers::Coroutine UpdateStatus(TournamentCloudCallback callback) = 0;
};

}  // namespace VantrelModules::Tournament
