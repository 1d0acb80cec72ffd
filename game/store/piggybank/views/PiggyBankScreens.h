// What brings the piggy bank's views up and drives them: the view controllers, the purchaser of
// the paid opening and of the offer, the reward flow after an offer purchase, the two map popups,
// and the screens object that the manager runs them through.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/IFiberRunnable.h"
#include "engine/scene/Object.h"
#include "game/screens/placements/MapPopupManager.h"
#include "game/store/piggybank/views/PiggyBankViews.h"

namespace VantrelModules::PiggyBank {

// What follows a bought offer; its items were already given by the delivery.
class IRewardFlow {
public:
    virtual ~IRewardFlow() = default;
    virtual Fibers::Coroutine Run(engine::Ref<PiggyBankOfferView> view, std::shared_ptr<PiggyBankManager> manager) = 0;
};

// The module's default: the offer view's own item animation.
class PiggyBankPurchaseDefaultRewardFlow final : public IRewardFlow {
public:
    Fibers::Coroutine Run(engine::Ref<PiggyBankOfferView> view, std::shared_ptr<PiggyBankManager> manager) override;
};

// Buys through the manager's shop purchase on fibers of its own, which no screen owns: a view
// closed between the payment and the delivery leaves the purchase to finish (the delivery does not
// depend on the view). Lifetime: kept for the run by the screens.
class PiggyBankPurchaser {
public:
    explicit PiggyBankPurchaser(std::shared_ptr<PiggyBankManager> manager);
    // Without a product nothing starts and neither callback is called. A purchase that does not go
    // through calls onCancelled.
    void Buy(std::shared_ptr<InAppPurchase::InAppProduct> product, std::function<void()> onSucceeded, std::function<void()> onCancelled);
    int Running() const;

private:
    static Fibers::Coroutine Run(Fibers::Coroutine purchase, Fibers::EnumeratorResult<economy::PurchaseResult> result,
                                 std::function<void()> onSucceeded, std::function<void()> onCancelled);
    std::weak_ptr<PiggyBankManager> manager;
    std::vector<std::unique_ptr<Fibers::Fiber>> purchases;
};

// Each controller is yielded as a runnable: its Run shows the view and waits for it to close;
// leaving it terminates the fibers it owns.
class PiggyBankViewController final : public Fibers::IFiberRunnable {
public:
    PiggyBankViewController(std::shared_ptr<PiggyBankManager> manager, std::shared_ptr<PiggyBankPurchaser> purchaser);
    Fibers::Coroutine Run() override;
    void OnExit() override;
    PiggyBankView* View() const { return view.Get(); }

private:
    void OpenClicked();
    void TutorialClicked();
    static Fibers::Coroutine FreeOpening(PiggyBankViewController* self);
    static Fibers::Coroutine Tutorial(std::shared_ptr<PiggyBankManager> manager);

    std::shared_ptr<PiggyBankManager> manager;
    std::shared_ptr<PiggyBankPurchaser> purchaser;
    engine::Ref<PiggyBankView> view;
    Fibers::Fiber iapFiber, animateContentFiber;
    int coinsToAnimate = 0;
    engine::Subscriptions clicks;
    std::shared_ptr<int> lifeline = std::make_shared<int>(0);
};

class PiggyBankTutorialViewController final : public Fibers::IFiberRunnable {
public:
    explicit PiggyBankTutorialViewController(std::shared_ptr<PiggyBankManager> manager) : manager(std::move(manager)) {}
    Fibers::Coroutine Run() override;
    void OnExit() override {}

private:
    std::shared_ptr<PiggyBankManager> manager;
};

class PiggyBankOfferViewController final : public Fibers::IFiberRunnable {
public:
    PiggyBankOfferViewController(std::shared_ptr<PiggyBankManager> manager, std::shared_ptr<PiggyBankPurchaser> purchaser,
                                 std::shared_ptr<IRewardFlow> rewardFlow);
    Fibers::Coroutine Run() override;
    void OnExit() override { fiber.Terminate(); }

private:
    void BuyClicked();
    std::shared_ptr<PiggyBankManager> manager;
    std::shared_ptr<PiggyBankPurchaser> purchaser;
    std::shared_ptr<IRewardFlow> rewardFlow;
    engine::Ref<PiggyBankOfferView> view;
    Fibers::Fiber fiber;
    engine::Subscription buyClicked;
    std::shared_ptr<int> lifeline = std::make_shared<int>(0);
};

// The manager's screens; it holds the manager weakly (the manager holds it).
class PiggyBankScreens final : public IPiggyBankScreens {
public:
    PiggyBankScreens(const std::shared_ptr<PiggyBankManager>& manager, std::shared_ptr<IRewardFlow> rewardFlow);
    Fibers::Coroutine RunPiggyBankViewController() override;
    Fibers::Coroutine RunPiggyBankTutorialViewController() override;
    Fibers::Coroutine RunPiggyBankOfferViewController() override;
    const std::shared_ptr<PiggyBankPurchaser>& Purchaser() const { return purchaser; }

private:
    static Fibers::Coroutine RunController(std::shared_ptr<Fibers::IFiberRunnable> controller);
    std::weak_ptr<PiggyBankManager> manager;
    std::shared_ptr<IRewardFlow> rewardFlow;
    std::shared_ptr<PiggyBankPurchaser> purchaser;
};

class PiggyBankTutorialPopup final : public placements::IMapPopup {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PiggyBank.PiggyBankTutorialPopup";
    explicit PiggyBankTutorialPopup(std::shared_ptr<PiggyBankManager> manager) : manager(std::move(manager)) {}
    // The tutorial (which marks it shown), then the pan to the first free-open level.
    void TryShowPopup(int unlockedLevelIndex, placements::PopupFlow& popupFlow) override;

private:
    static Fibers::Coroutine Show(std::shared_ptr<PiggyBankManager> manager);
    std::shared_ptr<PiggyBankManager> manager;
};

class PiggyBankFreeOpenPopup final : public placements::IMapPopup {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PiggyBank.PiggyBankFreeOpenPopup";
    explicit PiggyBankFreeOpenPopup(std::shared_ptr<PiggyBankManager> manager) : manager(std::move(manager)) {}
    // The piggy bank view (without a close button), the pan to the next free-open level, the offer.
    void TryShowPopup(int unlockedLevelIndex, placements::PopupFlow& popupFlow) override;

private:
    static Fibers::Coroutine Show(std::shared_ptr<PiggyBankManager> manager);
    std::shared_ptr<PiggyBankManager> manager;
};

// The popups' classes, under the names the popup configuration gives them.
void RegisterPiggyBankScreenTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::PiggyBank
