/*
 * Chooses what an out-of-moves offer sells, shows it and turns the player's taps, video rewards
 * and purchases into one closing result. ShowViewBody is the main coroutine: it builds the view,
 * starts the ads, then yields until a handler raises closed_. Purchases run on a second fiber, so
 * the handlers and the main coroutine meet only through closingResult_, closed_ and IsPurchasing.
 * A handler fills in the result and raises closed_ without yielding in between, so the main
 * coroutine never sees a half-filled result. The price and the quick refill are worked out again
 * from the current coins whenever they are needed.
 */
#include "game/flow/continues/OutOfMovesViewController.h"

#include "game/board/session/LevelSession.h"
#include "game/flow/continues/OutOfMovesAdPlacementController.h"
#include "game/flow/continues/OutOfMovesView.h"
#include "game/flow/continues/SpecialContinueQuerier.h"
#include "game/flow/level/QuitLevelContextController.h"
#include "game/progression/quit/IQuitConsequences.h"
#include "game/screens/widgets/setup/UISetup.h"
#include "game/screens/widgets/setup/WidgetServices.h"
#include "ui/viewframework/IViewPresentation.h"

#include <stdexcept>

namespace VantrelModules::PuzzleCore::LevelPlaying {

// The check reads services_ because the parameter has already been moved from.
OutOfMovesViewController::OutOfMovesViewController(board::LevelSession& session, IOutOfMovesControllersFactory& controllersFactory,
                                                   OutOfMovesOfferServices services)
    : session_(session), controllersFactory_(controllersFactory), services_(std::move(services)) {
    if (!services_.shopManager || !services_.shopSystemHelper || !services_.inventoryManager || !services_.products ||
        !services_.assetModel || !services_.viewPresentation || !services_.specialContinueQuerier ||
        !services_.quitConsequencesController)
        throw std::invalid_argument("OutOfMovesViewController: a service of the offer is missing");
}

// The handlers capture a bare `this`, so the subscriptions are dropped before the fibers are
// terminated.
OutOfMovesViewController::~OutOfMovesViewController() {
    videoCompleted_ = {};
    buyClicked_ = {};
    dismissClicked_ = {};
    inventoryChanged_ = {};
    adsFiber_.Terminate();
    purchaseFiber_.Terminate();
}

std::shared_ptr<const economy::ShopItem> OutOfMovesViewController::GetContinueShopItem() const {
    return services_.shopManager->GetShopItem(kContinueItem);
}
std::shared_ptr<const economy::ShopItem> OutOfMovesViewController::GetSpecialContinueShopItem() const {
    return services_.shopManager->GetShopItem(kSpecialContinueItem);
}
std::shared_ptr<const economy::ShopItem> OutOfMovesViewController::GetQuickRefillShopItem() const {
    return services_.shopManager->GetShopItem(kQuickRefillItem);
}

// Two lookups in a row: the shop item gives the store identifier and that gives the product. A
// missing item ends in null.
std::shared_ptr<const InAppProduct> OutOfMovesViewController::GetQuickRefillProduct() const {
    const std::shared_ptr<const economy::ShopItem> item = GetQuickRefillShopItem();
    return item ? services_.products->GetProductFromIdentifier(item->FullIAPIdentifier()) : nullptr;
}

std::string OutOfMovesViewController::GetQuickRefillPrice() const {
    const std::shared_ptr<const InAppProduct> product = GetQuickRefillProduct();
    return product && product->FormattedPrice ? *product->FormattedPrice : std::string();
}

// A balance equal to the price is enough: 90 coins buy a continue priced at 90, 89 do not. A
// missing shop item counts as not affordable.
bool OutOfMovesViewController::CanPurchaseContinue() const {
    const std::shared_ptr<const economy::ShopItem> item = GetContinueShopItem();
    return item && services_.inventoryManager->Coins() >= item->CurrencyPrice;
}

// The refill is offered when the coins do not cover the regular continue and the store product has
// a price to show. Without that price the offer stays with coins.
bool OutOfMovesViewController::IsQuickRefillAvailable() const {
    if (CanPurchaseContinue()) return false;
    const std::shared_ptr<const InAppProduct> product = GetQuickRefillProduct();
    return product && product->FormattedPrice.has_value();
}

// The text is collected over total: 3 pieces of 10 give "3/10".
std::string OutOfMovesViewController::GetGoalsLeft() const {
    return std::to_string(session_.GoalPiecesCollected()) + "/" + std::to_string(session_.TotalGoalPieces);
}

bool OutOfMovesViewController::IsContinueShopItem(const economy::ShopItem& shopItem) {
    for (const char* name : {kContinueItem, kSpecialContinueItem})
        if (shopItem.Type == name) return true;
    return false;
}

bool OutOfMovesViewController::IsQuickRefillShopItem(const economy::ShopItem& shopItem) {
    return shopItem.Type == kQuickRefillItem;
}

// The consequences controller is asked only when the player declines; a continue skips the step.
bool OutOfMovesViewController::ConsequenceStepRequired(bool shouldContinue) const {
    return !shouldContinue && services_.quitConsequencesController->WillAnyShow();
}

// Runs once per offer, before the view exists. The regular continue is set first as the fallback,
// and it also stays in place under a quick refill, so there is an item to sell for coins if the
// balance grows while the offer is open.
void OutOfMovesViewController::SetContinueType() {
    continueDefinition_ = {GetContinueShopItem(), false, widgets::Translate("Get 10 more bubbles to finish the level!")};
    if (IsQuickRefillAvailable()) return;
    // Without its shop item the special continue could not be bought: the regular one stays, and
    // the querier is not asked (it marks the first offer as shown).
    std::shared_ptr<const economy::ShopItem> special = GetSpecialContinueShopItem();
    if (!special || !services_.specialContinueQuerier->ShouldShowSpecialContinueForSession(session_)) return;
    continueDefinition_ = {std::move(special), true, widgets::Translate("Get Special Rewards to finish the level!")};
}

// The label follows the same availability test as the buy tap, so the two agree on what is sold. A
// coin price of 90 gives "Keep Playing 90[C]"; without a shop item the number is 0.
void OutOfMovesViewController::SetContinuePrice() {
    if (!view_) return;
    std::string price;
    if (IsQuickRefillAvailable()) {
        price = GetQuickRefillPrice();
    } else {
        const int coins = continueDefinition_.shopItem ? continueDefinition_.shopItem->CurrencyPrice : 0;
        price = std::to_string(coins) + "[C]";
    }
    view_->SetContinueTitleAndPrice(widgets::Translate("Keep Playing") + " " + price);
}

void OutOfMovesViewController::RefreshContinueLayoutAndPrice() {
    if (!view_) return;
    // Once the offer has closed the layout is left alone and just the price text is renewed.
    if (!closed_) view_->SetSpecialContinuePivot(continueDefinition_.isSpecialContinue);
    SetContinuePrice();
}

void OutOfMovesViewController::InitializeView() {
    if (!closed_) view_->SetSpecialContinuePivot(continueDefinition_.isSpecialContinue);
    view_->SetDescriptionText(continueDefinition_.description);
    view_->SetGoalsLeft(GetGoalsLeft());
    SetContinuePrice();
    if (services_.quitLevelContextController && services_.quitLevelContextController->WillAnyShowForCurrentLevel())
        services_.quitLevelContextController->Show(*view_);
}

void OutOfMovesViewController::InitializeAds() {
    adPlacementController_ = controllersFactory_.CreateOutOfMovesAdPlacementController(session_);
    if (!adPlacementController_) return;
    // The gate is the counterpart of the IsClaiming test in HandleOnBuyButtonClicked: together
    // they keep a video claim and a purchase from overlapping.
    adPlacementController_->SetClaimGate([this] { return !closed_ && !IsPurchasing(); });
    // Subscribed before the placement is initialized and its fiber started, so a completion cannot
    // come before its handler.
    videoCompleted_ = adPlacementController_->VideoCompleted().Subscribe([this](int moves) { HandleOnVideoCompleted(moves); });
    adPlacementController_->Initialize(*view_);
    adsFiber_.Start(std::static_pointer_cast<Fibers::IFiberRunnable>(adPlacementController_));
}

Fibers::Coroutine OutOfMovesViewController::ShowView(Fibers::EnumeratorResult<ClosingResult> result) { return ShowViewBody(this, result); }

// A static body with an explicit `self`; the pointer and the result handle are copied into the
// coroutine frame and stay valid across the yields.
Fibers::Coroutine OutOfMovesViewController::ShowViewBody(OutOfMovesViewController* self, Fibers::EnumeratorResult<ClosingResult> result) {
    self->SetContinueType();
    self->view_ = self->services_.assetModel->CreateOutOfMovesView();
    if (!self->view_) throw std::runtime_error("The out-of-moves view could not be made");
    IOutOfMovesView& view = *self->view_;
    view.SetShopViews(self->services_.shopViews);
    self->services_.viewPresentation->ShowView(view.FrameworkView());
    self->InitializeView();
    self->InitializeAds();
    self->buyClicked_ = view.BuyButtonClicked().Subscribe([self] { self->HandleOnBuyButtonClicked(); });
    self->dismissClicked_ = view.DismissButtonClicked().Subscribe([self] { self->HandleOnDismissButtonClicked(); });
    self->inventoryChanged_ = self->services_.inventoryManager->InventoryChanged().Subscribe(
        [self](const economy::ItemChangeInfo* change) { self->OnInventoryChanged(change); });

    while (!self->closed_) co_yield nullptr;
    // A decline does not end the offer yet if there are consequences to show.
    if (self->ConsequenceStepRequired(self->closingResult_.shouldContinue)) {
        // The player sees what quitting costs and may still buy, watch or decline again.
        self->closed_ = false;
        // closed_ is lowered before this step, so a choice made while the consequences are still
        // appearing is kept and the loop below ends at once.
        co_yield self->services_.quitConsequencesController->Show(view.ConsequencesView());
        while (!self->closed_) co_yield nullptr;
        // Passes on the latest decision: a player who declined and then bought closes the step
        // with shouldContinue true.
        co_yield self->services_.quitConsequencesController->Close(view.ConsequencesView(), self->closingResult_.shouldContinue);
    }
    // A purchase under way is never cut off: it may already be charged.
    while (self->IsPurchasing()) co_yield nullptr;

    self->TerminateAds();
    self->CloseView();
    self->inventoryChanged_ = {};
    // The result is handed over last, after the wait for a running purchase, so it includes what
    // that purchase wrote.
    result.Set(self->closingResult_);
}

// Only raises the placement's flag; the fiber that runs it is ended in CloseView.
void OutOfMovesViewController::TerminateAds() {
    if (adPlacementController_) adPlacementController_->closed = true;
}

// Handlers go first, then the fibers, then the view, so no tap or video reaches the controller
// while the view closes. ShowViewBody calls this after the purchase has ended, as terminating
// purchaseFiber_ earlier would cut it off.
void OutOfMovesViewController::CloseView() {
    videoCompleted_ = {};
    buyClicked_ = {};
    dismissClicked_ = {};
    adsFiber_.Terminate();
    purchaseFiber_.Terminate();
    if (view_) view_->CloseView(0);
}

void OutOfMovesViewController::HandleOnBuyButtonClicked() {
    // One purchase at a time, and none while a video is being claimed.
    if (closed_ || IsPurchasing() || (adPlacementController_ && adPlacementController_->IsClaiming())) return;
    // Availability is tested at the tap, not when the offer opened. With a price of 90 and 50
    // coins the tap buys the refill; after a gain of 40 it buys the item of continueDefinition_
    // instead.
    if (IsQuickRefillAvailable()) purchaseFiber_.Start(Purchase(this, GetQuickRefillShopItem(), true));
    else purchaseFiber_.Start(Purchase(this, continueDefinition_.shopItem, false));
}

// The item is held by value, so it lives in the coroutine frame for as long as the purchase is
// suspended.
Fibers::Coroutine OutOfMovesViewController::Purchase(OutOfMovesViewController* self, std::shared_ptr<const economy::ShopItem> item,
                                                     bool isQuickRefill) {
    Fibers::EnumeratorResult<economy::PurchaseResult> purchase;
    engine::GameObject* origin = self->view_ ? self->view_->GetPurchaseButtonPivot() : nullptr;
    co_yield self->services_.shopSystemHelper->TryPurchaseWithCoinsAnimation(item, kAnalyticsTag, purchase, origin);
    // A failed or cancelled purchase leaves the offer open as it was.
    if (!purchase.value().Success) co_return;
    widgets::UISetup::InstanceOrDefault().purchaseSuccessful.Play();
    self->closingResult_.shouldContinue = true;
    self->closingResult_.isIAPContinue = isQuickRefill;
    // A quick refill never counts as a special continue, whatever the definition says.
    self->closingResult_.isSpecialContinue = !isQuickRefill && self->continueDefinition_.isSpecialContinue;
    // The fiber is still running here, so IsPurchasing stays true and ShowViewBody waits until
    // this coroutine returns.
    self->closed_ = true;
    self->HandleOnShopItemBought(item.get());
}

// With consequences to show, the first dismiss leads to them and a second one ends the offer.
void OutOfMovesViewController::HandleOnDismissButtonClicked() {
    if (closed_ || IsPurchasing()) return;
    closingResult_.shouldContinue = false;
    closed_ = true;
}

// Less than one move means no reward, and the offer stays open. With 3 moves the result becomes
// shouldContinue true and movesAddedByAd 3.
void OutOfMovesViewController::HandleOnVideoCompleted(int movesAddedByAd) {
    if (movesAddedByAd < 1) return;
    closingResult_.movesAddedByAd = movesAddedByAd;
    closingResult_.isIAPContinue = false;
    closingResult_.shouldContinue = true;
    closed_ = true;
}

// Coin losses are ignored, so the label does not turn into a refill price while coins are being
// spent. A gain may turn a refill price back into a coin price.
void OutOfMovesViewController::OnInventoryChanged(const economy::ItemChangeInfo* change) {
    if (!change || change->Item != economy::kCoin || change->ChangeByAmount < 0) return;
    RefreshContinueLayoutAndPrice();
}

// A continue or a refill closes the offer by itself, so its label needs no refresh; another item
// may change what the player can afford.
void OutOfMovesViewController::HandleOnShopItemBought(const economy::ShopItem* shopItem) {
    if (!shopItem || IsContinueShopItem(*shopItem) || IsQuickRefillShopItem(*shopItem)) return;
    RefreshContinueLayoutAndPrice();
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
