/*
 * Runs one showing of an offer as a coroutine that builds the screen, waits for a close request
 * and reports whether the offer was bought. Button events only set state or start a purchase; the
 * waiting loop in Show is what ends the screen. Two flags and the purchase fiber tie them
 * together: closeView asks for the end, purchased carries the outcome, and the fiber holds the
 * screen open until the shop has answered. A purchase found pending takes the same completion path
 * as one made on the screen.
 */
#include "game/store/offers/screen/SpecialOfferViewController.h"

#include <stdexcept>

#include "core/fibers/UISafeTimer.h"
#include "services/localisation/L.h"

namespace VantrelModules::SpecialOffers {

namespace {
using Localization::L;
using Type = Common::SpecialOfferTypeEnum;
}  // namespace

// Style comes from the config, but visibility comes from the caller: prices and reductions are
// shown when they have a value, the other labels by their ShowLabel flag.
LabelConfigDTO MakeLabel(const Common::LabelConfig& style, std::string text, bool show, Common::SpecialOfferTypeEnum offerType) {
    LabelConfigDTO label;
    label.text = std::move(text);
    label.showLabel = show;
    label.offerType = offerType;
    label.overrideColor = style.OverrideColor;
    label.labelColor = style.LabelColor;
    label.overrideStrokeColor = style.OverrideStrokeColor;
    label.strokeColor = style.StrokeColor;
    label.enableShadow = style.EnableShadow;
    return label;
}

std::shared_ptr<const Purchasing::Purchase> MakePurchase(ISpecialOffer& offer) {
    auto items = offer.GetRewardsAsGameItems();
    switch (offer.GetType()) {
    case Type::IAP: {
        const auto meta = offer.GetMetaData();
        // Null makes OnPurchaseClicked log an abort instead of calling the shop with an empty
        // product.
        if (!meta || meta->NewPrice.IapPriceNow.empty()) return nullptr;
        return std::make_shared<Purchasing::IAPPurchase>(std::move(items), meta->NewPrice.IapPriceNow);
    }
    case Type::Coins: return std::make_shared<Purchasing::CoinPurchase>(std::move(items), offer.GetCoinPriceNow());
    // A coin price of 0 sends a free offer through the same shop call and completion steps as a
    // paid one.
    case Type::Free: return std::make_shared<Purchasing::CoinPurchase>(std::move(items), 0);
    }
    return nullptr;
}

SpecialOfferViewController::SpecialOfferViewController(std::shared_ptr<ISpecialOfferViewFactory> viewFactory,
                                                       std::shared_ptr<Common::IAnalyticsReporter> reporter, std::shared_ptr<ISpecialOffer> offer,
                                                       std::shared_ptr<IRewardLayoutCreator> rewardLayoutCreator,
                                                       std::shared_ptr<Purchasing::IShop> shop)
    : viewFactory(std::move(viewFactory)), reporter(std::move(reporter)), offer(std::move(offer)),
      rewardLayoutCreator(std::move(rewardLayoutCreator)), shop(std::move(shop)) {
    // Tested through this->, since the parameters of the same names were moved from and are null
    // by now. The layout creator goes untested because CreateView skips the automatic layout
    // without it.
    if (!this->viewFactory) throw std::invalid_argument("viewFactory");
    if (!this->reporter) throw std::invalid_argument("reporter");
    if (!this->offer) throw std::invalid_argument("offer");
    if (!this->shop) throw std::invalid_argument("shop");
}

SpecialOfferViewController::~SpecialOfferViewController() { purchaseFiber.Terminate(); }

// shared_from_this throws std::bad_weak_ptr unless a shared_ptr already owns the controller.
Fibers::Coroutine SpecialOfferViewController::ShowView(std::shared_ptr<ISpecialOfferPresenter> presenter, Fibers::EnumeratorResult<bool> result) {
    return Show(shared_from_this(), std::move(presenter), std::move(result));
}

Fibers::Coroutine SpecialOfferViewController::Show(std::shared_ptr<SpecialOfferViewController> self, std::shared_ptr<ISpecialOfferPresenter> presenter,
                                                   Fibers::EnumeratorResult<bool> result) {
    self->view = self->CreateView();
    // Leaves result untouched, so the caller keeps whatever value it passed in.
    if (!self->view) co_return;
    SpecialOfferViewController* me = self.get();
    // The handlers hold a plain pointer, as a shared one stored in the controller's own
    // subscription would keep the controller alive through itself. The self parameter in this
    // coroutine's frame keeps it alive during the wait.
    self->accept = self->view->OnAcceptButtonClicked().Subscribe([me] { me->OnPurchaseClicked(); });
    self->dismiss = self->view->OnDismissButtonClicked().Subscribe([me] { me->OnCloseClicked(); });
    if (presenter) presenter->ShowViewInstance(*self->view);
    // Sets both flags at once, so the loop below need not wait for a tap to close the screen as
    // bought.
    if (self->offer->PendingPurchaseExists()) self->HandleCompletedPurchase(true);
    // A close asked for while a purchase runs waits for its outcome, so that a payment taken is
    // never left without its offer.
    while (!self->closeView || !self->purchaseFiber.IsTerminated()) co_yield nullptr;
    result.Set(self->purchased);
    self->accept = {};
    self->dismiss = {};
    // The member is cleared before the close, so a timer tick that comes later finds null in
    // UpdateTimerText.
    ISpecialOfferView* shown = std::exchange(self->view, nullptr);
    shown->CloseView(self->purchased ? 1 : 0);
}

ISpecialOfferView* SpecialOfferViewController::CreateView() {
    const auto texture = offer->LoadTexture();
    if (!texture) return nullptr;
    const auto meta = offer->GetMetaData();
    if (!meta) return nullptr;
    ISpecialOfferView* made = viewFactory->CreateView(*offer, meta->Overview.SpecialOfferTemplate);
    if (!made) return nullptr;
    made->SetVisibilityOnDismissButton(meta->Overview.ShowDismissButton);
    made->SetTexture(texture);

    const Type type = offer->GetType();
    const std::string priceNow = offer->GetPriceNow();
    const std::string priceBefore = offer->GetPriceBefore();
    const std::string reduction = meta->Discount.PriceReduction;
    std::string discount = L::Get("{0}%");
    // The placeholder is three characters long: with a reduction of "30", "{0}%" becomes "30%". A
    // translation without the placeholder is used as it stands.
    if (const auto at = discount.find("{0}"); at != std::string::npos) discount.replace(at, 3, reduction);
    made->SetupNewPrice(MakeLabel(meta->NewPrice, priceNow, !priceNow.empty(), type));
    made->SetupOldPrice(MakeLabel(meta->OldPrice, priceBefore, !priceBefore.empty(), type));
    made->SetupBuyNow(MakeLabel(meta->BuyNow, L::Get(type == Type::Free ? "FREE" : "Buy Now"), meta->BuyNow.ShowLabel, type));
    // The second label gets an empty text, which SetupLabel takes as "keep the template's own
    // text"; both appear only when there is a reduction.
    made->SetupReductionLabels(MakeLabel(meta->Discount, discount, !reduction.empty(), type), MakeLabel(meta->Discount, "", !reduction.empty(), type));
    made->SetupTimer(MakeLabel(meta->Timer, offer->GetTimeLeft(), meta->Timer.ShowLabel, type));

    if (meta->Rewards.AutomaticRewardLayout && rewardLayoutCreator)
        if (IRewardLayout* layout = rewardLayoutCreator->Create(offer->GetReward())) made->SetRewardContent(*layout);

    if (meta->Timer.ShowLabel) {
        made->SetTimeLeft(offer->GetTimeLeft());
        // A weak pointer keeps the timer from prolonging the controller's life; once the
        // controller is gone a tick does nothing.
        std::weak_ptr<SpecialOfferViewController> weak = weak_from_this();
        RuntimeTools::UISafeTimer(made->ViewObject(), [weak] {
            if (const auto self = weak.lock()) self->UpdateTimerText();
        }, kTimerInterval).Run();
    }
    return made;
}

void SpecialOfferViewController::UpdateTimerText() {
    if (view) view->SetTimeLeft(offer->GetTimeLeft());
}

void SpecialOfferViewController::OnPurchaseClicked() {
    // Ignores a second tap while a purchase runs, and any tap once closing was asked for. A fiber
    // not yet started must count as terminated, or the first tap would be dropped.
    if (!purchaseFiber.IsTerminated() || closeView) return;
    reporter->LogSpecialOfferBuyStarted(*offer, PurchaseParametersOf(*offer));
    auto purchase = MakePurchase(*offer);
    if (!purchase) {
        reporter->LogSpecialOfferBuyAborted(*offer, PurchaseParametersOf(*offer));
        return;
    }
    // The fiber is the controller's own and ends with it, so the routine may hold a plain pointer.
    purchaseFiber.Start(Buy(this, std::move(purchase)));
}

Fibers::Coroutine SpecialOfferViewController::Buy(SpecialOfferViewController* self, std::shared_ptr<const Purchasing::Purchase> purchase) {
    Fibers::EnumeratorResult<Purchasing::PurchaseResult> result;
    Fibers::Coroutine buying = self->shop->Purchase(std::move(purchase), std::string(kShopTag), result);
    co_yield std::move(buying);
    // Read only after the yield, when the shop's routine has run. A failure leaves closeView as it
    // was, so the player can try again unless a close was asked for meanwhile.
    if (result.value().Success)
        self->HandleCompletedPurchase(false);
    else
        self->reporter->LogSpecialOfferBuyAborted(*self->offer, PurchaseParametersOf(*self->offer));
}

// The purchase is logged before the pending record is consumed. Setting closeView does not end the
// screen by itself: when called from Buy, Show still waits for that fiber to finish.
void SpecialOfferViewController::HandleCompletedPurchase(bool deferred) {
    reporter->LogSpecialOfferBuyPurchased(*offer, PurchaseParametersOf(*offer), deferred);
    offer->ConsumePendingPurchase();
    closeView = true;
    purchased = true;
}

}  // namespace VantrelModules::SpecialOffers
