/*
 * Assembles the season pass out of the game's services and returns it as one system. Build checks
 * the required services, then works in dependency order: saga answers, level attempts, deep link,
 * core, visuals, side map button and user support, with later steps taking objects that earlier
 * ones produced. BuildSeasonPassCore does the bulk of the wiring, and its parts share one feature
 * handler, data provider, activation and progression, so they work from the same season state.
 * Several steps also register objects with registries that belong to the game, so building has
 * effects outside the returned system. RegisterSeasonPassTypes describes the interfaces, the
 * system and the builder's constructor to reflection.
 */
#include "game/seasonpass/system/SeasonPassSystemBuilder.h"

#include <stdexcept>

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/inventory/core/InventoryDisplayHelper.h"
#include "game/screens/tutorials/TutorialPersistence.h"
#include "game/screens/tutorials/TutorialRunner.h"
#include "game/store/iap/store/StoreInterfaces.h"
#include "game/seasonpass/model/RegisterSeasonPassModelTypes.h"

namespace VantrelModules::SeasonPass {

// Each constructor is given the pointers as they stand at that moment, so a core field used above
// the line that assigns it would be passed on as null. The services are used without null checks
// here, apart from the rewards animator, the animation flow factory and the deep-link registry,
// which have fallbacks. services.initialization must point to a struct already filled by
// BuildSeasonPassForSaga, because its upgrader, requirements, context and preview provider are
// read below.
SeasonPassCoreSystem BuildSeasonPassCore(const SeasonPassCoreServices& services) {
    SeasonPassCoreSystem core;
    // This is a getter, not a copy of the values, and the same one goes to the handler,
    // activation, points, rewards controller, views, lifecycle and synchronizer.
    const auto config = services.configuration->GetConfiguration<SeasonPassConfig>();
    // The upgrader that BuildSeasonPassForSaga supplies returns the metadata it is given and
    // ignores both integers, so supporting a second metadata form means changing the upgrader, not
    // this call.
    auto handler = std::make_shared<SeasonPassFeatureHandler>(services.featureManager, config, services.initialization->Upgrader);
    core.FeatureHandler = handler;
    core.FeatureDataProvider = std::make_shared<SeasonPassFeatureDataProvider>(services.featureManager, handler);
    // The requirements compare the farthest unlocked level with the configured one each time they
    // are asked. With LevelRequired at 30, a player whose farthest unlocked human number is 29
    // does not meet them, and one at 30 does.
    core.FeatureActivation = std::make_shared<SeasonPassActivation>(services.featureManager, handler, services.userSettings,
                                                                    services.initialization->Requirements, config);
    // The data provider and the activation are built on the handler before the feature manager is
    // told about it. This same handler object is the one they hold, so a second instance must not
    // be registered in its place.
    services.featureManager->RegisterFeatureHandler(handler);
    core.Progression = std::make_shared<SeasonPassProgression>(services.userSettings, core.FeatureActivation, core.FeatureDataProvider);
    core.TokensMultiplier = std::make_shared<SeasonPassTokensMultiplier>();
    // The repository goes in as a raw pointer, which carries no ownership, so it has to outlive
    // the points object.
    core.PointsPerLevelAttempt = std::make_shared<SeasonPassPointsPerLevelAttempt>(config, services.configurationRepository.get());
    core.SpecialRewardsRegistry = std::make_shared<SeasonPassSpecialRewardsRegistry>();
    core.ClientSupportedGameItems = std::make_shared<SeasonPassClientSupportedGameItems>();
    // Inventory items are registered before the update condition below receives this collection,
    // so it does not start from an empty one.
    core.ClientSupportedGameItems->RegisterSupportedGameItems(std::make_shared<SeasonPassInventoryItemsSupport>());
    // Made before the play-level controller, which asks it at every level.
    auto updateToPlay = std::make_shared<SeasonPassUpdateToPlayShowCondition>(core.FeatureDataProvider, core.FeatureActivation,
                                                                              core.ClientSupportedGameItems, core.SpecialRewardsRegistry);
    core.UpdateToPlayCondition = updateToPlay;
    // The service structs in this function are filled field by field and then moved into a
    // constructor. A shared pointer that is left out stays null and still compiles, so a service
    // added to such a struct must also be assigned here.
    SeasonPassPlayLevelServices play;
    play.progression = core.Progression;
    play.points = core.PointsPerLevelAttempt;
    play.activation = core.FeatureActivation;
    play.dataProvider = core.FeatureDataProvider;
    // This is the shared context object, not a snapshot of its providers. A provider added through
    // AddToRegistry after this point still takes part when ShouldCountPoints is asked.
    play.context = services.initialization->SeasonPassPlayLevelContext;
    play.updateCondition = core.UpdateToPlayCondition;
    play.multiplier = core.TokensMultiplier;
    play.attempts = services.levelAttempts;
    // The saga provider and the level attempts were given this same reader, so completion and
    // endless levels are judged by one rule.
    play.reader = services.reader;
    // play is emptied by the move and must not be read afterwards. The events are passed by
    // reference, so they have to outlive the call at least; Build stores a shared pointer to them
    // in the system. The saga provider has already subscribed to flow creation by now, since
    // BuildSeasonPassForSaga ran earlier.
    core.PlayLevelController = std::make_shared<SeasonPassPlayLevelController>(std::move(play), *services.playFlowEvents);

    // The handler is made ahead of the rewards controller, which takes it as an argument.
    core.GameItemsHandler = std::make_shared<SeasonPassGameItemsHandler>(handler, services.shop, core.FeatureDataProvider, core.Progression);
    core.SupportedGameItems =
        std::make_shared<SeasonPassSupportedGameItems>(core.FeatureDataProvider, handler, core.Progression, core.FeatureActivation);
    // This registry is passed in from outside, and Build hands the same one to user support later.
    // ClientSupportedGameItems above is a separate collection that the core made for itself.
    services.supportedGameItemsRegistry->RegisterSupportedGameItems(core.SupportedGameItems);
    // Subscribes to the pass purchase before the persister, so the first premium stage is recorded
    // before the season's unclaimed rewards are recomputed.
    core.RewardsController = std::make_shared<SeasonPassRewardsController>(core.Progression, core.FeatureDataProvider, core.GameItemsHandler,
                                                                           services.featureManager, services.livesManager, config);
    // The persister takes the rewards controller in its constructor, which also fixes the order of
    // the two.
    core.UnclaimedRewardsPersister = std::make_shared<SeasonPassUnclaimedRewardsPersister>(
        core.FeatureDataProvider, core.FeatureActivation, core.Progression, core.RewardsController, services.userSettings, core.SpecialRewardsRegistry);
    // Completes the preview provider that the saga builder left empty. Until both pointers are set
    // GetPreviewRewards returns an empty list, and this is the first point where the persister
    // exists to be passed.
    services.initialization->PreviewRewardsProvider->Initialize(core.FeatureDataProvider, core.UnclaimedRewardsPersister);
    // Two of the arguments are obtained by calling the play-level controller and the rewards
    // controller. Both must exist by now, because moving this above either of them would call
    // through a null pointer.
    core.Analytics = std::make_shared<SeasonPassAnalytics>(services.analytics, services.featureManager, handler, core.Progression,
                                                           core.PlayLevelController->PointsForLevelAttemptCalculated(),
                                                           core.RewardsController->RewardsClaimed());

    // One downloader is shared by the asset factory, the bundle factory inside it and the download
    // initiator, so what the initiator starts concerns the same downloader that the factories work
    // with.
    auto downloader = std::make_shared<SeasonPassAssetsDownloader>(services.downloadRequestFactory, services.existenceQuerier);
    core.AssetsDownloader = downloader;
    auto resources = std::make_shared<SeasonPassAssetModelResources>();
    core.AssetFactory = std::make_shared<SeasonPassAssetFactory>(
        resources, downloader, std::make_shared<SeasonPassAssetModelAssetBundleFactory>(services.viewAssetLinker, downloader));
    core.AssetsDownloadInitiator = std::make_shared<SeasonPassAssetsDownloadInitiator>(core.FeatureActivation, downloader);
    // The three appearance objects are fetched once and kept in the core. The stage badge data
    // goes to both the main view list and the view factory, while the chest setup and the reward
    // card data go to the list alone.
    core.StageBadgeAppearanceData = core.AssetFactory->GetSeasonPassStageBadgeAppearanceData();
    core.ChestSetup = core.AssetFactory->GetSeasonPassChestSetup();
    core.RewardCardAppearanceData = core.AssetFactory->GetSeasonPassRewardCardAppearanceData();
    core.TooltipUtility = std::make_shared<SeasonPassTooltipUtility>(core.SpecialRewardsRegistry);
    core.SpecialRewardViewController = std::make_shared<SeasonPassSpecialRewardViewController>(core.SpecialRewardsRegistry);
    // This display helper is a separate object from the one given to the main view list further
    // down, though both are made over the same inventory manager.
    core.RewardsWidgetScrollListController = std::make_shared<SeasonPassRewardsWidgetScrollListController>(
        core.SpecialRewardViewController, std::make_shared<Inventory::InventoryDisplayHelper>(services.inventoryManager), core.SpecialRewardsRegistry);
    // The season pass listener is built with the game's own listener as an argument. The main view
    // list later receives this one, not the game's.
    core.TooltipListener = std::make_shared<SeasonPassTooltipListener>(handler, core.FeatureActivation, core.TooltipUtility, services.tooltipListener);
    // The plugin needs the play-level controller and the asset factory, so it cannot be made
    // together with the controller above. It is handed to the game's quit controller only once it
    // is complete.
    core.QuitConsequencesPlugin =
        std::make_shared<SeasonPassQuitConsequencesPlugin>(core.FeatureActivation, core.PlayLevelController, core.AssetFactory, core.TokensMultiplier);
    services.quitConsequencesController->RegisterPlugin(core.QuitConsequencesPlugin);
    // This initiator is given the update condition and the special rewards registry, unlike the
    // one for the season's assets, which gets only the activation and the downloader.
    core.StreamingAssetsDownloadInitiator = std::make_shared<SeasonPassStreamingAssetsDownloadInitiator>(
        core.FeatureDataProvider, core.FeatureActivation, core.UpdateToPlayCondition, core.SpecialRewardsRegistry);

    // The tooltip controller is made first because the list controller and the view factory are
    // both given this one instance.
    core.TooltipController = std::make_shared<SeasonPassTooltipController>();
    SeasonPassMainViewScrollListController::Services list;
    list.progression = core.Progression;
    list.specialRewardViewController = core.SpecialRewardViewController;
    list.inventoryDisplayHelper = std::make_shared<Inventory::InventoryDisplayHelper>(services.inventoryManager);
    list.tooltipController = core.TooltipController;
    list.activation = core.FeatureActivation;
    list.chestSetup = core.ChestSetup;
    list.stageBadgeAppearanceData = core.StageBadgeAppearanceData;
    list.rewardCardAppearanceData = core.RewardCardAppearanceData;
    list.specialRewardsRegistry = core.SpecialRewardsRegistry;
    list.tooltipListener = core.TooltipListener;
    list.tooltipUtility = core.TooltipUtility;
    // The list services are moved out here. The list controller must exist before the view
    // services are filled, since they carry a pointer to it.
    core.MainViewScrollListController = std::make_shared<SeasonPassMainViewScrollListController>(std::move(list));
    core.ProgressBarController = std::make_shared<SeasonPassMainViewProgressBarController>(core.Progression);
    // Without an animator from the game the immediate one steps in, so this field is never null.
    // The choice is stored before the view services copy it, which gives the views the same
    // animator that the core exposes.
    core.RewardsAnimator = services.rewardsAnimator ? services.rewardsAnimator : std::make_shared<SeasonPassImmediateRewardsAnimator>();
    SeasonPassViewControllersFactory::Services views;
    views.viewPresenter = services.viewManager;
    views.assetFactory = core.AssetFactory;
    views.featureDataProvider = core.FeatureDataProvider;
    views.featureHandler = core.FeatureHandler;
    views.progression = core.Progression;
    views.rewardsController = core.RewardsController;
    views.mainViewScrollListController = core.MainViewScrollListController;
    views.progressBarController = core.ProgressBarController;
    views.rewardsAnimator = core.RewardsAnimator;
    views.tooltipController = core.TooltipController;
    views.deviceTier = services.deviceTier;
    views.stageBadgeAppearanceData = core.StageBadgeAppearanceData;
    views.gameItemsHandler = core.GameItemsHandler;
    views.unclaimedRewardsPersister = core.UnclaimedRewardsPersister;
    views.products = services.products;
    views.rewardsWidgetScrollListController = core.RewardsWidgetScrollListController;
    // The views get a SeasonPassAccount over the account facade, while the main view flow below
    // gets a SeasonPassProfileAccount over the same facade. They are different types and cannot be
    // swapped.
    views.account = std::make_shared<SeasonPassAccount>(services.account);
    views.seasonPassConfig = config;
    views.specialRewardViewController = core.SpecialRewardViewController;
    views.liveVersionManager = services.liveVersionManager;
    // The lives section comes from the same getter factory as the season pass section, but it is a
    // different configuration type and is used only by the views here.
    views.livesConfig = services.configuration->GetConfiguration<game::LivesConfig>();
    views.activation = core.FeatureActivation;
    // A missing factory is replaced by the default one, as with the animator. Here the choice
    // lives only in the view services and is not kept in a core field, so other parts cannot pick
    // it up from there.
    views.rewardAnimationFlowFactory = services.rewardsAnimationFlowFactory ? services.rewardsAnimationFlowFactory
                                                                            : std::make_shared<SeasonPassDefaultRewardsAnimationFlowFactory>();
    // Initialize was called on this provider above, so the views receive it with its data source
    // and persister already set.
    views.previewRewardsProvider = services.initialization->PreviewRewardsProvider;
    // The purchased reward flow, the reminders, the lifecycle, the main view flow and the season
    // pass flow are given this factory, so it has to come before them. views must not be read
    // after the move.
    core.ViewControllersFactory = SeasonPassViewControllersFactory::Create(std::move(views));
    // Progression is dereferenced here and not shared, so the object behind core.Progression must
    // outlive this flow.
    core.PurchasedRewardFlow = std::make_shared<SeasonPassPurchasedRewardFlow>(core.ViewControllersFactory, *core.Progression);
    SeasonPassReminderViewConditionsResolver::Services reminders;
    reminders.activation = core.FeatureActivation;
    reminders.progression = core.Progression;
    reminders.assetFactory = core.AssetFactory;
    // Both reminder conditions are built from the same activation, data provider and progression,
    // so they judge one season state. They are held by the reminder services and not by core
    // fields.
    reminders.aboutToEndReminderCondition =
        std::make_shared<SeasonPassAboutToEndReminderCondition>(core.FeatureActivation, core.FeatureDataProvider, core.Progression);
    reminders.targetedStagesReminderCondition =
        std::make_shared<SeasonPassTargetedStagesReminderCondition>(core.FeatureActivation, core.FeatureDataProvider, core.Progression);
    reminders.seasonPassViewControllersFactory = core.ViewControllersFactory;
    reminders.userSettings = services.userSettings;
    // Takes the activation by reference, so the activation has to outlive it. The reminders and
    // the main view flow are given this one registry; with one instance each, neither would see
    // what the other had put in.
    core.AboutToDeactivateFeatureRegistry = std::make_shared<SeasonPassAboutToDeactivateFeatureRegistry>(*core.FeatureActivation);
    reminders.aboutToDeactivateFeatureRegistry = core.AboutToDeactivateFeatureRegistry;
    core.ReminderViewConditionsResolver = std::make_shared<SeasonPassReminderViewConditionsResolver>(std::move(reminders));

    // These services need the view factory, the asset factory and the unclaimed rewards persister,
    // which is why the lifecycle controller comes this late.
    SeasonPassLifecycleServices lifecycle;
    lifecycle.activation = core.FeatureActivation;
    lifecycle.livesManager = services.livesManager;
    lifecycle.assetFactory = core.AssetFactory;
    lifecycle.viewControllersFactory = core.ViewControllersFactory;
    lifecycle.unclaimedRewards = core.UnclaimedRewardsPersister;
    lifecycle.config = config;
    core.LifecycleController = std::make_shared<SeasonPassLifecycleController>(std::move(lifecycle));
    // Registered once it is fully built, because from here on the game's placement registry holds
    // it and may run it.
    services.placementRunnableRegistry->RegisterRunnable(core.LifecycleController);

    // This registry and the main view shown registry below go both to the main view flow and to
    // the main view's show condition. Each must remain a single shared instance, or the condition
    // would look at a registry that the flow never touches.
    core.NewStageReachedRegistry = std::make_shared<SeasonPassNewStageReachedRegistry>(core.FeatureActivation, core.Progression, *services.playFlowEvents);
    core.MainViewShownRegistry = std::make_shared<SeasonPassMainViewShownRegistry>();
    // Only the flow uses the intro condition, and it depends on nothing but the activation.
    core.IntroViewShowCondition = std::make_shared<SeasonPassIntroViewShowCondition>(core.FeatureActivation);
    SeasonPassMainViewFlowServices flow;
    flow.activation = core.FeatureActivation;
    flow.account = std::make_shared<SeasonPassProfileAccount>(services.account);
    flow.spinnerViewController = services.spinnerViewController;
    flow.seasonPassViewControllersFactory = core.ViewControllersFactory;
    // The level attempts come from outside the core: Build makes them first, and the play-level
    // controller received the same object.
    flow.seasonPassLevelAttempts = services.levelAttempts;
    flow.seasonPassIntroViewShowCondition = core.IntroViewShowCondition;
    flow.seasonPassMainViewShownRegistry = core.MainViewShownRegistry;
    flow.seasonPassAboutToDeactivateFeatureRegistry = core.AboutToDeactivateFeatureRegistry;
    flow.seasonPassNewStageReachedRegistry = core.NewStageReachedRegistry;
    core.MainViewFlowFactory = std::make_shared<SeasonPassMainViewFlowFactory>(std::move(flow));

    // A null registry is replaced by NoSeasonPassDeepLink, so the show conditions and both main
    // view runnables get a registry they can call. They share this one pointer, which keeps the
    // conditions and the runnables looking at the same deep-link state.
    const std::shared_ptr<ISeasonPassDeepLinkRegistry> deepLinks =
        services.deepLinkRegistry ? services.deepLinkRegistry : std::make_shared<NoSeasonPassDeepLink>();
    SeasonPassShowConditionServices conditions;
    conditions.featureDataProvider = core.FeatureDataProvider;
    conditions.progression = core.Progression;
    conditions.assetFactory = core.AssetFactory;
    conditions.activation = core.FeatureActivation;
    // The show condition is given the persister that also feeds the preview, so both work from one
    // object for unclaimed rewards.
    conditions.unclaimedRewards = core.UnclaimedRewardsPersister;
    conditions.updateToPlayCondition = core.UpdateToPlayCondition;
    conditions.mainViewShownRegistry = core.MainViewShownRegistry;
    conditions.newStageReachedRegistry = core.NewStageReachedRegistry;
    conditions.deepLinkRegistry = deepLinks;
    // The show condition is made in place and belongs to the runnable; the core keeps no separate
    // pointer to it. conditions is empty after the move.
    core.MainViewPlacementRunnable = std::make_shared<SeasonPassMainViewPlacementRunnable>(
        core.MainViewFlowFactory, std::make_shared<SeasonPassMainViewShowCondition>(std::move(conditions)), deepLinks,
        core.ReminderViewConditionsResolver);
    // The placements configuration decides where it runs; the saga game's default placement is not used.
    services.placementRunnableRegistry->RegisterRunnable(core.MainViewPlacementRunnable);
    // Uses the same flow factory as the runnable above, but under its own show condition. That
    // condition is given neither progression, unclaimed rewards nor the two view registries, so
    // those cannot hold back a view opened through a deep link.
    core.MainViewDeepLinkPlacementRunnable = std::make_shared<SeasonPassMainViewDeepLinkPlacementRunnable>(
        core.MainViewFlowFactory,
        std::make_shared<SeasonPassMainViewDeepLinkShowCondition>(core.AssetFactory, core.UpdateToPlayCondition, deepLinks, core.FeatureActivation),
        deepLinks);
    services.placementRunnableRegistry->RegisterRunnable(core.MainViewDeepLinkPlacementRunnable);

    // The callback holds the initiator weakly, so the synchronizer does not keep it alive. If the
    // core has already let go of it, lock returns null and the callback does nothing.
    const std::weak_ptr<SeasonPassAssetsDownloadInitiator> initiator = core.AssetsDownloadInitiator;
    // The user settings are passed by reference while the other services are shared, so they have
    // to outlive the synchronizer.
    core.FeatureSynchronizer = std::make_shared<SeasonPassFeatureSynchronizer>(
        *services.userSettings, services.livesManager, config, core.Progression, core.FeatureActivation, [initiator] {
            if (const auto live = initiator.lock()) live->StartDownloadSeasonPassAssetsOnFeatureActivation();
        });
    core.SeasonPassFlow = std::make_shared<SeasonPassFlow>(core.ViewControllersFactory, core.UpdateToPlayCondition);
    // The struct is returned by value, but the objects its pointers lead to stay where they are.
    // References given out above to the progression and the activation therefore stay valid for as
    // long as something holds those objects, as the returned struct does.
    return core;
}

// Only stores the services; the null checks wait until Build. The parameters have the same names
// as the members, so inside the initialisers a plain name means the parameter, which is empty
// after its move. Code added to the body would have to write this-> to reach the stored value. The
// order of parameters must agree with the constructor's type list in Describe.
SeasonPassSystemBuilder::SeasonPassSystemBuilder(std::shared_ptr<PuzzleGames::GameCore::IMainLevels> mainLevels,
                                                 std::shared_ptr<Configuration::IConfigurationGetterFactory> configuration,
                                                 std::shared_ptr<PuzzleCore::LevelPlaying::IPlayFlowEvents> playFlowEvents,
                                                 std::shared_ptr<FM::IFeatureManager> featureManager,
                                                 std::shared_ptr<Configuration::IConfigurationRepository> configurationRepository,
                                                 std::shared_ptr<Vantrel::IUserSettings> userSettings,
                                                 std::shared_ptr<Vantrel::IUserSettingsGetterFactory> userSettingsGetters,
                                                 std::shared_ptr<GameItems::ISupportedGameItemsRegistry> supportedGameItemsRegistry,
                                                 std::shared_ptr<Purchasing::IShop> shop,
                                                 std::shared_ptr<Fablewick::Lives::ILivesManager> livesManager,
                                                 std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics,
                                                 std::shared_ptr<PlayLevel::IQuitConsequencesController> quitConsequencesController,
                                                 std::shared_ptr<ViewAssetBundles::IViewAssetLinker> viewAssetLinker,
                                                 std::shared_ptr<AutomaticAssetBundles::IDownloadRequestFactory> downloadRequestFactory,
                                                 std::shared_ptr<AutomaticAssetBundles::IExistenceQuerier> existenceQuerier,
                                                 std::shared_ptr<economy::IInventoryManager> inventoryManager,
                                                 std::shared_ptr<Tooltips::ITooltipListener> tooltipListener,
                                                 std::shared_ptr<OmbrelUI::IUIViewManager> viewManager,
                                                 std::shared_ptr<InAppPurchase::IProducts> products,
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
                                                 std::shared_ptr<::Saga::UserSupport::IAttachmentClaimerRegistry> attachmentClaimerRegistry)
    : mainLevels(std::move(mainLevels)),
      configuration(std::move(configuration)),
      playFlowEvents(std::move(playFlowEvents)),
      featureManager(std::move(featureManager)),
      configurationRepository(std::move(configurationRepository)),
      userSettings(std::move(userSettings)),
      userSettingsGetters(std::move(userSettingsGetters)),
      supportedGameItemsRegistry(std::move(supportedGameItemsRegistry)),
      shop(std::move(shop)),
      livesManager(std::move(livesManager)),
      analytics(std::move(analytics)),
      quitConsequencesController(std::move(quitConsequencesController)),
      viewAssetLinker(std::move(viewAssetLinker)),
      downloadRequestFactory(std::move(downloadRequestFactory)),
      existenceQuerier(std::move(existenceQuerier)),
      inventoryManager(std::move(inventoryManager)),
      tooltipListener(std::move(tooltipListener)),
      viewManager(std::move(viewManager)),
      products(std::move(products)),
      account(std::move(account)),
      liveVersionManager(std::move(liveVersionManager)),
      deviceTier(std::move(deviceTier)),
      placementRunnableRegistry(std::move(placementRunnableRegistry)),
      spinnerViewController(std::move(spinnerViewController)),
      seasonPassRewardsAnimator(std::move(seasonPassRewardsAnimator)),
      seasonPassAttachments(std::move(seasonPassAttachments)),
      seasonPassAttachmentsAnimator(std::move(seasonPassAttachmentsAnimator)),
      seasonPassRewardsAnimationFlowFactory(std::move(seasonPassRewardsAnimationFlowFactory)),
      tutorialConditionRegistry(std::move(tutorialConditionRegistry)),
      tutorials(std::move(tutorials)),
      tutorialPersistence(std::move(tutorialPersistence)),
      sideMapButtonProviderRegistry(std::move(sideMapButtonProviderRegistry)),
      sideButtonsAreaLifecycleHandler(std::move(sideButtonsAreaLifecycleHandler)),
      deepLinkHandlersRegistry(std::move(deepLinkHandlersRegistry)),
      attachmentClaimerRegistry(std::move(attachmentClaimerRegistry)) {}

// The checks come before anything is created, so a missing service throws std::invalid_argument
// and leaves the game's registries untouched. Only the first missing one is named. The members are
// copied and not moved, so the builder keeps its services, and a second call would build and
// register a second season pass.
std::shared_ptr<Foundation::ISystem> SeasonPassSystemBuilder::Build() {
    if (!mainLevels) throw std::invalid_argument("SeasonPassSystemBuilder needs the main levels");
    if (!configuration) throw std::invalid_argument("SeasonPassSystemBuilder needs the configuration getter factory");
    if (!playFlowEvents) throw std::invalid_argument("SeasonPassSystemBuilder needs the play flow's events");
    if (!featureManager) throw std::invalid_argument("SeasonPassSystemBuilder needs the feature manager");
    if (!configurationRepository) throw std::invalid_argument("SeasonPassSystemBuilder needs the configuration repository");
    if (!userSettings) throw std::invalid_argument("SeasonPassSystemBuilder needs the user settings");
    if (!userSettingsGetters) throw std::invalid_argument("SeasonPassSystemBuilder needs the user-settings getter factory");
    if (!supportedGameItemsRegistry) throw std::invalid_argument("SeasonPassSystemBuilder needs the supported game items registry");
    if (!shop) throw std::invalid_argument("SeasonPassSystemBuilder needs the shop");
    if (!livesManager) throw std::invalid_argument("SeasonPassSystemBuilder needs the lives manager");
    if (!analytics) throw std::invalid_argument("SeasonPassSystemBuilder needs the analytics");
    if (!quitConsequencesController) throw std::invalid_argument("SeasonPassSystemBuilder needs the quit consequences controller");
    if (!downloadRequestFactory) throw std::invalid_argument("SeasonPassSystemBuilder needs the automatic bundles' download request factory");
    if (!existenceQuerier) throw std::invalid_argument("SeasonPassSystemBuilder needs the automatic bundles' existence querier");
    if (!inventoryManager) throw std::invalid_argument("SeasonPassSystemBuilder needs the inventory manager");
    if (!tooltipListener) throw std::invalid_argument("SeasonPassSystemBuilder needs the tooltip listener");
    if (!viewManager) throw std::invalid_argument("SeasonPassSystemBuilder needs the view manager");
    if (!account) throw std::invalid_argument("SeasonPassSystemBuilder needs the account");
    if (!placementRunnableRegistry) throw std::invalid_argument("SeasonPassSystemBuilder needs the placement runnable registry");
    if (!spinnerViewController) throw std::invalid_argument("SeasonPassSystemBuilder needs the spinner view controller");
    if (!tutorialConditionRegistry) throw std::invalid_argument("SeasonPassSystemBuilder needs the tutorial condition registry");
    if (!tutorials) throw std::invalid_argument("SeasonPassSystemBuilder needs the tutorials");
    if (!tutorialPersistence) throw std::invalid_argument("SeasonPassSystemBuilder needs the tutorial persistence");
    if (!sideMapButtonProviderRegistry) throw std::invalid_argument("SeasonPassSystemBuilder needs the side map button provider registry");
    if (!sideButtonsAreaLifecycleHandler) throw std::invalid_argument("SeasonPassSystemBuilder needs the side buttons area handler");
    if (!deepLinkHandlersRegistry) throw std::invalid_argument("SeasonPassSystemBuilder needs the deep-link handlers registry");
    if (!attachmentClaimerRegistry) throw std::invalid_argument("SeasonPassSystemBuilder needs the attachment claimer registry");

    // Some services get no check above and may be null from here on: the view asset linker,
    // products, live version manager, device tier, rewards animator, attachments, attachments
    // animator and animation flow factory. For the rewards animator and the flow factory, null
    // selects the core's own default.
    auto system = std::make_shared<SeasonPassSystem>();
    // The saga builder, the level attempts and several core objects take the events by reference.
    // Holding them in the system keeps them alive as long as the system itself.
    system->playFlowEvents = playFlowEvents;
    // One reader serves the saga provider, the level attempts and the core. It has no fields, so
    // nothing carries over from one level to the next.
    const auto reader = std::make_shared<ProxyLevelReader>();
    // The saga part comes first because the core reads four of its members. The reader converts to
    // its interface here, and building this part already subscribes the saga provider to flow
    // creation.
    system->saga = BuildSeasonPassForSaga(mainLevels, configuration->GetConfiguration<SeasonPassConfig>(), *playFlowEvents, reader);
    system->levelAttempts = BuildSeasonPassLevelAttempts(*playFlowEvents, userSettings, *userSettingsGetters, reader);
    SeasonPassCoreServices core;
    core.featureManager = featureManager;
    core.configuration = configuration;
    core.configurationRepository = configurationRepository;
    core.userSettings = userSettings;
    core.playFlowEvents = playFlowEvents;
    // A raw pointer into the system, which is on the heap and does not move. saga has to be filled
    // before the core is built; BuildSeasonPassCore reads it only during the call and stores
    // copies of its shared pointers.
    core.initialization = &system->saga;
    // Only the attempts object goes to the core. The data providers and excluded map types made
    // with it are published on the system at the end.
    core.levelAttempts = system->levelAttempts.LevelAttempts;
    core.reader = reader;
    core.supportedGameItemsRegistry = supportedGameItemsRegistry;
    core.shop = shop;
    core.livesManager = livesManager;
    core.analytics = analytics;
    core.quitConsequencesController = quitConsequencesController;
    core.viewAssetLinker = viewAssetLinker;
    core.downloadRequestFactory = downloadRequestFactory;
    core.existenceQuerier = existenceQuerier;
    core.inventoryManager = inventoryManager;
    core.tooltipListener = tooltipListener;
    core.viewManager = viewManager;
    core.products = products;
    core.account = account;
    core.liveVersionManager = liveVersionManager;
    core.deviceTier = deviceTier;
    core.placementRunnableRegistry = placementRunnableRegistry;
    core.spinnerViewController = spinnerViewController;
    // Null is allowed for this and the next service, where the core substitutes its own animator
    // or flow factory.
    core.rewardsAnimator = seasonPassRewardsAnimator;
    core.rewardsAnimationFlowFactory = seasonPassRewardsAnimationFlowFactory;
    // Has to precede the core, since the core's show conditions and placement runnables take the
    // registry made here when they are constructed.
    system->deepLink = BuildSeasonPassDeepLink(deepLinkHandlersRegistry);
    core.deepLinkRegistry = system->deepLink.Registry;
    // The local named core is the bundle of services going in, while system->core is the set of
    // built objects coming out. The steps below read from the latter.
    system->core = BuildSeasonPassCore(core);
    // Both attachment objects are kept on the system and also passed to user support below. The
    // core does not receive them.
    system->seasonPassAttachments = seasonPassAttachments;
    system->seasonPassAttachmentsAnimator = seasonPassAttachmentsAnimator;

    SeasonPassVisualsForSagaServices visuals;
    visuals.progression = system->core.Progression;
    visuals.featureDataProvider = system->core.FeatureDataProvider;
    visuals.viewControllersFactory = system->core.ViewControllersFactory;
    visuals.featureHandler = system->core.FeatureHandler;
    visuals.activation = system->core.FeatureActivation;
    // The saga provider is already in this context, so a provider that the visuals add is asked
    // after it, and only when the saga provider has not vetoed.
    visuals.playLevelContext = system->saga.SeasonPassPlayLevelContext;
    // The core's getter is a local variable there, so the factory is asked for the season pass
    // section again.
    visuals.config = configuration->GetConfiguration<SeasonPassConfig>();
    visuals.tutorialConditionRegistry = tutorialConditionRegistry;
    visuals.tutorials = tutorials;
    visuals.tutorialPersistence = tutorialPersistence;
    // The visuals must be built before the side map button, which takes their tutorial status
    // querier.
    system->visuals = BuildSeasonPassVisualsForSaga(visuals);
    // Depends only on the progression, so it could stand anywhere after the core is built.
    system->mainViewExtensionController = std::make_shared<Fablewick::SeasonPass::SeasonPassMainViewExtensionController>(system->core.Progression);

    SeasonPassForSideMapButtonServices button;
    button.providerRegistry = sideMapButtonProviderRegistry;
    button.activation = system->core.FeatureActivation;
    button.assetFactory = system->core.AssetFactory;
    // The activation was given these same requirements, so the button and the activation apply one
    // level threshold.
    button.requirements = system->saga.Requirements;
    button.viewControllersFactory = system->core.ViewControllersFactory;
    button.featureHandler = system->core.FeatureHandler;
    // The core has already registered its runnables with this registry, so whatever the button
    // part adds comes after them.
    button.placementRunnableRegistry = placementRunnableRegistry;
    button.sideButtonsAreaLifecycleHandler = sideButtonsAreaLifecycleHandler;
    button.progression = system->core.Progression;
    button.tutorialStatusQuerier = system->visuals.TutorialStatusQuerier;
    button.featureDataProvider = system->core.FeatureDataProvider;
    button.account = account;
    // User support below takes the tokens placement from this result, so the two steps cannot
    // change places.
    system->sideMapButton = BuildSeasonPassForSideMapButton(button);

    SeasonPassUserSupportServices support;
    support.supportedGameItemsRegistry = supportedGameItemsRegistry;
    support.featureDataProvider = system->core.FeatureDataProvider;
    support.activation = system->core.FeatureActivation;
    support.progression = system->core.Progression;
    support.tokensPlacement = system->sideMapButton.TokensPlacement;
    support.attachmentClaimerRegistry = attachmentClaimerRegistry;
    // The attachments and their animator are passed on as they came, so either may be null here.
    support.attachments = seasonPassAttachments;
    support.attachmentsAnimator = seasonPassAttachmentsAnimator;
    system->userSupport = BuildSeasonPassUserSupport(support);

    // Describe publishes the system's own fields and not the nested structs, so the pointers are
    // copied up here. A copy left out would leave a published field null although the object
    // exists. The copies share ownership with the nested parts, and both lead to the same objects.
    system->seasonPassPlayLevelContext = system->saga.SeasonPassPlayLevelContext;
    system->seasonPassActivation = system->core.FeatureActivation;
    system->seasonPassPlayLevelController = system->core.PlayLevelController;
    // These two come from the level attempts and not from the core, so they had been ready since
    // the start of the build.
    system->mapEntityDataProviderRegistry = system->levelAttempts.DataProviders;
    system->mapEntityExcludedMapTypesRegistry = system->levelAttempts.ExcludedMapTypes;
    return system;
}

// Each field described here must be filled at the end of Build. The strings are the names by which
// reflection knows the fields, so renaming a member does not rename it there. The nested parts,
// such as core and visuals, are left out and stay private to the wiring as far as reflection is
// concerned.
void SeasonPassSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<SeasonPassSystem>()
        .Implements<Foundation::ISystem>()
        .Field("seasonPassPlayLevelContext", &SeasonPassSystem::seasonPassPlayLevelContext)
        .Field("seasonPassActivation", &SeasonPassSystem::seasonPassActivation)
        .Field("seasonPassPlayLevelController", &SeasonPassSystem::seasonPassPlayLevelController)
        .Field("mapEntityDataProviderRegistry", &SeasonPassSystem::mapEntityDataProviderRegistry)
        .Field("mapEntityExcludedMapTypesRegistry", &SeasonPassSystem::mapEntityExcludedMapTypesRegistry);
    // The type list repeats the builder's constructor, type for type and in the same order. A
    // service added to the constructor must be inserted at the same position here, and services
    // that Build accepts as null are listed like the others.
    Foundation::RegisterSystemBuilder<SeasonPassSystemBuilder>(registry)
        .Constructor<std::shared_ptr<PuzzleGames::GameCore::IMainLevels>, std::shared_ptr<Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<PuzzleCore::LevelPlaying::IPlayFlowEvents>, std::shared_ptr<FM::IFeatureManager>,
                     std::shared_ptr<Configuration::IConfigurationRepository>, std::shared_ptr<Vantrel::IUserSettings>,
                     std::shared_ptr<Vantrel::IUserSettingsGetterFactory>, std::shared_ptr<GameItems::ISupportedGameItemsRegistry>,
                     std::shared_ptr<Purchasing::IShop>, std::shared_ptr<Fablewick::Lives::ILivesManager>,
                     std::shared_ptr<VantrelModules::Analytics::IAnalytics>, std::shared_ptr<PlayLevel::IQuitConsequencesController>,
                     std::shared_ptr<ViewAssetBundles::IViewAssetLinker>, std::shared_ptr<AutomaticAssetBundles::IDownloadRequestFactory>,
                     std::shared_ptr<AutomaticAssetBundles::IExistenceQuerier>, std::shared_ptr<economy::IInventoryManager>,
                     std::shared_ptr<Tooltips::ITooltipListener>, std::shared_ptr<OmbrelUI::IUIViewManager>,
                     std::shared_ptr<InAppPurchase::IProducts>, std::shared_ptr<AccountModule::IAccountFacade>,
                     std::shared_ptr<LiveVersion::ILiveVersionManager>, std::shared_ptr<TieredPerformance::IDeviceTier>,
                     std::shared_ptr<placements::IPlacementRunnableRegistry>,
                     std::shared_ptr<OmbrelUi::SharedViewControllers::ISpinnerViewController>, std::shared_ptr<ISeasonPassRewardsAnimator>,
                     std::shared_ptr<ISeasonPassAttachments>, std::shared_ptr<ISeasonPassAttachmentsAnimator>,
                     std::shared_ptr<ISeasonPassRewardsAnimationFlowFactory>,
                     std::shared_ptr<ViewTutorials::ITutorialConditionRegistry>, std::shared_ptr<ViewTutorials::ITutorials>,
                     std::shared_ptr<ViewTutorials::ITutorialPersistence>,
                     std::shared_ptr<SideMapButtons::ISideMapButtonControllerProviderRegistry>,
                     std::shared_ptr<SideMapButtons::ISideButtonsAreaLifecycleHandler>,
                     std::shared_ptr<DeepLinking::IDeepLinkHandlersRegistry>, std::shared_ptr<::Saga::UserSupport::IAttachmentClaimerRegistry>>();
}

// The interfaces are registered before the system's fields that point to them are described, and
// the model types come ahead of both.
void RegisterSeasonPassTypes(core::reflection::Registry& registry) {
    RegisterSeasonPassModelTypes(registry);
    constexpr std::string_view ns = "VantrelModules.SeasonPass.";
    // Puts the dotted prefix before a bare type name, so ISeasonPassActivation becomes a name
    // ending in SeasonPass.ISeasonPassActivation. Both views are turned into std::string first,
    // because the result needs storage of its own.
    const auto name = [ns](std::string_view type) { return std::string(ns) + std::string(type); };
    // These five interfaces are the types behind the five fields that the system publishes. A
    // newly published field of another interface type would need a line here too.
    registry.Interface<ISeasonPassPlayLevelContext>(name("ISeasonPassPlayLevelContext"));
    registry.Interface<ISeasonPassActivation>(name("ISeasonPassActivation"));
    registry.Interface<ISeasonPassPlayLevelController>(name("ISeasonPassPlayLevelController"));
    registry.Interface<IMapEntityDataProviderRegistry>(name("IMapEntityDataProviderRegistry"));
    registry.Interface<IMapEntityExcludedMapTypesRegistry>(name("IMapEntityExcludedMapTypesRegistry"));
    SeasonPassForSagaTutorial::Describe(registry);
    // Comes last, as it describes the system and its builder, whose fields use the interfaces
    // named above.
    SeasonPassSystemBuilder::Describe(registry);
}

}  // namespace VantrelModules::SeasonPass
