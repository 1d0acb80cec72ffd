// Shows the reward view of its template and connects the parts the template cannot link to one
// another, by the children's names.
#pragma once

#include "engine/scene/Event.h"
#include "game/rewards/controller/ISagaRewardView.h"

#include <memory>
#include <string_view>

namespace OmbrelUI {
class IUIViewManager;
}

namespace VantrelModules::Rewards {

class RewardViewBase;

// Fills what the template left unset: the presenter and its texts, gift pivot and gift templates,
// the grid and its item area, the rewards-in animator and its pivots, and the receivers "Default",
// "Coins" and "Lives" under "Receivers" with their counters, pivots and labels.
void ConnectRewardViewParts(RewardViewBase& view);

class SagaRewardViewFactory final : public IViewFactory {
public:
    static constexpr std::string_view ViewTemplate = "Views/SagaRewardsView";
    static constexpr std::string_view GiftTemplate = "Rewards/SagaRewardGift";
    static constexpr std::string_view ChestTemplate = "Rewards/SagaRewardChest";

    // Without a view manager the view is made but shown by no one (a headless run without screens).
    explicit SagaRewardViewFactory(std::shared_ptr<OmbrelUI::IUIViewManager> viewManager);
    // std::runtime_error when the template is missing or carries no reward view.
    std::shared_ptr<ISagaRewardView> CreateSagaRewardView(const SagaRewardData& rewardData) override;
    // Raised when a view is shown, before it is initialised, with the record it shows.
    engine::EventView<ISagaRewardView&, const SagaRewardData&> ViewShown() { return viewShown; }

private:
    std::shared_ptr<OmbrelUI::IUIViewManager> viewManager;
    engine::Event<ISagaRewardView&, const SagaRewardData&> viewShown;
};

}  // namespace VantrelModules::Rewards
