// The controllers of the three purchase screens: the buy pass view that the main view opens, the
// extra-stages button that it and the reminder share, and the thank-you view after a purchase.
// They start purchases through the game items handler and report only that one was started.
#pragma once

#include <memory>
#include <string>

#include "core/fibers/Fiber.h"
#include "core/game/LivesConfig.h"
#include "engine/scene/Event.h"
#include "game/seasonpass/model/SeasonPassActivation.h"
#include "game/seasonpass/model/SeasonPassFeatureHandler.h"
#include "game/seasonpass/purchase/SeasonPassGameItems.h"
#include "game/seasonpass/saga/SeasonPassForSaga.h"
#include "game/seasonpass/views/assets/SeasonPassViewContracts.h"
#include "game/seasonpass/views/controllers/SeasonPassViewControllers.h"
#include "game/seasonpass/views/widgets/SeasonPassRewardsWidget.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "services/accounts/Account.h"
#include "services/diagnostics/tiers/DeviceTier.h"

namespace OmbrelUI {
class IViewPresenter;
}
namespace VantrelModules::InAppPurchase {
class IProducts;
}

namespace VantrelModules::SeasonPass {

using LivesConfigGetter = PuzzleGames::Configuration::IConfigGetter<game::LivesConfig>;

// The store's formatted price of the product under the store's prefix and `identifier`; none
// while the catalogue does not hold it, so the view keeps its default text.
std::optional<std::string> SeasonPassFormattedPrice(InAppPurchase::IProducts& products, const std::string& identifier);

// What the thank-you view reads of the player's account.
class ISeasonPassAccount {
public:
    virtual ~ISeasonPassAccount() = default;
    virtual bool IsUserLoggedIn() = 0;
    // The synchronised profile's name; none without a valid profile.
    virtual std::optional<std::string> ValidProfileName() = 0;
    // Empty without a cloud user.
    virtual std::string GetDisplayName() = 0;
};
// The account facade as the season reads it.
class SeasonPassAccount final : public ISeasonPassAccount {
public:
    explicit SeasonPassAccount(std::shared_ptr<AccountModule::IAccountFacade> account) : account(std::move(account)) {}
    bool IsUserLoggedIn() override { return account && account->IsUserLoggedIn(); }
    std::optional<std::string> ValidProfileName() override;
    std::string GetDisplayName() override { return account ? account->GetDisplayName().value_or(std::string()) : std::string(); }

private:
    std::shared_ptr<AccountModule::IAccountFacade> account;
};

class ISeasonPassExtraStagesPurchaseButtonController {
public:
    virtual ~ISeasonPassExtraStagesPurchaseButtonController() = default;
    virtual engine::EventView<> OnExtraStagesButtonPressed() = 0;
    virtual void Initialize() = 0;
};

// Subscribes to the button when made; the button must outlive the controller or be destroyed
// with it (both belong to one showing).
class SeasonPassExtraStagesPurchaseButtonController final : public ISeasonPassExtraStagesPurchaseButtonController {
public:
    SeasonPassExtraStagesPurchaseButtonController(ISeasonPassExtraStagesPurchaseButton& button,
                                                  std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider,
                                                  std::shared_ptr<InAppPurchase::IProducts> products);
    engine::EventView<> OnExtraStagesButtonPressed() override { return onExtraStagesButtonPressed; }
    // The price when the catalogue has the product, then the stages and the offer's last stage.
    void Initialize() override;

private:
    ISeasonPassExtraStagesPurchaseButton& button;
    std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider;
    std::shared_ptr<InAppPurchase::IProducts> products;
    engine::Event<> onExtraStagesButtonPressed;
    engine::Subscriptions subscriptions;
};

class SeasonPassBuyPassViewController final : public ISeasonPassBuyPassViewController,
                                              public std::enable_shared_from_this<SeasonPassBuyPassViewController> {
public:
    struct Services {
        std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter;
        std::shared_ptr<ISeasonPassFeatureDataProvider> seasonPassFeatureDataProvider;
        std::shared_ptr<ISeasonPassRewardsWidgetScrollListController> seasonPassRewardsWidgetScrollListController;
        std::shared_ptr<ISeasonPassSpecialRewardViewController> seasonPassSpecialRewardViewController;
        std::shared_ptr<InAppPurchase::IProducts> iapProducts;
        std::shared_ptr<ISeasonPassGameItemsHandler> seasonPassGameItemsHandler;
        std::shared_ptr<ISeasonPassPreviewRewardsProvider> seasonPassPreviewRewardsProvider;
        // Weak: the factory holds what it makes.
        std::weak_ptr<ISeasonPassViewControllersFactory> seasonPassViewControllersFactory;
    };
    // std::invalid_argument without the view or a service the showing needs.
    SeasonPassBuyPassViewController(std::shared_ptr<ISeasonPassBuyPassView> seasonPassBuyPassView, Services services);
    ~SeasonPassBuyPassViewController() override { infoViewFiber.Terminate(); }
    // Ends at the first check after the view closed or a purchase was started.
    Fibers::Coroutine ShowView(Fibers::EnumeratorResult<bool> initiatedPurchase) override;

private:
    static Fibers::Coroutine Run(std::shared_ptr<SeasonPassBuyPassViewController> self, Fibers::EnumeratorResult<bool> initiatedPurchase);
    void OnBuyPressed();
    void OnExtraStagesPressed();
    void OnInfoPressed();
    void OnCloseClicked();

    std::shared_ptr<ISeasonPassBuyPassView> seasonPassBuyPassView;
    Services services;
    Fibers::Fiber infoViewFiber{Fibers::FiberBucket::Update};
    std::unique_ptr<SeasonPassExtraStagesPurchaseButtonController> seasonPassExtraStagesPurchaseButtonController;
    std::unique_ptr<SeasonPassRewardsWidgetController> previewRewardsWidgetController;
    std::string specialRewardId, iapId, seasonName;
    bool viewClosed = false;
    bool purchaseInitiated = false;
    engine::Subscriptions viewSubscriptions;
    engine::Subscription extraStagesPressed;
};

class SeasonPassPurchaseRewardViewController final : public ISeasonPassPurchaseRewardViewController,
                                                     public std::enable_shared_from_this<SeasonPassPurchaseRewardViewController> {
public:
    // std::invalid_argument without the view, the presenter or the data provider; the rest may be none.
    SeasonPassPurchaseRewardViewController(std::shared_ptr<ISeasonPassPurchaseRewardView> view, std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter,
                                           std::shared_ptr<ISeasonPassAccount> account,
                                           std::shared_ptr<TieredPerformance::IDeviceTier> deviceTier,
                                           std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider,
                                           std::shared_ptr<SeasonPassConfigGetter> seasonPassConfig, std::shared_ptr<LivesConfigGetter> livesConfig);
    // Ends once the view is closing.
    Fibers::Coroutine ShowView() override;

    std::string seasonName, playerName;
    int currentNumberOfLives = 0;
    int newNumberOfLives = 0;

private:
    static Fibers::Coroutine Run(std::shared_ptr<SeasonPassPurchaseRewardViewController> self);
    std::shared_ptr<ISeasonPassPurchaseRewardView> view;
    std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter;
    std::shared_ptr<ISeasonPassAccount> account;
    std::shared_ptr<TieredPerformance::IDeviceTier> deviceTier;
    std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider;
    std::shared_ptr<SeasonPassConfigGetter> seasonPassConfig;
    std::shared_ptr<LivesConfigGetter> livesConfig;
    engine::Subscription onContinue;
};

// The season's name as the player reads it; empty without a season.
std::string SeasonPassLocalizedName(ISeasonPassFeatureDataProvider& featureDataProvider);

// Shows a season view with no parameters and reports whether it went up.
bool ShowSeasonPassView(OmbrelUI::IViewPresenter& presenter, ISeasonPassView& view);
// True while the view component lives and has not started closing.
bool SeasonPassViewOpen(ISeasonPassView& view, const engine::Ref<OmbrelUI::UIView>& alive);

}  // namespace VantrelModules::SeasonPass
