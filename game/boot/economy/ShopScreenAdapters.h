// The store's screens behind the boot: the services the shop, buy-item and lives views reach, and
// the ports of the map, the gate view and the boosters that open those views.
#pragma once

#include "game/map/core/SagaGateView.h"
#include "game/map/features/mainmap/MainMapButtonsPorts.h"
#include "game/map/streaming/dots/MapDotServices.h"
#include "game/flow/continues/ContinueServices.h"
#include "game/flow/start/StartViewServices.h"
#include "game/store/shop/views/StoreViewServices.h"
#include "services/accounts/Account.h"
#include "services/accounts/api/IAuthenticationController.h"
#include "services/ads/AdsAnalytics.h"
#include "services/ads/RewardedVideoPresenter.h"
#include "ui/toolkit/views/UIViewState.h"

#include <memory>
#include <string>

namespace OmbrelUI {
class IUIViewManager;
}
namespace rewards {
class IVisualInventory;
}

namespace Fablewick::Economy {

// The account as the out-of-lives view offers its login: the account facade's state, and a login
// through the authentication screens' controller.
class StoreAccount final : public storeviews::IStoreAccount {
public:
    // std::invalid_argument without either.
    StoreAccount(std::shared_ptr<VantrelModules::AccountModule::IAccountFacade> account,
                 std::shared_ptr<VantrelModules::AccountModule::IAuthenticationControllerFactory> authentication);
    bool IsLoggedIn() const override { return account_->IsUserLoggedIn(); }
    bool IsDetached() const override { return account_->IsInDetachedMode(); }
    engine::EventView<> LoggedIn() override { return account_->LoggedIn(); }
    Fibers::Coroutine Login() override;

private:
    std::shared_ptr<VantrelModules::AccountModule::IAccountFacade> account_;
    std::shared_ptr<VantrelModules::AccountModule::IAuthenticationControllerFactory> authentication_;
};

// The shop's and the out-of-lives view's rewarded videos: the ads' presenter, each placement its
// ad group context, and its placement-displayed event.
class StoreVideos final : public storeviews::IRewardedVideos {
public:
    // std::invalid_argument without either.
    StoreVideos(std::shared_ptr<VantrelModules::Ads::IRewardedVideoPresenter> presenter,
                std::shared_ptr<VantrelModules::Ads::IRewardedVideoAnalytics> analytics);
    void RequestVideo(const std::string&) override { presenter_->RequestVideo(); }
    bool IsRequestingVideo(const std::string& placement) const override { return presenter_->IsRequestingVideoForContext(placement); }
    bool CanShowRewardedVideo(const std::string& placement) const override { return presenter_->CanShowRewardedVideo(placement); }
    bool IsPlacementEnabled(const std::string& placement) const override { return presenter_->IsPlacementEnabled(placement); }
    bool IsInCooldown(const std::string& placement) const override { return presenter_->IsInCooldown(placement); }
    std::string CooldownTimeLeftText(const std::string& placement) const override { return presenter_->GetTimeLeftString(placement); }
    Fibers::Coroutine ShowRewardedVideo(storeviews::VideoParameters parameters, std::function<void(bool completed)> completed) override;
    void LogPlacementDisplayed(const storeviews::VideoParameters& parameters) override;

private:
    std::shared_ptr<VantrelModules::Ads::IRewardedVideoPresenter> presenter_;
    std::shared_ptr<VantrelModules::Ads::IRewardedVideoAnalytics> analytics_;
};

// The shop screen, the out-of-lives view and the buy-item view over the view manager (the run's,
// UIViewManager::Instance(), when none is given).
class StoreScreens final : public VantrelModules::PuzzleCore::LevelPlaying::IShopViews,
                           public VantrelModules::SagaCore::IMainMapStoreViews,
                           public VantrelModules::SagaCore::IShopViewHelper,
                           public VantrelModules::PuzzleGame::MapStreaming::IFeatureMapButtons {
public:
    StoreScreens(std::shared_ptr<economy::IShopManager> shop, std::shared_ptr<economy::IInventoryManager> inventory,
                 OmbrelUI::IUIViewManager* manager = nullptr)
        : shop_(std::move(shop)), inventory_(std::move(inventory)), manager_(manager) {}
    int LivesInInventory() override { return inventory_ ? inventory_->Lives() : 0; }
    // The event's paged explanations, from the event map's information button.
    void ShowSlidesAndLaddersInfoView() override;
    void OpenShopView(int coinsNeeded) override { ShowShopView(coinsNeeded); }
    void ShowShopView(int coinsNeeded) override;
    void ShowNoMoreLivesView() override;
    // Closes with whether the view closed SuccessfullyBought; an unknown identifier fails at once.
    Fibers::Coroutine ShowBuyItemViewAndWait(std::string shopItemIdentifier, std::function<void(bool)> onPurchaseCompleted) override;
    // The buy-item view of the item; none without a manager.
    std::shared_ptr<OmbrelUI::UIViewState> ShowBuyShopItem(std::shared_ptr<const economy::ShopItem> item, bool tutorial);
    // The catalogue's item of that identifier, or none.
    std::shared_ptr<const economy::ShopItem> FindShopItem(const std::string& identifier) const { return shop_ ? shop_->GetShopItem(identifier) : nullptr; }

private:
    OmbrelUI::IUIViewManager* Manager() const;
    std::shared_ptr<economy::IShopManager> shop_;
    std::shared_ptr<economy::IInventoryManager> inventory_;
    OmbrelUI::IUIViewManager* manager_;
};

// The level start view's dialogs: the booster-locked view and the store's buy-item view, whose
// result the start view reads as its own.
class StartViewStoreDialogs final : public VantrelModules::PuzzleCore::LevelPlaying::IStartViewDialogs {
public:
    explicit StartViewStoreDialogs(std::shared_ptr<StoreScreens> screens, OmbrelUI::IUIViewManager* manager = nullptr)
        : screens_(std::move(screens)), manager_(manager) {}
    void ShowBoosterLocked(std::string iconSpriteName) override;
    Fibers::Coroutine ShowBuyShopItem(std::string shopItemIdentifier, bool fromTutorial,
                                      Fibers::EnumeratorResult<VantrelModules::PuzzleCore::LevelPlaying::BuyShopItemResult> result) override;

private:
    std::shared_ptr<StoreScreens> screens_;
    OmbrelUI::IUIViewManager* manager_;
};

// The pack's gift as the shop shows it: what the purchase granted, as a bronze present titled
// "Shop" with "Thank you for your purchase!", not tapped open; ends at once without the run's
// reward flows or the visual inventory.
std::function<Fibers::Coroutine(std::vector<economy::ItemAmount>)> PackGiftPresenter(std::shared_ptr<rewards::IVisualInventory> visualInventory);

}  // namespace Fablewick::Economy
