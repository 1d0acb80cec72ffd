// The game side of a completion: notifications show one at a time, in the order of completion,
// the first in the frame of the event that completed it.
#pragma once

#include "game/sidefeatures/achievements/model/AchievementsManager.h"

#include <memory>
#include <string_view>

namespace VantrelModules::Achievements {

// Shows the "Achievement Unlocked" notification; the routine ends when it has closed.
// Port: filled by AchievementsNotificationsOnScreen (game/sidefeatures/achievements/views/);
// stand-in: tests/game/sidefeatures/achievements/AchievementsFakes.h.
class IAchievementsNotificationViews {
public:
    virtual ~IAchievementsNotificationViews() = default;
    virtual Fibers::Coroutine ShowNotification(std::shared_ptr<const AchievementAsset> definition) = 0;
};

class AchievementsHelper final : public AchievementsManager::IAchievementsHelper {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Achievements.AchievementsHelper";
    // The texts an achievement's tag can take.
    static constexpr std::string_view SCOPE_PLAY_LEVEL = "PlayLevel";
    static constexpr std::string_view SCOPE_SINGLE_MOVE = "SingleMove";
    static constexpr std::string_view SCOPE_AFTERMATH = "AfterMath";

    // Without views, a notification only takes its turn.
    explicit AchievementsHelper(std::shared_ptr<IAchievementsNotificationViews> views = nullptr) : views_(std::move(views)) {}

    // The routine reads the helper while it waits: the manager that runs it owns both.
    Fibers::Coroutine QueueNotificationView(std::shared_ptr<const AchievementAsset> definition) override;
    bool CurrentlyShowingNotification() const noexcept { return currentlyShowingNotification_; }

    // Subscribed to each completion at start-up; it does nothing.
    static void HandleMissionComplete(const AchievementAsset&) {}

private:
    std::shared_ptr<IAchievementsNotificationViews> views_;
    bool currentlyShowingNotification_ = false;
};

}  // namespace VantrelModules::Achievements
