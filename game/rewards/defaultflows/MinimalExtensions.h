// The shipped templates' extensions: the least a game draws, so that the default flows run and
// show themselves headless. The gift view shows its gift and tap button, the gift appears by being
// shown, and the items view shows its grid when the items come in.
#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "game/rewards/defaultflows/DefaultRewardFlows.h"

namespace VantrelModules::DefaultRewardFlows {

// Parts below the view: "TapButton" and "Button".
class MinimalGiftRewardsViewExtension : public engine::Behaviour, public IGiftRewardsViewExtension {
public:
    static constexpr std::string_view ClassName = "DefaultRewardFlowsMinimalGiftRewardsViewExtension";
    void ShowTapButton() override { Show("TapButton", true); }
    void HideTapButton() override { Show("TapButton", false); }
    void HideButtons() override {
        Show("TapButton", false);
        Show("Button", false);
    }
    // Each gift takes the tier and is then shown by its appearance.
    void SetupVisualGifts(const std::vector<IVisualGift*>& visualGifts, GiftRewardTier giftRewardTier) override;
    [[nodiscard]] Fibers::Coroutine AnimateGiftsAppear() override;
    [[nodiscard]] Fibers::Coroutine AnimateGiftsDisappear(IVisualGift* giftToExclude) override;

private:
    void Show(std::string_view path, bool shown);
    std::vector<engine::Ref<BasicVisualGift>> gifts;
};

class MinimalVisualGiftExtension : public engine::Behaviour, public BasicVisualGiftExtension {
public:
    static constexpr std::string_view ClassName = "DefaultRewardFlowsMinimalVisualGiftExtension";
    [[nodiscard]] Fibers::Coroutine Appear() override;
};

// Part below the view: the grid's container, hidden until the items come in.
class MinimalInventoryItemsViewExtension : public engine::Behaviour, public IInventoryItemsViewExtension {
public:
    static constexpr std::string_view ClassName = "DefaultRewardFlowsMinimalInventoryItemsViewExtension";
    void HideRewardGrid(engine::GameObject* rewardGridContainer) override;
    [[nodiscard]] Fibers::Coroutine AnimateInventoryItemsIn(engine::GameObject* rewardGridContainer) override;
};

void RegisterMinimalExtensions(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::DefaultRewardFlows
