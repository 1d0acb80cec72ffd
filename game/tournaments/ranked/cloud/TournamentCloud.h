// The ranked tournament's link to the game web service: the five tournament requests, the last
// reported state (kept signed on the device), the score rows sorted per dot and overall, and a
// fiber on the pool that raises the ended event once a second at most.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "game/tournaments/ranked/cloud/ITournamentAccount.h"
#include "game/tournaments/ranked/cloud/ITournamentCloud.h"

#include "services/web/api/EndpointRequest.h"

namespace VantrelModules::VantrelCloud::Api {
class IRequestFactory;
struct TournamentResult;
struct TournamentReferenceParameters;
}  // namespace VantrelModules::VantrelCloud::Api

namespace VantrelModules::Tournament {

// Lifetime: made by Create and kept by the boot for the run; the end checker holds it weakly and
// ends with it.
class TournamentCloud final : public ITournamentCloud, public std::enable_shared_from_this<TournamentCloud> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Tournament.TournamentCloud";

    // Loads the stored state, sorts it and starts the end checker on the fiber pool.
    static std::shared_ptr<TournamentCloud> Create(std::shared_ptr<ITournamentAccount> account,
                                                   std::shared_ptr<VantrelCloud::Api::IRequestFactory> requestFactory);

    engine::EventView<> TournamentEndedEvent() override { return endedEvent; }
    engine::EventView<> TournamentStateUpdatedEvent() override { return stateUpdatedEvent; }

    TournamentRank GetJoinedRank() const override;
    bool IsTournamentResultReady() const override;
    int PeriodId() const override;
    std::vector<TournamentScore> SortedOverallScores() const override { return sortedOverallScores; }
    bool TournamentActive() const override;
    bool TournamentEnded() const override;
    std::int64_t TournamentId() const override;
    bool TournamentJoined() const override;
    bool TournamentOpen() const override;
    bool TournamentResultPreviouslyPresented() const override;
    TournamentType GetTournamentType() const override;
    runtime::util::DateTime TournamentUtcCloseTime() const override;
    runtime::util::DateTime TournamentUtcEndTime() const override;
    bool TournamentValid() const override;

    TournamentScore GetMyLeaderboardScore(int leaderboard) const override;
    TournamentScore GetMyOverallScore() const override;
    std::vector<TournamentScore> GetSortedLeaderboardScores(int leaderboard) const override;

    Fibers::Coroutine Join(TournamentType type, TournamentCloudCallback callback) override;
    void Reset() override;
    Fibers::Coroutine SubmitScore(int leaderboard, int score, TournamentCloudCallback callback) override;
    Fibers::Coroutine Update() override;
    Fibers::Coroutine UpdateStatus(TournamentCloudCallback callback) override;

    // The get request (at most one at a time); a failure is ignored.
    Fibers::Coroutine UpdateState();
    // The present request after the end (at most one at a time); NoValidEntry drops the state
    // without an event, a failure is ignored.
    Fibers::Coroutine UpdateResult();

    // The stored state; an empty or unreadable text reads as a new state, which is not valid.
    static TournamentState PersistedState();
    // None stores the empty text.
    static void SetPersistedState(const std::optional<TournamentState>& state);

    const std::optional<TournamentState>& State() const { return state; }

private:
    TournamentCloud(std::shared_ptr<ITournamentAccount> account, std::shared_ptr<VantrelCloud::Api::IRequestFactory> requestFactory);

    std::string LocalDeviceId() const;
    std::string LocalUserId() const;
    std::int64_t NowTicks() const;
    // A new state from the answer, stored, sorted and announced.
    void UpdateTournamentState(const VantrelCloud::Api::TournamentResult& result, int presentResult);
    void UpdateSortedScores();
    TournamentScore MyRow(const std::vector<TournamentScore>* rows) const;
    // A status, join or submit answer: the state replaced on success, then the callback.
    void Answered(const VantrelCloud::Api::CloudRequestFor<VantrelCloud::Api::TournamentResult>& request, const TournamentCloudCallback& callback);
    std::shared_ptr<VantrelCloud::Api::TournamentReferenceParameters> ReferenceToState() const;
    // Clears the in-progress flag when the request's coroutine ends; safe after the cloud is gone.
    Fibers::OnExitHandler ClearOnExit(bool TournamentCloud::*flag);
    static Fibers::Coroutine TournamentEndedChecker(std::weak_ptr<TournamentCloud> cloud);

    engine::Event<> endedEvent;
    engine::Event<> stateUpdatedEvent;
    std::shared_ptr<ITournamentAccount> account;
    std::shared_ptr<VantrelCloud::Api::IRequestFactory> requestFactory;
    std::optional<TournamentState> state;
    std::map<int, std::vector<TournamentScore>> sortedScores;
    std::vector<TournamentScore> sortedOverallScores;
    bool updateStateInProgress = false;
    bool updateResultInProgress = false;
};

}  // namespace VantrelModules::Tournament
