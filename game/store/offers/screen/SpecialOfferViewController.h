// One showing of a special offer: makes and fills its screen, sells the offer through the shop
// and recognises a purchase that was delivered while no screen was open.
#pragma once

#include <memory>

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "game/store/offers/screen/SpecialOfferScreenInterfaces.h"
#include "game/store/purchasing/Shop.h"

namespace VantrelModules::SpecialOffers {

inline constexpr std::string_view kShopTag = "SpecialOffer";
inline constexpr float kTimerInterval = 0.1f;

class ISpecialOfferViewController {
public:
    virtual ~ISpecialOfferViewController() = default;
    // Ends when the screen closed; `purchased` then tells whether the offer was bought. No
    // artwork: no screen, and it ends at once not bought.
    [[nodiscard]] virtual Fibers::Coroutine ShowView(std::shared_ptr<ISpecialOfferPresenter> presenter, Fibers::EnumeratorResult<bool> purchased) = 0;
};

// The payment follows the offer's type: IAP pays the sale product with real money, Coins its coin
// price, Free a coin purchase of nothing. Null for an IAP offer without a sale product.
std::shared_ptr<const Purchasing::Purchase> MakePurchase(ISpecialOffer& offer);

// Lifetime: one showing; it is shared with its own coroutines, so a caller may drop it.
class SpecialOfferViewController final : public ISpecialOfferViewController, public std::enable_shared_from_this<SpecialOfferViewController> {
public:
    // std::invalid_argument without one of its parts (the layout creator may be null when no
    // offer uses the automatic layout).
    SpecialOfferViewController(std::shared_ptr<ISpecialOfferViewFactory> viewFactory, std::shared_ptr<Common::IAnalyticsReporter> reporter,
                               std::shared_ptr<ISpecialOffer> offer, std::shared_ptr<IRewardLayoutCreator> rewardLayoutCreator,
                               std::shared_ptr<Purchasing::IShop> shop);
    ~SpecialOfferViewController() override;

    Fibers::Coroutine ShowView(std::shared_ptr<ISpecialOfferPresenter> presenter, Fibers::EnumeratorResult<bool> purchased) override;

    // The view's buttons.
    void OnPurchaseClicked();
    // Honoured once a running purchase has ended.
    void OnCloseClicked() { closeView = true; }
    void UpdateTimerText();

private:
    static Fibers::Coroutine Show(std::shared_ptr<SpecialOfferViewController> self, std::shared_ptr<ISpecialOfferPresenter> presenter,
                                  Fibers::EnumeratorResult<bool> purchased);
    static Fibers::Coroutine Buy(SpecialOfferViewController* self, std::shared_ptr<const Purchasing::Purchase> purchase);
    ISpecialOfferView* CreateView();
    void HandleCompletedPurchase(bool deferred);

    std::shared_ptr<ISpecialOfferViewFactory> viewFactory;
    std::shared_ptr<Common::IAnalyticsReporter> reporter;
    std::shared_ptr<ISpecialOffer> offer;
    std::shared_ptr<IRewardLayoutCreator> rewardLayoutCreator;
    std::shared_ptr<Purchasing::IShop> shop;
    Fibers::Fiber purchaseFiber{Fibers::FiberBucket::Update};
    ISpecialOfferView* view = nullptr;
    engine::Subscription accept;
    engine::Subscription dismiss;
    bool closeView = false;
    bool purchased = false;
};

}  // namespace VantrelModules::SpecialOffers
