// The short "Achievement Unlocked" notification: the achievement's title under the heading, for
// about four seconds, without input; it closes itself with 0. Over the template
// data/Templates/Achievements/AchievementsNotificationView.json ("Title" and "Subtitle" labels).
#pragma once

#include "core/fibers/Fiber.h"
#include "engine/scene/Object.h"
#include "game/sidefeatures/achievements/model/AchievementsHelper.h"
#include "ui/toolkit/views/UIView.h"

#include <string_view>

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class UILabel;
}

namespace VantrelModules::Achievements {

class AchievementsNotificationView : public OmbrelUI::UIView {
public:
    static constexpr std::string_view ClassName = "AchievementsNotificationView";
    static constexpr std::string_view TemplatePath = "Achievements/AchievementsNotificationView";
    // The slide-in, the time it stays, and the fade before it closes.
    static constexpr float kSlideInSeconds = 0.5f;
    static constexpr float kShownSeconds = 2.5f;
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr float kCameraDepth = 30.0f;

    // Parameter 0: the std::shared_ptr<const AchievementAsset>.
    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void ViewWillAppear() override;
    void ViewUnload() override;
    void OnDestroy() override;

    engine::Ref<OmbrelUI::UILabel> title, subtitle;
    Fibers::Fiber animFiber{Fibers::FiberBucket::Update};

private:
    Fibers::Coroutine Sequence();
};

// Shows the notification over the run's view manager and ends when it has closed; at once when
// there is no view manager.
class AchievementsNotificationsOnScreen final : public IAchievementsNotificationViews {
public:
    Fibers::Coroutine ShowNotification(std::shared_ptr<const AchievementAsset> definition) override;
};

// The notification view, the list view and its item.
void RegisterAchievementsComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::Achievements
