/*
 * Holds one optional state from which the ids, times, flags and score rows are derived. Create
 * loads it from the device store, sorts its rows and starts the end checker. The request
 * coroutines build a body, wait for the answer and read it through OutcomeOf; a usable answer goes
 * to UpdateTournamentState, which replaces the whole state, saves it, sorts again and raises the
 * update event. Update picks the get or the present request by whether the tournament has ended.
 * Code that reads the state directly must first know that it is valid or joined.
 */
#include "game/tournaments/ranked/cloud/TournamentCloud.h"

#include <charconv>
#include <stdexcept>

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "runtime/util/time/TimeSpan.h"
#include "services/web/api/RequestFactory.h"

namespace VantrelModules::Tournament {

namespace Api = VantrelCloud::Api;
namespace RM = VantrelCloud::RequestManagement;
using runtime::util::DateTime;
using runtime::util::DateTimeKind;

namespace {

// Codes the request pipeline itself writes when no usable answer came (no connection, an answer
// that did not read, a request never sent) or that a later try may clear: a retry may mend these.
// Any other negative code is the service's own verdict on the request.
bool IsRefusalForGood(RM::ReturnCode code) {
    // The listed codes are exceptions to the sign test in the default branch: a negative code not
    // named here counts as final, while zero and positive codes never do.
    switch (code) {
        case RM::ReturnCode::UnexpectedError:
        case RM::ReturnCode::AuthenticationFailed:
        case RM::ReturnCode::AuthenticationFailedInvalidNonce:
        case RM::ReturnCode::ExternalConnectionError:
        case RM::ReturnCode::TimedOut:
        case RM::ReturnCode::ClientConnectionError: return false;
        default: return static_cast<std::int32_t>(code) < 0;
    }
}

// The answer's result (an empty one when a successful answer carries none), or the error.
template <class R>
std::optional<TournamentCloudError> OutcomeOf(const Api::CloudRequestFor<R>& request, std::shared_ptr<R>& result) {
    // On success the result is never null, so callers may dereference it once this returns
    // nullopt; on an error it is left untouched.
    const auto response = request->GetResponse();
    if (response && response->WasSuccessful()) {
        const auto& decoded = response->GetResult();
        result = decoded && *decoded ? *decoded : std::make_shared<R>();
        return std::nullopt;
    }
    if (!response) return TournamentCloudError{RM::ICloudResponse::NoDataErrorInfo, false};
    // A refusal counts as final only when the answer also carried a data object; a negative code
    // without one still allows a retry.
    return TournamentCloudError{response->GetErrorInfo(), response->GetDataAsObject().has_value() && IsRefusalForGood(response->GetReturnCode())};
}

constexpr int kUnknownPresentResult = static_cast<int>(PresentResult::Unknown);

}  // namespace

TournamentCloud::TournamentCloud(std::shared_ptr<ITournamentAccount> account, std::shared_ptr<Api::IRequestFactory> requestFactory)
    : account(std::move(account)), requestFactory(std::move(requestFactory)) {
    // The parameters hide the members of the same names and were emptied by the moves above, so
    // the checks must go through this->.
    if (!this->account) throw std::invalid_argument("TournamentCloud needs the account");
    if (!this->requestFactory) throw std::invalid_argument("TournamentCloud needs the request factory");
}

std::shared_ptr<TournamentCloud> TournamentCloud::Create(std::shared_ptr<ITournamentAccount> account, std::shared_ptr<Api::IRequestFactory> requestFactory) {
    // The constructor is private, which rules out make_shared. The object must be owned by a
    // shared_ptr before requests run, because ClearOnExit relies on weak_from_this.
    std::shared_ptr<TournamentCloud> cloud(new TournamentCloud(std::move(account), std::move(requestFactory)));
    cloud->state = PersistedState();
    cloud->UpdateSortedScores();
    // Started last, so the checker's first look finds the stored state. It takes a weak pointer,
    // and the fiber therefore does not keep the cloud alive.
    Fibers::FiberCtrl::Pool().Run(TournamentEndedChecker(cloud));
    return cloud;
}

// ---- The stored state ---------------------------------------------------------------------------

TournamentState TournamentCloud::PersistedState() {
    return DecodeState(VantrelPrefStore::GetSecuredString(std::string(kCloudStateKey), "")).value_or(TournamentState{});
}

void TournamentCloud::SetPersistedState(const std::optional<TournamentState>& stored) {
    VantrelPrefStore::SetSecuredString(std::string(kCloudStateKey), stored ? EncodeState(*stored) : std::string());
    VantrelPrefStore::Save();
}

// ---- Derived values -------------------------------------------------------------------------------

std::int64_t TournamentCloud::NowTicks() const { return DateTime::UtcNow().Ticks(); }

bool TournamentCloud::TournamentValid() const { return state && state->IsValid(); }

bool TournamentCloud::TournamentJoined() const { return TournamentValid() && state->IsJoined(); }

TournamentRank TournamentCloud::GetJoinedRank() const {
    // The type's id ranges hold for every id, of any length.
    if (!TournamentJoined()) return TournamentRank::None;
    // The number is carried over unchanged, so TournamentRank and TournamentType must keep equal
    // values for Bronze, Silver and Gold.
    return static_cast<TournamentRank>(static_cast<int>(state->Type()));
}

bool TournamentCloud::IsTournamentResultReady() const {
    // A final state whose present result is still Unknown is not ready, which is what makes Update
    // send the present request.
    if (!TournamentJoined() || !state->IsFinalResult()) return false;
    return state->PresentResult == static_cast<int>(PresentResult::Presented) ||
           state->PresentResult == static_cast<int>(PresentResult::PreviouslyPresented);
}

int TournamentCloud::PeriodId() const { return TournamentValid() ? state->PeriodId : -1; }

std::int64_t TournamentCloud::TournamentId() const { return TournamentValid() ? state->TournamentId : -1; }

bool TournamentCloud::TournamentActive() const { return TournamentJoined() && !TournamentEnded(); }

// A final result was received after the end, so it has ended even in the tick it arrived in.
bool TournamentCloud::TournamentEnded() const {
    // The end tick itself still belongs to the tournament: with an end time of 1000 it is running
    // at 1000 and ended at 1001. TournamentOpen treats the closing tick the same way.
    return TournamentValid() && (state->IsFinalResult() || NowTicks() > state->UtcEndTime());
}

bool TournamentCloud::TournamentOpen() const { return TournamentValid() && NowTicks() <= state->UtcCloseTime(); }

bool TournamentCloud::TournamentResultPreviouslyPresented() const {
    return TournamentJoined() && state->PresentResult == static_cast<int>(PresentResult::PreviouslyPresented);
}

TournamentType TournamentCloud::GetTournamentType() const { return TournamentJoined() ? state->Type() : TournamentType::Unknown; }

DateTime TournamentCloud::TournamentUtcCloseTime() const {
    return TournamentValid() ? DateTime(state->UtcCloseTime(), DateTimeKind::Utc) : DateTime::UtcNow();
}

DateTime TournamentCloud::TournamentUtcEndTime() const {
    return TournamentValid() ? DateTime(state->UtcEndTime(), DateTimeKind::Utc) : DateTime::UtcNow();
}

// ---- Rows ---------------------------------------------------------------------------------------------

std::string TournamentCloud::LocalDeviceId() const { return account->HasValidCloudDevice() ? account->CloudDeviceId() : std::string(); }

std::string TournamentCloud::LocalUserId() const {
    return account->HasValidCloudUser() ? account->GetCloudUser().CloudId.value_or("") : std::string();
}

// Rebuilds both row sets from nothing, so it has to run after each change of the state; the
// getters only read what was built here. With no state both sets stay empty.
void TournamentCloud::UpdateSortedScores() {
    const std::string device = LocalDeviceId();
    const std::string user = LocalUserId();
    sortedScores.clear();
    sortedOverallScores.clear();
    if (state) {
        for (const TournamentEntry& entry : state->Entries) {
            // An entry whose user is not in the state's user list still gets its rows, just
            // without an external id and display name.
            const Api::CloudUser* cloudUser = state->GetUser(entry.UserId);
            TournamentScore overall;
            overall.deviceId = entry.DeviceId;
            overall.userId = entry.UserId;
            if (cloudUser) {
                overall.facebookId = cloudUser->ExternalId.value_or("");
                overall.displayName = cloudUser->DisplayName.value_or("");
            }
            // The overall row doubles as the template for the leaderboard rows: each copy takes
            // its ids and names, then its score is overwritten. Scores {"0": 120, "2": 80} give a
            // row of 120 on leaderboard 0, a row of 80 on leaderboard 2 and an overall score of
            // 200.
            for (const auto& [key, value] : entry.Scores) {
                int leaderboard = 0;
                const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), leaderboard);
                // The whole key must be a number: "3" is taken, while "3x" and an empty key are
                // skipped and add nothing to the overall score either.
                if (error != std::errc() || end != key.data() + key.size()) continue;
                overall.score += value;
                TournamentScore row = overall;
                row.score = value;
                sortedScores[leaderboard].push_back(std::move(row));
            }
            sortedOverallScores.push_back(std::move(overall));
        }
    }
    const auto sortAndNumber = [&](std::vector<TournamentScore>& rows) {
        SortScores(rows, device, user);
        // Positions start at 1 and follow the sorted order, so two rows with equal scores still
        // get different positions.
        for (std::size_t i = 0; i < rows.size(); ++i) rows[i].position = static_cast<int>(i) + 1;
    };
    for (auto& [leaderboard, rows] : sortedScores) sortAndNumber(rows);
    sortAndNumber(sortedOverallScores);
}

// Returns the first row owned by the local device or user. Without one it builds a row from the
// account, placed after the last: position 4 behind three rows, position 1 when the list is empty
// or null.
TournamentScore TournamentCloud::MyRow(const std::vector<TournamentScore>* rows) const {
    const std::string device = LocalDeviceId();
    const std::string user = LocalUserId();
    if (rows)
        for (const TournamentScore& row : *rows)
            if (row.IsOwnedByDeviceOrUser(device, user)) return row;
    TournamentScore mine;
    mine.position = rows ? static_cast<int>(rows->size()) + 1 : 1;
    mine.deviceId = device;
    mine.userId = user;
    if (account->HasValidCloudUser()) {
        const Api::CloudUser cloudUser = account->GetCloudUser();
        mine.facebookId = cloudUser.ExternalId.value_or("");
        mine.displayName = cloudUser.DisplayName.value_or("");
    }
    return mine;
}

TournamentScore TournamentCloud::GetMyLeaderboardScore(int leaderboard) const {
    // A leaderboard nobody has scored on has no map entry; it is passed on as null rather than as
    // an empty list.
    const auto found = sortedScores.find(leaderboard);
    return MyRow(found == sortedScores.end() ? nullptr : &found->second);
}

TournamentScore TournamentCloud::GetMyOverallScore() const { return MyRow(&sortedOverallScores); }

std::vector<TournamentScore> TournamentCloud::GetSortedLeaderboardScores(int leaderboard) const {
    const auto found = sortedScores.find(leaderboard);
    return found == sortedScores.end() ? std::vector<TournamentScore>{} : found->second;
}

// ---- Replacing the state --------------------------------------------------------------------------

void TournamentCloud::UpdateTournamentState(const Api::TournamentResult& result, int presentResult) {
    TournamentState next;
    for (const auto& dto : result.Entries.value_or(std::vector<std::shared_ptr<Api::TournamentEntryDTO>>{})) {
        if (!dto) continue;
        TournamentEntry entry;
        entry.UserId = dto->UserId.value_or("");
        entry.DeviceId = dto->DeviceId.value_or("");
        for (const auto& [key, value] : dto->Scores.value_or(std::map<std::string, std::int32_t>{})) entry.Scores[key] = value;
        next.Entries.push_back(std::move(entry));
    }
    for (const auto& dto : result.Users.value_or(std::vector<std::shared_ptr<Api::BasicCloudUserDTO>>{})) {
        if (!dto) continue;
        Api::CloudUser user;
        user.CloudId = dto->Id;
        user.ExternalId = dto->ExternalId;
        user.DisplayName = dto->DisplayName;
        next.Users.push_back(std::move(user));
    }
    next.PeriodId = result.PeriodId;
    next.TournamentId = result.TournamentId;
    next.EndsInSeconds = result.Ends;
    next.ClosesInSeconds = result.Closes;
    // The device's receipt time is kept beside the two second counts, which are stored just as the
    // answer gave them.
    next.UtcReceived = NowTicks();
    next.PresentResult = presentResult;
    state = std::move(next);
    // Saving and sorting come before the event, so listeners that call the getters already see the
    // new state and its rows.
    SetPersistedState(state);
    UpdateSortedScores();
    stateUpdatedEvent.Invoke();
}

// Raises no update event. Afterwards the ids read -1, the row lists are empty and the tournament
// counts as neither joined nor ended, which also lets the checker announce a later end.
void TournamentCloud::Reset() {
    state.reset();
    SetPersistedState(std::nullopt);
    UpdateSortedScores();
}

// ---- Requests ---------------------------------------------------------------------------------------

void TournamentCloud::Answered(const Api::CloudRequestFor<Api::TournamentResult>& request, const TournamentCloudCallback& callback) {
    std::shared_ptr<Api::TournamentResult> result;
    const std::optional<TournamentCloudError> error = OutcomeOf(request, result);
    // The state is replaced, and its event raised, before the callback runs, so the callback can
    // read the new values. On an error the old state stays as it was.
    if (!error) UpdateTournamentState(*result, kUnknownPresentResult);
    callback(error);
}

Fibers::Coroutine TournamentCloud::UpdateStatus(TournamentCloudCallback callback) {
    if (TournamentJoined()) {
        callback(TournamentCloudError{kAlreadyJoinedError, false});
        co_return;
    }
    auto request = requestFactory->CreateTournamentStatusRequest(std::make_shared<Api::NullParameters>(), RM::RequestPriority::Default);
    co_yield request->Execute();
    Answered(request, callback);
}

Fibers::Coroutine TournamentCloud::Join(TournamentType type, TournamentCloudCallback callback) {
    if (TournamentJoined()) {
        callback(TournamentCloudError{kAlreadyJoinedError, false});
        co_return;
    }
    auto body = std::make_shared<Api::TournamentJoinParameters>();
    // Cast by number, so the request's enum must keep the same values as TournamentType.
    body->TournamentType = static_cast<Api::TournamentJoinParameters::TournamentTypeEnum>(type);
    auto request = requestFactory->CreateTournamentJoinRequest(body, RM::RequestPriority::Default);
    co_yield request->Execute();
    Answered(request, callback);
}

Fibers::Coroutine TournamentCloud::SubmitScore(int leaderboard, int score, TournamentCloudCallback callback) {
    // The joined test must come first because it guards the access to the state. With 500 already
    // held, 500 or 480 finishes here and 501 is sent.
    if (!TournamentJoined() || score <= state->GetScore(leaderboard, LocalDeviceId(), LocalUserId())) {
        callback(std::nullopt);
        co_return;
    }
    auto body = std::make_shared<Api::TournamentSubmitParameters>();
    body->PeriodId = state->PeriodId;
    body->TournamentId = state->TournamentId;
    body->Score = std::make_shared<Api::LeaderboardSubmitDTO>();
    body->Score->Score = score;
    body->Score->Leaderboard = leaderboard;
    auto request = requestFactory->CreateTournamentSubmitRequest(body, RM::RequestPriority::Default);
    co_yield request->Execute();
    Answered(request, callback);
}

Fibers::Coroutine TournamentCloud::Update() {
    if (!TournamentJoined()) co_return;
    if (TournamentEnded()) {
        // Once a final result has been presented, further calls send nothing.
        if (!IsTournamentResultReady()) co_yield UpdateResult();
    } else {
        co_yield UpdateState();
    }
}

// Reads the state without a check; both callers test TournamentJoined first.
std::shared_ptr<Api::TournamentReferenceParameters> TournamentCloud::ReferenceToState() const {
    auto body = std::make_shared<Api::TournamentReferenceParameters>();
    body->PeriodId = state->PeriodId;
    body->TournamentId = state->TournamentId;
    return body;
}

Fibers::OnExitHandler TournamentCloud::ClearOnExit(bool TournamentCloud::*flag) {
    // Captures a weak pointer instead of this, since the handler may run after the cloud is
    // destroyed. The member pointer lets one helper serve both flags.
    return [weak = weak_from_this(), flag] {
        if (auto self = weak.lock()) (*self).*flag = false;
    };
}

Fibers::Coroutine TournamentCloud::UpdateState() {
    // This test must precede the handler's registration; otherwise a second call, on leaving,
    // would clear the flag that the first one still holds.
    if (updateStateInProgress) co_return;
    Fibers::OnExitHandler clear = ClearOnExit(&TournamentCloud::updateStateInProgress);
    co_yield Fibers::OnExit(std::move(clear));
    // Set only once the handler is in place, so every later way out, including the early return
    // below, clears it again.
    updateStateInProgress = true;
    if (!TournamentJoined()) co_return;
    auto request = requestFactory->CreateTournamentGetRequest(ReferenceToState(), RM::RequestPriority::Default);
    co_yield request->Execute();
    std::shared_ptr<Api::TournamentResult> result;
    // A get answer stores Unknown as the present result, so a state replaced here cannot count as
    // result ready.
    if (!OutcomeOf(request, result)) UpdateTournamentState(*result, kUnknownPresentResult);
}

Fibers::Coroutine TournamentCloud::UpdateResult() {
    if (updateResultInProgress) co_return;
    Fibers::OnExitHandler clear = ClearOnExit(&TournamentCloud::updateResultInProgress);
    co_yield Fibers::OnExit(std::move(clear));
    updateResultInProgress = true;
    // Checked again here because UpdateResult is public and can be called without going through
    // Update.
    if (!TournamentJoined() || !TournamentEnded() || IsTournamentResultReady()) co_return;
    auto request = requestFactory->CreateTournamentPresentRequest(ReferenceToState(), RM::RequestPriority::Default);
    co_yield request->Execute();
    std::shared_ptr<Api::TournamentPresentResult> result;
    if (OutcomeOf(request, result)) co_return;
    if (result->PresentResult == Api::TournamentPresentResult::PresentResultEnum::NoValidEntry) {
        Reset();
        co_return;
    }
    // The present answer is also a tournament result, so it replaces the state like the others.
    // Its enum is stored by number, and IsTournamentResultReady compares that number with
    // PresentResult, so the two enums must agree.
    UpdateTournamentState(*result, static_cast<int>(result->PresentResult));
}

// ---- The end checker ---------------------------------------------------------------------------

Fibers::Coroutine TournamentCloud::TournamentEndedChecker(std::weak_ptr<TournamentCloud> weak) {
    bool ended = false;
    {
        const std::shared_ptr<TournamentCloud> cloud = weak.lock();
        if (!cloud) co_return;
        ended = cloud->TournamentEnded();
        if (ended) cloud->endedEvent.Invoke();
    }
    while (true) {
        co_yield Fibers::Wait(1.0f);
        const std::shared_ptr<TournamentCloud> cloud = weak.lock();
        if (!cloud) co_return;
        const bool endedNow = cloud->TournamentEnded();
        // Only the change from running to ended raises the event. Looks that read false, true,
        // true, false, true raise it at the second and the fifth, so a new tournament is announced
        // in its turn.
        if (endedNow && !ended) cloud->endedEvent.Invoke();
        ended = endedNow;
    }
}

}  // namespace VantrelModules::Tournament
