// The season's view controllers as their users see them: one controller per showing, made with its
// fresh view by the view controllers factory, plus the game's reward animator that the controllers
// hand claimed items to.
#pragma once

#include <memory>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "engine/math/Math.h"
#include "engine/scene/Event.h"
#include "game/seasonpass/purchase/SeasonPassGameItems.h"

namespace OmbrelUI {
class IViewPresenter;
}
namespace rewards {
class IInventoryItemTransaction;
}
namespace VantrelModules::Rewards {
class IRewardFlowFactory;
}

namespace VantrelModules::SeasonPass {

// A controller whose routine ends when its view is done.
class ISeasonPassShowableViewController {
public:
    virtual ~ISeasonPassShowableViewController() = default;
    [[nodiscard]] virtual Fibers::Coroutine ShowView() = 0;
};
class ISeasonPassIntroViewController : public ISeasonPassShowableViewController {};
class ISeasonPassInfoViewController : public ISeasonPassShowableViewController {};
class ISeasonPassPointsInfoViewController : public ISeasonPassShowableViewController {};
class ISeasonPassEndedViewController : public ISeasonPassShowableViewController {};
class ISeasonPassUpdateToPlayViewController : public ISeasonPassShowableViewController {};
class ISeasonPassPurchaseRewardViewController : public ISeasonPassShowableViewController {};

// A controller whose routine tells whether the player started a pass purchase from its view (only
// started: success arrives through the progression's SeasonPassPurchased).
class ISeasonPassPurchasingViewController {
public:
    virtual ~ISeasonPassPurchasingViewController() = default;
    [[nodiscard]] virtual Fibers::Coroutine ShowView(Fibers::EnumeratorResult<bool> initiatedPurchase) = 0;
};
class ISeasonPassBuyPassViewController : public ISeasonPassPurchasingViewController {};
class ISeasonPassReminderViewController : public ISeasonPassPurchasingViewController {};
class ISeasonPassMainViewController : public ISeasonPassPurchasingViewController {
public:
    virtual void ToggleListPanel(bool val) = 0;
};

// Every call makes a new view through the asset factory and a new controller for it; null when
// the season's assets give no view. Without a presenter the view manager shows the view.
class ISeasonPassViewControllersFactory {
public:
    virtual ~ISeasonPassViewControllersFactory() = default;
    virtual std::shared_ptr<ISeasonPassMainViewController> CreateMainViewController(std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter) = 0;
    virtual std::shared_ptr<ISeasonPassMainViewController> CreateMainViewController() = 0;
    virtual std::shared_ptr<ISeasonPassReminderViewController> CreateReminderViewController() = 0;
    virtual std::shared_ptr<ISeasonPassReminderViewController> CreateReminderViewController(std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter) = 0;
    virtual std::shared_ptr<ISeasonPassEndedViewController> CreateEndedViewController() = 0;
    virtual std::shared_ptr<ISeasonPassInfoViewController> CreateInfoViewController() = 0;
    virtual std::shared_ptr<ISeasonPassBuyPassViewController> CreateBuyPassViewController() = 0;
    virtual std::shared_ptr<ISeasonPassPointsInfoViewController> CreatePointsInfoViewController() = 0;
    virtual std::shared_ptr<ISeasonPassUpdateToPlayViewController> CreateUpdateToPlayViewController() = 0;
    virtual std::shared_ptr<ISeasonPassPurchaseRewardViewController> CreatePurchaseRewardViewController() = 0;
    virtual std::shared_ptr<ISeasonPassIntroViewController> CreateIntroViewController(std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter) = 0;
};

// Animates claimed items, from WorldPos (the claimed reward's place on screen).
class ISeasonPassRewardsAnimationFlow {
public:
    virtual ~ISeasonPassRewardsAnimationFlow() = default;
    virtual engine::Vector3 WorldPos() const = 0;
    virtual void SetWorldPos(engine::Vector3 worldPos) = 0;
    [[nodiscard]] virtual Fibers::Coroutine Animate(std::shared_ptr<rewards::IInventoryItemTransaction> transaction) = 0;
};
// Port: filled by Fablewick::SeasonPass::SeasonPassRewardsAnimationFlowFactory (game/seasonpass/client/);
// stand-in: SeasonPassDefaultRewardsAnimationFlowFactory.
class ISeasonPassRewardsAnimationFlowFactory {
public:
    virtual ~ISeasonPassRewardsAnimationFlowFactory() = default;
    virtual std::shared_ptr<ISeasonPassRewardsAnimationFlow> CreateRewardsAnimationFlow(std::shared_ptr<Rewards::IRewardFlowFactory> rewardFlowFactory) = 0;
};

// The game's animator of granted season items; SpecialRewardShown tells that it showed a special
// reward in a view of its own.
// Port: filled by Fablewick::SeasonPass::SeasonPassRewardsAnimator (game/seasonpass/client/); stand-in:
// SeasonPassImmediateRewardsAnimator.
class ISeasonPassRewardsAnimator {
public:
    virtual ~ISeasonPassRewardsAnimator() = default;
    virtual engine::EventView<> SpecialRewardShown() = 0;
    [[nodiscard]] virtual Fibers::Coroutine AnimateRewards(std::vector<GameItem> rewards, std::shared_ptr<ISeasonPassRewardsAnimationFlow> flow) = 0;
};

}  // namespace VantrelModules::SeasonPass
