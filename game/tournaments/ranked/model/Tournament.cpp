/*
 * Runs the ranked tournament for the local player: it reads standing and results from the cloud,
 * keeps tickets and lives in the inventory, and stores what must survive a restart. StartFlow is
 * the main path: it refreshes the status, plays EndFlow for a finished tournament, refreshes again
 * and offers a new one to join. EndFlow pays the prize through TryClaimRewardAndAddToInventory,
 * which then resets the cloud. The coroutines report success through callbacks, and after a yield
 * they ask the cloud again because its state may have changed meanwhile.
 */
#include "game/tournaments/ranked/model/Tournament.h"

#include <algorithm>
#include <any>
#include <charconv>
#include <cstdio>
#include <stdexcept>

#include "core/fibers/StackTrace.h"
#include "game/board/tutorial/GameEventType.h"
#include "game/boot/dialogs/IDialogViewProvider.h"
#include "game/boot/glue/api/ModuleProviderInterfaces.h"
#include "game/store/lives/ILivesManager.h"
#include "game/tournaments/ranked/cloud/ITournamentCloud.h"
#include "game/tournaments/ranked/data/TournamentLevelDatabase.h"
#include "game/tournaments/ranked/data/TournamentSetup.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/prefs/ILocalStorageString.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "runtime/util/tools/PuzzleGame.h"
#include "services/analytics/events/ClientErrorEvent.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/economy/ports/IInventoryManager.h"
#include "services/localisation/L.h"
#include "services/sync/settings/IUserSettings.h"

namespace VantrelModules::Tournament {

using Localization::L;
using runtime::util::DateTime;
using runtime::util::TimeSpan;

namespace {

// The four texts of the refresh's failure box are shown as they are, untranslated.
constexpr const char* kDataErrorTitle = "Tournament";
constexpr const char* kDataErrorMessage = "Could not get tournament data. Try again or come back later";
constexpr const char* kTryAgain = "Try again";
constexpr const char* kQuit = "Quit";

std::string TwoDigits(int value) {
    // Sixteen characters hold any 32-bit int with its sign and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

std::string HoursMinutesSeconds(TimeSpan span) {
    return TwoDigits(span.Hours()) + ":" + TwoDigits(span.Minutes()) + ":" + TwoDigits(span.Seconds());
}

std::string ReplaceFirstArgument(std::string text, const std::string& value) {
    // A translation without the placeholder is returned unchanged; 3 is the length of "{0}".
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

// The button that closed a message box; none when it closed without one.
std::optional<int> ClosedWith(const IDialogViewProvider& dialogs, const DialogViewHandle& handle) {
    const std::any result = dialogs.GetViewResult(handle);
    // The pointer form of any_cast gives null for an empty or differently typed result, where the
    // value form would throw.
    if (const int* button = std::any_cast<int>(&result)) return *button;
    return std::nullopt;
}

// "<period>:<tournament>": the one tournament whose prize was granted on this device.
std::string ClaimRecord(int periodId, std::int64_t tournamentId) { return std::to_string(periodId) + ":" + std::to_string(tournamentId); }

}  // namespace

// The services tested here are required, and a missing one stops construction. The events,
// analytics, UI provider, player state and level database getter may be null, and their uses in
// this class test for that.
Tournament::Tournament(TournamentServices given) : services(std::move(given)) {
    if (!services.tournamentCloud) throw std::invalid_argument("Tournament needs the tournament cloud");
    if (!services.configGetter) throw std::invalid_argument("Tournament needs the TournamentConfig getter");
    if (!services.inventoryManager) throw std::invalid_argument("Tournament needs the inventory");
    if (!services.userSettings) throw std::invalid_argument("Tournament needs the user settings");
    if (!services.livesManager) throw std::invalid_argument("Tournament needs the lives manager");
    if (!services.regenerationAdapter) throw std::invalid_argument("Tournament needs the lives regeneration adapter");
    if (!services.maxLivesStorageString) throw std::invalid_argument("Tournament needs the store of the maximum of lives");
    // Must follow the checks above, since the maximum is worked out from both the stored value and
    // the configuration.
    services.regenerationAdapter->Initialize(LifeRegenerationMaxCount(), Config()->LifeRegenerationTime);
    // The handlers capture this, so the subscriptions must not outlive the model;
    // livesSubscriptions holds them.
    livesSubscriptions += services.livesManager->LivesFilled().Subscribe([this] { FillLives(); });
    livesSubscriptions += services.livesManager->UnlimitedLivesChanged().Subscribe([this] {
        // The event reports a change in either direction, so lives are refilled only if they are
        // unlimited now.
        if (HasUnlimitedLives()) FillLives();
    });
    livesSubscriptions += services.livesManager->MaxLivesChanged().Subscribe([this](const Fablewick::Lives::MaxLivesChangedInfo& info) { ChangeMaxLives(info); });
}

Tournament::~Tournament() = default;

// ---- Stored values ----------------------------------------------------------------------------------

std::shared_ptr<TournamentConfig> Tournament::Config() const {
    // The getter is asked on every call, so a replaced configuration is picked up without a
    // restart of the model. Callers can rely on a non-null result, as a default configuration
    // stands in for a missing one.
    std::shared_ptr<TournamentConfig> config = services.configGetter->Get();
    return config ? config : std::make_shared<TournamentConfig>();
}

std::shared_ptr<TournamentPersistableState> Tournament::GetState() const {
    return services.userSettings->GetSettings<TournamentPersistableState>();
}

bool Tournament::GetPersistedTournamentUnlocked() const {
    const auto state = GetState();
    // Settings that are not there read as not unlocked.
    return state && state->TournamentUnlocked;
}

void Tournament::SetPersistedTournamentUnlocked() {
    if (const auto state = GetState()) state->TournamentUnlocked = true;
    Save();
}

void Tournament::DeveloperReset() {
    // Changes the flag in memory only; it reaches storage with the next Save.
    if (const auto state = GetState()) state->TournamentUnlocked = false;
}

void Tournament::Save() { services.userSettings->SaveLocalSettings(); }

std::optional<Vantrel::LocalScore> Tournament::PersistedUnsubmittedScore() const {
    const std::string text = VantrelPrefStore::GetSecuredString(std::string(kUnsubmittedScoreKey), "");
    // No stored text, a JSON null and text that does not decode all mean that no score is waiting,
    // so a damaged value cannot block the flows.
    if (text.empty()) return std::nullopt;
    try {
        const core::reflection::Value decoded = JsonSerializer::DecodeStrict(core::reflection::TypeOf<Vantrel::LocalScore>(), text);
        if (!decoded.HasValue() || decoded.IsNull()) return std::nullopt;
        return decoded.As<Vantrel::LocalScore>();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void Tournament::SetPersistedUnsubmittedScore(const std::optional<Vantrel::LocalScore>& score) {
    // None is written as an empty text, which PersistedUnsubmittedScore reads back as none.
    VantrelPrefStore::SetSecuredString(std::string(kUnsubmittedScoreKey), score ? JsonSerializer::Encode(*score) : std::string());
    // Saved at once, so a finished level's score is still there to submit if the game closes
    // before the next refresh.
    VantrelPrefStore::Save();
}

int Tournament::PersistedMaxLives() const {
    const std::string text = services.maxLivesStorageString->Load();
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "8" gives 8, while "8x", an empty text or a value too large
    // for an int gives 0. LifeRegenerationMaxCount then falls back to the configuration.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// ---- Tickets and lives -----------------------------------------------------------------------------

std::optional<economy::InventoryItem> Tournament::TryGetInventoryItemForRank(TournamentRank rank) {
    // A rank without an item makes the callers harmless: GetTicketsForRank gives 0, and adding or
    // removing tickets does nothing.
    switch (rank) {
        case TournamentRank::Bronze: return economy::InventoryItem("TicketBronze");
        case TournamentRank::Silver: return economy::InventoryItem("TicketSilver");
        case TournamentRank::Gold: return economy::InventoryItem("TicketGold");
        case TournamentRank::None: break;
    }
    return std::nullopt;
}

int Tournament::GetTicketsForRank(TournamentRank rank) const {
    const auto item = TryGetInventoryItemForRank(rank);
    return item ? services.inventoryManager->GetAmount(*item) : 0;
}

void Tournament::AddTicketsToUser(TournamentRank rank, int amount, const std::string& contextTag) {
    if (const auto item = TryGetInventoryItemForRank(rank)) services.inventoryManager->Add(*item, amount, contextTag);
}

void Tournament::RemoveTicketFromUser(int amount, TournamentRank rank, const std::string& contextTag) {
    if (const auto item = TryGetInventoryItemForRank(rank)) services.inventoryManager->Consume(*item, amount, contextTag);
}

int Tournament::Lives() const { return services.inventoryManager->GetAmount(economy::InventoryItem(kLifeItem)); }

// The larger value wins: a stored 8 beats a configured 5, but a configuration later raised to 10
// beats the stored 8.
int Tournament::LifeRegenerationMaxCount() const { return std::max(PersistedMaxLives(), Config()->LifeRegenerationMaxCount); }

bool Tournament::HasUnlimitedLives() const { return services.livesManager->HasUnlimitedLives(); }

int Tournament::GetSecondsUntilLifeHasRegenerated() const { return services.regenerationAdapter->GetSecondsLeftForRegeneration(); }

void Tournament::FillLives() {
    const int maximum = LifeRegenerationMaxCount();
    // Lives are only ever raised here: with a maximum of 5, a player holding 7 keeps them and one
    // holding 2 gets 5.
    if (Lives() < maximum) services.inventoryManager->SetAmount(economy::InventoryItem(kLifeItem), maximum, std::nullopt);
}

void Tournament::ChangeMaxLives(const Fablewick::Lives::MaxLivesChangedInfo& info) {
    // Storing the configured maximum takes away an earlier raise, because LifeRegenerationMaxCount
    // then finds the same number on both sides.
    if (info.RestoredDefault) {
        // The adapter keeps its maximum and nothing is refilled.
        services.maxLivesStorageString->Save(std::to_string(Config()->LifeRegenerationMaxCount));
        return;
    }
    // The new maximum is stored before FillLives runs, because FillLives reads it back through
    // LifeRegenerationMaxCount and would otherwise fill to the old one.
    services.maxLivesStorageString->Save(std::to_string(info.NewCount));
    services.regenerationAdapter->ChangeMaxLives(info.NewCount);
    FillLives();
}

void Tournament::UseLife() {
    // With unlimited lives the stored count stays as it is and is there again when the unlimited
    // time ends.
    if (!HasUnlimitedLives()) services.inventoryManager->Consume(economy::InventoryItem(kLifeItem), 1, std::nullopt);
}

// ---- Ranks, dots and prizes ---------------------------------------------------------------------

int Tournament::LevelNrRequiredForTournament(TournamentRank rank) const {
    // Holding the shared pointer keeps the configuration alive while its fields are read.
    const auto config = Config();
    switch (rank) {
        case TournamentRank::Bronze: return config->LevelNrRequiredForTournament;
        case TournamentRank::Silver: return config->LevelNrRequiredForSilverTournament;
        case TournamentRank::Gold: return config->LevelNrRequiredForGoldTournament;
        case TournamentRank::None: break;
    }
    return kNeverUnlocked;
}

bool Tournament::IsTournamentRankUnlocked(TournamentRank rank) const {
    // Without the tournament map's level database (its bundle not there yet) there is nothing to
    // play: every rank reads as locked, so the map button, the events view and the unlock popup wait.
    if (!GetLevelDatabase()) return false;
    // Without a player state the farthest level is 0, so a rank that requires level 1 or more
    // stays locked.
    const int farthest = services.playerState ? services.playerState->FarthestUnlockedLevelHumanNumber() : 0;
    return farthest >= LevelNrRequiredForTournament(rank);
}

// Prefers the highest unlocked rank the player holds a ticket for, then the highest unlocked rank.
// With Gold unlocked and only a Silver ticket the answer is Silver; with no tickets it is Gold.
// Bronze is the last resort even while locked, so callers must still test the lock.
TournamentRank Tournament::GetHighestAvailableTournament() const {
    for (TournamentRank rank : {TournamentRank::Gold, TournamentRank::Silver, TournamentRank::Bronze})
        if (GetTicketsForRank(rank) > 0 && IsTournamentRankUnlocked(rank)) return rank;
    if (IsTournamentRankUnlocked(TournamentRank::Gold)) return TournamentRank::Gold;
    if (IsTournamentRankUnlocked(TournamentRank::Silver)) return TournamentRank::Silver;
    return TournamentRank::Bronze;
}

TournamentRank Tournament::GetCurrentRank() const {
    // Gives None once the cloud is reset, so the claim has to read the rank before that.
    return services.tournamentCloud->TournamentJoined() ? services.tournamentCloud->GetJoinedRank() : TournamentRank::None;
}

// A dot played for 0 points counts as not completed, in line with GetHighestUnlockedLevel.
bool Tournament::IsDotCompleted(int dotId) const { return services.tournamentCloud->GetMyLeaderboardScore(dotId).score > 0; }

int Tournament::GetHighestUnlockedLevel() const {
    // The last dot is left out because it is the answer when all earlier ones have a score. With
    // scores on dots 0 and 2 the result is 1, the first gap.
    for (int dot = 0; dot < kNumberOfLevels - 1; ++dot)
        if (services.tournamentCloud->GetMyLeaderboardScore(dot).score == 0) return dot;
    return kNumberOfLevels - 1;
}

std::shared_ptr<TournamentLevelDatabase> Tournament::GetLevelDatabase() const {
    return services.levelDatabaseGetter ? services.levelDatabaseGetter->Get() : nullptr;
}

levels::LevelProxy Tournament::GetTournamentLevel(int index, int period) const {
    const auto database = GetLevelDatabase();
    // Without the database the caller gets a default LevelProxy that belongs to no level.
    return database ? database->GetTournamentLevel(index, period) : levels::LevelProxy{};
}

levels::LevelProxy Tournament::GetLevelFromDotId(int dotId) const {
    return GetTournamentLevel(std::clamp(dotId, 0, kNumberOfLevels - 1), services.tournamentCloud->PeriodId());
}

// Walks the list from its end, which relies on the cloud's rows running from the highest score
// down. With rows of 900, 700 and 500 and an own score of 500, the row with 700 is returned; rows
// with an equal score are passed over.
std::optional<TournamentScore> Tournament::FindNextPlayerToBeatInfo() const {
    const TournamentScore mine = services.tournamentCloud->GetMyOverallScore();
    const std::vector<TournamentScore> rows = services.tournamentCloud->SortedOverallScores();
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        if (row->score > mine.score) return *row;
    return std::nullopt;
}

std::optional<TournamentRankConfig> Tournament::GetRewardsForTournamentRank(TournamentRank rank) const {
    const auto config = Config();
    const TournamentRankConfig* ranks = config->GetRankConfig(rank);
    // Returns a copy, because the pointer leads into a configuration that may be released when
    // this method ends.
    return ranks ? std::optional<TournamentRankConfig>(*ranks) : std::nullopt;
}

std::optional<TournamentPrizeConfig> Tournament::GetPrizeForRankAndPosition(TournamentRank rank, int position) const {
    const std::optional<TournamentRankConfig> ranks = GetRewardsForTournamentRank(rank);
    if (!ranks) return std::nullopt;
    // The last band in list order that covers the position: with rising RankFrom that is the
    // closest one, and a band's RankTo ends it.
    std::optional<TournamentPrizeConfig> prize;
    for (const TournamentPrizeConfig& band : ranks->Prizes)
        if (band.Covers(position)) prize = band;
    return prize;
}

// ---- Texts ---------------------------------------------------------------------------------------------

TimeSpan Tournament::TimeUntilEnd() const {
    const std::int64_t ticks = services.tournamentCloud->TournamentUtcEndTime().Ticks() - DateTime::UtcNow().Ticks();
    // An end time already past gives zero, so no text shows a negative time.
    return TimeSpan(std::max<std::int64_t>(0, ticks));
}

std::string Tournament::FormatTimeRemaining(TimeSpan span) {
    // From one full day on, the hours are dropped: a day and 5 hours reads "1 day". The singular
    // has its own text because the other one carries a number to fill in.
    if (span.Days() >= 1) return span.Days() == 1 ? L::Get("1 day") : ReplaceFirstArgument(L::Get("{0} days"), std::to_string(span.Days()));
    return HoursMinutesSeconds(span);
}

std::string Tournament::GetTimeRemainingForTournamentAsString() const {
    return services.tournamentCloud->TournamentActive() ? FormatTimeRemaining(TimeUntilEnd()) : HoursMinutesSeconds(TimeSpan(0));
}

std::string Tournament::GetTimeRemainingForNextTournamentAsString() const {
    // While a tournament is not open, the wait for the next one is counted to the current end
    // time, the same moment NotifyUserWhenTournamentIsJoinable schedules for.
    return HoursMinutesSeconds(services.tournamentCloud->TournamentOpen() ? TimeSpan(0) : TimeUntilEnd());
}

std::string Tournament::GetTotalScoreForTournament() const {
    return L::FormatNumber(static_cast<std::int32_t>(services.tournamentCloud->GetMyOverallScore().score));
}

void Tournament::NotifyUserWhenTournamentIsJoinable() {
    if (services.uiProvider) services.uiProvider->ScheduleNotificationWhenTournamentIsJoinable(services.tournamentCloud->TournamentUtcEndTime().ToLocalTime());
    userWillBeNotified = true;
}

// ---- The claim -----------------------------------------------------------------------------------------

bool Tournament::TryClaimRewardAndAddToInventory(std::optional<TournamentPrizeConfig>& prize) {
    // Cleared first, so a caller's old prize does not survive a refused claim.
    prize.reset();
    const std::shared_ptr<ITournamentCloud>& cloud = services.tournamentCloud;
    // Returns before anything is granted, saved or reset.
    if (cloud->TournamentResultPreviouslyPresented()) return false;
    // Rank and row are copied while the cloud still holds the finished tournament; after Reset
    // below they could no longer be read.
    const TournamentRank rank = GetCurrentRank();
    const TournamentScore row = cloud->GetMyOverallScore();
    // Sent before the reset, so listeners that query the model can still see the tournament that
    // ended.
    if (services.gameEvents)
        services.gameEvents->Emit(board::GameEventType::TournamentEnded, static_cast<ITournament*>(this), static_cast<int>(rank));
    // No configuration for the rank, or no band for the position, is a prize of nothing: the
    // reset below still happens.
    prize = GetPrizeForRankAndPosition(rank, row.position);
    // For period 12 and tournament 20000345 the record is "12:20000345". If the game stopped
    // between the grant and the reset, a second claim finds this record, grants nothing more, but
    // still reports the prize and completes the reset.
    const std::string record = ClaimRecord(cloud->PeriodId(), cloud->TournamentId());
    if (VantrelPrefStore::GetSecuredString(kClaimedTournamentKey, "") != record) {
        // Written before the grant, so every save that holds the grant holds the record too.
        VantrelPrefStore::SetSecuredString(kClaimedTournamentKey, record);
        if (prize)
            for (const game::ItemAmount& reward : prize->Rewards)
                services.inventoryManager->Add(economy::InventoryItem(reward.ItemId), reward.Amount, std::string(kRewardTag));
    }
    // A score for the finished tournament must not be sent to the next one. This call also saves
    // the preference store, and with it the claim record set above.
    SetPersistedUnsubmittedScore(std::nullopt);
    Save();
    cloud->Reset();
    // Raised after the reset, so listeners that read the cloud find the new state.
    wasReset.Invoke();
    return true;
}

// ---- Flows ----------------------------------------------------------------------------------------------

void Tournament::LogRefusedScore(const Vantrel::LocalScore& score, const std::string& info) {
    // Reporting is optional: without analytics the score is still dropped by the caller.
    if (!services.analytics) return;
    services.analytics->LogEvent(Analytics::ClientErrorEvent(kRefusedScoreError, Fibers::StackTrace::Capture().ToString(), std::nullopt,
                                                             std::to_string(score.Leaderboard), std::to_string(score.Score), info),
                                 -1, std::nullopt);
}

// Each round submits a waiting score, loads the status if nothing is joined, and then either
// succeeds or shows the failure box. Both ways out call didSucceed exactly once, which StartFlow
// relies on when it reads the result.
Fibers::Coroutine Tournament::UpdateStatusOrShowDialog(DidSucceed didSucceed) {
    // Local shared pointers keep the cloud and the dialogs alive while the coroutine is suspended.
    const std::shared_ptr<ITournamentCloud> cloud = services.tournamentCloud;
    const std::shared_ptr<IDialogViewProvider> dialogs = services.dialogs;
    while (true) {
        // A fresh error for each round, so a failure from the last try cannot spoil the next. The
        // callback shares ownership and can write to it even after this round is over.
        auto error = std::make_shared<std::optional<TournamentCloudError>>();
        TournamentCloudCallback keepError = [error](const std::optional<TournamentCloudError>& given) { *error = given; };
        // Read from storage again in each round, so a score that was dropped is not sent twice.
        if (const std::optional<Vantrel::LocalScore> score = PersistedUnsubmittedScore()) {
            const DialogViewHandle progress = dialogs->ShowProgressView(L::Get("Submitting Score.."));
            Fibers::Coroutine submit = cloud->SubmitScore(score->Leaderboard, score->Score, keepError);
            co_yield std::move(submit);
            dialogs->CloseView(progress);
            // A score the service refuses for good would fail every refresh and keep the player
            // from the prize: it is dropped, and the refusal reported.
            if (*error && (*error)->refusedForGood) {
                // Reported before the stored copy is erased, as that is the last place where the
                // score is kept.
                LogRefusedScore(*score, (*error)->info);
                SetPersistedUnsubmittedScore(std::nullopt);
                // Clearing the error lets the same round go on to load the status and succeed;
                // otherwise the player would see the failure box for a score that is already gone.
                error->reset();
            }
        }
        // Skipped when the submission failed, so its error is kept for the box, and when a
        // tournament is already joined.
        if (!cloud->TournamentJoined() && !*error) {
            const DialogViewHandle progress = dialogs->ShowProgressView(L::Get("Loading Tournament.."));
            Fibers::Coroutine status = cloud->UpdateStatus(keepError);
            co_yield std::move(status);
            dialogs->CloseView(progress);
        }
        if (!*error && cloud->TournamentValid()) {
            // Reaching this point without an error means a waiting score was accepted or dropped,
            // so the stored copy has served its purpose.
            SetPersistedUnsubmittedScore(std::nullopt);
            didSucceed(true);
            co_return;
        }
        const DialogViewHandle box = dialogs->ShowMessageBox(kDataErrorTitle, kDataErrorMessage, kTryAgain, kQuit);
        co_yield dialogs->WaitForClosingView(box);
        // Only "Try again" repeats: a box closed without a button (or never shown) ends the
        // refresh rather than showing it again and again.
        if (ClosedWith(*dialogs, box) != 0) {
            didSucceed(false);
            co_return;
        }
    }
}

// Opens the shop if a ticket is missing, joins through the cloud and pays the ticket last, so a
// failed join costs the player nothing.
Fibers::Coroutine Tournament::TryJoin(TournamentRank rank, ShowTicketShop showTicketShopIfNoTicket, DidSucceed whenDone) {
    if (GetTicketsForRank(rank) < 1 && showTicketShopIfNoTicket) {
        Fibers::Coroutine shop = showTicketShopIfNoTicket(rank);
        co_yield std::move(shop);
    }
    // Counted again because the shop can close without a purchase. This also turns away None,
    // which has no tickets.
    if (GetTicketsForRank(rank) < 1) co_return;
    const std::shared_ptr<IDialogViewProvider> dialogs = services.dialogs;
    auto error = std::make_shared<std::optional<TournamentCloudError>>();
    TournamentCloudCallback keepError = [error](const std::optional<TournamentCloudError>& given) { *error = given; };
    const DialogViewHandle progress = dialogs->ShowProgressView(L::Get("Joining Tournament"));
    // The cast works because ranks and types use the same integers, 1 for Bronze to 3 for Gold.
    // Changing one enum's numbers would join the wrong tournament.
    Fibers::Coroutine join = services.tournamentCloud->Join(static_cast<TournamentType>(static_cast<int>(rank)), keepError);
    co_yield std::move(join);
    dialogs->CloseView(progress);
    // Waits until the progress view is really gone, so the error box or the caller's next screen
    // does not appear on top of it.
    co_yield dialogs->WaitForClosingView(progress);
    if (*error) {
        const DialogViewHandle box = dialogs->ShowMessageBox(L::Get("Unable to join"),
                                                             L::Get("It was not possible to join the tournament right now. Please try again later."),
                                                             L::Get("Ok"), std::nullopt);
        co_yield dialogs->WaitForClosingView(box);
        // The callback runs after the box is closed, so the caller's next step does not cover the
        // message.
        whenDone(false);
        co_return;
    }
    Save();
    // Spent only now that the service has taken the player in.
    RemoveTicketFromUser(1, rank, "JoinTournament" + std::string(RankName(rank)));
    whenDone(true);
}

Fibers::Coroutine Tournament::StartFlow(std::shared_ptr<IFlowProvider> flowProvider, DidSucceed didSucceed) {
    const std::shared_ptr<ITournamentCloud> cloud = services.tournamentCloud;
    // Shared with the callback, because the refresh hands its result over through DidSucceed and
    // not as a return value.
    auto succeeded = std::make_shared<bool>(false);
    DidSucceed keep = [succeeded](bool value) { *succeeded = value; };
    Fibers::Coroutine refresh = UpdateStatusOrShowDialog(keep);
    co_yield std::move(refresh);
    if (!*succeeded) {
        didSucceed(false);
        co_return;
    }
    // A finished tournament must be settled before a new one can be joined.
    if (cloud->TournamentJoined() && cloud->TournamentEnded()) {
        Fibers::Coroutine end = EndFlow(flowProvider);
        co_yield std::move(end);
        // A claim in EndFlow resets the cloud, so the status has to be loaded afresh before asking
        // whether anything is joined. The refresh overwrites the earlier result in succeeded.
        Fibers::Coroutine again = UpdateStatusOrShowDialog(keep);
        co_yield std::move(again);
        if (!*succeeded) {
            didSucceed(false);
            co_return;
        }
    }
    // Reached both by a player who had not joined and by one whose finished tournament was just
    // settled.
    if (!cloud->TournamentJoined()) {
        co_yield flowProvider->JoinNewTournament();
        // The outcome is read from the cloud, so leaving the join screen without joining counts as
        // no success.
        didSucceed(cloud->TournamentJoined());
        co_return;
    }
    didSucceed(true);
}

namespace {
// Marks the end flow running for as long as its coroutine lives.
struct InProgress {
    // The member is named through this because the parameter of the same name has been moved from
    // and is null by now.
    explicit InProgress(std::shared_ptr<bool> flag) : flag(std::move(flag)) { *this->flag = true; }
    // Runs on every way out of the flow, including when a suspended coroutine is destroyed, so the
    // flag cannot stay set and block later end flows.
    ~InProgress() { *flag = false; }
    // A copy's destructor would clear the flag while the flow was still running.
    InProgress(const InProgress&) = delete;
    InProgress& operator=(const InProgress&) = delete;
    // Shared with the model, so clearing the flag is valid even if the model is destroyed first.
    std::shared_ptr<bool> flag;
};
}  // namespace

// Makes sure a result is there, shows the ended screen and claims the prize. It may stop early at
// several points and has no callback, so callers must look at the cloud afterwards.
Fibers::Coroutine Tournament::EndFlow(std::shared_ptr<IFlowProvider> flowProvider) {
    if (*endFlowInProgress) co_return;
    // Set before the first yield, so no other flow can slip in between the test above and this
    // line.
    const InProgress inProgress(endFlowInProgress);
    const std::shared_ptr<ITournamentCloud> cloud = services.tournamentCloud;
    const std::shared_ptr<IDialogViewProvider> dialogs = services.dialogs;
    if (!cloud->IsTournamentResultReady()) {
        // The end time has passed but no result is here yet, so the cloud is updated once.
        if (cloud->TournamentEnded()) {
            const DialogViewHandle progress = dialogs->ShowProgressView(L::Get("Ending Tournament"));
            co_yield cloud->Update();
            dialogs->CloseView(progress);
        }
        // Without a valid state there is no tournament to end, so the flow stops without a
        // message.
        if (!cloud->TournamentValid()) co_return;
        if (!cloud->TournamentEnded()) {
            // The device's clock had run ahead of the service's end.
            const DialogViewHandle box =
                dialogs->ShowMessageBox(L::Get("Unexpected Time Travelling"),
                                        L::Get("Sorry, it looks like the time has jumped and the tournament had not actually ended!"), L::Get("Ok"), std::nullopt);
            co_yield dialogs->WaitForClosingView(box);
            co_return;
        }
    }
    co_yield flowProvider->ShowTournamentEnded();
    // Asked again because the update may have brought no result although the tournament ended, and
    // the state can change while the screen is open. Without a result there is no final position
    // to pay for.
    if (!cloud->IsTournamentResultReady()) co_return;
    std::optional<TournamentPrizeConfig> prize;
    if (TryClaimRewardAndAddToInventory(prize)) {
        // An empty prize is passed on as well, so a player who won nothing still gets the closing
        // screen.
        co_yield flowProvider->ShowReward(prize);
        co_return;
    }
    // Reached when the claim was refused because the result had been presented before; nothing was
    // granted here.
    const DialogViewHandle box =
        dialogs->ShowMessageBox(L::Get("Sorry"), L::Get("You have already claimed the reward on another device."), L::Get("OK"), std::nullopt);
    co_yield dialogs->WaitForClosingView(box);
}

}  // namespace VantrelModules::Tournament
