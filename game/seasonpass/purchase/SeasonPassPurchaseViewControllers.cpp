/*
 * Runs the purchase screens of the season pass as coroutines: each fills its view, shows it and
 * yields until the view is gone. The buy-pass screen also ends when a purchase is started and
 * reports that to its caller, while button events set the flags its loop watches and pass the
 * order to the game items handler. The extra-stages button has a small controller of its own,
 * created when the offer is available. The reward screen shows the player's name and the lives
 * before and after the purchase. Both coroutines hold a shared pointer to their controller, which
 * keeps it alive while they wait.
 */
#include "game/seasonpass/purchase/SeasonPassPurchaseViewControllers.h"

#include <any>
#include <stdexcept>
#include <utility>

#include "game/store/iap/store/InAppProduct.h"
#include "game/store/iap/store/StoreInterfaces.h"
#include "services/accounts/profile/Profile.h"
#include "services/localisation/L.h"
#include "ui/toolkit/views/IUIViewManager.h"
#include "ui/toolkit/views/UIView.h"

namespace VantrelModules::SeasonPass {

namespace {
// Handed over inside a std::any as an int, so code that reads the view's result has to cast it to
// int.
constexpr int kViewResult = 0;

void CloseSeasonPassView(ISeasonPassView& view) {
    // Does nothing for a view without a UIView or one already destroyed, so callers need not check
    // first.
    if (OmbrelUI::UIView* ui = view.AsUIView(); ui && !ui->IsDestroyed()) ui->Close(std::any(kViewResult));
}
}  // namespace

std::optional<std::string> SeasonPassFormattedPrice(InAppPurchase::IProducts& products, const std::string& identifier) {
    // The products are looked up under the prefixed ticket id, not the bare identifier from the
    // metadata. An unknown product gives nullopt, and the callers then leave the price text
    // untouched.
    const std::shared_ptr<InAppPurchase::InAppProduct> product = products.GetProductFromIdentifier(SeasonPassTicketId(identifier));
    if (!product) return std::nullopt;
    return product->FormattedPrice();
}

std::string SeasonPassLocalizedName(ISeasonPassFeatureDataProvider& featureDataProvider) {
    const std::shared_ptr<SeasonPassMetadata> metadata = featureDataProvider.GetSeasonPassMetadata();
    return metadata ? Localization::L::Get(metadata->SeasonName) : std::string();
}

bool ShowSeasonPassView(OmbrelUI::IViewPresenter& presenter, ISeasonPassView& view) {
    OmbrelUI::UIView* ui = view.AsUIView();
    // False covers both a view without a UIView and a presenter that returns null; the callers
    // then skip their wait.
    return ui && presenter.ShowViewInstance(*ui) != nullptr;
}

bool SeasonPassViewOpen(ISeasonPassView&, const engine::Ref<OmbrelUI::UIView>& alive) {
    const OmbrelUI::UIView* ui = alive.Get();
    // A view counts as no longer open as soon as it starts closing, not only once it is destroyed.
    // An empty handle counts as closed too.
    return ui && !ui->IsClosing();
}

std::optional<std::string> SeasonPassAccount::ValidProfileName() {
    // Nullopt, rather than an empty name, tells the reward screen to fall back to the display
    // name.
    if (!account || !account->HasValidProfile()) return std::nullopt;
    const ProfileSynchronization::ProfilePtr profile = account->GetFullProfile();
    if (!profile) return std::nullopt;
    return profile->Name();
}

// ---- Extra-stages button

SeasonPassExtraStagesPurchaseButtonController::SeasonPassExtraStagesPurchaseButtonController(
    ISeasonPassExtraStagesPurchaseButton& button, std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider,
    std::shared_ptr<InAppPurchase::IProducts> products)
    : button(button), featureDataProvider(std::move(featureDataProvider)), products(std::move(products)) {
    subscriptions += button.OnButtonPressed().Subscribe([this] { onExtraStagesButtonPressed.Invoke(); });
    // this->button is the member; a plain button would name the constructor's parameter, which the
    // lambda does not capture.
    subscriptions += button.OnInfoButtonPressed().Subscribe([this] { this->button.SetTooltipActive(true); });
}

void SeasonPassExtraStagesPurchaseButtonController::Initialize() {
    const std::shared_ptr<SeasonPassMetadata> metadata = featureDataProvider ? featureDataProvider->GetSeasonPassMetadata() : nullptr;
    if (!metadata) return;
    const SeasonPassExtraStagesPurchaseConfig& offer = metadata->SeasonPassExtraStagesPurchaseConfig;
    // A missing store or product leaves out only the price; the stage numbers below are still set.
    if (products)
        if (std::optional<std::string> price = SeasonPassFormattedPrice(*products, offer.ExtraStagesIAPIdentifier)) button.SetPriceText(*price);
    button.UpdateButtonInfo(offer.ExtraStagesAmount, offer.OfferUntilStage);
}

// ---- Buy pass

SeasonPassBuyPassViewController::SeasonPassBuyPassViewController(std::shared_ptr<ISeasonPassBuyPassView> seasonPassBuyPassView, Services services)
    : seasonPassBuyPassView(std::move(seasonPassBuyPassView)), services(std::move(services)) {
    // These four are used without further tests. The other services are optional: Run and
    // OnInfoPressed test them and leave out the part of the screen that depends on them.
    if (!this->seasonPassBuyPassView) throw std::invalid_argument("The buy pass controller needs its view");
    if (!this->services.viewPresenter) throw std::invalid_argument("The buy pass controller needs a view presenter");
    if (!this->services.seasonPassFeatureDataProvider) throw std::invalid_argument("The buy pass controller needs the feature data provider");
    if (!this->services.seasonPassGameItemsHandler) throw std::invalid_argument("The buy pass controller needs the game items handler");
}

Fibers::Coroutine SeasonPassBuyPassViewController::ShowView(Fibers::EnumeratorResult<bool> initiatedPurchase) {
    // Needs a controller already owned by a shared_ptr; otherwise shared_from_this throws
    // std::bad_weak_ptr.
    return Run(shared_from_this(), std::move(initiatedPurchase));
}

Fibers::Coroutine SeasonPassBuyPassViewController::Run(std::shared_ptr<SeasonPassBuyPassViewController> self,
                                                       Fibers::EnumeratorResult<bool> initiatedPurchase) {
    // Reset for each showing, or the flags left by an earlier one would end the wait below before
    // it began.
    self->viewClosed = false;
    self->purchaseInitiated = false;
    ISeasonPassBuyPassView& view = *self->seasonPassBuyPassView;
    const std::shared_ptr<SeasonPassMetadata> metadata = self->services.seasonPassFeatureDataProvider->GetSeasonPassMetadata();
    // Without metadata the three members keep what they held before, and the view is still shown
    // with them.
    if (metadata) {
        self->specialRewardId = metadata->GetPromotionRewardIdentifier();
        self->iapId = SeasonPassTicketId(metadata->GetIAPIdentifier());
        self->seasonName = Localization::L::Get(metadata->SeasonName);
    }
    // The handlers capture a raw pointer on purpose: the controller holds the view, so a shared
    // pointer stored in the view's events would keep the two alive through each other.
    SeasonPassBuyPassViewController* controller = self.get();
    self->viewSubscriptions += view.OnBuyButtonPressed().Subscribe([controller] { controller->OnBuyPressed(); });
    self->viewSubscriptions += view.OnInfoButtonPressed().Subscribe([controller] { controller->OnInfoPressed(); });
    self->viewSubscriptions += view.OnCloseClicked().Subscribe([controller] { controller->OnCloseClicked(); });
    if (self->services.seasonPassSpecialRewardViewController)
        self->services.seasonPassSpecialRewardViewController->LoadAndShowSpecialReward(view.SpecialRewardPivot(), self->specialRewardId, 0);
    if (self->services.iapProducts && metadata)
        if (std::optional<std::string> price = SeasonPassFormattedPrice(*self->services.iapProducts, metadata->GetIAPIdentifier()))
            view.SetPriceText(*price);
    view.SetSeasonName(self->seasonName);
    // Decided once per showing; a stage reached while the view is open does not add or remove the
    // offer.
    const bool extraStages = self->services.seasonPassGameItemsHandler->CanBuySeasonPassWithExtraStages();
    view.SetExtraStagesPurchaseAvailable(extraStages);
    if (extraStages)
        if (ISeasonPassExtraStagesPurchaseButton* button = view.SeasonPassExtraStagesPurchaseButton()) {
            self->seasonPassExtraStagesPurchaseButtonController = std::make_unique<SeasonPassExtraStagesPurchaseButtonController>(
                *button, self->services.seasonPassFeatureDataProvider, self->services.iapProducts);
            self->extraStagesPressed =
                self->seasonPassExtraStagesPurchaseButtonController->OnExtraStagesButtonPressed().Subscribe([controller] { controller->OnExtraStagesPressed(); });
            self->seasonPassExtraStagesPurchaseButtonController->Initialize();
        }
    if (ISeasonPassRewardsWidget* preview = view.SeasonPassPreviewRewardsWidget();
        preview && self->services.seasonPassRewardsWidgetScrollListController && self->services.seasonPassPreviewRewardsProvider) {
        self->previewRewardsWidgetController =
            std::make_unique<SeasonPassRewardsWidgetController>(*preview, self->services.seasonPassRewardsWidgetScrollListController);
        self->previewRewardsWidgetController->Initialize(self->services.seasonPassPreviewRewardsProvider->GetPreviewRewards());
    }
    // Taken before the view is shown, so the loop can notice its destruction even when no close
    // event arrives.
    engine::Ref<OmbrelUI::UIView> alive(view.AsUIView());
    // A view that cannot be shown raises no close event, so it is marked closed here and the loop
    // is left without waiting.
    if (!ShowSeasonPassView(*self->services.viewPresenter, view)) self->viewClosed = true;
    // A view destroyed without its close event counts as closed, or the routine would wait for ever.
    while (!self->viewClosed && !self->purchaseInitiated && alive) co_yield nullptr;
    // True means that a purchase was asked for, not that it went through. The handler's queue goes
    // on with it after this routine has ended.
    initiatedPurchase.Set(self->purchaseInitiated);
}

void SeasonPassBuyPassViewController::OnBuyPressed() {
    purchaseInitiated = true;
    services.seasonPassGameItemsHandler->BuySeasonPass();
}

void SeasonPassBuyPassViewController::OnExtraStagesPressed() {
    purchaseInitiated = true;
    // Closing may raise the close event and set viewClosed as well. The result stays true, because
    // Run reports purchaseInitiated and not the reason its loop ended.
    CloseSeasonPassView(*seasonPassBuyPassView);
    services.seasonPassGameItemsHandler->BuySeasonPassWithExtraStages();
}

void SeasonPassBuyPassViewController::OnInfoPressed() {
    // The factory is held weakly and may be gone by now; the press is then ignored.
    const std::shared_ptr<ISeasonPassViewControllersFactory> factory = services.seasonPassViewControllersFactory.lock();
    if (!factory) return;
    // Runs on its own fiber, so the buy-pass routine keeps watching its view meanwhile. The local
    // pointer ends with this statement, so the info coroutine has to keep its controller alive
    // itself, as Run does with self.
    if (std::shared_ptr<ISeasonPassInfoViewController> info = factory->CreateInfoViewController()) infoViewFiber.Start(info->ShowView());
}

void SeasonPassBuyPassViewController::OnCloseClicked() {
    viewClosed = true;
    // Buy, info and close presses that still arrive from the closing view no longer reach the
    // controller.
    viewSubscriptions.Clear();
}

// ---- Purchase reward

SeasonPassPurchaseRewardViewController::SeasonPassPurchaseRewardViewController(
    std::shared_ptr<ISeasonPassPurchaseRewardView> view, std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter,
    std::shared_ptr<ISeasonPassAccount> account, std::shared_ptr<TieredPerformance::IDeviceTier> deviceTier,
    std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider, std::shared_ptr<SeasonPassConfigGetter> seasonPassConfig,
    std::shared_ptr<LivesConfigGetter> livesConfig)
    : view(std::move(view)), viewPresenter(std::move(viewPresenter)), account(std::move(account)), deviceTier(std::move(deviceTier)),
      featureDataProvider(std::move(featureDataProvider)), seasonPassConfig(std::move(seasonPassConfig)), livesConfig(std::move(livesConfig)) {
    // Account, device tier and the two config getters may be null; Run has a fallback for each.
    if (!this->view) throw std::invalid_argument("The purchase reward controller needs its view");
    if (!this->viewPresenter) throw std::invalid_argument("The purchase reward controller needs a view presenter");
    if (!this->featureDataProvider) throw std::invalid_argument("The purchase reward controller needs the feature data provider");
}

Fibers::Coroutine SeasonPassPurchaseRewardViewController::ShowView() { return Run(shared_from_this()); }

Fibers::Coroutine SeasonPassPurchaseRewardViewController::Run(std::shared_ptr<SeasonPassPurchaseRewardViewController> self) {
    self->seasonName = SeasonPassLocalizedName(*self->featureDataProvider);
    const std::shared_ptr<SeasonPassConfig> config = self->seasonPassConfig ? self->seasonPassConfig->Get() : nullptr;
    // Zero stands for a missing config here, and likewise for the current lives below.
    self->newNumberOfLives = config ? config->NumberOfLivesAfterSeasonPassPurchase : 0;
    const std::shared_ptr<game::LivesConfig> lives = self->livesConfig ? self->livesConfig->Get() : nullptr;
    const bool loggedIn = self->account && self->account->IsUserLoggedIn();
    // A missing account counts as not logged in. With maxima of 8 logged in and 5 otherwise, a
    // player without an account gets 5.
    self->currentNumberOfLives = lives ? (loggedIn ? lives->LoggedInMaxlives : lives->NotLoggedInMaxlives) : 0;
    self->playerName.clear();
    // The argument of value_or is evaluated in any case, so GetDisplayName is called even when the
    // profile has a name.
    if (self->account) self->playerName = self->account->ValidProfileName().value_or(self->account->GetDisplayName());
    // Effects are on unless the tier is known to be Low; a missing device tier leaves them on.
    const bool effects = !self->deviceTier || self->deviceTier->GetTier().CurrentTier != TieredPerformance::Tier::TierType::Low;
    self->view->Initialize(self->seasonName, self->playerName, self->currentNumberOfLives, self->newNumberOfLives, effects);
    SeasonPassPurchaseRewardViewController* controller = self.get();
    // Reacts to the first press only, by dropping its own subscription. It does not end the
    // routine: the loop below waits for the view itself to close.
    self->onContinue = self->view->OnContinue().Subscribe([controller] { controller->onContinue.Unsubscribe(); });
    engine::Ref<OmbrelUI::UIView> alive(self->view->AsUIView());
    if (!ShowSeasonPassView(*self->viewPresenter, *self->view)) co_return;
    while (SeasonPassViewOpen(*self->view, alive)) co_yield nullptr;
}

}  // namespace VantrelModules::SeasonPass
