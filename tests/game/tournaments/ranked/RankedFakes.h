// The ranked tournament's test world: its classes registered with clean stored preferences, a
// device clock the test moves, a cloud whose answers the test sets, the account of one device,
// dialogs that answer with the buttons a test queues, the map flow's screens, the lives manager,
// the regeneration adapter and the player's farthest level.
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/fibers/Fiber.h"
#include "core/game/RegisterCoreGameTypes.h"
#include "core/reflection/Registry.h"
#include "engine/device/Time.h"
#include "game/boot/dialogs/IDialogViewProvider.h"
#include "game/boot/glue/api/ModuleProviderInterfaces.h"
#include "game/store/lives/ILivesManager.h"
#include "game/tournaments/ranked/RegisterRankedTournamentTypes.h"
#include "game/tournaments/ranked/cloud/ITournamentAccount.h"
#include "game/tournaments/ranked/cloud/ITournamentCloud.h"
#include "game/tournaments/ranked/data/TournamentConfig.h"
#include "game/tournaments/ranked/model/ITournament.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "runtime/prefs/VantrelPrefsExtensions.h"
#include "runtime/util/time/DeviceClock.h"
#include "runtime/util/tools/PuzzleGame.h"
#include "services/analytics/events/RegisterAnalyticsEventsTypes.h"
#include "services/localisation/L.h"
#include "services/sync/settings/RegisterSyncSettingsTypes.h"
#include "services/web/records/RegisterWebRecordsTypes.h"
#include "game/board/tutorial/GameEventType.h"
#include "game/tournaments/ranked/data/TournamentLevelDatabase.h"
#include "game/tournaments/ranked/data/TournamentSetup.h"
#include "game/tournaments/ranked/model/Tournament.h"
#include "runtime/prefs/SignedPrefString.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/economy/ports/InMemoryInventory.h"
#include "tests/services/sync/settings/OneObjectUserSettings.h"
#include "tests/support/BracketLocalization.h"

namespace ranked_tournament_test {

namespace T = VantrelModules::Tournament;
using runtime::util::DateTime;
using runtime::util::TimeSpan;

// The peer's fixed clock (GameWebServicePeer::kDefaultTime) as device ticks.
inline constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
inline constexpr std::int64_t kServerStart = 1'700'000'000;
// Converts Unix seconds to device ticks, at ten million ticks a second. For kServerStart that adds
// 17,000,000,000,000,000 to the epoch and gives 638,355,968,000,000,000.
inline constexpr std::int64_t TicksAt(std::int64_t unixSeconds) { return kUnixEpochTicks + unixSeconds * TimeSpan::TicksPerSecond; }

// The classes registered, clean preferences signed with a test secret, bracketed texts and a
// device clock at the peer's start, all for the test's lifetime.
class RankedWorld {
public:
    // The serializer, the preferences and the secret source are process-wide, so they are reset
    // before anything is registered and nothing carries over from an earlier test. The registry
    // and the clock are members and exist before this body runs.
    RankedWorld() {
        ::JsonSerializer::Reset();
        ::VantrelPrefStore::ResetForNewRun();
        ::VantrelPrefsExtensions::SetGameSecretSource([] { return std::string("ranked-test-secret"); });
        game::RegisterCoreGameTypes(types.Get());
        VantrelModules::VantrelCloud::Api::RegisterWebRecordsTypes(types.Get());
        Vantrel::RegisterSyncSettingsTypes(types.Get());
        VantrelModules::Analytics::RegisterAnalyticsEventsTypes(types.Get());
        T::RegisterRankedTournamentTypes(types.Get());
        T::DescribeTournamentConfig(types.Get());
        VantrelModules::Localization::L::SetRuntime(std::make_shared<test_support::BracketLocalization>());
    }
    // This body runs before the members go, so the process-wide parts are cleared while the
    // registry and the device clock are still in place.
    ~RankedWorld() {
        VantrelModules::Localization::L::SetRuntime(nullptr);
        ::VantrelPrefsExtensions::SetGameSecretSource({});
        ::VantrelPrefStore::ResetForNewRun();
        ::JsonSerializer::Reset();
    }
    // Moves the device clock alone. Times kept in the fakes, such as the cloud's endTime, stay
    // where they are, which is how a test passes a deadline.
    void AdvanceSeconds(double seconds) { clock->AdvanceSeconds(seconds); }

    core::reflection::ScopedRegistry types;
    std::shared_ptr<engine::ManualDeviceClock> clock = std::make_shared<engine::ManualDeviceClock>(TicksAt(kServerStart));
    // Must come after clock, from which it is initialised. In the reverse order of destruction it
    // ends first, while the clock it installed still exists.
    runtime::util::ScopedDeviceClock scopedClock{clock};
};

// Runs a coroutine that needs no frames to its end.
inline void RunToEnd(Fibers::Coroutine code) {
    Fibers::Fiber fiber(std::move(code), Fibers::FiberBucket::Manual);
    // The limit turns a coroutine that waits forever into a failure. It suits work that finishes
    // by stepping alone, since no engine frame runs here.
    for (int i = 0; i < 1000 && !fiber.IsTerminated(); ++i) fiber.Step();
    ASSERT_TRUE(fiber.IsTerminated()) << "the coroutine waits for something the test never gives";
}

// A cloud whose state and answers the test sets; it records the requests it "sends".
class ScriptedCloud : public T::ITournamentCloud {
public:
    // Independent switches: the fake doesn't check that a combination makes sense. The Join
    // overload that takes a rank sets a consistent joined and running state.
    bool valid = false, joined = false, ended = false, open = false, active = false, resultReady = false, previouslyPresented = false;
    T::TournamentRank rank = T::TournamentRank::None;
    int periodId = -1;
    std::int64_t tournamentId = -1;
    std::map<int, int> myScores;  // by dot
    std::vector<T::TournamentScore> overall;
    T::TournamentScore myOverall;
    // Starts at the same instant as the device clock, so the end is already reached until a test
    // moves it.
    DateTime endTime{TicksAt(kServerStart), runtime::util::DateTimeKind::Utc};
    // Each request's failure, while set; its success runs the matching effect.
    std::optional<T::TournamentCloudError> statusError, joinError, submitError;
    // Each runs before its request returns to the caller, so code that continues from the callback
    // already sees the state the test put in place. An unset one is skipped.
    std::function<void()> onStatus, onJoin, onUpdate;
    // One line for each request in the order made, such as "join 1", "submit 2 4200", "update" or
    // "status". Requests that are set to fail are listed too.
    std::vector<std::string> sent;
    int resets = 0;
    std::function<void()> onReset;

    engine::EventView<> TournamentEndedEvent() override { return endedEvent; }
    // Nothing in this fake raises the updated event; RaiseEnded raises the other one.
    engine::EventView<> TournamentStateUpdatedEvent() override { return updatedEvent; }
    T::TournamentRank GetJoinedRank() const override { return rank; }
    bool IsTournamentResultReady() const override { return resultReady; }
    int PeriodId() const override { return periodId; }
    std::vector<T::TournamentScore> SortedOverallScores() const override { return overall; }
    bool TournamentActive() const override { return active; }
    bool TournamentEnded() const override { return ended; }
    std::int64_t TournamentId() const override { return tournamentId; }
    bool TournamentJoined() const override { return joined; }
    bool TournamentOpen() const override { return open; }
    bool TournamentResultPreviouslyPresented() const override { return previouslyPresented; }
    // Derived from the joined rank by its number, so the two enums have to number their tiers
    // alike.
    T::TournamentType GetTournamentType() const override { return static_cast<T::TournamentType>(static_cast<int>(rank)); }
    // Close and end share one time here, so there is no gap between them for a test to fall into.
    DateTime TournamentUtcCloseTime() const override { return endTime; }
    DateTime TournamentUtcEndTime() const override { return endTime; }
    bool TournamentValid() const override { return valid; }
    T::TournamentScore GetMyLeaderboardScore(int leaderboard) const override {
        T::TournamentScore row;
        const auto found = myScores.find(leaderboard);
        // A dot without a score reads as 0. The lookup uses find, which doesn't add an entry and
        // works on a const map.
        row.score = found == myScores.end() ? 0 : found->second;
        return row;
    }
    T::TournamentScore GetMyOverallScore() const override { return myOverall; }
    std::vector<T::TournamentScore> GetSortedLeaderboardScores(int) const override { return {}; }

    // The request, as opposed to the overload below that sets the state directly. It doesn't mark
    // the tournament as joined by itself: onJoin has to do that. An error stays in force, so
    // retries fail until the test clears it.
    Fibers::Coroutine Join(T::TournamentType type, T::TournamentCloudCallback callback) override {
        sent.push_back("join " + std::to_string(static_cast<int>(type)));
        if (!joinError && onJoin) onJoin();
        callback(joinError);
        co_return;
    }
    void Reset() override {
        ++resets;
        // Runs before the flags are cleared, so the test's action can still look at the state
        // being reset.
        if (onReset) onReset();
        // Clears just these flags. The rank, the ids, the scores, active and open keep their
        // values, so a test that needs them gone must change them itself.
        valid = joined = ended = resultReady = false;
    }
    Fibers::Coroutine SubmitScore(int leaderboard, int score, T::TournamentCloudCallback callback) override {
        // A score is sent only when joined and higher than the stored one. With 4200 stored,
        // another 4200 reports success and sends nothing. A dot without a score counts as 0, so 0
        // isn't sent either.
        if (!joined || score <= myScores[leaderboard]) {
            callback(std::nullopt);
            co_return;
        }
        sent.push_back("submit " + std::to_string(leaderboard) + " " + std::to_string(score));
        // Stored on success alone: after a failure the same score still beats the stored one, so a
        // retry goes out again.
        if (!submitError) myScores[leaderboard] = score;
        callback(submitError);
    }
    // Has no callback and can't be made to fail; a test sees it through the sent list and the
    // effect of onUpdate.
    Fibers::Coroutine Update() override {
        sent.push_back("update");
        if (onUpdate) onUpdate();
        co_return;
    }
    Fibers::Coroutine UpdateStatus(T::TournamentCloudCallback callback) override {
        sent.push_back("status");
        // The effect is skipped on failure, so the caller's callback gets the error with the old
        // state still in place.
        if (!statusError && onStatus) onStatus();
        callback(statusError);
        co_return;
    }

    // Raises the event alone. The ended flag is separate, and a test that needs both sets the flag
    // first, so that handlers find it set.
    void RaiseEnded() { endedEvent.Invoke(); }
    // A joined, running tournament of the rank.
    void Join(T::TournamentRank joinedRank) {
        // Leaves ended and resultReady as they were, so joining after an earlier end needs them
        // cleared, for example by Reset.
        valid = joined = active = true;
        rank = joinedRank;
        periodId = 4;
        // Puts the rank in front of the period: a rank numbered 1 in period 4 gives 10,000,004, so
        // the same period has a different id for each rank.
        tournamentId = static_cast<std::int64_t>(joinedRank) * 10'000'000 + periodId;
    }

private:
    engine::Event<> endedEvent, updatedEvent;
};

// The device "device-install-1" (as the loopback service names the tests' install), signed in
// as "user-me" when a user is set.
class FixedAccount final : public T::ITournamentAccount {
public:
    std::string deviceId = "device-install-1";
    std::optional<VantrelModules::VantrelCloud::Api::CloudUser> user;
    // Clearing deviceId is how a test plays a device that isn't registered.
    bool HasValidCloudDevice() override { return !deviceId.empty(); }
    std::string CloudDeviceId() override { return deviceId; }
    bool HasValidCloudUser() override { return user.has_value(); }
    // Gives a default-made user when none is set, so callers have to ask HasValidCloudUser to tell
    // the two apart.
    VantrelModules::VantrelCloud::Api::CloudUser GetCloudUser() override { return user.value_or(VantrelModules::VantrelCloud::Api::CloudUser{}); }
};

// Every view it shows is listed; each message box closes with the next queued button (none
// queued: closed without a button).
class ScriptedDialogs final : public IDialogViewProvider {
public:
    struct Box {
        // Optional, so a test can tell a button or title that was left out from one with an empty
        // text.
        std::optional<std::string> title, message, button0, button1;
    };
    std::vector<std::string> progress;
    std::vector<Box> boxes;
    std::deque<int> buttons;

    DialogViewHandle ShowProgressView(const std::optional<std::string>& message) override {
        // A missing message is listed as an empty string, so this list can't tell the two apart.
        progress.push_back(message.value_or(""));
        return {};
    }
    DialogViewHandle ShowMessageBox(const std::optional<std::string>& title, const std::optional<std::string>& message,
                                    const std::optional<std::string>& button0, const std::optional<std::string>& button1) override {
        boxes.push_back({title, message, button0, button1});
        // Cleared first, so a box without a queued button doesn't repeat the previous answer. With
        // just 1 queued, the first box closes with 1 and the second with no result.
        closedWith.reset();
        if (!buttons.empty()) {
            closedWith = buttons.front();
            buttons.pop_front();
        }
        return {};
    }
    // Ignores the handle and answers for the latest message box, so a result must be read before
    // the next box is shown. The value is held as an int, and an empty any means closed without a
    // button.
    std::any GetViewResult(const DialogViewHandle&) const override { return closedWith ? std::any(*closedWith) : std::any(); }
    void CloseView(const DialogViewHandle&) override {}
    // Ends at once, because the answer was already picked when the box was shown.
    Fibers::Coroutine WaitForClosingView(DialogViewHandle) override { co_return; }

private:
    std::optional<int> closedWith;
};

// The map flow's screens: what was shown, in order; joining runs the test's action.
class RecordingFlowProvider final : public T::IFlowProvider {
public:
    std::vector<std::string> shown;
    // Left unset, JoinNewTournament is still listed but joins nothing, like a player who closes
    // the join screen.
    std::function<Fibers::Coroutine()> join;
    Fibers::Coroutine ShowTournamentEnded() override {
        shown.push_back("ended");
        co_return;
    }
    Fibers::Coroutine JoinNewTournament() override {
        shown.push_back("join");
        // Hands the test's coroutine to the fiber, so the action may itself wait or make cloud
        // requests.
        if (join) co_yield join();
    }
    Fibers::Coroutine ShowReward(std::optional<T::TournamentPrizeConfig> reward) override {
        // Counts the reward's entries, not their amounts: two items give "reward of 2". A prize
        // without items gives "reward of 0", which differs from "no reward" for no prize at all.
        shown.push_back(reward ? "reward of " + std::to_string(reward->Rewards.size()) : "no reward");
        co_return;
    }
};

// The joinable notifications scheduled, by their local time.
class RecordingUI final : public T::ITournamentUIProvider {
public:
    // Repeated calls are all kept, so a test can see a notification scheduled twice.
    std::vector<DateTime> scheduled;
    void ScheduleNotificationWhenTournamentIsJoinable(DateTime when) override { scheduled.push_back(when); }
};

// Returns the same database each time, so levels a test adds to it are seen by a model that was
// built earlier.
class FixedDatabaseGetter final : public T::ITournamentLevelDatabaseGetter {
public:
    std::shared_ptr<T::TournamentLevelDatabase> database = std::make_shared<T::TournamentLevelDatabase>();
    std::shared_ptr<T::TournamentLevelDatabase> Get() override { return database; }
};

// Plain answers with no link between state and events: changing unlimited doesn't raise
// unlimitedChanged. A test that wants listeners to react invokes the public event after setting
// the value.
class FakeLivesManager final : public Fablewick::Lives::ILivesManager {
public:
    bool unlimited = false;
    bool IsOutOfLives() const override { return false; }
    bool HasUnlimitedLives() const override { return unlimited; }
    int GetTimeLeftForInfiniteLives() const override { return 0; }
    // Uses no life and records nothing, so a test can't read from this fake whether a normal life
    // was asked for.
    void UseLifeIfNotUnlimited(const std::string&) override {}
    engine::EventView<const Fablewick::Lives::LivesChangedInfo&> LivesChanged() override { return livesChanged; }
    engine::EventView<int> FilledUpByLoggingIn() override { return filledUp; }
    engine::EventView<> LifeWasRegenerated() override { return regenerated; }
    engine::EventView<> LivesFilled() override { return filled; }
    engine::EventView<> UnlimitedLivesChanged() override { return unlimitedChanged; }
    engine::EventView<const Fablewick::Lives::MaxLivesChangedInfo&> MaxLivesChanged() override { return maxChanged; }
    int LifeRegenerationMaxCount() const override { return 5; }
    int GetRegenerationTimeLeft() const override { return 0; }
    void ChangeMaxLives(int) override {}

    engine::Event<const Fablewick::Lives::LivesChangedInfo&> livesChanged;
    engine::Event<int> filledUp;
    engine::Event<> regenerated, filled, unlimitedChanged;
    engine::Event<const Fablewick::Lives::MaxLivesChangedInfo&> maxChanged;
};

class RecordingRegeneration final : public Fablewick::ITournamentLivesRegenerationAdapter {
public:
    std::vector<std::string> calls;
    void Initialize(int maxLivesCount, int regenerationTime) override {
        // Written as the maximum and then the time: arguments 5 and 1800 give "initialize 5 1800".
        // Sharing one list with ChangeMaxLives keeps the order of the two kinds of call visible.
        calls.push_back("initialize " + std::to_string(maxLivesCount) + " " + std::to_string(regenerationTime));
    }
    void ChangeMaxLives(int newMaxLivesCount) override { calls.push_back("max " + std::to_string(newMaxLivesCount)); }
    // A fixed number, so a test can recognise it wherever the model passes it on.
    int GetSecondsLeftForRegeneration() override { return 42; }
};

class SettableTournamentConfig final : public VantrelModules::PuzzleGames::Configuration::IConfigGetter<T::TournamentConfig> {
public:
    // Hands out the shared section itself: edits in place reach holders of an earlier result,
    // while a replaced section is seen from the next Get on.
    std::shared_ptr<T::TournamentConfig> Get() override { return section; }
    std::shared_ptr<T::TournamentConfig> section = std::make_shared<T::TournamentConfig>();
};

class FarthestLevel final : public runtime::util::IPlayerState {
public:
    // Counted from 1, as players see it. The index is derived from it, so the default of 1 gives
    // index 0, and the two can't drift apart.
    int farthest = 1;
    int FarthestUnlockedLevelIndex() const override { return farthest - 1; }
    int FarthestUnlockedLevelHumanNumber() const override { return farthest; }
    bool IsPayingUser() const override { return false; }
    bool IsVIP() const override { return false; }
    int Lives() const override { return 0; }
};

// Builds a prize for a range of final places. The bounds are stored as given, neither checked nor
// swapped, and leaving out the rewards makes a band that pays nothing.
inline T::TournamentPrizeConfig Band(int from, int to, std::vector<game::ItemAmount> rewards = {}) {
    T::TournamentPrizeConfig band;
    band.RankFrom = from;
    band.RankTo = to;
    band.Rewards = std::move(rewards);
    return band;
}

inline game::ItemAmount Items(const std::string& item, int amount) {
    game::ItemAmount reward;
    reward.ItemId = item;
    reward.Amount = amount;
    return reward;
}

// The model's services over the fakes above; a test changes any part before Services().
struct TournamentParts {
    // The one part without a default: it stays null until the test supplies a cloud, which lets
    // each test choose its own kind.
    std::shared_ptr<T::ITournamentCloud> cloud;
    std::shared_ptr<RecordingUI> ui = std::make_shared<RecordingUI>();
    std::shared_ptr<FixedDatabaseGetter> databases = std::make_shared<FixedDatabaseGetter>();
    std::shared_ptr<FakeLivesManager> lives = std::make_shared<FakeLivesManager>();
    std::shared_ptr<SettableTournamentConfig> config = std::make_shared<SettableTournamentConfig>();
    // Works on the signed preferences, so a RankedWorld should be set up first: it empties the
    // store and supplies the secret.
    std::shared_ptr<VantrelModules::VantrelPrefs::SignedPrefString> maxLives =
        std::make_shared<VantrelModules::VantrelPrefs::SignedPrefString>("", std::string(T::kLastKnownMaxLivesKey));
    std::shared_ptr<economy::InMemoryInventory> inventory = std::make_shared<economy::InMemoryInventory>();
    std::shared_ptr<RecordingRegeneration> regeneration = std::make_shared<RecordingRegeneration>();
    // Holds the model's persisted state. Building a second model over the same parts gives it the
    // same settings object, which is how a restart can be played.
    std::shared_ptr<settings_test::OneObjectUserSettings<T::TournamentPersistableState>> settings =
        std::make_shared<settings_test::OneObjectUserSettings<T::TournamentPersistableState>>("the ranked tournament");
    std::shared_ptr<FarthestLevel> player = std::make_shared<FarthestLevel>();
    std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
    std::shared_ptr<board::GameEventBus> events = std::make_shared<board::GameEventBus>();
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();

    // Copies the pointers, not the fakes. Changing a fake afterwards still reaches the model, but
    // putting another object in a part after this call doesn't. Each call makes a new bundle over
    // the same parts.
    T::TournamentServices Services() const {
        T::TournamentServices services;
        services.uiProvider = ui;
        services.tournamentCloud = cloud;
        services.levelDatabaseGetter = databases;
        services.livesManager = lives;
        services.configGetter = config;
        services.maxLivesStorageString = maxLives;
        services.inventoryManager = inventory;
        services.regenerationAdapter = regeneration;
        services.userSettings = settings;
        services.playerState = player;
        services.dialogs = dialogs;
        services.gameEvents = events;
        services.analytics = analytics;
        return services;
    }
};

}  // namespace ranked_tournament_test
