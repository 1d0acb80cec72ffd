// The daily quest: a challenge of one quest a day over the "Daily" level database. The model has
// no timer: its state changes only in the operations below, read against the device's local
// clock, and it reaches the screen only through the update delegate that the map flow attaches
// while the map is open.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/scene/Event.h"
#include "game/levels/LevelProxy.h"
#include "game/sidefeatures/dailyquest/model/DailyQuestConfig.h"
#include "game/sidefeatures/dailyquest/model/DailyQuestState.h"
#include "services/web/records/CloudUser.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vantrel {
class IUserSettings;
}
namespace VantrelModules::PuzzleGames::Configuration {
template <class T>
class IConfigGetter;
}
namespace VantrelModules::PuzzleGame::MainLevels {
class IMainProgression;
}
namespace levels {
class ILevelDatabaseCollection;
}

namespace VantrelModules::DailyQuest {

inline constexpr std::string_view kDailyMap = "Daily";

enum class QuestState { Unknown = 0, Completed = 1, Incomplete = 2, Missed = 3 };

// A snapshot for the map: one state per configured quest.
struct DailyQuestChallengeState {
    int DaysLeftInChallenge = 0;
    bool HasPendingReward = false;
    bool HasQuestCooldown = false;
    int CurrentQuestIndex = 0;
    std::vector<QuestState> QuestStates;
};

// The map's answer to the model. Each coroutine is run to its end before the model goes on.
// Port: filled by the map flow's delegate (game/sidefeatures/dailyquest/flows/); stand-in: tests/game/sidefeatures/dailyquest/DailyQuestFakes.h.
class IUpdateDelegate {
public:
    virtual ~IUpdateDelegate() = default;
    // Presents and grants the reward of quest `questIndex`; the model has recorded it already.
    virtual Fibers::Coroutine OnConsumeReward(int questIndex, DailyQuestInfo info, bool isLastReward) = 0;
    virtual Fibers::Coroutine OnShowHeadStartView() = 0;
    virtual Fibers::Coroutine OnChallengeExpired() = 0;
    // `furthestAvailableQuestIndex`: the last available quest before the days are recorded.
    virtual Fibers::Coroutine OnMissedQuests(int missed, int furthestAvailableQuestIndex) = 0;
    virtual void OnStateUpdated(const DailyQuestChallengeState& state) = 0;
};

// Port: filled by the game's provider over the cloud synchronisation handler (game/sidefeatures/dailyquest/flows/); stand-in: tests/game/sidefeatures/dailyquest/DailyQuestFakes.h.
class IDailyQuestCloudSyncProvider {
public:
    virtual ~IDailyQuestCloudSyncProvider() = default;
    virtual void SyncUserSettings() = 0;
};

struct DailyQuestServices {
    // Told about the "Daily" database at construction; none: nobody is told.
    std::shared_ptr<levels::ILevelDatabaseCollection> levelDatabases;
    std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgression;
    // Read anew on every use; none reads as a section of defaults (not in use, no quests).
    std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<DailyQuestConfig>> config;
    // "dq", "dqPublic" and the local save; while the store has no "dq" the model keeps its own for the run.
    std::shared_ptr<Vantrel::IUserSettings> userSettings;
    std::shared_ptr<IDailyQuestCloudSyncProvider> cloudSync;
    // The account's friends; none: no friends.
    std::function<std::vector<VantrelCloud::Api::CloudUser>()> cachedFriends;
    // (error name, detail); none: the engine log.
    std::function<void(const std::string&, const std::string&)> clientError;
};

class DailyQuest : public std::enable_shared_from_this<DailyQuest> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.DailyQuest.DailyQuest";

    // The run's one model: made on the first call, the same object on every later call while it lives.
    static std::shared_ptr<DailyQuest> CreateInstance(DailyQuestServices services);
    static std::shared_ptr<DailyQuest> Instance();
    static void ResetInstance();

    // Upgrades a legacy "dq" and mends an unreadable quest expiry, saving when either changed anything.
    // std::invalid_argument without the main progression.
    explicit DailyQuest(DailyQuestServices services);

    DailyQuestConfig Config() const;
    // The same, read in place; the configuration is never null (an empty one without a source).
    std::shared_ptr<const DailyQuestConfig> SharedConfig() const;
    runtime::util::DateTime CurrentQuestExpiryEnd() const;
    levels::LevelProxy CurrentQuestLevel() const;
    bool IsCurrentQuestLevel(const levels::LevelProxy& level) const;
    int DaysLeftInChallenge() const;
    bool HasQuestCooldown() const;
    bool IsChallengeAvailable() const;
    bool WantAttention() const;
    std::shared_ptr<PersistableState> State() const;

    engine::EventView<> OnChallengeReset() { return onChallengeReset_; }
    engine::EventView<> OnPendingRewardConsumed() { return onPendingRewardConsumed_; }
    engine::EventView<> OnQuestCompleted() { return onQuestCompleted_; }

    Fibers::Coroutine Checkin(std::shared_ptr<IUpdateDelegate> updateDelegate);
    // Detaches the delegate and synchronises when anything was saved since the last sync.
    void Checkout();
    std::string GetCurrentStateString() const;
    // None outside the configured quests.
    std::optional<DailyQuestInfo> GetQuestInfo(int index) const;
    std::string GetSecondsLeftInCooldownStr() const;
    std::string GetSecondsLeftTillQuestExpiredStr() const;
    // While HasQuestCooldown, the cooldown text, both from one reading of the clock; else none.
    std::optional<std::string> QuestCooldownText() const;
    // False when no reward is pending; else starts the claim on the fiber pool.
    bool ManualConsumePendingReward();
    void RequestCurrentState();
    void ResetChallenge();
    void SaveState();
    void SkipCooldown();
    void SkipCurrentQuest();
    void StartChallenge();
    void SubmitCurrentDailyQuestCompletion();

    int MaxDailyQuests() const;
    std::vector<DailyQuestInfo> DailyQuestInfos() const;
    bool HasPendingReward() const;
    int CurrentQuestIndex() const;
    int FurthestAvailableQuestIndex() const;
    // Capped at the quests still left, so an expiry far in the past cannot take more than those.
    int UnrecordedMissedQuests() const;
    long long GetSecondsLeftInCooldown() const;
    long long GetSecondsLeftTillQuestExpired() const;
    DailyQuestChallengeState GetCurrentChallengeState() const;
    QuestState GetQuestStateForIndex(int questIndex) const;
    void SavePublicCompletedQuestIndex(int index);
    int CompletedQuestIndexForFriend(const VantrelCloud::Api::CloudUser& user) const;
    std::vector<VantrelCloud::Api::CloudUser> CachedFriends() const;

    // The claim coroutine that ManualConsumePendingReward starts.
    Fibers::Coroutine ClaimPendingReward();

    bool NeedSync = false;
    std::shared_ptr<IUpdateDelegate> UpdateDelegate;

private:
    Fibers::Coroutine ConsumePendingRewardCr();
    Fibers::Coroutine HeadStart();
    bool Expired() const;
    // Collects a pending reward, then renews an expired challenge (check-in and claim alike).
    Fibers::Coroutine CollectAndRenewIfOver();
    void StateUpdated();
    void ClientError(const std::string& name, const std::string& detail) const;

    // The last time text made and its seconds: the map's views ask on every frame (main thread), the
    // seconds change once a second.
    struct ClockText {
        std::optional<long long> seconds;
        std::string text;
        const std::string& For(long long secondsLeft);
    };

    // The last stored date text read and its date: the same text always reads as the same date,
    // and the map's views read the cooldown and expiry ends on every frame.
    struct ReadDateText {
        std::optional<std::string> text;
        runtime::util::DateTime date = ReadDate(std::nullopt);
        const runtime::util::DateTime& For(const std::optional<std::string>& stored);
    };

    DailyQuestServices services_;
    mutable std::shared_ptr<PersistableState> ownState_;
    mutable ClockText cooldownText_, expiryText_;
    mutable ReadDateText cooldownEnd_, expiryEnd_;
    bool consumingReward_ = false;
    engine::Event<> onChallengeReset_, onPendingRewardConsumed_, onQuestCompleted_;
};

}  // namespace VantrelModules::DailyQuest
