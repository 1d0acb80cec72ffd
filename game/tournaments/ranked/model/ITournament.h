// The game-facing model of the ranked tournament, and the three small faces it drives: the map
// flow's screens, the joinable notification, and the tournament map's level database.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/fibers/Coroutine.h"
#include "engine/scene/Event.h"
#include "game/levels/LevelProxy.h"
#include "game/tournaments/ranked/data/TournamentConfig.h"
#include "game/tournaments/ranked/data/TournamentData.h"
#include "runtime/util/time/DateTime.h"
#include "services/sync/settings/LeaderboardScores.h"

namespace VantrelModules::Tournament {

class ITournamentCloud;
class TournamentLevelDatabase;

// The screens the model's flows show.
// Port: filled by TournamentMapFlow::FlowProvider (game/tournaments/map/flows/); stand-in:
// tests/game/tournaments/ranked/RankedFakes.h (RecordingFlowProvider).
class IFlowProvider {
public:
    virtual ~IFlowProvider() = default;
    // Each outlives its coroutine (the map flow runs them).
    [[nodiscard]] virtual Fibers::Coroutine ShowTournamentEnded() = 0;
    [[nodiscard]] virtual Fibers::Coroutine JoinNewTournament() = 0;
    // None when the final position won nothing.
    [[nodiscard]] virtual Fibers::Coroutine ShowReward(std::optional<TournamentPrizeConfig> reward) = 0;
};

// Port: filled by Fablewick::Tournament::TournamentUI (game/tournaments/TournamentComposition.h); stand-in:
// tests/game/tournaments/ranked/RankedFakes.h (RecordingUI).
class ITournamentUIProvider {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Tournament.ITournamentUIProvider";
    virtual ~ITournamentUIProvider() = default;
    virtual void ScheduleNotificationWhenTournamentIsJoinable(runtime::util::DateTime when) = 0;
};

// Port: filled by TournamentLevelDatabaseGetter (game/tournaments/TournamentComposition.h); stand-in:
// tests/game/tournaments/ranked/RankedFakes.h.
class ITournamentLevelDatabaseGetter {
public:
    virtual ~ITournamentLevelDatabaseGetter() = default;
    virtual std::shared_ptr<TournamentLevelDatabase> Get() = 0;
};

using DidSucceed = std::function<void(bool)>;
// Shows the ticket shop for the rank; it ends when the shop has closed.
using ShowTicketShop = std::function<Fibers::Coroutine(TournamentRank)>;

class ITournament {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Tournament.ITournament";
    virtual ~ITournament() = default;

    virtual int BronzeTickets() const = 0;
    virtual int SilverTickets() const = 0;
    virtual int GoldTickets() const = 0;
    virtual std::shared_ptr<ITournamentCloud> Cloud() const = 0;
    // Tournament lives ("TournamentLife").
    virtual int Lives() const = 0;
    // The score of a finished tournament level still to be submitted; none when there is none.
    virtual std::optional<Vantrel::LocalScore> PersistedUnsubmittedScore() const = 0;
    virtual void SetPersistedUnsubmittedScore(const std::optional<Vantrel::LocalScore>& score) = 0;
    virtual int PlayingDotId() const = 0;
    virtual void SetPlayingDotId(int dotId) = 0;
    virtual bool UserCompletedTournament() const = 0;
    virtual bool UserWillBeNotifiedWhenTournamentIsJoinable() const = 0;
    virtual int LifeRegenerationMaxCount() const = 0;
    // After a claimed prize has reset the tournament.
    virtual engine::EventView<> WasReset() = 0;

    // Nothing for None.
    virtual void AddTicketsToUser(TournamentRank rank, int amount, const std::string& contextTag) = 0;
    virtual void DeveloperReset() = 0;
    // The coroutines use the model, which outlives them (the boot keeps it for the run).
    // One end flow at a time: a second one started while it runs ends at once, so the ended views
    // never double up and no claim runs after the reset.
    [[nodiscard]] virtual Fibers::Coroutine EndFlow(std::shared_ptr<IFlowProvider> flowProvider) = 0;
    virtual bool EndFlowInProgress() const { return false; }
    // The closest row above the player's in the overall list; none when nobody is above.
    virtual std::optional<TournamentScore> FindNextPlayerToBeatInfo() const = 0;
    virtual TournamentRank GetCurrentRank() const = 0;
    virtual TournamentRank GetHighestAvailableTournament() const = 0;
    // The first dot without a score; dot 5 once dots 0 to 4 have one.
    virtual int GetHighestUnlockedLevel() const = 0;
    virtual std::shared_ptr<TournamentLevelDatabase> GetLevelDatabase() const = 0;
    virtual levels::LevelProxy GetLevelFromDotId(int dotId) const = 0;
    // dotId + 1 below the last dot, else -1.
    virtual int GetNextLevel(int dotId) const = 0;
    virtual bool GetPersistedTournamentUnlocked() const = 0;
    // The band covering the position; none without one (or without the rank's configuration).
    virtual std::optional<TournamentPrizeConfig> GetPrizeForRankAndPosition(TournamentRank rank, int position) const = 0;
    virtual std::optional<TournamentRankConfig> GetRewardsForTournamentRank(TournamentRank rank) const = 0;
    virtual int GetSecondsUntilLifeHasRegenerated() const = 0;
    virtual int GetTicketsForRank(TournamentRank rank) const = 0;
    virtual std::string GetTimeRemainingForNextTournamentAsString() const = 0;
    virtual std::string GetTimeRemainingForTournamentAsString() const = 0;
    virtual std::string GetTotalScoreForTournament() const = 0;
    virtual bool HasTicketsForTournament(int neededAmount, TournamentRank rank) const = 0;
    virtual bool HasUnlimitedLives() const = 0;
    virtual bool IsDotCompleted(int dotId) const = 0;
    // False for every rank while the tournament map's level database is not there.
    virtual bool IsTournamentRankUnlocked(TournamentRank rank) const = 0;
    // 2147483647 for None: never unlocked.
    virtual int LevelNrRequiredForTournament(TournamentRank rank) const = 0;
    virtual void NotifyUserWhenTournamentIsJoinable() = 0;
    virtual void Save() = 0;
    virtual void SetPersistedTournamentUnlocked() = 0;
    [[nodiscard]] virtual Fibers::Coroutine StartFlow(std::shared_ptr<IFlowProvider> flowProvider, DidSucceed didSucceed) = 0;
    virtual void StartNewTournament(TournamentRank rank) = 0;
    // False when the result was presented before (claimed on another device); true otherwise,
    // with the prize the position won (none when it won nothing).
    virtual bool TryClaimRewardAndAddToInventory(std::optional<TournamentPrizeConfig>& prize) = 0;
    // whenDone is not called when the player still has no ticket after the shop.
    [[nodiscard]] virtual Fibers::Coroutine TryJoin(TournamentRank rank, ShowTicketShop showTicketShopIfNoTicket, DidSucceed whenDone) = 0;
    [[nodiscard]] virtual Fibers::Coroutine UpdateStatusOrShowDialog(DidSucceed didSucceed) = 0;
    // Unless lives are unlimited.
    virtual void UseLife() = 0;
};

}  // namespace VantrelModules::Tournament
