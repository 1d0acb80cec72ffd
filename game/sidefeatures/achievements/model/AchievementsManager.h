// The achievements: every game event is evaluated against the definitions that count its id;
// progress and claimed marks live in the user settings ("ac"), and each completion saves, queues
// its notification through the helper and raises OnAchievementCompleted.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/FiberRunner.h"
#include "engine/scene/Event.h"
#include "game/sidefeatures/achievements/model/AchievementAsset.h"
#include "game/sidefeatures/achievements/model/AchievementsConfig.h"
#include "game/sidefeatures/achievements/model/AchievementsState.h"
#include "game/sidefeatures/gameevents/GameEventManager.h"
#include "runtime/util/tools/ManagerWithMetaData.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Vantrel {
class IUserSettings;
}
namespace VantrelModules::PuzzleGames::Configuration {
template <class T>
class IConfigGetter;
}

namespace VantrelModules::Achievements {

class AchievementsManager final : public Vantrel::ManagerWithMetaData<std::string, AchievementAsset> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Achievements.AchievementsManager";

    // The game side of a completion: the routine that shows its notification.
    class IAchievementsHelper {
    public:
        virtual ~IAchievementsHelper() = default;
        virtual Fibers::Coroutine QueueNotificationView(std::shared_ptr<const AchievementAsset> definition) = 0;
    };

    struct Services {
        // The "ac" object and the local save; while there is none, the manager keeps an object of
        // its own for the run and saving does nothing.
        std::shared_ptr<Vantrel::IUserSettings> userSettings;
        // Read anew on every use; none reads as no rewards.
        std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<AchievementsConfig>> config;
    };

    // Loads the definitions of META_ASSET_FOLDER and listens to the bus until destroyed.
    // std::invalid_argument without the bus or the helper.
    AchievementsManager(std::shared_ptr<GameEvents::IGameEventManager> gameEventManager, std::shared_ptr<IAchievementsHelper> helper,
                        Services services);
    AchievementsManager(const AchievementsManager&) = delete;
    AchievementsManager& operator=(const AchievementsManager&) = delete;

    engine::EventView<const AchievementAsset&> OnAchievementCompleted() { return onAchievementCompleted_; }

    // Walks only the definitions whose objective is the event's id, in load order.
    void HandleGameEvent(const GameEvents::GameEvent& e);
    void EvaluateAchievement(const GameEvents::GameEvent& e, const std::shared_ptr<AchievementAsset>& d);

    bool IsAchievementCompleted(const AchievementAsset& d) const;
    bool IsAchievementClaimed(const AchievementAsset& d) const;
    // The stored progress, at most the threshold.
    std::int32_t GetAchievementProgress(const AchievementAsset& d) const;
    int GetTotalUnclaimedAchievements() const;
    // Marks it claimed and saves; the reward is granted by the caller.
    void ClaimAchievement(const AchievementAsset& d);
    // The configured reward; one with d's id and no items when none is configured.
    AchievementReward GetRewardForAchievement(const AchievementAsset& d) const;
    std::int32_t GetLevelRequiredForNotification() const;
    // Drops the progress of the uncompleted definitions with the tag; completed ones keep theirs.
    void ClearProgressForAchievementsWithTag(std::string_view tag);
    void Save();

    std::shared_ptr<PersistableState> State() const;
    // The notification fibers, stepped by the frame loop's update bucket.
    Fibers::FiberRunner& NotificationFibers() { return notificationFibers_; }

private:
    void Evaluate(const GameEvents::GameEvent& e, const std::shared_ptr<AchievementAsset>& d, PersistableState& state);
    void AchievementCompleted(const std::shared_ptr<AchievementAsset>& d);
    AchievementsConfig Config() const;

    // Declared first, so that the fibers go before the helper they read.
    std::shared_ptr<IAchievementsHelper> helper_;
    Fibers::FiberRunner notificationFibers_{Fibers::FiberBucket::Update};
    Services services_;
    mutable std::shared_ptr<PersistableState> ownState_;
    std::unordered_map<std::int32_t, std::vector<std::shared_ptr<AchievementAsset>>> byObjective_;
    engine::Event<const AchievementAsset&> onAchievementCompleted_;
    GameEvents::GameEventSubscription subscription_;
};

}  // namespace VantrelModules::Achievements
