// The reminders that offer the pass to a player who has not bought it: when the season is about to
// end, or when a stage the season names as a target is one stage away. The resolver picks at most
// one and shows it after the main view's placement run; the controller drives the reminder view.
#pragma once

#include <memory>
#include <string>

#include "core/fibers/Fiber.h"
#include "engine/scene/Event.h"
#include "game/seasonpass/model/SeasonPassActivation.h"
#include "game/seasonpass/model/SeasonPassFeatureHandler.h"
#include "game/seasonpass/model/SeasonPassProgression.h"
#include "game/seasonpass/purchase/SeasonPassPurchaseViewControllers.h"
#include "game/seasonpass/rewards/SeasonPassRewards.h"
#include "game/seasonpass/views/assets/SeasonPassAssets.h"
#include "game/seasonpass/views/controllers/SeasonPassViewControllers.h"
#include "services/sync/settings/IUserSettings.h"

namespace VantrelModules::SeasonPass {

// Whether the activation announced that the running season is about to be deactivated.
// Port: filled by the season's placements registry; without one a season is never about to go.
class ISeasonPassAboutToDeactivateFeatureRegistry {
public:
    virtual ~ISeasonPassAboutToDeactivateFeatureRegistry() = default;
    virtual bool IsAboutToDeactivateFeature() = 0;
};

class ISeasonPassAboutToEndReminderCondition {
public:
    virtual ~ISeasonPassAboutToEndReminderCondition() = default;
    virtual bool IsAboutToEnd() = 0;
    virtual bool ShouldShowReminder() = 0;
};

// Times are the device clock's UTC.
class SeasonPassAboutToEndReminderCondition final : public ISeasonPassAboutToEndReminderCondition {
public:
    SeasonPassAboutToEndReminderCondition(std::shared_ptr<ISeasonPassActivation> activation,
                                          std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider,
                                          std::shared_ptr<ISeasonPassProgression> progression);
    // Fewer than DaysBeforeEndToStartShowingView times 24 hours are left.
    bool IsAboutToEnd() override;
    // Below MaximumTimes, at MinimumStage or above, and the first or MinimumHoursGapBetweenViews after the last.
    bool ShouldShowReminder() override;

private:
    std::shared_ptr<ISeasonPassActivation> activation;
    std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider;
    std::shared_ptr<ISeasonPassProgression> progression;
};

class ISeasonPassTargetedStagesReminderCondition {
public:
    virtual ~ISeasonPassTargetedStagesReminderCondition() = default;
    virtual bool ShouldShowReminder() = 0;
};

// A target t reminds once, from one stage before it: the highest target t with stage >= t - 1
// must lie above the season's record of the last reminded target.
class SeasonPassTargetedStagesReminderCondition final : public ISeasonPassTargetedStagesReminderCondition {
public:
    SeasonPassTargetedStagesReminderCondition(std::shared_ptr<ISeasonPassActivation> activation,
                                              std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider,
                                              std::shared_ptr<ISeasonPassProgression> progression);
    bool ShouldShowReminder() override;

private:
    std::shared_ptr<ISeasonPassActivation> activation;
    std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider;
    std::shared_ptr<ISeasonPassProgression> progression;
};

class ISeasonPassReminderViewConditionsResolver {
public:
    virtual ~ISeasonPassReminderViewConditionsResolver() = default;
    // Shows at most one reminder through the presenter (the placement's); `didInitiatePurchase`
    // is set only when one was shown.
    [[nodiscard]] virtual Fibers::Coroutine ResolveReminderViewConditions(std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter,
                                                                        Fibers::EnumeratorResult<bool> didInitiatePurchase) = 0;
};

class SeasonPassReminderViewConditionsResolver final : public ISeasonPassReminderViewConditionsResolver {
public:
    struct Services {
        std::shared_ptr<ISeasonPassActivation> activation;
        std::shared_ptr<ISeasonPassProgression> progression;
        std::shared_ptr<ISeasonPassAssetFactory> assetFactory;
        std::shared_ptr<ISeasonPassAboutToEndReminderCondition> aboutToEndReminderCondition;
        std::shared_ptr<ISeasonPassTargetedStagesReminderCondition> targetedStagesReminderCondition;
        std::shared_ptr<ISeasonPassViewControllersFactory> seasonPassViewControllersFactory;
        // May be none: the registry then never says so, and the records are not saved at once.
        std::shared_ptr<ISeasonPassAboutToDeactivateFeatureRegistry> aboutToDeactivateFeatureRegistry;
        std::shared_ptr<Vantrel::IUserSettings> userSettings;
    };
    // std::invalid_argument without one of the services that may not be none.
    explicit SeasonPassReminderViewConditionsResolver(Services services);
    // The reminder's record is written before its view shows.
    Fibers::Coroutine ResolveReminderViewConditions(std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter,
                                                    Fibers::EnumeratorResult<bool> didInitiatePurchase) override;

private:
    static Fibers::Coroutine Resolve(Services services, std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter,
                                     Fibers::EnumeratorResult<bool> didInitiatePurchase);
    Services services;
};

class SeasonPassReminderViewController final : public ISeasonPassReminderViewController,
                                               public std::enable_shared_from_this<SeasonPassReminderViewController> {
public:
    struct Services {
        std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter;
        std::shared_ptr<ISeasonPassFeatureDataProvider> seasonPassFeatureDataProvider;
        std::shared_ptr<ISeasonPassFeatureHandler> seasonPassFeatureHandler;
        std::shared_ptr<ISeasonPassGameItemsHandler> seasonPassGameItemsHandler;
        std::weak_ptr<ISeasonPassViewControllersFactory> seasonPassViewControllersFactory;
        std::shared_ptr<ISeasonPassUnclaimedRewards> seasonPassUnclaimedRewardsPersister;
        std::shared_ptr<InAppPurchase::IProducts> iapProducts;
        std::shared_ptr<ISeasonPassRewardsWidgetScrollListController> seasonPassRewardsWidgetScrollListController;
    };
    SeasonPassReminderViewController(std::shared_ptr<ISeasonPassReminderView> view, Services services);
    ~SeasonPassReminderViewController() override { infoViewFiber.Terminate(); }
    // Ends once the view closed or a purchase was started, and the info view opened from it is gone.
    Fibers::Coroutine ShowView(Fibers::EnumeratorResult<bool> initiatedPurchase) override;

private:
    static Fibers::Coroutine Run(std::shared_ptr<SeasonPassReminderViewController> self, Fibers::EnumeratorResult<bool> initiatedPurchase);
    void Buy(bool withExtraStages);
    void OnInfoClicked();
    void OnViewClosed();

    std::shared_ptr<ISeasonPassReminderView> view;
    Services services;
    Fibers::Fiber infoViewFiber{Fibers::FiberBucket::Update};
    std::unique_ptr<SeasonPassRewardsWidgetController> rewardsWidgetController;
    std::unique_ptr<SeasonPassExtraStagesPurchaseButtonController> extraStagesPurchaseButtonController;
    std::string iapId, seasonName;
    bool didInitiatePurchase = false;
    bool didCloseView = false;
    engine::Subscriptions subscriptions;
};

}  // namespace VantrelModules::SeasonPass
