// The season pass's composition: one builder at its place in the boot's composer list, which
// builds the saga game's answers, the level attempts and the season's points over the model, and
// offers the five interfaces the rest of the game takes of the season pass.
//
// Built so far: the saga and level-attempts sub-systems and the whole core: the model, the points,
// the claims and the pass purchase, the special rewards, the unclaimed rewards, the analytics, the
// assets with their download, the widgets', views' and reminders' controllers, the quit plugin,
// and the season's lifecycle, show conditions, main view flow and runnables; then the deep link
// (before the core), the saga visuals, the side map button and the user-support claimer (after it).
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "game/boot/glue/api/IMainLevels.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "game/inventory/items/GameItems.h"
#include "game/screens/placements/RunnableRegistry.h"
#include "game/seasonpass/client/SeasonPassClientPorts.h"
#include "game/seasonpass/deeplink/SeasonPassDeepLink.h"
#include "game/seasonpass/flow/SeasonPassMainViewFlow.h"
#include "game/seasonpass/mapbutton/SeasonPassSideMapButton.h"
#include "game/seasonpass/mapbutton/SeasonPassVisuals.h"
#include "game/seasonpass/views/extensions/SeasonPassMainViewExtensions.h"
#include "game/seasonpass/model/SeasonPassAnalytics.h"
#include "game/seasonpass/model/SeasonPassLifecycle.h"
#include "game/seasonpass/points/SeasonPassLevelAttempts.h"
#include "game/seasonpass/points/SeasonPassPoints.h"
#include "game/seasonpass/points/SeasonPassQuit.h"
#include "game/seasonpass/purchase/SeasonPassGameItems.h"
#include "game/seasonpass/rewards/SeasonPassRewards.h"
#include "game/seasonpass/saga/SeasonPassForSaga.h"
#include "game/seasonpass/views/assets/SeasonPassAssets.h"
#include "game/seasonpass/views/controllers/SeasonPassViewControllersFactory.h"
#include "game/seasonpass/views/screens/SeasonPassScreens.h"
#include "ui/toolkit/views/IUIViewManager.h"
#include "game/seasonpass/views/widgets/SeasonPassRewardsWidget.h"
#include "game/store/lives/ILivesManager.h"
#include "game/store/purchasing/Shop.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/economy/ports/IInventoryManager.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "runtime/config/configuration/IConfigurationRepository.h"
#include "services/liveops/features/manager/IFeatureManager.h"
#include "services/sync/settings/IUserSettings.h"
#include "services/sync/settings/UserSettingsGetter.h"

namespace core::reflection {
class Registry;
}

namespace VantrelModules::SeasonPass {

// What the core builds of the model and the points; seen only by the season pass builder.
struct SeasonPassCoreSystem {
    std::shared_ptr<ISeasonPassActivation> FeatureActivation;
    std::shared_ptr<ISeasonPassProgression> Progression;
    std::shared_ptr<ISeasonPassFeatureDataProvider> FeatureDataProvider;
    std::shared_ptr<ISeasonPassPlayLevelController> PlayLevelController;
    std::shared_ptr<ISeasonPassTokensMultiplier> TokensMultiplier;
    std::shared_ptr<ISeasonPassFeatureHandler> FeatureHandler;
    // Held for the run: the table follows configuration updates through its subscription.
    std::shared_ptr<SeasonPassPointsPerLevelAttempt> PointsPerLevelAttempt;
    std::shared_ptr<ISeasonPassUpdateToPlayCondition> UpdateToPlayCondition;
    std::shared_ptr<ISeasonPassSpecialRewardsRegistry> SpecialRewardsRegistry;
    std::shared_ptr<ISeasonPassGameItemsHandler> GameItemsHandler;
    std::shared_ptr<SeasonPassSupportedGameItems> SupportedGameItems;
    std::shared_ptr<ISeasonPassRewardsController> RewardsController;
    std::shared_ptr<ISeasonPassUnclaimedRewards> UnclaimedRewardsPersister;
    std::shared_ptr<ISeasonPassClientSupportedGameItems> ClientSupportedGameItems;
    // Held for the run: it lives through its subscriptions.
    std::shared_ptr<SeasonPassAnalytics> Analytics;

    // The asset side: the bundle's downloader, the factory the views come from, and the two
    // initiators, which act on activations for the run.
    std::shared_ptr<ISeasonPassAssetsDownloader> AssetsDownloader;
    std::shared_ptr<SeasonPassAssetFactory> AssetFactory;
    std::shared_ptr<SeasonPassAssetsDownloadInitiator> AssetsDownloadInitiator;
    std::shared_ptr<SeasonPassStreamingAssetsDownloadInitiator> StreamingAssetsDownloadInitiator;
    // Read once from the shipped resources, for the season's views.
    std::shared_ptr<ISeasonPassStageBadgeAppearanceData> StageBadgeAppearanceData;
    std::shared_ptr<ISeasonPassChestSetup> ChestSetup;
    std::shared_ptr<ISeasonPassRewardCardAppearanceData> RewardCardAppearanceData;
    std::shared_ptr<ISeasonPassTooltipUtility> TooltipUtility;
    std::shared_ptr<ISeasonPassSpecialRewardViewController> SpecialRewardViewController;
    std::shared_ptr<ISeasonPassRewardsWidgetScrollListController> RewardsWidgetScrollListController;
    std::shared_ptr<ISeasonPassTooltipListener> TooltipListener;
    std::shared_ptr<SeasonPassQuitConsequencesPlugin> QuitConsequencesPlugin;
    // The views' controllers: the main view's shared ones, the factory every screen comes from,
    // the flow that follows a pass purchase, and the reminders for the placements to run.
    std::shared_ptr<SeasonPassTooltipController> TooltipController;
    std::shared_ptr<SeasonPassMainViewScrollListController> MainViewScrollListController;
    std::shared_ptr<SeasonPassMainViewProgressBarController> ProgressBarController;
    // The game's, else one that animates nothing.
    std::shared_ptr<ISeasonPassRewardsAnimator> RewardsAnimator;
    std::shared_ptr<SeasonPassViewControllersFactory> ViewControllersFactory;
    std::shared_ptr<SeasonPassPurchasedRewardFlow> PurchasedRewardFlow;
    std::shared_ptr<ISeasonPassReminderViewConditionsResolver> ReminderViewConditionsResolver;
    // The season's life and its screens at their placements: the marks the conditions read, the
    // conditions, the main view flow's factory, the three runnables (registered by their IDs), the
    // synchronizer of the pass holder's lives and the flow that opens the main screen.
    std::shared_ptr<SeasonPassNewStageReachedRegistry> NewStageReachedRegistry;
    std::shared_ptr<SeasonPassMainViewShownRegistry> MainViewShownRegistry;
    std::shared_ptr<SeasonPassAboutToDeactivateFeatureRegistry> AboutToDeactivateFeatureRegistry;
    std::shared_ptr<SeasonPassIntroViewShowCondition> IntroViewShowCondition;
    std::shared_ptr<ISeasonPassMainViewFlowFactory> MainViewFlowFactory;
    std::shared_ptr<SeasonPassLifecycleController> LifecycleController;
    std::shared_ptr<SeasonPassMainViewPlacementRunnable> MainViewPlacementRunnable;
    std::shared_ptr<SeasonPassMainViewDeepLinkPlacementRunnable> MainViewDeepLinkPlacementRunnable;
    std::shared_ptr<SeasonPassFeatureSynchronizer> FeatureSynchronizer;
    std::shared_ptr<ISeasonPassFlow> SeasonPassFlow;
};

struct SeasonPassCoreServices {
    std::shared_ptr<FM::IFeatureManager> featureManager;
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configuration;
    std::shared_ptr<Configuration::IConfigurationRepository> configurationRepository;
    std::shared_ptr<Vantrel::IUserSettings> userSettings;
    std::shared_ptr<PuzzleCore::LevelPlaying::IPlayFlowEvents> playFlowEvents;
    const SeasonPassInitialization* initialization = nullptr;
    std::shared_ptr<ISeasonPassLevelAttempts> levelAttempts;
    std::shared_ptr<ILevelReader> reader;
    std::shared_ptr<GameItems::ISupportedGameItemsRegistry> supportedGameItemsRegistry;
    std::shared_ptr<Purchasing::IShop> shop;
    std::shared_ptr<Fablewick::Lives::ILivesManager> livesManager;
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics;
    std::shared_ptr<PlayLevel::IQuitConsequencesController> quitConsequencesController;
    std::shared_ptr<ViewAssetBundles::IViewAssetLinker> viewAssetLinker;
    std::shared_ptr<AutomaticAssetBundles::IDownloadRequestFactory> downloadRequestFactory;
    std::shared_ptr<AutomaticAssetBundles::IExistenceQuerier> existenceQuerier;
    std::shared_ptr<economy::IInventoryManager> inventoryManager;
    std::shared_ptr<Tooltips::ITooltipListener> tooltipListener;
    std::shared_ptr<OmbrelUI::IUIViewManager> viewManager;
    std::shared_ptr<InAppPurchase::IProducts> products;
    std::shared_ptr<AccountModule::IAccountFacade> account;
    std::shared_ptr<LiveVersion::ILiveVersionManager> liveVersionManager;
    std::shared_ptr<TieredPerformance::IDeviceTier> deviceTier;
    std::shared_ptr<placements::IPlacementRunnableRegistry> placementRunnableRegistry;
    std::shared_ptr<OmbrelUi::SharedViewControllers::ISpinnerViewController> spinnerViewController;
    // None: no link is ever pending (a core built on its own, as tests do).
    std::shared_ptr<ISeasonPassDeepLinkRegistry> deepLinkRegistry;
    // The game's; none: granted items are granted without an animation.
    std::shared_ptr<ISeasonPassRewardsAnimator> rewardsAnimator;
    std::shared_ptr<ISeasonPassRewardsAnimationFlowFactory> rewardsAnimationFlowFactory;
};

// The core's model and points, in the core's order: the configuration getter, the feature handler,
// the data provider, the activation, the handler's registration with the feature manager (before
// anything later asks the manager about the season), the progression, the tokens multiplier, the
// points table and the play-level controller; then the special rewards registry, the game items
// handler, the supported game items (registered with the game's registry), the rewards controller,
// the unclaimed rewards persister (which the preview rewards are initialised with) and the
// analytics; then the asset side (the bundle's downloader, models, factory and download
// initiator, which loads the bundle when a season runs or activates), the shipped data assets,
// the tooltip utility and listener, the rewards widget's controllers, the quit plugin (registered
// with the quit consequences controller) and the special rewards' load on activation; last the views'
// controllers, their factory, the purchased-reward flow and the reminders; then the lifecycle
// runnable, the show conditions and their marks, the main view flow's factory and the two main view
// runnables, all registered with the placement registry, the lives synchronizer and the season pass
// flow. The UI controller that the supported game items could take is composed after the
// season pass and is not needed, so it is not taken.
SeasonPassCoreSystem BuildSeasonPassCore(const SeasonPassCoreServices& services);

struct SeasonPassSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.SeasonPass.SeasonPassSystem";
    std::shared_ptr<ISeasonPassPlayLevelContext> seasonPassPlayLevelContext;
    std::shared_ptr<ISeasonPassActivation> seasonPassActivation;
    std::shared_ptr<ISeasonPassPlayLevelController> seasonPassPlayLevelController;
    std::shared_ptr<IMapEntityDataProviderRegistry> mapEntityDataProviderRegistry;
    std::shared_ptr<IMapEntityExcludedMapTypesRegistry> mapEntityExcludedMapTypesRegistry;

    // The sub-systems, which live for the run through this system.
    SeasonPassInitialization saga;
    SeasonPassLevelAttemptsSystem levelAttempts;
    SeasonPassCoreSystem core;
    SeasonPassDeepLinkSystem deepLink;
    SeasonPassVisualsForSagaSystem visuals;
    // The game's main view extensions' controller, made with the visuals.
    std::shared_ptr<Fablewick::SeasonPass::SeasonPassMainViewExtensionController> mainViewExtensionController;
    SeasonPassForSideMapButtonSystem sideMapButton;
    SeasonPassUserSupportSystem userSupport;
    // Kept because the listeners and the controller hold the events by reference.
    std::shared_ptr<PuzzleCore::LevelPlaying::IPlayFlowEvents> playFlowEvents;
    // The game's, for the user-support claimer.
    std::shared_ptr<ISeasonPassAttachments> seasonPassAttachments;
    std::shared_ptr<ISeasonPassAttachmentsAnimator> seasonPassAttachmentsAnimator;
};

class SeasonPassSystemBuilder : public Foundation::SystemBuilderFor<SeasonPassSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.SeasonPass.SeasonPassSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    SeasonPassSystemBuilder(std::shared_ptr<PuzzleGames::GameCore::IMainLevels> mainLevels,
                            std::shared_ptr<Configuration::IConfigurationGetterFactory> configuration,
                            std::shared_ptr<PuzzleCore::LevelPlaying::IPlayFlowEvents> playFlowEvents,
                            std::shared_ptr<FM::IFeatureManager> featureManager,
                            std::shared_ptr<Configuration::IConfigurationRepository> configurationRepository,
                            std::shared_ptr<Vantrel::IUserSettings> userSettings,
                            std::shared_ptr<Vantrel::IUserSettingsGetterFactory> userSettingsGetters,
                            std::shared_ptr<GameItems::ISupportedGameItemsRegistry> supportedGameItemsRegistry,
                            std::shared_ptr<Purchasing::IShop> shop, std::shared_ptr<Fablewick::Lives::ILivesManager> livesManager,
                            std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics,
                            std::shared_ptr<PlayLevel::IQuitConsequencesController> quitConsequencesController,
                            std::shared_ptr<ViewAssetBundles::IViewAssetLinker> viewAssetLinker,
                            std::shared_ptr<AutomaticAssetBundles::IDownloadRequestFactory> downloadRequestFactory,
                            std::shared_ptr<AutomaticAssetBundles::IExistenceQuerier> existenceQuerier,
                            std::shared_ptr<economy::IInventoryManager> inventoryManager,
                            std::shared_ptr<Tooltips::ITooltipListener> tooltipListener,
                            std::shared_ptr<OmbrelUI::IUIViewManager> viewManager, std::shared_ptr<InAppPurchase::IProducts> products,
                            std::shared_ptr<AccountModule::IAccountFacade> account,
                            std::shared_ptr<LiveVersion::ILiveVersionManager> liveVersionManager,
                            std::shared_ptr<TieredPerformance::IDeviceTier> deviceTier,
                            std::shared_ptr<placements::IPlacementRunnableRegistry> placementRunnableRegistry,
                            std::shared_ptr<OmbrelUi::SharedViewControllers::ISpinnerViewController> spinnerViewController,
                            std::shared_ptr<ISeasonPassRewardsAnimator> seasonPassRewardsAnimator,
                            std::shared_ptr<ISeasonPassAttachments> seasonPassAttachments,
                            std::shared_ptr<ISeasonPassAttachmentsAnimator> seasonPassAttachmentsAnimator,
                            std::shared_ptr<ISeasonPassRewardsAnimationFlowFactory> seasonPassRewardsAnimationFlowFactory,
                            std::shared_ptr<ViewTutorials::ITutorialConditionRegistry> tutorialConditionRegistry,
                            std::shared_ptr<ViewTutorials::ITutorials> tutorials,
                            std::shared_ptr<ViewTutorials::ITutorialPersistence> tutorialPersistence,
                            std::shared_ptr<SideMapButtons::ISideMapButtonControllerProviderRegistry> sideMapButtonProviderRegistry,
                            std::shared_ptr<SideMapButtons::ISideButtonsAreaLifecycleHandler> sideButtonsAreaLifecycleHandler,
                            std::shared_ptr<DeepLinking::IDeepLinkHandlersRegistry> deepLinkHandlersRegistry,
                            std::shared_ptr<::Saga::UserSupport::IAttachmentClaimerRegistry> attachmentClaimerRegistry);
    // std::invalid_argument naming the first service missing.
    std::shared_ptr<Foundation::ISystem> Build() override;

private:
    std::shared_ptr<PuzzleGames::GameCore::IMainLevels> mainLevels;
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configuration;
    std::shared_ptr<PuzzleCore::LevelPlaying::IPlayFlowEvents> playFlowEvents;
    std::shared_ptr<FM::IFeatureManager> featureManager;
    std::shared_ptr<Configuration::IConfigurationRepository> configurationRepository;
    std::shared_ptr<Vantrel::IUserSettings> userSettings;
    std::shared_ptr<Vantrel::IUserSettingsGetterFactory> userSettingsGetters;
    std::shared_ptr<GameItems::ISupportedGameItemsRegistry> supportedGameItemsRegistry;
    std::shared_ptr<Purchasing::IShop> shop;
    std::shared_ptr<Fablewick::Lives::ILivesManager> livesManager;
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics;
    std::shared_ptr<PlayLevel::IQuitConsequencesController> quitConsequencesController;
    std::shared_ptr<ViewAssetBundles::IViewAssetLinker> viewAssetLinker;
    std::shared_ptr<AutomaticAssetBundles::IDownloadRequestFactory> downloadRequestFactory;
    std::shared_ptr<AutomaticAssetBundles::IExistenceQuerier> existenceQuerier;
    std::shared_ptr<economy::IInventoryManager> inventoryManager;
    std::shared_ptr<Tooltips::ITooltipListener> tooltipListener;
    std::shared_ptr<OmbrelUI::IUIViewManager> viewManager;
    std::shared_ptr<InAppPurchase::IProducts> products;
    std::shared_ptr<AccountModule::IAccountFacade> account;
    std::shared_ptr<LiveVersion::ILiveVersionManager> liveVersionManager;
    std::shared_ptr<TieredPerformance::IDeviceTier> deviceTier;
    std::shared_ptr<placements::IPlacementRunnableRegistry> placementRunnableRegistry;
    std::shared_ptr<OmbrelUi::SharedViewControllers::ISpinnerViewController> spinnerViewController;
    std::shared_ptr<ISeasonPassRewardsAnimator> seasonPassRewardsAnimator;
    std::shared_ptr<ISeasonPassAttachments> seasonPassAttachments;
    std::shared_ptr<ISeasonPassAttachmentsAnimator> seasonPassAttachmentsAnimator;
    std::shared_ptr<ISeasonPassRewardsAnimationFlowFactory> seasonPassRewardsAnimationFlowFactory;
    std::shared_ptr<ViewTutorials::ITutorialConditionRegistry> tutorialConditionRegistry;
    std::shared_ptr<ViewTutorials::ITutorials> tutorials;
    std::shared_ptr<ViewTutorials::ITutorialPersistence> tutorialPersistence;
    std::shared_ptr<SideMapButtons::ISideMapButtonControllerProviderRegistry> sideMapButtonProviderRegistry;
    std::shared_ptr<SideMapButtons::ISideButtonsAreaLifecycleHandler> sideButtonsAreaLifecycleHandler;
    std::shared_ptr<DeepLinking::IDeepLinkHandlersRegistry> deepLinkHandlersRegistry;
    std::shared_ptr<::Saga::UserSupport::IAttachmentClaimerRegistry> attachmentClaimerRegistry;
};

// The model's classes, the interfaces the system offers, the system and its builder.
void RegisterSeasonPassTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::SeasonPass
