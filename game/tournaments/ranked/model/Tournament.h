// The ranked tournament's model: unlocked ranks, tickets, tournament lives and their refill, the
// prize of a final position and its one claim, the score still to submit, and the three flows
// (refresh the status, join with a ticket, end with the prize) with their dialogs.
#pragma once

#include "game/sidefeatures/gameevents/GameEventsFwd.h"
#include <memory>
#include <optional>
#include <string>

#include "game/tournaments/ranked/model/ITournament.h"
#include "services/economy/ports/InventoryItem.h"

class IDialogViewProvider;
namespace board {
using GameEventBus = VantrelModules::GameEvents::GameEventManager;
}
namespace economy {
class IInventoryManager;
}
namespace runtime::util {
class IPlayerState;
}
namespace Fablewick {
class ITournamentLivesRegenerationAdapter;
}
namespace Fablewick::Lives {
class ILivesManager;
struct MaxLivesChangedInfo;
}  // namespace Fablewick::Lives
namespace Vantrel {
class IUserSettings;
}
namespace VantrelModules::Analytics {
class IAnalytics;
}
namespace VantrelModules::PuzzleGames::Configuration {
template <class T>
class IConfigGetter;
}
namespace VantrelModules::VantrelPrefs {
class ILocalStorageString;
}

namespace VantrelModules::Tournament {

class TournamentPersistableState;

// The first eight as the module's builder hands them on; the rest is what the model reaches
// through the game's access point and event bus, given here so that tests can set them.
struct TournamentServices {
    std::shared_ptr<ITournamentUIProvider> uiProvider;
    std::shared_ptr<ITournamentCloud> tournamentCloud;
    std::shared_ptr<ITournamentLevelDatabaseGetter> levelDatabaseGetter;
    std::shared_ptr<Fablewick::Lives::ILivesManager> livesManager;
    std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<TournamentConfig>> configGetter;
    // "TournamentLastKnownMaxLives".
    std::shared_ptr<VantrelPrefs::ILocalStorageString> maxLivesStorageString;
    std::shared_ptr<economy::IInventoryManager> inventoryManager;
    std::shared_ptr<Fablewick::ITournamentLivesRegenerationAdapter> regenerationAdapter;
    // The "tu" object and the local save.
    std::shared_ptr<Vantrel::IUserSettings> userSettings;
    std::shared_ptr<runtime::util::IPlayerState> playerState;
    std::shared_ptr<IDialogViewProvider> dialogs;
    // Carries TournamentEnded at a claim; none leaves it out.
    std::shared_ptr<board::GameEventBus> gameEvents;
    // Takes the client error of a score the service refused for good; none leaves it out.
    std::shared_ptr<Analytics::IAnalytics> analytics;
};

// Lifetime: made once at start-up and kept for the run; its coroutines use it and its services.
class Tournament final : public ITournament {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Tournament.Tournament";
    static constexpr int kNumberOfLevels = 6;
    static constexpr int kNeverUnlocked = 2147483647;
    static constexpr const char* kLifeItem = "TournamentLife";
    static constexpr const char* kRewardTag = "tournamentReward";
    // The signed preference that records the tournament whose prize was granted, written in the
    // same save as the grant, so that a restart before the reset never grants it twice.
    static constexpr const char* kClaimedTournamentKey = "TournamentClaimedPrizeTournamentId";
    static constexpr const char* kRefusedScoreError = "TournamentScoreRefused";

    // std::invalid_argument without the cloud, the configuration, the inventory, the settings,
    // the lives manager, the regeneration adapter or the lives store. Initialises the adapter and
    // follows the lives manager.
    explicit Tournament(TournamentServices services);
    ~Tournament() override;

    int BronzeTickets() const override { return GetTicketsForRank(TournamentRank::Bronze); }
    int SilverTickets() const override { return GetTicketsForRank(TournamentRank::Silver); }
    int GoldTickets() const override { return GetTicketsForRank(TournamentRank::Gold); }
    std::shared_ptr<ITournamentCloud> Cloud() const override { return services.tournamentCloud; }
    int Lives() const override;
    std::optional<Vantrel::LocalScore> PersistedUnsubmittedScore() const override;
    void SetPersistedUnsubmittedScore(const std::optional<Vantrel::LocalScore>& score) override;
    int PlayingDotId() const override { return playingDotId; }
    void SetPlayingDotId(int dotId) override { playingDotId = dotId; }
    bool UserCompletedTournament() const override { return IsDotCompleted(kNumberOfLevels - 1); }
    bool UserWillBeNotifiedWhenTournamentIsJoinable() const override { return userWillBeNotified; }
    int LifeRegenerationMaxCount() const override;
    engine::EventView<> WasReset() override { return wasReset; }

    void AddTicketsToUser(TournamentRank rank, int amount, const std::string& contextTag) override;
    void DeveloperReset() override;
    Fibers::Coroutine EndFlow(std::shared_ptr<IFlowProvider> flowProvider) override;
    bool EndFlowInProgress() const override { return *endFlowInProgress; }
    std::optional<TournamentScore> FindNextPlayerToBeatInfo() const override;
    TournamentRank GetCurrentRank() const override;
    TournamentRank GetHighestAvailableTournament() const override;
    int GetHighestUnlockedLevel() const override;
    std::shared_ptr<TournamentLevelDatabase> GetLevelDatabase() const override;
    levels::LevelProxy GetLevelFromDotId(int dotId) const override;
    int GetNextLevel(int dotId) const override { return dotId < kNumberOfLevels - 1 ? dotId + 1 : -1; }
    bool GetPersistedTournamentUnlocked() const override;
    std::optional<TournamentPrizeConfig> GetPrizeForRankAndPosition(TournamentRank rank, int position) const override;
    std::optional<TournamentRankConfig> GetRewardsForTournamentRank(TournamentRank rank) const override;
    int GetSecondsUntilLifeHasRegenerated() const override;
    int GetTicketsForRank(TournamentRank rank) const override;
    std::string GetTimeRemainingForNextTournamentAsString() const override;
    std::string GetTimeRemainingForTournamentAsString() const override;
    std::string GetTotalScoreForTournament() const override;
    bool HasTicketsForTournament(int neededAmount, TournamentRank rank) const override { return GetTicketsForRank(rank) >= neededAmount; }
    bool HasUnlimitedLives() const override;
    bool IsDotCompleted(int dotId) const override;
    bool IsTournamentRankUnlocked(TournamentRank rank) const override;
    int LevelNrRequiredForTournament(TournamentRank rank) const override;
    void NotifyUserWhenTournamentIsJoinable() override;
    void Save() override;
    void SetPersistedTournamentUnlocked() override;
    Fibers::Coroutine StartFlow(std::shared_ptr<IFlowProvider> flowProvider, DidSucceed didSucceed) override;
    void StartNewTournament(TournamentRank) override { Save(); }
    bool TryClaimRewardAndAddToInventory(std::optional<TournamentPrizeConfig>& prize) override;
    Fibers::Coroutine TryJoin(TournamentRank rank, ShowTicketShop showTicketShopIfNoTicket, DidSucceed whenDone) override;
    Fibers::Coroutine UpdateStatusOrShowDialog(DidSucceed didSucceed) override;
    void UseLife() override;

    // The stored maximum of lives; 0 when nothing or no integer is stored.
    int PersistedMaxLives() const;
    // The current section; a default one when the getter has none.
    std::shared_ptr<TournamentConfig> Config() const;
    // The "tu" object.
    std::shared_ptr<TournamentPersistableState> GetState() const;
    void RemoveTicketFromUser(int amount, TournamentRank rank, const std::string& contextTag);
    static std::optional<economy::InventoryItem> TryGetInventoryItemForRank(TournamentRank rank);
    void FillLives();
    void ChangeMaxLives(const Fablewick::Lives::MaxLivesChangedInfo& info);
    levels::LevelProxy GetTournamentLevel(int index, int period) const;

    // "{0} days" or "1 day" from a whole day on, else hours, minutes and seconds.
    static std::string FormatTimeRemaining(runtime::util::TimeSpan span);

private:
    runtime::util::TimeSpan TimeUntilEnd() const;
    void LogRefusedScore(const Vantrel::LocalScore& score, const std::string& info);

    TournamentServices services;
    engine::Event<> wasReset;
    engine::Subscriptions livesSubscriptions;
    int playingDotId = 0;
    bool userWillBeNotified = false;
    // Shared with the running end flow, which clears it however it ends.
    std::shared_ptr<bool> endFlowInProgress = std::make_shared<bool>(false);
};

}  // namespace VantrelModules::Tournament
