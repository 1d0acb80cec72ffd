/*
 * Gives each notification its turn through one shared flag: a routine waits while the flag is set,
 * takes it, runs the view's routine to its end and clears it.
 */
#include "game/sidefeatures/achievements/model/AchievementsHelper.h"

namespace VantrelModules::Achievements {

Fibers::Coroutine AchievementsHelper::QueueNotificationView(std::shared_ptr<const AchievementAsset> definition) {
    while (currentlyShowingNotification_) co_yield nullptr;
    // Nothing yields between the loop's last check and this line, so two waiting fibers cannot
    // both take the turn.
    currentlyShowingNotification_ = true;
    if (views_) {
        Fibers::Coroutine shown = views_->ShowNotification(std::move(definition));
        co_yield std::move(shown);
    }
    currentlyShowingNotification_ = false;
}

}  // namespace VantrelModules::Achievements
