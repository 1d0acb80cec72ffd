// A ranked tournament whose tickets, ranks, levels and cloud the test sets, for the tournament's
// screens and map objects; every other operation answers "nothing".
#pragma once

#include "game/tournaments/map/TournamentScreenServices.h"
#include "game/tournaments/ranked/cloud/ITournamentAccount.h"
#include "game/tournaments/ranked/cloud/ITournamentCloud.h"
#include "game/tournaments/ranked/data/TournamentSetup.h"
#include "game/tournaments/ranked/model/ITournament.h"
#include "services/economy/ports/IInventoryManager.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace tournament_stubs {

namespace T = VantrelModules::Tournament;

// Bronze, Silver and Gold, each named "<rank><displaySuffix>", with the ticket "Ticket<rank>" and
// the big icon "Tournaments/<rank>BigIcon".
inline std::shared_ptr<T::TournamentSetup> ThreeRanks(const std::string& displaySuffix = "") {
    auto setup = std::make_shared<T::TournamentSetup>();
    // The ranks are appended in this order, so the setup's list runs from Bronze to Gold.
    for (const T::TournamentRank rank : {T::TournamentRank::Bronze, T::TournamentRank::Silver, T::TournamentRank::Gold}) {
        const std::string name(T::RankName(rank));
        T::TournamentSetup::RankSetup rankSetup;
        rankSetup.tournamentRank = rank;
        // The suffix touches the display name only. With " Cup", Silver shows "Silver Cup" while
        // its ticket stays "TicketSilver", the key StubTournament uses in the inventory.
        rankSetup.displayName = name + displaySuffix;
        rankSetup.ticketItem = "Ticket" + name;
        rankSetup.bigIconResourcePath = "Tournaments/" + name + "BigIcon";
        setup->ranks.push_back(rankSetup);
    }
    return setup;
}

// Answers from public fields that a test sets at any moment, and records the submissions and
// updates it receives. Joined and valid are fixed at true, while the ids are fixed at -1.
class StubCloud : public T::ITournamentCloud {
public:
    T::TournamentScore myOverall;
    std::map<int, int> myScores;  // by dot
    // Empty means the submission succeeds; a value is passed to the callback as the failure.
    std::optional<T::TournamentCloudError> submitError;
    std::vector<std::pair<int, int>> submitted;
    std::vector<T::TournamentScore> overall;
    bool open = false, active = false, hasEnded = false;
    int updates = 0;

    // Only fires the event. The flags active, open and hasEnded stay as they are, so a test that
    // wants listeners to see a changed state sets them before raising.
    void RaiseEnded() { ended.Invoke(); }
    void RaiseUpdated() { updated.Invoke(); }

    engine::EventView<> TournamentEndedEvent() override { return ended; }
    engine::EventView<> TournamentStateUpdatedEvent() override { return updated; }
    T::TournamentRank GetJoinedRank() const override { return T::TournamentRank::None; }
    bool IsTournamentResultReady() const override { return false; }
    int PeriodId() const override { return -1; }
    std::vector<T::TournamentScore> SortedOverallScores() const override { return overall; }
    bool TournamentActive() const override { return active; }
    bool TournamentEnded() const override { return hasEnded; }
    std::int64_t TournamentId() const override { return -1; }
    bool TournamentJoined() const override { return true; }
    bool TournamentOpen() const override { return open; }
    bool TournamentResultPreviouslyPresented() const override { return false; }
    T::TournamentType GetTournamentType() const override { return T::TournamentType::Unknown; }
    runtime::util::DateTime TournamentUtcCloseTime() const override { return {}; }
    runtime::util::DateTime TournamentUtcEndTime() const override { return {}; }
    bool TournamentValid() const override { return true; }
    T::TournamentScore GetMyLeaderboardScore(int leaderboard) const override {
        T::TournamentScore row;
        // A dot without an entry gives a default row instead of an error. The lookup uses find
        // because this method is const and must not add entries.
        if (const auto found = myScores.find(leaderboard); found != myScores.end()) row.score = found->second;
        return row;
    }
    T::TournamentScore GetMyOverallScore() const override { return myOverall; }
    std::vector<T::TournamentScore> GetSortedLeaderboardScores(int) const override { return {}; }
    // Reports success without yielding and changes no state: GetJoinedRank still answers None
    // afterwards.
    Fibers::Coroutine Join(T::TournamentType, T::TournamentCloudCallback callback) override {
        callback(std::nullopt);
        co_return;
    }
    void Reset() override {}
    // Answers a frame later, as a request would.
    Fibers::Coroutine SubmitScore(int leaderboard, int score, T::TournamentCloudCallback callback) override {
        // Recorded before the yield, so the submission is visible while the answer is still
        // pending. The error is read after it, so a test may still change submitError in between.
        submitted.emplace_back(leaderboard, score);
        co_yield nullptr;
        callback(submitError);
    }
    Fibers::Coroutine Update() override {
        // Counts the updates run and raises no event; a test that needs listeners told calls
        // RaiseUpdated itself.
        ++updates;
        co_return;
    }
    Fibers::Coroutine UpdateStatus(T::TournamentCloudCallback callback) override {
        callback(std::nullopt);
        co_return;
    }

private:
    engine::Event<> ended, updated;
};

// Plays the tournament from public fields. Tickets, ranks, prizes, scores and status follow what
// the test sets, and operations that would start, save or reset a tournament leave this state
// alone.
class StubTournament : public T::ITournament {
public:
    std::map<T::TournamentRank, int> tickets;
    // A rank taken out of this map reads as out of reach, see LevelNrRequiredForTournament.
    std::map<T::TournamentRank, int> levelRequired{{T::TournamentRank::Bronze, 10}, {T::TournamentRank::Silver, 40}, {T::TournamentRank::Gold, 80}};
    T::TournamentRank currentRank = T::TournamentRank::Bronze;
    // Held by its concrete type so that tests can set its fields, while Cloud() gives the code
    // under test the same object as an interface.
    std::shared_ptr<StubCloud> cloud = std::make_shared<StubCloud>();
    std::optional<Vantrel::LocalScore> unsubmitted;
    std::shared_ptr<T::TournamentLevelDatabase> database;
    // When set, the tickets are the inventory's "TicketBronze", "TicketSilver" and "TicketGold".
    std::shared_ptr<economy::IInventoryManager> inventory;
    // Available and unlocked are set separately, so a test can offer a rank the player has not
    // unlocked yet. Both start at Gold, which restricts nothing.
    T::TournamentRank highestAvailable = T::TournamentRank::Gold;
    T::TournamentRank highestUnlocked = T::TournamentRank::Gold;
    std::map<T::TournamentRank, std::vector<T::TournamentPrizeConfig>> prizes;
    std::optional<T::TournamentScore> nextToBeat;
    std::string totalScore;
    // Mutable because the getter that counts its reads is const.
    mutable int nextTournamentTimeReads = 0;
    int statusUpdates = 0;
    bool statusSucceeds = true;

    // The three named counts go through GetTicketsForRank, so they follow the inventory whenever
    // one is set.
    int BronzeTickets() const override { return GetTicketsForRank(T::TournamentRank::Bronze); }
    int SilverTickets() const override { return GetTicketsForRank(T::TournamentRank::Silver); }
    int GoldTickets() const override { return GetTicketsForRank(T::TournamentRank::Gold); }
    std::shared_ptr<T::ITournamentCloud> Cloud() const override { return cloud; }
    int Lives() const override { return 0; }
    std::optional<Vantrel::LocalScore> PersistedUnsubmittedScore() const override { return unsubmitted; }
    // Kept in memory only; passing an empty optional clears the pending score.
    void SetPersistedUnsubmittedScore(const std::optional<Vantrel::LocalScore>& score) override { unsubmitted = score; }
    int PlayingDotId() const override { return 0; }
    void SetPlayingDotId(int) override {}
    bool UserCompletedTournament() const override { return false; }
    bool UserWillBeNotifiedWhenTournamentIsJoinable() const override { return false; }
    int LifeRegenerationMaxCount() const override { return 0; }
    engine::EventView<> WasReset() override { return reset; }
    void AddTicketsToUser(T::TournamentRank rank, int amount, const std::string& contextTag) override {
        // With an inventory the tickets map is left untouched, just as the reading side ignores
        // it. Without one, a missing rank starts at 0, so adding 2 gives 2, and the context tag is
        // dropped.
        if (inventory) inventory->Add("Ticket" + std::string(T::RankName(rank)), amount, contextTag);
        else tickets[rank] += amount;
    }
    void DeveloperReset() override {}
    Fibers::Coroutine EndFlow(std::shared_ptr<T::IFlowProvider>) override { co_return; }
    std::optional<T::TournamentScore> FindNextPlayerToBeatInfo() const override { return nextToBeat; }
    T::TournamentRank GetCurrentRank() const override { return currentRank; }
    T::TournamentRank GetHighestAvailableTournament() const override { return highestAvailable; }
    int GetHighestUnlockedLevel() const override { return 0; }
    std::shared_ptr<T::TournamentLevelDatabase> GetLevelDatabase() const override { return database; }
    levels::LevelProxy GetLevelFromDotId(int) const override { return {}; }
    int GetNextLevel(int) const override { return -1; }
    bool GetPersistedTournamentUnlocked() const override { return true; }
    // Answers "no prize" whatever prizes holds; only GetRewardsForTournamentRank reads that map.
    std::optional<T::TournamentPrizeConfig> GetPrizeForRankAndPosition(T::TournamentRank, int) const override { return std::nullopt; }
    std::optional<T::TournamentRankConfig> GetRewardsForTournamentRank(T::TournamentRank rank) const override {
        const auto found = prizes.find(rank);
        // No entry and an empty entry differ: the first gives no config at all, the second a
        // config with an empty prize list.
        if (found == prizes.end()) return std::nullopt;
        return T::TournamentRankConfig{std::string(T::RankName(rank)), found->second};
    }
    int GetSecondsUntilLifeHasRegenerated() const override { return 0; }
    int GetTicketsForRank(T::TournamentRank rank) const override {
        // An inventory takes precedence over the tickets map. The key is built as in
        // AddTicketsToUser, and the two must stay alike or added tickets would not be counted.
        if (inventory) return inventory->GetAmount("Ticket" + std::string(T::RankName(rank)));
        const auto found = tickets.find(rank);
        return found == tickets.end() ? 0 : found->second;
    }
    std::string GetTimeRemainingForNextTournamentAsString() const override {
        ++nextTournamentTimeReads;
        return "next in 1h";
    }
    std::string GetTimeRemainingForTournamentAsString() const override { return "ends in 2h"; }
    std::string GetTotalScoreForTournament() const override { return totalScore; }
    // Holding exactly the needed number is enough: 3 tickets satisfy a need of 3.
    bool HasTicketsForTournament(int needed, T::TournamentRank rank) const override { return GetTicketsForRank(rank) >= needed; }
    bool HasUnlimitedLives() const override { return false; }
    bool IsDotCompleted(int) const override { return false; }
    // None is refused explicitly, whatever its place in the enum. The other ranks rely on the
    // enum's order, and the highest unlocked rank itself counts as unlocked.
    bool IsTournamentRankUnlocked(T::TournamentRank rank) const override { return rank != T::TournamentRank::None && rank <= highestUnlocked; }
    int LevelNrRequiredForTournament(T::TournamentRank rank) const override {
        const auto found = levelRequired.find(rank);
        // The fallback is the largest value a 32-bit int can hold, so no player level exceeds it
        // and a rank without an entry stays locked by level.
        return found == levelRequired.end() ? 2147483647 : found->second;
    }
    void NotifyUserWhenTournamentIsJoinable() override {}
    void Save() override {}
    void SetPersistedTournamentUnlocked() override {}
    Fibers::Coroutine StartFlow(std::shared_ptr<T::IFlowProvider>, T::DidSucceed) override { co_return; }
    void StartNewTournament(T::TournamentRank) override {}
    bool TryClaimRewardAndAddToInventory(std::optional<T::TournamentPrizeConfig>&) override { return false; }
    // Finishes without calling either callback, as StartFlow does with its own, so code that waits
    // for an answer gets none from this stub.
    Fibers::Coroutine TryJoin(T::TournamentRank, T::ShowTicketShop, T::DidSucceed) override { co_return; }
    Fibers::Coroutine UpdateStatusOrShowDialog(T::DidSucceed didSucceed) override {
        // Counted before the callback runs, so the callback already sees the new number. The
        // callback may be empty, and it is called without a frame in between.
        ++statusUpdates;
        if (didSucceed) didSucceed(statusSucceeds);
        co_return;
    }
    void UseLife() override {}

private:
    engine::Event<> reset;
};

// The local player: a cloud device and, when userId is set, a cloud user.
class StubAccount : public T::ITournamentAccount {
public:
    // By default there is a device but no user; clearing this string makes the device invalid too.
    std::string deviceId = "my-device";
    std::string userId;
    std::string externalId;
    bool HasValidCloudDevice() override { return !deviceId.empty(); }
    std::string CloudDeviceId() override { return deviceId; }
    bool HasValidCloudUser() override { return !userId.empty(); }
    VantrelModules::VantrelCloud::Api::CloudUser GetCloudUser() override {
        VantrelModules::VantrelCloud::Api::CloudUser user;
        user.CloudId = userId;
        // Left at its default when the test sets no external id, so "no id" is not turned into an
        // id that is an empty string. The user is returned even when userId is empty;
        // HasValidCloudUser tells whether it counts.
        if (!externalId.empty()) user.ExternalId = externalId;
        user.AccountType = "google";
        return user;
    }
};

// Records which widgets were given the player's or a user's picture.
class RecordingUserImages : public Fablewick::Tournament::ITournamentUserImages {
public:
    // Counts the calls only; which widget was passed is not kept.
    int currentUser = 0;
    std::vector<std::string> users;  // "<device>|<type>|<external id>"
    void SetCurrentUser(VantrelModules::PuzzleGame::MapStreaming::UserImageWidget&) override { ++currentUser; }
    void SetUser(VantrelModules::PuzzleGame::MapStreaming::UserImageWidget&, const std::string& deviceId, const std::string& accountType,
                 const std::string& externalId) override {
        // Joined into one string so that a test can compare a whole call at once: device "d1",
        // type "google" and id "42" give "d1|google|42".
        users.push_back(deviceId + "|" + accountType + "|" + externalId);
    }
};

}  // namespace tournament_stubs
