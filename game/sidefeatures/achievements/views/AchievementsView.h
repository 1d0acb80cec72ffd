// The achievements list on its page of the main map: one item per achievement, in the list's
// order, built once when the page starts; an item's claim button claims its reward. Over the
// template data/Templates/Achievements/AchievementsView.json.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/sidefeatures/achievements/views/AchievementsListModel.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class UIListPanel;
}

namespace VantrelModules::Achievements {

class AchievementItem;

// What the list needs of the composed game, in the manager repository: the manager and the claim's
// services. Without a manager the list stays empty.
struct AchievementsViewServices {
    std::shared_ptr<AchievementsManager> manager;
    AchievementClaimServices claim;
};

class AchievementsView : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "AchievementsView";
    static constexpr std::string_view TemplatePath = "Achievements/AchievementsView";
    // Below the last item, so the list's end clears the bottom menu.
    static constexpr float kBottomMargin = 180.0f;
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    std::string elementTemplate = "Achievements/AchievementItem";
    engine::Ref<OmbrelUI::UIListPanel> itemList;
    Fibers::Fiber animCoinsFiber{Fibers::FiberBucket::Update};
    Fibers::Fiber claimFiber{Fibers::FiberBucket::Update};

    // Services other than the repository's, for tests; set before the view starts.
    void SetServices(std::shared_ptr<AchievementsViewServices> given) { services = std::move(given); }
    const std::shared_ptr<AchievementsViewServices>& Services() const { return services; }
    // Rebuilds the list from the manager's state.
    void UpdateTable();
    // The items in list order.
    std::vector<AchievementItem*> Items() const;
    bool IsClaiming() const { return !claimFiber.IsTerminated(); }

protected:
    void Awake() override;
    void Start() override { UpdateTable(); }
    void OnDestroy() override;

private:
    static Fibers::Coroutine ClaimReward(engine::Ref<AchievementsView> self, engine::Ref<AchievementItem> item);
    void HandleClaimClick(AchievementItem& item);

    std::shared_ptr<AchievementsViewServices> services;
    engine::Subscriptions claimClicks;
};

void RegisterAchievementsView(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::Achievements
