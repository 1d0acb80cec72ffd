/*
 * Opens the store's screens, brings their results back to the callers, and adapts the account and
 * the rewarded videos to the store's views. A purchase goes from an identifier through
 * FindShopItem to ShowBuyShopItem, and WaitForPurchase turns the closing of that view into a bool
 * for both StoreScreens and StartViewStoreDialogs. A missing view manager or item ends as a failed
 * purchase, not as an exception. PackGiftPresenter serves the step after a purchase, handing the
 * granted items to the reward flows.
 */
#include "game/boot/economy/ShopScreenAdapters.h"

#include <stdexcept>

#include "game/rewards/flows/SagaRewardFlowsManager.h"
#include "game/rewards/transactions/InventoryTransaction.h"
#include "game/store/lives/views/LifeWidgets.h"
#include "game/presentation/views/BoosterViews.h"
#include "game/store/shop/views/ShopViews.h"
#include "ui/toolkit/views/IUIViewManager.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "game/mapevents/slidesandladders/views/SlidesAndLaddersEventViews.h"
#include "game/mapevents/slidesandladders/views/SlidesAndLaddersViewShow.h"

namespace Fablewick::Economy {

StoreAccount::StoreAccount(std::shared_ptr<VantrelModules::AccountModule::IAccountFacade> account,
                           std::shared_ptr<VantrelModules::AccountModule::IAuthenticationControllerFactory> authentication)
    : account_(std::move(account)), authentication_(std::move(authentication)) {
    if (!account_) throw std::invalid_argument("StoreAccount needs the account");
    if (!authentication_) throw std::invalid_argument("StoreAccount needs the authentication screens");
}

namespace {

// Showing a video and logging its placement share this conversion, so both give the ads the same
// placement, reward type and amount.
VantrelModules::Ads::RewardedVideoParameters AdsParameters(const storeviews::VideoParameters& parameters) {
    return VantrelModules::Ads::RewardedVideoParameters(parameters.placement, parameters.rewardType, parameters.rewardAmount);
}

}  // namespace

StoreVideos::StoreVideos(std::shared_ptr<VantrelModules::Ads::IRewardedVideoPresenter> presenter,
                         std::shared_ptr<VantrelModules::Ads::IRewardedVideoAnalytics> analytics)
    : presenter_(std::move(presenter)), analytics_(std::move(analytics)) {
    if (!presenter_) throw std::invalid_argument("StoreVideos needs the rewarded-video presenter");
    if (!analytics_) throw std::invalid_argument("StoreVideos needs the rewarded-video analytics");
}

// The presenter outlives the coroutine (the composition holds it) and calls back once.
Fibers::Coroutine StoreVideos::ShowRewardedVideo(storeviews::VideoParameters parameters, std::function<void(bool)> completed) {
    return presenter_->ShowRewardedVideo(AdsParameters(parameters), std::move(completed));
}

void StoreVideos::LogPlacementDisplayed(const storeviews::VideoParameters& parameters) {
    analytics_->LogVideoPlacementDisplayed(AdsParameters(parameters));
}

Fibers::Coroutine StoreAccount::Login() {
    // Held until the routine ends, as the controller asks.
    const std::shared_ptr<VantrelModules::AccountModule::IAuthenticationController> controller = authentication_->CreateAuthenticationController();
    if (!controller) co_return;
    // The controller writes the outcome here, but it is not passed on: this routine ends alike
    // after success and failure. The account's state is read through IsLoggedIn().
    Fibers::EnumeratorResult<VantrelModules::AccountModule::AuthenticationResult> result;
    Fibers::Coroutine authenticate = controller->AuthenticateBasedOnLoginState(result);
    co_yield std::move(authenticate);
}

// Resolved on each use and not stored, so screens built before the run's view manager exists find
// it later. The result can still be null, which the callers check.
OmbrelUI::IUIViewManager* StoreScreens::Manager() const { return manager_ ? manager_ : OmbrelUI::UIViewManager::Instance(); }

void StoreScreens::ShowShopView(int coinsNeeded) {
    if (OmbrelUI::IUIViewManager* manager = Manager()) manager->ShowView<storeviews::ShopView>(OmbrelUI::ViewParameters{coinsNeeded});
}

void StoreScreens::ShowSlidesAndLaddersInfoView() {
    // Goes through the event's own helper, which is not given manager_.
    VantrelModules::PuzzleGame::SlidesAndLadders::ShowSlidesAndLaddersView<VantrelModules::PuzzleGame::SlidesAndLadders::SlidesAndLaddersInfoView>();
}

void StoreScreens::ShowNoMoreLivesView() {
    if (OmbrelUI::IUIViewManager* manager = Manager()) manager->ShowView<storeviews::NoMoreLivesView>();
}

std::shared_ptr<OmbrelUI::UIViewState> StoreScreens::ShowBuyShopItem(std::shared_ptr<const economy::ShopItem> item, bool tutorial) {
    OmbrelUI::IUIViewManager* manager = Manager();
    // Null means that no view was opened; WaitForPurchase reads it as not bought.
    if (!manager || !item) return nullptr;
    return manager->ShowView<storeviews::BuyShopItemView>(OmbrelUI::ViewParameters{std::move(item), tutorial});
}

namespace {

// Whether the buy-item view closed SuccessfullyBought; none shown (no manager, no item) buys nothing.
Fibers::Coroutine WaitForPurchase(std::shared_ptr<OmbrelUI::UIViewState> state, std::function<void(bool)> onClosed) {
    bool bought = false;
    // Without a state there is no wait, and the callback gets false as soon as the coroutine runs.
    if (state) {
        co_yield state->WaitForClose();
        // FailedToBuy is the fallback, so a view that closes without a result of this type counts
        // as not bought.
        bought = OmbrelUI::ViewResultOr<storeviews::BuyShopItemView::Result>(state->ClosingResult(), storeviews::BuyShopItemView::Result::FailedToBuy) ==
                 storeviews::BuyShopItemView::Result::SuccessfullyBought;
    }
    if (onClosed) onClosed(bought);
}

}  // namespace

Fibers::Coroutine StoreScreens::ShowBuyItemViewAndWait(std::string shopItemIdentifier, std::function<void(bool)> onPurchaseCompleted) {
    // This is a plain function, so the item is looked up and the view opened during the call
    // itself; only the wait for its closing is left to the returned coroutine.
    return WaitForPurchase(ShowBuyShopItem(FindShopItem(shopItemIdentifier), false), std::move(onPurchaseCompleted));
}

void StartViewStoreDialogs::ShowBoosterLocked(std::string iconSpriteName) {
    OmbrelUI::IUIViewManager* manager = manager_ ? manager_ : OmbrelUI::UIViewManager::Instance();
    if (manager) manager->ShowView<leveldialogs::BoosterLockedView>(OmbrelUI::ViewParameters{std::move(iconSpriteName)});
}

Fibers::Coroutine StartViewStoreDialogs::ShowBuyShopItem(std::string shopItemIdentifier, bool fromTutorial,
                                                        Fibers::EnumeratorResult<VantrelModules::PuzzleCore::LevelPlaying::BuyShopItemResult> result) {
    using VantrelModules::PuzzleCore::LevelPlaying::BuyShopItemResult;
    // The buy-item view opens through the view manager of screens_, while ShowBoosterLocked uses
    // this object's own manager_ or the run's. As in ShowBuyItemViewAndWait, it opens before the
    // coroutine is returned.
    std::shared_ptr<OmbrelUI::UIViewState> state = screens_ ? screens_->ShowBuyShopItem(screens_->FindShopItem(shopItemIdentifier), fromTutorial) : nullptr;
    // The lambda holds its own copy of result, since this function has returned by the time the
    // view closes. Without screens or an item the callback still runs, and sets FailedToBuy.
    return WaitForPurchase(std::move(state), [result](bool bought) {
        result.Set(bought ? BuyShopItemResult::SuccessfullyBought : BuyShopItemResult::FailedToBuy);
    });
}

namespace {

Fibers::Coroutine PresentPack(std::shared_ptr<rewards::IVisualInventory> visualInventory, std::vector<economy::ItemAmount> items) {
    // The shared pointer stays in the coroutine frame, so the flows manager lives at least until
    // the present has been given.
    std::shared_ptr<VantrelModules::Rewards::SagaRewardFlowsManager> flows = VantrelModules::Rewards::SagaRewardFlowsManager::Instance();
    if (!flows || !visualInventory) co_return;
    // A new transaction is made for each pack, so the items of one purchase do not mix with those
    // of another.
    auto transaction = std::make_shared<VantrelModules::Rewards::VisualInventoryDeltaValuesTransaction>(visualInventory);
    transaction->Add(items, std::string());
    std::string title = storeviews::Translated("Shop");
    std::string text = storeviews::Translated("Thank you for your purchase!");
    std::string tag;
    co_yield flows->GivePresent(std::move(transaction), std::move(title), std::move(text), false, rewards::GiftRewardTier::BRONZE, std::move(tag));
}

}  // namespace

std::function<Fibers::Coroutine(std::vector<economy::ItemAmount>)> PackGiftPresenter(std::shared_ptr<rewards::IVisualInventory> visualInventory) {
    // The lambda is not a coroutine itself: it copies the inventory pointer into the parameters of
    // PresentPack. The running coroutine therefore does not depend on the captures, and the
    // std::function may be destroyed before the present ends.
    return [visualInventory](std::vector<economy::ItemAmount> items) { return PresentPack(visualInventory, std::move(items)); };
}

}  // namespace Fablewick::Economy
