/*
 * Runs one offer from showing the view to handing out its closing result. The button handlers
 * never resume the waiting coroutine themselves: they, or the purchase fiber, write closingResult_
 * and then closed_, and ShowViewBody looks at closed_ each time it is resumed. A decline can lead
 * to a second round with the quit consequences, in which the same handlers and fields decide
 * again. The view is closed before the result is set.
 */
#include "game/flow/continues/DeathTriggeredViewController.h"

#include "game/flow/continues/DeathTriggeredView.h"
#include "game/progression/quit/IQuitConsequences.h"
#include "game/screens/widgets/setup/WidgetServices.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/viewframework/IViewPresentation.h"

#include <stdexcept>

namespace VantrelModules::PuzzleCore::LevelPlaying {

// The shop views and the user care are not demanded here: both may be null, and the care is tested
// before its use.
DeathTriggeredViewController::DeathTriggeredViewController(DeathTriggeredOfferServices services) : services_(std::move(services)) {
    if (!services_.quitConsequencesController || !services_.shopManager || !services_.shopSystemHelper || !services_.assetModel ||
        !services_.viewPresentation)
        throw std::invalid_argument("DeathTriggeredViewController: a service of the offer is missing");
}

// The subscriptions and the purchase fiber hold a raw pointer to this controller. If ShowViewBody
// is stopped before its end, its own cleanup never runs, so they are ended here too.
DeathTriggeredViewController::~DeathTriggeredViewController() {
    buyClicked_ = {};
    dismissClicked_ = {};
    purchaseFiber_.Terminate();
}

std::shared_ptr<const economy::ShopItem> DeathTriggeredViewController::GetShopItem() const {
    return services_.shopManager->GetShopItem(kShopItem);
}

// An item the shop does not know is shown at price 0, and a tap on buy then starts nothing.
int DeathTriggeredViewController::GetContinueCurrencyPrice() const {
    const std::shared_ptr<const economy::ShopItem> item = GetShopItem();
    return item ? item->CurrencyPrice : 0;
}

// Only a decline can need the step; a purchase skips the question altogether.
bool DeathTriggeredViewController::ConsequenceStepRequired(bool shouldContinue) const {
    return !shouldContinue && services_.quitConsequencesController->WillAnyShow();
}

void DeathTriggeredViewController::SetDescriptionText() {
    view_->SetDescriptionText(widgets::Translate("Don't give up on the kittens. Get the booster!"));
}

void DeathTriggeredViewController::SetContinuePrice() {
    view_->SetContinueTitleAndPrice(widgets::Translate("Play with shield"), GetContinueCurrencyPrice());
}

void DeathTriggeredViewController::InitializeView() {
    SetDescriptionText();
    SetContinuePrice();
}

Fibers::Coroutine DeathTriggeredViewController::ShowView(Fibers::EnumeratorResult<ClosingResult> closingResult) {
    return ShowViewBody(this, closingResult);
}

Fibers::Coroutine DeathTriggeredViewController::ShowViewBody(DeathTriggeredViewController* self,
                                                             Fibers::EnumeratorResult<ClosingResult> closingResult) {
    // Kept in the member first, since the text and price setters called by InitializeView use
    // view_ without a test.
    self->view_ = self->services_.assetModel->CreateDeathTriggeredView();
    if (!self->view_) throw std::runtime_error("The death-triggered view could not be made");
    IDeathTriggeredView& view = *self->view_;
    view.SetShopViews(self->services_.shopViews);
    self->services_.viewPresentation->ShowView(view.FrameworkView());
    self->InitializeView();
    self->buyClicked_ = view.BuyButtonClicked().Subscribe([self] { self->HandleOnBuyButtonClicked(); });
    self->dismissClicked_ = view.DismissButtonClicked().Subscribe([self] { self->HandleOnDismissButtonClicked(); });

    while (!self->closed_) co_yield nullptr;
    if (self->ConsequenceStepRequired(self->closingResult_.shouldContinue)) {
        // The player sees what quitting costs and may still buy, or decline again.
        self->closed_ = false;
        // closed_ is cleared before this wait because both handlers ignore taps while it is set. A
        // tap made during Show therefore counts, and the loop below ends at once.
        co_yield self->services_.quitConsequencesController->Show(view.ConsequencesView());
        while (!self->closed_) co_yield nullptr;
        // Passes on the second decision: true if the player bought after all, false if they
        // declined again.
        co_yield self->services_.quitConsequencesController->Close(view.ConsequencesView(), self->closingResult_.shouldContinue);
    }

    self->buyClicked_ = {};
    self->dismissClicked_ = {};
    // Cuts off no payment: a dismissal is refused while a purchase runs, and a successful purchase
    // sets closed_ only once it has its result.
    self->purchaseFiber_.Terminate();
    // The 0 is the same for every outcome; the decision itself travels in closingResult.
    view.CloseView(0);
    closingResult.Set(self->closingResult_);
}

void DeathTriggeredViewController::HandleOnBuyButtonClicked() {
    // A second start on the fiber would end the running purchase half-way, and a shield bought
    // once is enough.
    if (closed_ || bought_ || IsPurchasing()) return;
    // Looked up afresh at the tap, then handed to the fiber, whose coroutine shares ownership of
    // the item until the purchase ends.
    const std::shared_ptr<const economy::ShopItem> item = GetShopItem();
    if (!item) return;
    purchaseFiber_.Start(DoPurchase(this, item));
}

Fibers::Coroutine DeathTriggeredViewController::DoPurchase(DeathTriggeredViewController* self,
                                                           std::shared_ptr<const economy::ShopItem> item) {
    Fibers::EnumeratorResult<economy::PurchaseResult> purchase;
    co_yield self->services_.shopSystemHelper->TryPurchase(item, item->PartialIAPIdentifier(), purchase);
    self->OnPurchaseComplete(purchase.value().Success);
}

void DeathTriggeredViewController::OnPurchaseComplete(bool success) {
    // A failed or cancelled purchase leaves the offer open as it was.
    if (!success) return;
    OmbrelUI::UICamera::DisableInput();
    bought_ = true;
    // The care ends before the offer closes, because the flow resolves the shield as soon as it
    // reads the result.
    if (services_.userCare) services_.userCare->StopCare(kCaredItem);
    closingResult_.shouldContinue = true;
    // Set after shouldContinue, so that the waiting coroutine finds the decision complete.
    closed_ = true;
    OmbrelUI::UICamera::EnableInput();
}

void DeathTriggeredViewController::HandleOnDismissButtonClicked() {
    // A purchase under way may already be charged: it decides, not this tap.
    if (closed_ || IsPurchasing()) return;
    closingResult_.shouldContinue = false;
    closed_ = true;
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
