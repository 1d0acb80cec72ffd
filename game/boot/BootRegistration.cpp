// Manager registration, in two steps a frame apart, and the boot library's registrations.
#include "game/boot/BootRegistration.h"
#include "game/screens/menus/Dialogs.h"

#include "game/story/StoryRegistration.h"
#include "game/boot/economy/ScheduledBoosterAdapters.h"
#include "game/inventory/scheduled/ScheduledBoosterViews.h"
#include "game/boot/economy/CareAdapters.h"
#include "game/boot/NotificationAdapters.h"
#include "game/boot/StoreLauncherAdapters.h"
#include "game/consent/AgeInfoManager.h"
#include "game/consent/AgeInfoViews.h"
#include "game/notifications/NotificationsSystemBuilders.h"
#include "game/rewards/RewardsComponents.h"
#include "game/rewards/quick/QuickRewardFlow.h"
#include "game/rewards/engagement/EngagementRewardViews.h"
#include "game/screens/rewards/InventorySystemBuilder.h"
#include "game/boot/economy/InventoryAdapters.h"
#include "game/map/features/reengagement/ReengagementGameplayAdapters.h"
#include "game/map/features/reengagement/ReengagementRewardManager.h"
#include "game/boot/economy/LevelHudAdapters.h"
#include "game/boot/economy/ShopAdapters.h"
#include "game/boot/economy/ShopScreenAdapters.h"
#include "game/store/iap/store/StoreInterfaces.h"
#include "game/store/shop/ShopConfig.h"
#include "core/game/LivesConfig.h"
#include "game/boot/economy/OfferAdapters.h"
#include "game/boot/economy/VipAdapters.h"
#include "game/rewards/defaultflows/MinimalExtensions.h"
#include "game/store/vip/views/VipProgramSideMapButton.h"
#include "game/store/vip/views/VipViews.h"
#include "game/boot/liveevents/EndlessChallengeAdapters.h"
#include "game/mapevents/endless/EndlessChallengeHandler.h"
#include "game/boot/economy/EndlessOfferAdapters.h"
#include "game/store/endlessoffer/views/EndlessOfferViews.h"
#include "ui/viewframework/IViewPresentation.h"
#include "game/boot/economy/PiggyBankAdapters.h"
#include "game/boot/liveevents/TournamentAdapters.h"
#include "game/boot/economy/EndLevelAudioAdapters.h"
#include "game/boot/liveevents/BandAdapters.h"
#include "game/liveops/survey/SurveyManager.h"
#include "game/liveops/survey/views/SurveyViewsOnScreen.h"
#include "game/boot/views/BoardMaskOverlay.h"
#include "game/boot/views/TunedViewAnimatorCurves.h"
#include "game/screens/widgets/setup/WidgetServices.h"
#include "game/boot/liveevents/SongTestBoot.h"
#include "game/boot/liveevents/StarTournamentAdapters.h"
#include "game/boot/economy/PurchaseAdapters.h"
#include "game/ads/mediation/IronsourceMediationClientSystemBuilder.h"
#include "game/ads/InLevelAds.h"
#include "game/ads/views/InLevelAdsViewComponent.h"
#include "game/store/iap/views/PurchaseViews.h"

#include "core/bootstrap/IManager.h"
#include "core/logging/Log.h"
#include "engine/device/Application.h"
#include "game/analytics/AdjustProgressionEventsLogger.h"
#include "game/analytics/Analytics.h"
#include "game/analytics/AnalyticsPorts.h"
#include "game/board/headless/PlaySupport.h"
#include "game/board/pieces/PieceClasses.h"
#include "game/board/session/LevelSessionIdPatchup.h"
#include "game/boot/glue/AbTestPorts.h"
#include "game/boot/glue/ProgressionProviders.h"
#include "game/boot/glue/SynchronizerAtLevelEnd.h"
#include "game/sidefeatures/gameevents/GameEventManager.h"
#include "game/boot/liveevents/AchievementsAdapters.h"
#include "game/boot/liveevents/GamesClubAdapters.h"
#include "game/boot/liveevents/SeagullAdapters.h"
#include "game/board/modules/Seagull.h"
#include "game/boot/liveevents/BonusDropAdapters.h"
#include "game/boot/AutomaticAssetBundlesAdapters.h"
#include "game/boot/glue/SingleInstanceSystemBuilders.h"
#include "game/content/linking/ViewAssetLinking.h"
#include "game/map/streaming/bundles/MapAssetBundles.h"
#include "game/boot/liveevents/DailyQuestAdapters.h"
#include "game/boot/liveevents/LivesExchangeAdapters.h"
#include "game/ads/crosspromotion/CrossPromotionInterstitials.h"
#include "game/ads/crosspromotion/rewarded/RewardedVideoViews.h"
#include "game/ads/crosspromotion/hub/HubViews.h"
#include "game/ads/crosspromotion/sidebutton/InterstitialSideMapButton.h"
#include "game/sidefeatures/bonusdrop/BonusDropManager.h"
#include "game/boot/liveevents/HotStreakAdapters.h"
#include "game/boot/liveevents/LevelRushAdapters.h"
#include "game/boot/liveevents/SlidesAndLaddersAdapters.h"
#include "game/boot/liveevents/OneLifeChallengeAdapters.h"
#include "game/boot/liveevents/TreasureHuntAdapters.h"
#include "game/boot/liveevents/FindTheDifferenceAdapters.h"
#include "game/mapevents/findthedifference/flow/FindTheDifferenceSystem.h"
#include "game/mapevents/treasurehunt/TreasureHuntManager.h"
#include "game/mapevents/treasurehunt/TreasureHuntMapFlow.h"
#include "services/sync/cloud/friends/FriendsSynchronization.h"
#include "game/mapevents/base/FeatureHandlerList.h"
#include "game/mapevents/hotstreak/HotStreakManager.h"
#include "game/flow/continues/ContinueServices.h"
#include "game/flow/core/LevelPlayingSystemBuilder.h"
#include "game/flow/level/PlayLevelSystemBuilders.h"
#include "game/flow/pause/LoseLiveConsequence.h"
#include "game/flow/start/PreGameBoosters.h"
#include "game/flow/start/StartViewServices.h"
#include "game/leaderboards/view/LevelLeaderboardView.h"
#include "game/presentation/boss/BossLevelSetup.h"
#include "game/audio/client/GameSounds.h"
#include "game/presentation/effects/IEffectPool.h"
#include "game/presentation/level/beehive/BeehiveVisuals.h"
#include "game/presentation/level/boosters/BoosterParts.h"
#include "game/presentation/level/hud/SavedKittens.h"
#include "game/presentation/level/screen/ShieldVisuals.h"
#include "game/presentation/level/screen/SkyBackground.h"
#include "game/presentation/level/view/FrameworkBoosters.h"
#include "game/presentation/level/view/GameView.h"
#include "game/boot/AdsAdapters.h"
#include "game/boot/AnalyticsAdapters.h"
#include "services/analytics/external/MeasurementPartners.h"
#include "game/presentation/views/LevelViewsPresenter.h"
#include "game/presentation/views/RegisterLevelDialogTypes.h"
#include "game/presentation/pieces/PieceSprite.h"
#include "game/screens/widgets/RegisterGameWidgetsTypes.h"
#include "game/flow/continues/RegisterGameFlowContinuesTypes.h"
#include "game/flow/pause/RegisterGameFlowPauseTypes.h"
#include "game/progression/quit/PlayLevelSystemBuilder.h"
#include "game/boot/SeasonPassAdapters.h"
#include "game/seasonpass/views/widgets/SeasonPassWidgets.h"
#include "game/seasonpass/views/extensions/SeasonPassViewExtensions.h"
#include "game/seasonpass/views/extensions/SeasonPassMainViewExtensions.h"
#include "game/seasonpass/views/mainview/SeasonPassMainView.h"
#include "game/seasonpass/views/mainview/SeasonPassRewardsWidgetView.h"
#include "game/seasonpass/views/screens/SeasonPassScreens.h"
#include "game/seasonpass/mapbutton/SeasonPassSideMapButton.h"
#include "game/seasonpass/mapbutton/SeasonPassVisuals.h"
#include "game/boot/SupportAdapters.h"
#include "game/flow/level/LevelContextContainer.h"
#include "game/flow/start/FBWLevelStartView.h"
#include "game/boot/glue/api/IMainLevels.h"
#include "game/progression/quit/IQuitConsequences.h"
#include "game/screens/tutorials/saga/SagaTutorialConditions.h"
#include "game/screens/tutorials/saga/SagaTutorialHelpers.h"
#include "game/boot/economy/LivesAdapters.h"
#include "game/store/lives/LivesManager.h"
#include "game/store/lives/views/LifeWidgets.h"
#include "game/store/quickshop/QuickShopGame.h"
#include "game/store/shop/views/ShopViews.h"
#include "game/screens/rewards/RewardServices.h"
#include "services/analytics/external/ProgressionEvents.h"
#include "services/economy/ports/IShopManager.h"
#include "services/liveops/abtests/GameAbTests.h"
#include "core/reflection/Value.h"
#include "game/boot/glue/DummyFadeToBlackFeatureHandler.h"
#include "game/sidefeatures/review/ReviewManager.h"
#include "game/sidefeatures/review/ReviewRunMarker.h"
#include "game/sidefeatures/review/ReviewViews.h"
#include "game/support/views/RegisterSupportViews.h"
#include "game/support/UserSupportSystem.h"
#include "game/support/model/UnreadMessages.h"
#include "game/support/views/UserSupportViewControllerFactory.h"
#include "game/support/model/Conversations.h"
#include "game/support/model/SupportUser.h"
#include "game/support/requests/CloudRequests.h"
#include "services/analytics/events/ClientErrorEvent.h"
#include "engine/console/StackTrace.h"
#include "game/boot/glue/GluePorts.h"
#include "game/levels/LevelDifficultyModifiersRegistry.h"
#include "game/map/streaming/content/MapStreamerCollection.h"
#include "game/map/streaming/avatars/UserImagePorts.h"
#include "game/progression/gates/IGateManager.h"
#include "game/progression/liveops/MainMapFeatureTypes.h"
#include "game/progression/liveops/hardlevels/HardLevelsSystem.h"
#include "game/progression/mainlevels/LevelProxyExtensionMethods.h"
#include "game/progression/mainlevels/MainProgressionManager.h"
#include "game/progression/liveops/levelrelease/LevelRelease.h"
#include "game/progression/liveops/liveversion/LiveVersionConfig.h"
#include "game/progression/liveops/liveversion/LiveVersionUpdateManager.h"
#include "game/progression/liveops/liveversion/LiveVersionUpdateView.h"
#include "game/screens/tutorials/SagaTutorials.h"
#include "game/screens/tutorials/TutorialElements.h"
#include "game/screens/tutorials/TutorialRegistries.h"
#include "game/screens/tutorials/TutorialRunner.h"
#include "game/screens/tutorials/ViewTutorialsSystem.h"
#include "game/sync/CloudSynchronizationHandler.h"
#include "game/accounts/AccountPortsSystem.h"
#include "game/accounts/screens/AuthenticationViews.h"
#include "game/accounts/portraits/UserImageWidgetExtension.h"
#include "game/accounts/screens/AccountScreen.h"
#include "game/accounts/screens/AuthenticationControllers.h"
#include "game/accounts/screens/LogoutNotificationFlow.h"
#include "game/accounts/screens/PlatformAuthenticationSystem.h"
#include "game/sync/ComposedStandIns.h"
#include "services/web/request/envelope/RequestBuilder.h"
#include "services/web/request/auth/AuthenticationProviderRepository.h"
#include "runtime/config/timers/TimeTracker.h"
#include "services/content/bundles/ManagedAssetBundles.h"
#include "services/liveops/features/manager/FeatureManager.h"
#include "services/localisation/AssetBundleHandler.h"
#include "services/localisation/LocalizationRuntime.h"
#include "services/sync/cloud/device/DeviceRegistration.h"
#include "services/sync/cloud/synchronizer/CloudSynchronizer.h"
#include "services/sync/settings/UserSettingsGetter.h"
#include "services/sync/settings/UserSettingsManager.h"
#include "core/fibers/Fiber.h"
#include "engine/device/Screen.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/boot/Boot.h"
#include "game/boot/BootPorts.h"
#include "game/boot/BootRequestHold.h"
#include "game/boot/BootResultEvent.h"
#include "game/boot/devtools/commands/DefaultCommandHandlers.h"
#include "game/boot/glue/ModuleProviders.h"
#include "game/boot/glue/PlayerDefaults.h"
#include "game/boot/glue/PuzzleGameImplementation.h"
#include "game/boot/glue/api/ModuleProviderInterfaces.h"
#include "game/screens/menus/MenuServices.h"
#include "game/screens/menus/SettingsView.h"
#include "game/screens/menus/IntroView.h"
#include "ui/toolkit/views/UIViewTypeNames.h"
#include "game/screens/placements/MapPopupManager.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "runtime/config/configuration/IConfigurationRepository.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/analytics/external/ExternalAnalytics.h"
#include "services/device/info/SystemInfo.h"
#include "services/diagnostics/profiling/live/LiveProfilerSystemBuilder.h"
#include "services/web/api/RequestFactory.h"
#include "services/web/request/setup/TargetingParameters.h"
#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "game/flow/level/CurrentLevelSession.h"
#include "game/flow/level/LevelSessionFactory.h"
#include "game/presentation/views/EndLevelServices.h"
#include "game/board/session/LevelSession.h"
#include "game/presentation/effects/RegisterEffectComponents.h"
#include "game/audio/band/RegisterBandTypes.h"
#include "game/story/behaviours/RegisterBehaviourTypes.h"
#include "game/presentation/level/RegisterLevelPresentationTypes.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "game/flow/level/PlayLevelPorts.h"
#include "game/levels/ILevelDatabaseCollection.h"
#include "game/levels/LevelDatabaseCollection.h"
#include "game/screens/flows/FlowStack.h"
#include "game/map/core/MainMapButtonsView.h"
#include "game/map/core/SagaCorePorts.h"
#include "game/map/core/SagaMapView.h"
#include "game/map/features/mainmap/MainMapButtonsViewExtension.h"
#include "game/map/streaming/RegisterMapStreamingTypes.h"
#include "game/screens/flows/hooks/IFlowStack.h"
#include "game/screens/flows/hooks/IFullScreenManager.h"
#include "services/sync/settings/IUserSettings.h"

namespace Fablewick {

namespace Foundation = VantrelModules::Foundation;
namespace LevelPlaying = VantrelModules::PuzzleCore::LevelPlaying;
using VantrelModules::Foundation::ManagerRepository;

namespace {

// The glue's port of a cloud run, filled by the cloud-synchronisation handler.
class CloudRunPort final : public ICloudSynchronizationHandler {
public:
    explicit CloudRunPort(std::shared_ptr<VantrelModules::CloudSynchronization::ICloudSynchronizationHandler> handler)
        : handler(std::move(handler)) {}
    void SynchronizeCloud() override { handler->SynchronizeCloud(); }

private:
    std::shared_ptr<VantrelModules::CloudSynchronization::ICloudSynchronizationHandler> handler;
};

const VantrelModules::VantrelLogging::NamedLogCategory kBootLog{"Boot"};

// The analytics front's master context as the common event decorator reads it from the manager
// repository, held weakly: the repository may outlive the front the run keeps.
class FrontMasterContext final : public IAnalyticsMasterContext {
public:
    explicit FrontMasterContext(const std::shared_ptr<Analytics>& front) : front(front) {}
    std::string MasterContextValue() override {
        const auto held = front.lock();
        return held ? held->GetMasterContext().value : std::string();
    }

private:
    std::weak_ptr<Analytics> front;
};

// The main progression as the level events' decorator reads it, held weakly: the analytics keep
// their decorators for good and the main progression reaches the analytics, so a strong hold
// would keep both, and the modules they hold, alive past the run. Once it is gone, the decorator
// reads no level.
class MainProgressionSeenByAnalytics final : public LevelPlaying::IMainProgressionForAnalytics {
public:
    explicit MainProgressionSeenByAnalytics(const std::shared_ptr<VantrelModules::PuzzleGame::MainLevels::IMainProgression>& mainProgression)
        : mainProgression(mainProgression) {
        if (!mainProgression) throw std::invalid_argument("The level events need the main progression");
    }
    int MaxAvailableLevelHumanNumber() const override {
        const auto progression = mainProgression.lock();
        return progression ? MainProgressionForAnalyticsProvider(progression).MaxAvailableLevelHumanNumber() : 0;
    }
    levels::LevelProxy GetFarthestUnlockedLevelProxy() const override {
        const auto progression = mainProgression.lock();
        return progression ? MainProgressionForAnalyticsProvider(progression).GetFarthestUnlockedLevelProxy() : levels::LevelProxy();
    }

private:
    std::weak_ptr<VantrelModules::PuzzleGame::MainLevels::IMainProgression> mainProgression;
};

// What every game view is handed: the shipped pieces, the boosters through the booster framework,
// the inventory that the level's start takes its boosters from (with the care of what the level
// spends, and super aim's monocular as the pre-game boosters configure it), the level's dialogs over the view
// manager, the saved kittens, the boss levels' stages and the in-level ad bubble. The cannon is the view
// template's own, so that a player aims through the engine's input.
// A program that set an environment of its own keeps it, as what it lends wins over the composition.
void SetGameViewEnvironment(const std::shared_ptr<OmbrelUI::UIViewManager>& viewManager,
                            const std::shared_ptr<economy::IInventoryManager>& inventoryManager,
                            const std::shared_ptr<VantrelModules::Inventory::UserCareManager>& care,
                            const std::shared_ptr<LevelPlaying::IPreGameBoosters>& preGameBoosters, Economy::LevelHudServices hud,
                            std::shared_ptr<gameview::IInLevelAdOffer> inLevelAds) {
    if (gameview::GameView::CurrentEnvironment()) return;
    auto environment = std::make_shared<gameview::GameView::Environment>();
    std::vector<std::string> problems;
    environment->services.pieceDatabase = board::LoadPieceDatabase(engine::Application::dataPath(), problems);
    for (const std::string& problem : problems)
        VantrelModules::VantrelLogging::Log::Warning(kBootLog, [problem] { return "The shipped pieces: " + problem; });
    environment->services.boosters =
        std::make_shared<gameview::FrameworkBoosters>(inventoryManager ? std::make_shared<Economy::InventoryGrants>(inventoryManager) : nullptr);
    if (inventoryManager) environment->services.inventory = std::make_shared<Economy::GameViewInventory>(inventoryManager, care, preGameBoosters);
    environment->parts.dialogs = std::make_shared<leveldialogs::LevelViewsPresenter>(viewManager.get());
    // The beehive's refill is bought through the power-purchase view.
    if (hud.shop) environment->services.beehive.shop = std::make_shared<Economy::BeehiveShop>(hud.shop, viewManager.get());
    // The kittens a level frees land in their walking area before the level's result shows; the
    // story's intro waits for the first of them.
    environment->parts.savedKittens = std::make_shared<hud::SavedKittens>();
    // The umbrella over the queue while a shield is up, the sky's layers behind the board, and the
    // hive beside the cannon with its bees and bee count.
    environment->parts.shield = std::make_shared<levelscreen::ShieldVisuals>();
    environment->parts.sky = std::make_shared<levelscreen::SkyBackground>();
    // The paintbrush's painter, the pindle jar and the rainbow shot's look.
    levelboosters::ComposeBoosterParts(environment->parts, engine::Application::dataPath());
    environment->parts.beehive = std::make_shared<beehiveview::BeehiveVisuals>();
    // The boss levels' figure, kittens and introduction, with the run's game events and the
    // boss's noise loop over the audio module.
    environment->makeBoss =
        bosspresentation::MakeBossFactory(engine::Application::dataPath(), hud.gameEvents, std::make_shared<audio::BossLoopSounds>());
    // The endless level's checkpoints: the challenge's handler, its grants and its lines.
    environment->services.endless = std::make_shared<Economy::GameViewEndlessChallenge>(inventoryManager);
    Economy::ComposeLevelHud(*environment, hud);
    // The bubble shows the booster's picture from its inventory metadata.
    if (auto offer = std::dynamic_pointer_cast<Fablewick::Ads::InLevelAdsOffer>(inLevelAds); offer && inventoryManager)
        offer->SetBoosterPictures([weak = std::weak_ptr<economy::IInventoryManager>(inventoryManager)](const std::string& item) {
            const auto inventory = weak.lock();
            const auto meta = inventory ? inventory->GetMetaData(economy::InventoryItem(item)) : nullptr;
            return meta ? meta->iconSpriteName : std::string();
        });
    environment->services.inLevelAds = std::move(inLevelAds);
    gameview::GameView::SetEnvironment(std::move(environment));
}

}  // namespace

// Rows of registration that wait for a module are left out (RegistrationRows.cpp names what each
// waits for); each fetch below fails, as for a missing build result, when its module is missing.
Fibers::Coroutine Boot::RegisterManagersOf(Boot* self, std::shared_ptr<Foundation::IApplicationLifeCycleEvents> events) {
    namespace Config = VantrelModules::Configuration;
    namespace GameConfig = VantrelModules::PuzzleGames::Configuration;
    const LentModules& lent = self->lent;

    // First step, in the frame of the composition.
    ManagerRepository::Register(events, core::reflection::TypeOf<Foundation::IApplicationLifeCycleEvents>());
    ManagerRepository::Register(events, core::reflection::TypeOf<VantrelModules::ApplicationLifeCycle::IApplicationLifeCycleEvents>());
    self->Note("registration step 1: the life-cycle events under both interfaces");
    // Filled in the second step, once the play-level factory can take the collector's selection.
    std::shared_ptr<LevelPlaying::IPreGameBoosterCollector> preGameBoosterCollector;
    // The interfaces of the first step whose modules (or their stand-ins) are built, in the list's order.
    self->RegisterInRepository<VantrelModules::PuzzleGame::MapStreaming::IUserImagesUpdater>();
    self->RegisterInRepository<VantrelModules::VantrelCloud::Api::IRequestFactory>();
    self->RegisterInRepository<VantrelModules::CloudSynchronization::ICloudSynchronizableDataDistributor>();
    // The intro's and the settings' sign-in: the account and the authentication screens' factory,
    // which the menus reach through their own face of it.
    self->RegisterInRepository<VantrelModules::AccountModule::IAccount>();
    self->RegisterInRepository<VantrelModules::AccountModule::IAuthenticationControllerFactory>();
    {
        auto authentication = self->GetBuildResult<VantrelModules::PlatformAuthenticationViews::IAuthenticationControllerFactory>();
        ManagerRepository::Register(authentication, core::reflection::TypeOf<VantrelModules::PlatformAuthenticationViews::IAuthenticationControllerFactory>());
        menus::MenuServices::Current().authentication =
            std::make_shared<VantrelModules::PlatformAuthenticationViews::MenuAuthenticationControllerFactory>(authentication);
        // The settings screen's "My account": the account popup over the same screens.
        namespace Screens = ::Fablewick::PlatformAuthenticationViews;
        auto accountViews = std::make_shared<Screens::AccountViewControllerFactory>(
            std::make_shared<Screens::UIManagerAccountViewFactory>(self->GetBuildResult<OmbrelUI::IUIViewManager>()),
            std::make_shared<VantrelModules::PlatformAuthenticationViews::FacadeAuthenticationAccount>(
                self->GetBuildResult<VantrelModules::AccountModule::IAccountFacade>(),
                self->GetBuildResult<VantrelModules::ExternalAccountsSynchronization::IExternalAccountRepository>()),
            authentication, self->GetBuildResult<VantrelModules::PuzzleGame::MapStreaming::IUserImagesUpdater>());
        ManagerRepository::Register(accountViews, core::reflection::TypeOf<Screens::AccountViewControllerFactory>());
        menus::MenuServices::Current().accountViews = accountViews;
    }
    self->Note("registration step 1: IAccount and IAuthenticationControllerFactory, with the menus' sign-in and account popup");
    self->RegisterInRepository<VantrelModules::Content::IManagedAssetBundleManager>();
    self->RegisterInRepository<LevelPlaying::IProducts>();
    self->RegisterInRepository<LevelPlaying::IPurchaseFlowFactory>();
    self->RegisterInRepository<ISendLivesAtStartManager>();
    self->RegisterInRepository<VantrelModules::PuzzleGame::Gates::IGateManager>();
    self->RegisterInRepository<LevelPlaying::IPreGameBoosters>();
    self->RegisterInRepository<VantrelModules::PuzzleGame::Inventory::IUnlimitedItems>();
    self->RegisterInRepository<VantrelModules::GameEvents::IGameEventManager>();
    self->RegisterInRepository<VantrelModules::PuzzleGame::MainLevels::IMainProgression>();
    self->RegisterInRepository<VantrelModules::Notifications::IPushNotification>();
    // The badge and the settings screen's help button find the support module's objects here,
    // under their interfaces and their own classes.
    {
        namespace Support = VantrelModules::UserSupport;
        auto conversations = self->GetBuildResult<Support::IConversations>();
        auto unreadMessages = self->GetBuildResult<Support::IUnreadMessages>();
        auto supportViews = self->GetBuildResult<Support::IUserSupportViewControllerFactory>();
        ManagerRepository::Register(conversations, core::reflection::TypeOf<Support::IConversations>());
        ManagerRepository::Register(std::dynamic_pointer_cast<Support::Conversations>(conversations), core::reflection::TypeOf<Support::Conversations>());
        ManagerRepository::Register(unreadMessages, core::reflection::TypeOf<Support::IUnreadMessages>());
        ManagerRepository::Register(std::dynamic_pointer_cast<Support::UnreadMessages>(unreadMessages),
                                    core::reflection::TypeOf<Support::UnreadMessages>());
        ManagerRepository::Register(supportViews, core::reflection::TypeOf<Support::IUserSupportViewControllerFactory>());
        ManagerRepository::Register(std::dynamic_pointer_cast<Support::UserSupportViewControllerFactory>(supportViews),
                                    core::reflection::TypeOf<Support::UserSupportViewControllerFactory>());
        menus::MenuServices::Current().support = std::make_shared<::Fablewick::Support::SupportInboxForMenus>(supportViews);
    }
    self->Note("registration step 1: IConversations, IUnreadMessages and IUserSupportViewControllerFactory, under their interfaces and "
               "classes, and the settings screen's help button");
    // The welcome back reaches the inventory through the adapter its provider was composed with.
    self->GetBuildResult<Economy::ReengagementInventory>()->Attach(self->GetBuildResult<economy::IInventoryManager>());
    self->RegisterInRepository<VantrelModules::PuzzleGame::ReengagementRewards::IReengagementRewardManager>();
    {
        // The reward's level: its dot lights up and its level starts with an extra-moves booster.
        namespace Reengagement = VantrelModules::PuzzleGame::ReengagementRewards;
        auto reengagement = self->GetBuildResult<Reengagement::ReengagementRewardManager>();
        VantrelModules::PuzzleGame::MapStreaming::MapDotServices::Current().reengagement = reengagement;
        if (auto sessions = std::dynamic_pointer_cast<LevelPlaying::LevelSessionFactory>(self->GetBuildResult<LevelPlaying::ILevelSessionFactory>()))
            sessions->UseReengagement(std::make_shared<Reengagement::ReengagementSessionPort>(reengagement));
    }
    self->Note("registration step 1: IReengagementRewardManager, its provider's grants attached to the inventory, its level's dot and "
               "booster");
    // The feature manager's reminders and device registration's player id reach their modules.
    self->GetBuildResult<FeatureNotificationScheduler>()->Attach(self->GetBuildResult<VantrelModules::Notifications::IScheduler>());
    self->GetBuildResult<PushPlayerIdForDeviceRegistration>()->Attach(self->GetBuildResult<VantrelModules::Notifications::IPushNotification>());
    // The age view finds the age gate's manager in the repository: what its builder put there went
    // with the repository of the composition.
    if (const Value* gate = self->buildResults->Find(core::reflection::TypeOf<VantrelModules::AgeInfo::IAgeInfoManager>()))
        if (auto manager = std::dynamic_pointer_cast<VantrelModules::AgeInfo::AgeInfoManager>(
                gate->As<std::shared_ptr<VantrelModules::AgeInfo::IAgeInfoManager>>()))
            ManagerRepository::Register(manager, core::reflection::TypeOf<VantrelModules::AgeInfo::AgeInfoManager>());
    self->GetBuildResult<StoreLauncherPorts>()->Attach(self->GetBuildResult<VantrelModules::AppStoreLauncher::IStoreLauncher>());
    self->RegisterInRepository<board::IBoostersForSaga>();
    self->RegisterInRepository<VantrelModules::SagaCore::ILeaderboards>();
    self->RegisterInRepository<GameConfig::IConfigurationManager>();
    self->RegisterInRepository<Config::IConfigurationGetterFactory>();
    self->RegisterInRepository<LevelPlaying::IExtraMovesClaimer>();
    self->RegisterInRepository<LevelPlaying::IRewardedVideoAnalytics>();
    if (RegisterAds(*self->buildResults))
        self->Note("registration step 1: IRewardedVideoPresenter, IInterstitialController and the interstitial presenter, with the developer "
                   "tools' ad ports, the main map's interstitials and the level dialogs' videos");
    self->RegisterInRepository<economy::IShopSystemHelper>();
    // The main map's views tell the enter-foreground handling that the map appears and regains the
    // focus; the map finds the emitter through its services.
    self->RegisterInRepository<VantrelModules::SagaCore::IMainMapViewEventEmitter>();
    {
        auto mapServices = ManagerRepository::TryGet<VantrelModules::SagaCore::MainMapViewServices>();
        if (!mapServices) mapServices = ManagerRepository::Register(std::make_shared<VantrelModules::SagaCore::MainMapViewServices>());
        mapServices->viewEvents = self->GetBuildResult<VantrelModules::SagaCore::IMainMapViewEventEmitter>();
    }
    // Views and sellers read the in-app store's parts by type.
    self->RegisterInRepository<VantrelModules::InAppPurchase::IStore>();
    self->RegisterInRepository<VantrelModules::InAppPurchase::IProducts>();
    self->RegisterInRepository<VantrelModules::InAppPurchase::IPurchaseFlowFactory>();
    self->RegisterInRepository<VantrelModules::InAppPurchase::IUser>();
    self->Note("registration step 1: IUserImagesUpdater, IRequestFactory, ICloudSynchronizableDataDistributor, IManagedAssetBundleManager, IProducts, "
               "IPurchaseFlowFactory, ISendLivesAtStartManager, IGateManager, IPreGameBoosters, IUnlimitedItems, IGameEventManager, IMainProgression, IPushNotification, "
               "IBoostersForSaga, ILeaderboards, IConfigurationManager, IConfigurationGetterFactory, IExtraMovesClaimer, IRewardedVideoAnalytics, "
               "IShopSystemHelper");
    // The start view reads its services from the repository; of them the boosters and the unlimited
    // boosters are built. The reward screens read the same unlimited items.
    std::shared_ptr<Economy::UnlimitedBoosterTime> unlimitedBoosterTime;
    if (const Value* unlimited = self->buildResults->Find(core::reflection::TypeOf<VantrelModules::PuzzleGame::Inventory::IUnlimitedItems>())) {
        unlimitedBoosterTime = std::make_shared<Economy::UnlimitedBoosterTime>(
            unlimited->As<std::shared_ptr<VantrelModules::PuzzleGame::Inventory::IUnlimitedItems>>());
    }
    if (const Value* visual = self->buildResults->Find(core::reflection::TypeOf<rewards::IUnlimitedItems>()))
        rewards::RewardServices::Current().unlimitedItems = visual->As<std::shared_ptr<rewards::IUnlimitedItems>>();
    if (const Value* boosters = self->buildResults->Find(core::reflection::TypeOf<LevelPlaying::IStartViewBoosters>())) {
        auto startView = std::make_shared<LevelPlaying::LevelStartViewServices>();
        startView->boosters = boosters->As<std::shared_ptr<LevelPlaying::IStartViewBoosters>>();
        startView->unlimitedItems = unlimitedBoosterTime;
        ManagerRepository::Register(startView);
    }
    auto externalAnalytics = self->GetBuildResult<VantrelModules::Analytics::IExternalAnalytics>();
    ManagerRepository::Register(std::dynamic_pointer_cast<VantrelModules::Analytics::ExternalAnalytics>(externalAnalytics),
                                core::reflection::TypeOf<VantrelModules::Analytics::ExternalAnalytics>());
    self->Note("registration step 1: the external analytics");
    // The account's ports go to the screens and modules that read them; the cloud user's module
    // answers for the player's requests and names the player in their context.
    auto accountPorts = self->GetBuildResult<Accounts::AccountPorts>();
    ManagerRepository::Register(std::shared_ptr<IAccount>(accountPorts->glue), core::reflection::TypeOf<IAccount>());
    menus::MenuServices::Current().account = accountPorts->screens;
    // The title and result screens' band: the real one, made from its template when first shown.
    Band::InstallBand();
    // A level tutorial's holes around the board are drawn by the tutorials' mask overlay.
    Views::InstallBoardMaskOverlay();
    Views::InstallViewAnimatorCurves(engine::Application::dataPath());
    VantrelModules::PuzzleGame::MapStreaming::MapDotServices::Current().account = accountPorts->platforms;
    {
        auto endLevel = std::make_shared<leveldialogs::EndLevelServices>(leveldialogs::EndLevelServices::Current());
        endLevel->account = accountPorts->screens;
        leveldialogs::EndLevelServices::Set(std::move(endLevel));
    }
    self->Note(accountPorts->account->IsUserLoggedIn() ? "registration step 1: the player signed in, as the player's authentication"
                                                       : "registration step 1: nobody signed in, as the player's authentication");
    self->Note("registration step 1: the account's ports for the scores and portraits, the menus, the map's gates and the end-of-level dialogs");
    auto viewManager = std::dynamic_pointer_cast<OmbrelUI::UIViewManager>(self->GetBuildResult<OmbrelUI::IUIViewManager>());
    ManagerRepository::Register(viewManager, core::reflection::TypeOf<OmbrelUI::UIViewManager>());
    self->Note("registration step 1: the view manager");
    auto systemInfo = self->GetBuildResult<VantrelModules::SystemInfoHelperModule::ISystemInfo>();
    auto configurationManager = self->GetBuildResult<GameConfig::IConfigurationManager>();
    self->GetBuildResult<Config::IConfigurationGetterFactory>();
    self->GetBuildResult<Config::IConfigurationRepository>();
    self->RegisterInRepository<VantrelModules::LevelRelease::ILevelReleaseFeatureActivation>();
    auto flowStack = self->GetBuildResult<screens::IFlowStack>();
    ManagerRepository::Register(flowStack, core::reflection::TypeOf<screens::IFlowStack>());
    ManagerRepository::Register(std::dynamic_pointer_cast<screens::FlowStack>(flowStack), core::reflection::TypeOf<screens::FlowStack>());
    auto levelDatabaseCollection = self->GetBuildResult<levels::ILevelDatabaseCollection>();
    ManagerRepository::Register(std::dynamic_pointer_cast<levels::LevelDatabaseCollection>(levelDatabaseCollection),
                                core::reflection::TypeOf<levels::LevelDatabaseCollection>());
    auto fullScreenManager = self->GetBuildResult<screens::IFullScreenManager>();
    ManagerRepository::Register(fullScreenManager, core::reflection::TypeOf<screens::IFullScreenManager>());
    auto mapStreamers = self->GetBuildResult<VantrelModules::PuzzleGame::MapStreaming::IMapStreamerCollection>();
    ManagerRepository::Register(std::dynamic_pointer_cast<VantrelModules::PuzzleGame::MapStreaming::MapStreamerCollection>(mapStreamers),
                                core::reflection::TypeOf<VantrelModules::PuzzleGame::MapStreaming::MapStreamerCollection>());
    // Under the lives module's class and interface, where views fetch it; it also answers the lives
    // configuration's log-in state, the developer view's regeneration maximum and the consequence
    // pages' lives.
    auto livesManager = std::dynamic_pointer_cast<Lives::LivesManager>(self->GetBuildResult<Lives::ILivesManager>());
    if (livesManager) {
        ManagerRepository::Register(livesManager, core::reflection::TypeOf<Lives::LivesManager>());
        ManagerRepository::Register(std::shared_ptr<Lives::ILivesManager>(livesManager), core::reflection::TypeOf<Lives::ILivesManager>());
        ManagerRepository::Register(std::shared_ptr<game::IExternalAccountLoginState>(livesManager),
                                    core::reflection::TypeOf<game::IExternalAccountLoginState>());
        ManagerRepository::Register(std::shared_ptr<devtools::ILivesRegeneration>(std::make_shared<Economy::LivesRegeneration>(livesManager)),
                                    core::reflection::TypeOf<devtools::ILivesRegeneration>());
        auto endLevel = std::make_shared<leveldialogs::EndLevelServices>(leveldialogs::EndLevelServices::Current());
        endLevel->lives = std::make_shared<Economy::EndLevelLives>(self->GetBuildResult<economy::IInventoryManager>(), livesManager);
        leveldialogs::EndLevelServices::Set(std::move(endLevel));
    }
    SeasonPass::LendEndLevelSeasonPass(*self->buildResults);
    SeasonPass::BuildSeasonPassClient(*self->buildResults);
    self->Note("registration step 1: ILevelReleaseFeatureActivation, the flow stack, the level database collection, the map "
               "streamer collection, the lives manager and the full-screen manager");
    // What the second step uses, fetched now: each fails here when its module is missing.
    auto mainProgression = self->GetBuildResult<VantrelModules::PuzzleGame::MainLevels::IMainProgression>();
    auto preGameBoosters = self->GetBuildResult<LevelPlaying::IPreGameBoosters>();
    auto playFlowEvents = self->GetBuildResult<LevelPlaying::IPlayFlowEvents>();
    auto boostersForSaga = self->GetBuildResult<board::IBoostersForSaga>();
    self->GetBuildResult<LevelPlaying::IPlayLevelImplementationFactory>();
    self->GetBuildResult<LevelPlaying::ILevelSessionFactory>();
    auto pregameBoosterCallbacks = self->GetBuildResult<LevelPlaying::ISelectedPregameBoosterCallbackRegister>();
    self->GetBuildResult<LevelPlaying::IPlayFlowFactory>();
    self->GetBuildResult<VantrelModules::TimeTracking::ITimeTracker>();
    self->GetBuildResult<levels::ILevelDifficultyModifiersRegistry>();
    auto tutorialConditions = self->GetBuildResult<VantrelModules::ViewTutorials::ITutorialConditionRegistry>();
    self->GetBuildResult<VantrelModules::ViewTutorials::ITutorials>();
    self->GetBuildResult<VantrelModules::ViewTutorials::ITutorialPersistence>();
    self->GetBuildResult<LevelPlaying::IProducts>();
    self->GetBuildResult<Vantrel::IUserSettingsGetterFactory>();
    auto levelSessionGetter = self->GetBuildResult<LevelPlaying::ILevelSessionGetter>();
    auto attachmentClaimers = self->GetBuildResult<::Saga::UserSupport::IAttachmentClaimerRegistry>();
    auto piggyBankProvider = self->GetBuildResult<VantrelModules::PiggyBank::IPiggyBankProvider>();
    auto piggyBankMapAnimations = self->GetBuildResult<VantrelModules::PiggyBank::IPiggyBankMapAnimationProvider>();
    auto tournamentUIProvider = self->GetBuildResult<VantrelModules::Tournament::ITournamentUIProvider>();
    self->Note("registration step 1: the tournament UI provider (fetched)");
    self->Note("registration step 1: the play flow's fetches: pre-game boosters, play-flow events, boosters for saga, play-level "
               "factory, level session factory, selected-booster callbacks, play-flow factory, products, level session getter, "
               "the support attachments' claimer registry");
    co_yield nullptr;

    // Second step, one frame later. Requests are held back from row 3 to row 69, within this frame.
    self->autoRotationEnabled = engine::Screen::orientation() == engine::ScreenOrientation::AutoRotation;
    // Each level attempt's start view begins a new ad record from here on.
    self->GetBuildResult<LevelPlaying::IAdsDataGatherer>()->Initialize(*playFlowEvents);
    self->Note("registration step 2: the ads data gatherer (started)");
    IsRequestsBlocked = IsRequestsBlocked + true;
    self->Note("registration step 2: requests blocked");
    self->kept.push_back(VantrelModules::Localization::BuildAssetBundleHandler(
        self->GetBuildResult<VantrelModules::Localization::ILocalizationRuntime>(),
        self->GetBuildResult<VantrelModules::Content::IManagedAssetBundleManager>()));
    self->Note("registration step 2: the localisation's asset-bundle handler");
    runtime::util::PuzzleGame::Initialize<PuzzleGameImplementation>();
    self->Note("registration step 2: the puzzle game's access point");
    // The map's portrait loader reads it from the repository (registered in the first step).
    self->GetBuildResult<VantrelModules::PuzzleGame::MapStreaming::IUserImagesUpdater>();
    self->Note("registration step 2: the user images updater (fetched)");
    std::shared_ptr<VantrelModules::CloudSynchronization::ICloudSynchronizationHandler> cloudHandler =
        std::make_shared<VantrelModules::CloudSynchronization::CloudSynchronizationHandler>(
            fullScreenManager, self->GetBuildResult<VantrelModules::CloudSynchronization::ICloudSynchronizableDataDistributor>(),
            self->GetBuildResult<VantrelModules::CloudSynchronization::ICloudSynchronizer>(), events,
            self->GetBuildResult<VantrelModules::DeviceSynchronization::IDeviceRegistrator>());
    ManagerRepository::Register(std::static_pointer_cast<VantrelModules::CloudSynchronization::CloudSynchronizationHandler>(cloudHandler),
                                core::reflection::TypeOf<VantrelModules::CloudSynchronization::CloudSynchronizationHandler>());
    ManagerRepository::Register(cloudHandler, core::reflection::TypeOf<VantrelModules::CloudSynchronization::ICloudSynchronizationHandler>());
    // The puzzle game's access point asks for a run through its own port.
    auto cloudRunPort = std::shared_ptr<ICloudSynchronizationHandler>(std::make_shared<CloudRunPort>(cloudHandler));
    ManagerRepository::Register(cloudRunPort, core::reflection::TypeOf<ICloudSynchronizationHandler>());
    self->Note("registration step 2: the cloud-synchronisation handler");
    auto gateManager = self->GetBuildResult<VantrelModules::PuzzleGame::Gates::IGateManager>();
    auto gameAnalytics = std::make_shared<Analytics>(gateManager, self->GetBuildResult<board::GameEventBus>(), *playFlowEvents,
                                                     self->GetBuildResult<VantrelModules::Analytics::IClientProgressionEventsLogger>(),
                                                     self->GetBuildResult<VantrelModules::Analytics::IAnalytics>(), mainProgression);
    // Without it every event's context would stay empty, whatever flow has the screen.
    ManagerRepository::Register(std::shared_ptr<IAnalyticsMasterContext>(std::make_shared<FrontMasterContext>(gameAnalytics)),
                                core::reflection::TypeOf<IAnalyticsMasterContext>());
    self->kept.push_back(gameAnalytics);
    // The level start view pushes its sub-context on them.
    if (auto startView = ManagerRepository::TryGet<LevelPlaying::LevelStartViewServices>())
        startView->analytics = std::make_shared<StartViewAnalytics>(gameAnalytics);
    self->Note("registration step 2: the game's analytics hooks");
    Support::RegisterLevelProgressClaimer(*attachmentClaimers, mainProgression, self->GetBuildResult<Vantrel::IUserSettings>(), cloudHandler,
                                          viewManager, flowStack);
    self->Note("registration step 2: the level-progress attachment claimer");
    auto mapPopups = placements::MapPopupManager::Instance();
    auto analytics = self->GetBuildResult<VantrelModules::Analytics::IAnalytics>();
    // Taken as the store's class; another store is a cast error.
    if (!std::dynamic_pointer_cast<Vantrel::UserSettingsManager>(self->GetBuildResult<Vantrel::IUserSettings>()))
        throw core::reflection::BadValueCast("The user settings are not a Vantrel.UserSettingsManager");
    VantrelModules::LiveProfiling::LiveProfilerSystemBuilder::Build(configurationManager, events, analytics, systemInfo);
    self->Note("registration step 2: the live profiler");
    auto featureManager = std::dynamic_pointer_cast<VantrelModules::FeatureManager::FeatureManager>(
        self->GetBuildResult<VantrelModules::FeatureManager::IFeatureManager>());
    if (!featureManager) throw core::reflection::BadValueCast("The feature manager is not a VantrelModules.FeatureManager.FeatureManager");
    ManagerRepository::Register(featureManager, core::reflection::TypeOf<VantrelModules::FeatureManager::FeatureManager>());
    self->Note("registration step 2: the feature manager");
    auto inventoryManager = self->GetBuildResult<economy::IInventoryManager>();
    // Screens and the developer tools read the inventory from the repository.
    ManagerRepository::Register(Economy::InventoryForRepository(inventoryManager), core::reflection::TypeOf<economy::IInventoryManager>());
    self->GetBuildResult<VantrelModules::PuzzleGames::GameCore::IMainLevels>();
    self->Note("registration step 2: the inventory manager and main levels (fetched)");
    {
        // Before the endless challenge's: the handler asks its providers in the order they came.
        // The request core outlives what the provider reads, which reaches the request core in
        // turn: the boot keeps the provider, and the handler reaches it through a weak hand.
        namespace Targeting = VantrelModules::VantrelCloud::TargetingParameters;
        auto puzzleTargeting = std::make_shared<VantrelModules::PuzzleGame::LiveOps::PuzzleTargetingParametersProvider>(
            mainProgression, Economy::PayingUserSettingsFromRepository(),
            std::make_shared<InterstitialPresenterData>(self->GetBuildResult<VantrelModules::Ads::IInterstitialPresenter>()),
            self->GetBuildResult<VantrelModules::Analytics::IPersistableAttributionCache>());
        self->kept.push_back(puzzleTargeting);
        self->GetBuildResult<Targeting::ITargetingParametersHandler>()->RegisterTargetingParametersProvider(
            std::make_shared<KeptTargetingParameters>(puzzleTargeting));
    }
    self->Note("registration step 2: the puzzle targeting parameters");
    // The intro view's social log-in lets requests go while it authenticates.
    menus::MenuServices::Current().requestHold = self->GetBuildResult<BootRequestHold>();
    // Fetched as the second step's modules read them; the boot keeps none of them.
    ManagerRepository::TryGet<VantrelModules::AccountModule::IAccount>();
    ManagerRepository::TryGet<VantrelModules::VantrelCloud::Api::IRequestFactory>();
    ManagerRepository::TryGet<VantrelModules::SagaCore::ILeaderboards>();
    self->Note("registration step 2: the account, request factory and leaderboards (fetched)");
    {
        auto accountNotifier = std::make_shared<AccountNotifier>();
        ManagerRepository::Register(accountNotifier);
        accountPorts->Notify(accountNotifier);
        // Before boot completes, so the lives follow the logins from their start, and from the
        // account's state now: a player signed in on an earlier run has the signed-in maximum.
        const auto ports = self->GetBuildResult<Accounts::AccountPorts>();
        const bool signedIn = ports && ports->screens && ports->screens->IsUserLoggedIn();
        if (livesManager) livesManager->UseAccount(std::make_shared<Economy::AccountLoginState>(accountNotifier, signedIn));
    }
    self->Note("registration step 2: the account notifier, followed by the lives");
    {
        using SideButtons = VantrelModules::SideMapButtons::ISideMapButtonControllerProviderRegistry;
        const core::reflection::Value* sideButtons = self->buildResults->Find(core::reflection::TypeOf<SideButtons>());
        ManagerRepository::Register(
            Economy::BuildBonusDrop({self->GetBuildResult<Config::IConfigurationGetterFactory>(), self->GetBuildResult<Vantrel::IUserSettingsGetterFactory>(),
                                     inventoryManager, mainProgression, sideButtons ? sideButtons->As<std::shared_ptr<SideButtons>>() : nullptr},
                                    *mapPopups),
            core::reflection::TypeOf<VantrelModules::BonusDrop::BonusDropManager>());
    }
    self->Note("registration step 2: the bonus drop");
    {
        // The map's automatic bundles over the real module, behind the map's own ports.
        namespace Automatic = VantrelModules::AutomaticAssetBundles;
        self->GetBuildResult<VantrelModules::Content::IAvailableAssetBundleHandler>();
        self->GetBuildResult<VantrelModules::Content::IAssetBundleDownloader>();
        auto manager = VantrelModules::PuzzleGame::MapStreaming::MapAutomaticAssetBundleManager::Make(
            std::make_shared<Content::MapExistenceQuerier>(self->GetBuildResult<Automatic::IExistenceQuerier>()),
            std::make_shared<Content::MapDownloadRequestFactory>(self->GetBuildResult<Automatic::IDownloadRequestFactory>()),
            VantrelModules::MapStreaming::MakeMapStreamingAnalytics(analytics));
        ManagerRepository::Register(manager, core::reflection::TypeOf<VantrelModules::PuzzleGame::MapStreaming::MapAutomaticAssetBundleManager>());
    }
    self->Note("registration step 2: the map's automatic asset bundles");
    ManagerRepository::Register(std::make_shared<GameStatsManager>());
    self->Note("registration step 2: the game statistics");
    ManagerRepository::Register(self->GetBuildResult<economy::IShopManager>(), core::reflection::TypeOf<economy::IShopManager>());
    self->Note("registration step 2: the shop manager");
    {
        // The retired VIP program: still made, so the player state and the avatars can ask it.
        Vip::VipServices vip;
        vip.userSettings = self->GetBuildResult<Vantrel::IUserSettings>();
        auto vipConfig = self->GetBuildResult<Config::IConfigurationGetterFactory>()->GetConfiguration<Vip::VipProgramConfig>();
        vip.config = [vipConfig] { return vipConfig->Get(); };
        vip.farthestUnlockedLevel = [mainProgression] { return mainProgression ? mainProgression->GetFarthestUnlockedLevelHumanNumber() : 0; };
        vip.synchronizeCloud = [cloudRunPort] { cloudRunPort->SynchronizeCloud(); };
        vip.analytics = analytics;
        const Economy::VipBuild vipBuild =
            Economy::BuildVipManager(std::move(vip), self->GetBuildResult<VantrelModules::GameItems::ISupportedGameItemsRegistry>());
        self->kept.push_back(vipBuild.manager);
        Economy::ShowVipScreens(vipBuild, inventoryManager, self->GetBuildResult<economy::IShopManager>(),
                                self->GetBuildResult<VantrelModules::Purchasing::IShop>(),
                                self->GetBuildResult<VantrelModules::SideMapButtons::ISideMapButtonControllerProviderRegistry>());
    }
    self->Note("registration step 2: the VIP manager");
    // The review prompt, asked once per run at the first settled main-map visit; its feedback goes
    // to user support over the web request factory.
    auto afterMapPopups = std::make_shared<screens::HookList<>>();
    {
        namespace Support = VantrelModules::UserSupport;
        namespace Review = VantrelModules::Review;
        // The support module's own user and requests: the feedback goes through the inbox's submit.
        auto supportUser = self->GetBuildResult<Support::IUser>();
        auto supportRequests = self->GetBuildResult<Support::ICloudRequestFactory>();
        Review::ReviewManager::Extras extras;
        extras.inventory = inventoryManager;
        extras.logReviewViewInteraction = [gameAnalytics](bool didReview, bool askAgain) { gameAnalytics->LogReviewViewInteraction(didReview, askAgain); };
        extras.device.reportClientError = [analytics](const std::string& errorName, const std::string& detail) {
            if (analytics)
                analytics->LogEvent(VantrelModules::Analytics::ClientErrorEvent(errorName, engine::CaptureStackTrace(), std::nullopt, detail));
        };
        auto review = std::make_shared<Review::ReviewManager>(self->GetBuildResult<GameConfig::IConfigurationManager>(), viewManager,
                                                              supportUser, supportRequests, std::move(extras));
        ManagerRepository::Register(review, core::reflection::TypeOf<Review::ReviewManager>());
        auto marker = std::make_shared<Review::ReviewRunMarker>(review);
        self->kept.push_back(marker);
        (void)afterMapPopups->Register([marker] { return marker->OnMapSettled(); });
    }
    self->Note("registration step 2: the review manager");
    {
        VantrelModules::LiveVersion::LiveVersionUpdateManager::Services liveVersion;
        liveVersion.configGetter = self->GetBuildResult<Config::IConfigurationGetterFactory>()
                                       ->GetConfiguration<VantrelModules::LiveVersion::LiveVersionConfig>();
        liveVersion.prompt = std::make_shared<VantrelModules::LiveVersion::MessageBoxOnScreen>();
        ManagerRepository::Register(VantrelModules::LiveVersion::LiveVersionUpdateManager::Create(*mapPopups, std::move(liveVersion)));
    }
    self->Note("registration step 2: the live-version update manager");

    Flows::FlowServices flowServices;
    flowServices.account = self->LentOrBuildResultOrNone(std::shared_ptr<VantrelModules::SagaCore::IAccount>());
    flowServices.levelDatabaseCollection = levelDatabaseCollection;
    flowServices.flowStack = flowStack;
    flowServices.userSettings = self->LentOrBuildResultOrNone(std::shared_ptr<Vantrel::IUserSettings>());
    flowServices.fullScreenManager = fullScreenManager;
    flowServices.levelSessionFactory = self->LentOrBuildResult(lent.levelSessionFactory);
    flowServices.levelSessionSetter = self->LentOrBuildResult(lent.levelSessionSetter);
    flowServices.screens = lent.screens ? lent.screens : std::static_pointer_cast<Flows::IFlowScreens>(self->screens);
    flowServices.makeLevel = lent.makeStoryLevel;
    auto flowFactorySystem = std::static_pointer_cast<Flows::FlowFactorySystem>(Flows::FlowFactorySystemBuilder(flowServices).Build());
    self->flowFactory = flowFactorySystem->flowFactory;
    // A test may lend a main map flow factory of its own; the saga core is built anyway.
    const SagaCoreRegistered saga = RegisterSagaCore(self, {flowStack, fullScreenManager, levelDatabaseCollection, viewManager, afterMapPopups});
    std::shared_ptr<VantrelModules::SagaCore::IMainMapFlowFactory> mainMapFlowFactory = saga.mainMapFlowFactory;
    if (lent.mainMapFlowFactory || !mainMapFlowFactory) mainMapFlowFactory = self->LentOrBuildResult(lent.mainMapFlowFactory);
    ManagerRepository::Register(mainMapFlowFactory, core::reflection::TypeOf<VantrelModules::SagaCore::IMainMapFlowFactory>());
    self->flowFactory->Initialize(mainMapFlowFactory);
    self->Note("registration step 2: the flow factory, with the main map flow factory");

    // The ranked tournament, built by hand once the saga core and its main map flow factory are
    // registered; its three results go to the repository in this order.
    Economy::TournamentBuild tournamentBuild;
    {
        namespace T = VantrelModules::Tournament;
        T::TournamentSystemBuilder::Services tournament;
        tournament.mapFacade = saga.mapFacade;
        tournament.playFlowFactory = self->GetBuildResult<LevelPlaying::IPlayFlowFactory>();
        tournament.fullScreenManager = fullScreenManager;
        tournament.flowStack = flowStack;
        tournament.account = std::make_shared<Economy::TournamentAccount>(accountPorts->account);
        tournament.requestFactory = self->GetBuildResult<VantrelModules::VantrelCloud::Api::IRequestFactory>();
        tournament.levelDatabaseCollection = levelDatabaseCollection;
        tournament.mapStreamerCollection = mapStreamers;
        tournament.uiProvider = tournamentUIProvider;
        tournament.mapPopupManager = mapPopups;
        tournament.livesManager = livesManager;
        tournament.configurationGetterFactory = self->GetBuildResult<Config::IConfigurationGetterFactory>();
        tournament.inventoryManager = inventoryManager;
        tournament.rewardFlow = std::make_shared<T::TournamentRewardFlow>(std::make_shared<T::SagaPrizeGift>(self->GetBuildResult<rewards::IVisualInventory>()));
        tournament.regenerationAdapter = self->GetBuildResult<ITournamentLivesRegenerationAdapter>();
        tournament.userSettings = self->GetBuildResult<Vantrel::IUserSettings>();
        tournament.playerState = runtime::util::PuzzleGame::PlayerState();
        tournament.dialogs = runtime::util::PuzzleGame::DialogViews();
        tournament.gameEvents = self->GetBuildResult<board::GameEventBus>();
        tournament.analytics = analytics;
        auto screens = std::make_shared<Fablewick::Tournament::TournamentScreenServices>();
        screens->shop = self->GetBuildResult<economy::IShopManager>();
        screens->shopHelper = self->GetBuildResult<economy::IShopSystemHelper>();
        screens->products = self->GetBuildResult<VantrelModules::InAppPurchase::IProducts>();
        screens->config = tournament.configurationGetterFactory->GetConfiguration<T::TournamentConfig>()->Get();
        tournamentBuild = Economy::BuildTournament(std::move(tournament), std::move(screens));
        self->kept.push_back(tournamentBuild.builder);
        ManagerRepository::Register(tournamentBuild.system->tournament, core::reflection::TypeOf<T::ITournament>());
        ManagerRepository::Register(tournamentBuild.system->cloudManager, core::reflection::TypeOf<T::ITournamentCloud>());
        ManagerRepository::Register(tournamentBuild.system->controllerFactory, core::reflection::TypeOf<T::ITournamentControllerFactory>());
        // The season pass counts the tournament map's attempts per tournament.
        using SeasonPassMaps = VantrelModules::SeasonPass::IMapEntityDataProviderRegistry;
        if (const Value* seasonPass = self->buildResults->Find(core::reflection::TypeOf<SeasonPassMaps>()))
            seasonPass->As<std::shared_ptr<SeasonPassMaps>>()->RegisterDataProvider(
                std::make_shared<Economy::TournamentMapEntityDataProvider>(tournamentBuild.system->cloudManager));
    }
    self->Note("registration step 2: the tournament, its cloud and its controller factory");
    {
        // The star tournament, built by hand right after the ranked one.
        namespace ST = VantrelModules::StarTournament;
        ST::StarTournamentServices star;
        star.inventoryManager = inventoryManager;
        star.featureManager = featureManager;
        star.mainProgression = mainProgression;
        star.configurationGetterFactory = self->GetBuildResult<Config::IConfigurationGetterFactory>();
        star.account = self->GetBuildResult<VantrelModules::UserSettings::IAccount>();
        star.requestFactory = self->GetBuildResult<VantrelModules::VantrelCloud::Api::IRequestFactory>();
        star.fullScreenManager = fullScreenManager;
        star.analytics = analytics;
        star.playFlowEvents = playFlowEvents;
        star.viewPresenter = viewManager;
        star.placementRunnableRegistry = self->GetBuildResult<placements::IPlacementRunnableRegistry>();
        star.sideMapButtonControllerProviderRegistry = self->GetBuildResult<VantrelModules::SideMapButtons::ISideMapButtonControllerProviderRegistry>();
        // Offered under its class by the side map buttons' system.
        star.sideButtonsAreaLifecycleHandler = self->GetBuildResult<VantrelModules::SideMapButtons::SideButtonsAreaLifecycleHandler>();
        star.userSettings = self->GetBuildResult<Vantrel::IUserSettings>();
        const Economy::StarTournamentBuild starBuild = Economy::BuildStarTournament(std::move(star));
        self->kept.push_back(starBuild.builder);
        self->kept.push_back(starBuild.system);
    }
    self->Note("registration step 2: the star tournament, with its placement, side map button and play-flow listener");
    {
        // Cross promotion's side map button, over the interstitial side the composition built (none with its ads switched off).
        namespace XPSide = VantrelModules::SideButtonsAreaForCrossPromotion;
        auto sideButton = std::make_shared<XPSide::SideButtonsAreaForCrossPromotionSystemBuilder>(
            self->GetBuildResult<VantrelModules::CrossPromotion::General::Ads::AdModels::ICrossPromotionAdRetriever>(),
            self->GetBuildResult<VantrelModules::CrossPromotion::Interstitials::IInterstitialControllerFactory>(),
            self->GetBuildResult<VantrelModules::Ads::IInterstitialPresenter>(),
            self->GetBuildResult<VantrelModules::SideMapButtons::ISideMapButtonControllerProviderRegistry>());
        self->kept.push_back(sideButton->Build());
    }
    self->Note("registration step 2: cross promotion's side map button");

    // The daily quest's reminder (row 67) is made over it once the daily quest is built.
    self->GetBuildResult<Fablewick::Notifications::ILocalNotificationScheduler>();
    self->Note("registration step 2: the local-notification scheduler (fetched)");

    // Gives back what a level that crashed in the last session spent, now that the inventory exists.
    const auto userCare = Economy::RegisterUserCare(*self->GetBuildResult<VantrelModules::CrashReporting::ICrashReporter>(), inventoryManager);
    self->Note("registration step 2: the user care");
    // The game view hands it to the turn modules of each level (row 44 puts it in the view's services).
    const std::shared_ptr<board::SeagullServices> seagull = Economy::BuildSeagull(
        {self->GetBuildResult<Config::IConfigurationGetterFactory>(), inventoryManager, self->GetBuildResult<effects::IEffectPool>()});
    ManagerRepository::Register(seagull->manager, core::reflection::TypeOf<board::SeagullManager>());
    self->Note("registration step 2: the seagull manager");

    gameAnalytics->HookIntoGameCore(*flowStack);
    // The main map's and the gate's rows; each event map adds its own with its module below.
    AddGameMasterContextFlows(*gameAnalytics);
    self->Note("registration step 2: the game's analytics hooked into the flow stack");
    self->kept.push_back(LevelPlaying::LevelPlayingSystemBuilder::BuildAnalytics(
        self->GetBuildResult<VantrelModules::Analytics::IAnalytics>(), std::make_shared<MainProgressionSeenByAnalytics>(mainProgression),
        *playFlowEvents, externalAnalytics, inventoryManager));
    self->Note("registration step 2: the level-playing analytics");
    // The runner's session id follows the play flows from now on, and the session's id is copied
    // back to each attempt's runner.
    self->GetBuildResult<LevelPlaying::RunnerSessionId>()->Listen(*playFlowEvents);
    self->kept.push_back(std::make_shared<board::LevelSessionIdPatchup>(playFlowEvents));
    self->kept.push_back(std::make_shared<SynchronizerAtLevelEnd>(*playFlowEvents, cloudRunPort));
    self->kept.push_back(std::make_shared<AdjustProgressionEventsLogger>(*playFlowEvents, externalAnalytics, *gateManager));
    self->Note("registration step 2: the session-id patch-up, the synchronizer at level end, the progression events logger");
    self->GetBuildResult<effects::IEffectPool>();
    SetGameViewEnvironment(viewManager, inventoryManager, userCare, self->GetBuildResult<LevelPlaying::IPreGameBoosters>(),
                           {viewManager, inventoryManager, self->GetBuildResult<economy::IShopManager>(),
                            self->GetBuildResult<board::GameEventBus>(), boostersForSaga},
                           self->GetBuildResult<gameview::IInLevelAdOffer>());
    if (const auto environment = gameview::GameView::CurrentEnvironment()) environment->services.seagull = seagull;
    self->Note("registration step 2: the effect pool (fetched) and the game view's environment with the in-level ad bubble");
    {
        VantrelModules::LivesExchange::LivesExchangeSystemServices livesExchange;
        livesExchange.viewPresentation = self->GetBuildResult<VantrelModules::ViewFramework::IViewPresentation>();
        livesExchange.configurationGetterFactory = self->GetBuildResult<Config::IConfigurationGetterFactory>();
        livesExchange.livesManager = livesManager;
        livesExchange.inventory = inventoryManager;
        livesExchange.userSettings = self->GetBuildResult<Vantrel::IUserSettings>();
        livesExchange.rewardFlow = self->GetBuildResult<VantrelModules::LivesExchange::ILivesExchangeRewardFlow>();
        livesExchange.quickRewardFlow = self->GetBuildResult<VantrelModules::LivesExchange::ILivesExchangeQuickRewardFlow>();
        livesExchange.analytics = analytics;
        livesExchange.placementRunnableRegistry = self->GetBuildResult<placements::IPlacementRunnableRegistry>();
        livesExchange.mainProgression = mainProgression;
        livesExchange.clientError = [analytics](const std::string& errorName, const std::string& detail) {
            if (analytics) analytics->LogEvent(VantrelModules::Analytics::ClientErrorEvent(errorName, engine::CaptureStackTrace(), std::nullopt, detail));
        };
        auto composer = Economy::BuildLivesExchange(std::move(livesExchange), tournamentBuild.system->tournament);
        // Reachable by the developer tools and the headless runs; the exchange itself reads neither.
        ManagerRepository::Register(composer->Manager(), core::reflection::TypeOf<VantrelModules::LivesExchange::ILivesExchangeManager>());
        ManagerRepository::Register(composer->Flows(), core::reflection::TypeOf<VantrelModules::LivesExchange::ILivesExchangeFlowsFactory>());
        self->kept.push_back(composer);
    }
    self->Note("registration step 2: the lives exchange, with the stored app requests drained into its inbox");
    {
        VantrelModules::PiggyBank::PiggyBankSystemBuilder::Services piggy;
        piggy.manager.mainProgression = mainProgression;
        piggy.manager.provider = piggyBankProvider;
        piggy.manager.fadedToBlack = viewManager->OnFadedToBlack();
        piggy.manager.config = self->GetBuildResult<Config::IConfigurationGetterFactory>()->GetConfiguration<VantrelModules::PiggyBank::PiggyBankConfig>();
        piggy.manager.userSettings = self->GetBuildResult<Vantrel::IUserSettings>();
        piggy.manager.inventory = inventoryManager;
        piggy.manager.shop = self->GetBuildResult<VantrelModules::Purchasing::IShop>();
        piggy.manager.analytics = analytics;
        piggy.mapAnimationProvider = piggyBankMapAnimations;
        piggy.mapPopupManager = mapPopups;
        piggy.mapFacade = saga.mapFacade;
        piggy.supportedGameItemsRegistry = self->GetBuildResult<VantrelModules::GameItems::ISupportedGameItemsRegistry>();
        piggy.rewardFlow = std::make_shared<Economy::PiggyBankPurchaseRewardFlow>(self->GetBuildResult<rewards::IVisualInventory>());
        self->kept.push_back(Economy::BuildPiggyBank(
            std::move(piggy), *self->GetBuildResult<VantrelModules::SideMapButtons::ISideMapButtonControllerProviderRegistry>()));
    }
    self->Note("registration step 2: the piggy bank");

    auto sagaTutorials = self->GetBuildResult<VantrelModules::ViewTutorials::ISagaTutorials>();
    ManagerRepository::Register(sagaTutorials, core::reflection::TypeOf<VantrelModules::ViewTutorials::ISagaTutorials>());
    tutorialConditions->AddCondition(std::make_shared<VantrelModules::ViewTutorials::PlayButtonTutorialCondition>());
    {
        auto gameViews = std::make_shared<VantrelModules::ViewTutorials::ViewManagerSagaGameViews>(viewManager);
        const Value* beehive = self->buildResults->Find(core::reflection::TypeOf<VantrelModules::AbTesting::IBeehiveAbTest>());
        auto beehiveAbTest = std::make_shared<BeehiveAbTestPort>(
            beehive ? beehive->As<std::shared_ptr<VantrelModules::AbTesting::IBeehiveAbTest>>() : nullptr);
        tutorialConditions->AddCondition(
            std::make_shared<VantrelModules::ViewTutorials::PaintbrushTutorialCondition>(playFlowEvents, sagaTutorials, gameViews, boostersForSaga));
        tutorialConditions->AddCondition(std::make_shared<VantrelModules::ViewTutorials::BeehiveTutorialCondition>(
            playFlowEvents, sagaTutorials, gameViews, beehiveAbTest, boostersForSaga));
    }
    self->Note("registration step 2: the saga tutorials and the play button's, paintbrush and beehive tutorial conditions");
    // The special offers are built by hand over the composed feature manager; their side map
    // buttons wait for the offer screen, which makes the buttons' controllers and template.
    {
        Economy::SpecialOffersServices offers;
        offers.products = self->GetBuildResult<VantrelModules::InAppPurchase::IProducts>();
        offers.featureManager = featureManager;
        offers.configurationGetterFactory = self->GetBuildResult<Config::IConfigurationGetterFactory>();
        offers.analytics = analytics;
        offers.supportedGameItemsRegistry = self->GetBuildResult<VantrelModules::GameItems::ISupportedGameItemsRegistry>();
        offers.mainLevels = self->GetBuildResult<VantrelModules::PuzzleGames::GameCore::IMainLevels>();
        offers.lifeCycleEvents = events;
        offers.featureSyncPoints = self->GetBuildResult<VantrelModules::FeatureManager::IFeatureSyncPoints>();
        auto built = Economy::BuildSpecialOffers(offers);
        self->kept.push_back(built);
        self->Note("registration step 2: the special offers");
        Economy::SpecialOfferScreenServices screens;
        screens.shop = self->GetBuildResult<VantrelModules::Purchasing::IShop>();
        screens.inventoryManager = inventoryManager;
        screens.placementRegistry = self->GetBuildResult<placements::IPlacementRunnableRegistry>();
        screens.sideButtonRegistry = self->GetBuildResult<VantrelModules::SideMapButtons::ISideMapButtonControllerProviderRegistry>();
        screens.viewManager = viewManager.get();
        Economy::BuildSpecialOfferScreens(*built, screens);
    }
    self->Note("registration step 2: the special offers on side-map buttons, with their screen and popup");
    // Coin purchasing is built by hand after the composed modules, over the pipeline's registries.
    self->kept.push_back(Economy::BuildCoinPurchasing(self->GetBuildResult<VantrelModules::Purchasing::IPurchaseHandlersRegistry>(),
                                                      self->GetBuildResult<VantrelModules::Purchasing::IPurchasePriceFormatter>(),
                                                      std::dynamic_pointer_cast<VantrelModules::Inventory::IInventoryService>(inventoryManager),
                                                      self->GetBuildResult<VantrelModules::Analytics::IAnalytics>()));
    self->Note("registration step 2: coin purchasing");
    // What the shop, buy-item and lives screens reach.
    std::shared_ptr<Economy::StoreScreens> storeScreens;
    {
        auto store = std::make_shared<storeviews::StoreViewServices>();
        auto configuration = self->GetBuildResult<Config::IConfigurationGetterFactory>();
        store->inventory = inventoryManager;
        store->shop = self->GetBuildResult<economy::IShopManager>();
        store->shopHelper = self->GetBuildResult<economy::IShopSystemHelper>();
        store->shopConfig = configuration ? configuration->GetConfiguration<VantrelModules::Shop::ShopConfig>() : nullptr;
        store->livesConfig = configuration ? configuration->GetConfiguration<game::LivesConfig>() : nullptr;
        store->products = self->GetBuildResult<VantrelModules::InAppPurchase::IProducts>();
        store->lives = self->GetBuildResult<Lives::ILivesManager>();
        {
            auto presenter = self->GetBuildResult<VantrelModules::Ads::IRewardedVideoPresenter>();
            auto analytics = self->GetBuildResult<VantrelModules::Ads::IRewardedVideoAnalytics>();
            if (presenter && analytics) store->videos = std::make_shared<Economy::StoreVideos>(presenter, analytics);
            else store->videos = std::make_shared<storeviews::NoRewardedVideos>();
        }
        store->account = std::make_shared<Economy::StoreAccount>(self->GetBuildResult<VantrelModules::AccountModule::IAccountFacade>(),
                                                                self->GetBuildResult<VantrelModules::AccountModule::IAuthenticationControllerFactory>());
        if (tournamentBuild.system)
            store->tournament = std::make_shared<Economy::StoreTournamentLives>(tournamentBuild.system->tournament,
                                                                               self->GetBuildResult<ITournamentLivesRegenerationAdapter>());
        store->gameEvents = self->GetBuildResult<board::GameEventBus>();
        if (auto user = self->GetBuildResult<VantrelModules::InAppPurchase::IUser>()) store->isPayingUser = [user] { return user->IsPayingUser(); };
        store->presentPackGift = Economy::PackGiftPresenter(self->GetBuildResult<rewards::IVisualInventory>());
        auto screens = std::make_shared<Economy::StoreScreens>(store->shop, inventoryManager);
        store->openShop = [screens](int coinsNeeded) { screens->ShowShopView(coinsNeeded); };
        storeviews::StoreViewServices::Set(store);
        // The map's lives button opens the out-of-lives view when no life is left.
        VantrelModules::PuzzleGame::MapStreaming::MapDotServices::Current().featureMapButtons = screens;
        // The continues' coin offers open the shop; the main map's coin and lives buttons open the
        // shop and the out-of-lives view.
        ManagerRepository::Register(std::static_pointer_cast<LevelPlaying::IShopViews>(screens),
                                    core::reflection::TypeOf<LevelPlaying::IShopViews>());
        if (!ManagerRepository::Has<VantrelModules::SagaCore::MainMapButtonsServices>()) {
            auto buttons = std::make_shared<VantrelModules::SagaCore::MainMapButtonsServices>();
            buttons->inventory = inventoryManager;
            buttons->storeViews = screens;
            ManagerRepository::Register(buttons);
        }
        if (auto buttons = ManagerRepository::TryGet<VantrelModules::SagaCore::MainMapButtonsServices>()) {
            if (!buttons->tournament) buttons->tournament = tournamentBuild.mapEntry;
            if (!buttons->viewEvents) buttons->viewEvents = ManagerRepository::TryGet<VantrelModules::SagaCore::IMainMapViewEventEmitter>();
            // The play button's click is logged with the level it plays.
            if (!buttons->analytics) buttons->analytics = std::make_shared<MapPlayAnalytics>(gameAnalytics);
        }
        // The level start view's locked boosters and purchases.
        if (auto startView = ManagerRepository::TryGet<LevelPlaying::LevelStartViewServices>())
            startView->dialogs = std::make_shared<Economy::StartViewStoreDialogs>(screens);
        self->kept.push_back(screens);
        storeScreens = screens;
    }
    self->Note("registration step 2: the store's screens");
    {
        // The reward grids' icons and amounts, the coin and lives counters and the widgets' purchase
        // buttons read the run's inventory and store.
        widgets::WidgetServices& widgetServices = widgets::WidgetServices::Current();
        widgetServices.inventory = inventoryManager;
        widgetServices.shop = self->GetBuildResult<economy::IShopManager>();
        widgetServices.shopHelper = self->GetBuildResult<economy::IShopSystemHelper>();
    }
    {
        // After the main map buttons' services, whose badge it fills, and the bus it listens to.
        Economy::AchievementsBuild achievements =
            Economy::BuildAchievements({self->GetBuildResult<Config::IConfigurationGetterFactory>(), self->GetBuildResult<Vantrel::IUserSettings>(),
                                        mainProgression, self->GetBuildResult<VantrelModules::SagaCore::IGiftPresenter>()});
        self->kept.push_back(achievements.completion);
    }
    self->Note("registration step 2: the achievements");
    self->kept.push_back(Economy::BuildGamesClub(inventoryManager, *mapPopups).popup);
    self->Note("registration step 2: the games club and its gift popup");
    // The feature handlers of the modules built; the map events and side features fill their slots
    // of the list here. The hard levels registered their handler as they were built.
    VantrelModules::MapEvents::FeatureHandlerList featureHandlers;
    {
        VantrelModules::PuzzleGame::HotStreak::HotStreakServices hotStreak;
        hotStreak.featureManager = featureManager;
        hotStreak.playFlowEvents = playFlowEvents;
        hotStreak.analytics = analytics;
        hotStreak.userSettings = self->GetBuildResult<Vantrel::IUserSettings>();
        hotStreak.farthestUnlockedLevelHumanNumber = [progression = std::weak_ptr(mainProgression)] {
            const auto held = progression.lock();
            return held ? held->GetFarthestUnlockedLevelHumanNumber() : 0;
        };
        using SideButtons = VantrelModules::SideMapButtons::ISideMapButtonControllerProviderRegistry;
        const core::reflection::Value* sideButtons = self->buildResults->Find(core::reflection::TypeOf<SideButtons>());
        auto hotStreakManager = Economy::BuildHotStreak(std::move(hotStreak), self->GetBuildResult<Config::IConfigurationGetterFactory>(), *mapPopups,
                                                        sideButtons ? sideButtons->As<std::shared_ptr<SideButtons>>().get() : nullptr);
        featureHandlers.Set(VantrelModules::MapEvents::EventSlot::HotStreak, hotStreakManager);
        // The level start dialog and the game view read it through the feature manager, which holds it.
        const std::weak_ptr<VantrelModules::FeatureManager::FeatureManager> manager = featureManager;
        const auto findHotStreak = [manager]() -> std::shared_ptr<VantrelModules::PuzzleGame::HotStreak::HotStreakManager> {
            const auto held = manager.lock();
            return held ? held->GetFeatureHandler<VantrelModules::PuzzleGame::HotStreak::HotStreakManager>() : nullptr;
        };
        if (auto startView = ManagerRepository::TryGet<LevelPlaying::LevelStartViewServices>())
            startView->hotStreak = [findHotStreak]() -> std::shared_ptr<LevelPlaying::IHotStreak> {
                auto found = findHotStreak();
                return found ? std::make_shared<Economy::StartViewHotStreak>(std::move(found)) : nullptr;
            };
        // Every main level starts with the tier's bonus; the hive keeps the answer of its own test.
        if (auto environment = gameview::GameView::CurrentEnvironment()) {
            if (!environment->services.features) {
                const Value* beehive = self->buildResults->Find(core::reflection::TypeOf<VantrelModules::AbTesting::IBeehiveAbTest>());
                environment->services.features = std::make_shared<Economy::GameViewHotStreakFeatures>(
                    findHotStreak,
                    std::make_shared<BeehiveAbTestPort>(beehive ? beehive->As<std::shared_ptr<VantrelModules::AbTesting::IBeehiveAbTest>>() : nullptr));
            }
            if (!environment->services.levelData) environment->services.levelData = std::make_shared<Economy::GameViewMainLevels>();
        }
    }
    self->Note("registration step 2: the hot streak");
    {
        Economy::LevelRushBuildServices levelRush;
        levelRush.featureManager = featureManager;
        levelRush.configuration = self->GetBuildResult<Config::IConfigurationGetterFactory>();
        levelRush.mainProgression = mainProgression;
        levelRush.userSettings = self->GetBuildResult<Vantrel::IUserSettings>();
        levelRush.analytics = analytics;
        const Value* account = self->buildResults->Find(core::reflection::TypeOf<VantrelModules::AccountModule::IAccount>());
        levelRush.account = account ? account->As<std::shared_ptr<VantrelModules::AccountModule::IAccount>>() : nullptr;
        levelRush.gifts = self->GetBuildResult<VantrelModules::SagaCore::IGiftPresenter>();
        levelRush.mapFacade = saga.mapFacade;
        if (auto handler = Economy::BuildLevelRush(std::move(levelRush), *mapPopups))
            featureHandlers.Set(VantrelModules::MapEvents::EventSlot::LevelRush, handler);
    }
    self->Note("registration step 2: the level rush");
    // The treasure hunt: its handler over the hunt's level databases and its own map, its popups,
    // side button and season-pass identity; the chest pays through the game's gifts.
    {
        Economy::TreasureHuntBuildServices hunt;
        hunt.featureManager = featureManager;
        hunt.configuration = self->GetBuildResult<Config::IConfigurationGetterFactory>();
        hunt.levelDatabases = levelDatabaseCollection;
        hunt.userSettings = self->GetBuildResult<Vantrel::IUserSettings>();
        hunt.gifts = self->GetBuildResult<VantrelModules::SagaCore::IGiftPresenter>();
        hunt.playFlowFactory = self->GetBuildResult<LevelPlaying::IPlayFlowFactory>();
        hunt.mapFacade = saga.mapFacade;
        hunt.fullScreenManager = fullScreenManager.get();
        hunt.flowStack = flowStack.get();
        hunt.farthestUnlockedLevelHumanNumber = [progression = std::weak_ptr(mainProgression)] {
            const auto held = progression.lock();
            return held ? held->GetFarthestUnlockedLevelHumanNumber() : 0;
        };
        using SideButtons = VantrelModules::SideMapButtons::ISideMapButtonControllerProviderRegistry;
        const Value* sideButtons = self->buildResults->Find(core::reflection::TypeOf<SideButtons>());
        using SeasonPassMaps = VantrelModules::SeasonPass::IMapEntityDataProviderRegistry;
        const Value* seasonPass = self->buildResults->Find(core::reflection::TypeOf<SeasonPassMaps>());
        if (auto handler = Economy::BuildTreasureHunt(std::move(hunt), *mapPopups, sideButtons ? sideButtons->As<std::shared_ptr<SideButtons>>().get() : nullptr,
                                                      seasonPass ? seasonPass->As<std::shared_ptr<SeasonPassMaps>>().get() : nullptr))
            featureHandlers.Set(VantrelModules::MapEvents::EventSlot::TreasureHunt, handler);
        gameAnalytics->AddMasterContextFlow<VantrelModules::PuzzleGames::TreasureHunt::TreasureHuntMapFlow>(MasterContext::TreasureHunt);
    }
    self->Note("registration step 2: the treasure hunt");
    // Find the difference: its handler joins the list; the factory goes to the manager repository,
    // where the popups and the side button find it; the reward pays through the game's gifts.
    {
        Economy::FindTheDifferenceBuildServices findTheDifference;
        findTheDifference.featureManager = featureManager;
        findTheDifference.configuration = self->GetBuildResult<Config::IConfigurationGetterFactory>();
        findTheDifference.userSettings = self->GetBuildResult<Vantrel::IUserSettings>();
        findTheDifference.gifts = self->GetBuildResult<VantrelModules::SagaCore::IGiftPresenter>();
        findTheDifference.fullScreenManager = fullScreenManager.get();
        findTheDifference.flowStack = flowStack.get();
        findTheDifference.farthestUnlockedLevelHumanNumber = [progression = std::weak_ptr(mainProgression)] {
            const auto held = progression.lock();
            return held ? held->GetFarthestUnlockedLevelHumanNumber() : 0;
        };
        using SideButtons = VantrelModules::SideMapButtons::ISideMapButtonControllerProviderRegistry;
        const Value* sideButtons = self->buildResults->Find(core::reflection::TypeOf<SideButtons>());
        if (auto system = Economy::BuildFindTheDifference(std::move(findTheDifference), *mapPopups,
                                                          sideButtons ? sideButtons->As<std::shared_ptr<SideButtons>>().get() : nullptr))
            featureHandlers.Set(VantrelModules::MapEvents::EventSlot::FindTheDifference, system->handler);
    }
    self->Note("registration step 2: find the difference");
    // Slides and ladders: its handler over the shipped event map; the map answers the level start
    // dialog's chest, slide and ladder questions; its reward side pays through the game's gifts.
    {
        Economy::SlidesAndLaddersBuildServices services;
        services.featureManager = featureManager;
        services.configuration = self->GetBuildResult<Config::IConfigurationGetterFactory>();
        services.userSettings = self->GetBuildResult<Vantrel::IUserSettings>();
        services.inventory = inventoryManager;
        services.gifts = self->GetBuildResult<VantrelModules::SagaCore::IGiftPresenter>();
        services.mapStreamerCollection = mapStreamers;
        // The download is kept under its interfaces, as its own class.
        namespace Friends = VantrelModules::FriendsSynchronization;
        const Value* friends = self->buildResults->Find(core::reflection::TypeOf<Friends::IFriendsEvents>());
        services.friends = friends ? friends->As<std::shared_ptr<Friends::FriendsDataDownloader>>() : nullptr;
        // The map side: the event map's flow, its popups, side button and season-pass identity.
        services.lives = livesManager;
        services.playFlowFactory = self->GetBuildResult<LevelPlaying::IPlayFlowFactory>();
        services.mapFacade = saga.mapFacade;
        services.fullScreenManager = fullScreenManager.get();
        services.flowStack = flowStack.get();
        services.analytics = analytics;
        services.farthestCompletedLevelHumanNumber = [progression = std::weak_ptr(mainProgression)] {
            const auto held = progression.lock();
            return held ? held->GetFarthestCompletedLevelHumanNumber() : 0;
        };
        services.mapPopups = mapPopups.get();
        using SnlSideButtons = VantrelModules::SideMapButtons::ISideMapButtonControllerProviderRegistry;
        const Value* snlSideButtons = self->buildResults->Find(core::reflection::TypeOf<SnlSideButtons>());
        services.sideButtons = snlSideButtons ? snlSideButtons->As<std::shared_ptr<SnlSideButtons>>().get() : nullptr;
        using SnlSeasonPass = VantrelModules::SeasonPass::IMapEntityDataProviderRegistry;
        const Value* snlSeasonPass = self->buildResults->Find(core::reflection::TypeOf<SnlSeasonPass>());
        services.seasonPass = snlSeasonPass ? snlSeasonPass->As<std::shared_ptr<SnlSeasonPass>>().get() : nullptr;
        const Economy::SlidesAndLaddersBuild built = Economy::BuildSlidesAndLadders(std::move(services));
        if (built.handler) {
            featureHandlers.Set(VantrelModules::MapEvents::EventSlot::SlidesAndLadders, built.handler);
            if (auto startView = ManagerRepository::TryGet<LevelPlaying::LevelStartViewServices>()) startView->slidesAndLadders = built.map;
        }
        if (built.rewards) ManagerRepository::Register(built.rewards);
    }
    self->Note("registration step 2: slides and ladders");
    // The endless challenge: its handler over the endless level database, the generic-tournament
    // requests and the A/B group; the end-level dialogs learn which levels are endless.
    {
        Economy::EndlessChallengeBuildServices endless;
        endless.featureManager = featureManager;
        endless.configuration = self->GetBuildResult<Config::IConfigurationGetterFactory>();
        endless.requestFactory = self->GetBuildResult<VantrelModules::VantrelCloud::Api::IRequestFactory>();
        endless.levelDatabases = levelDatabaseCollection;
        const Value* group = self->buildResults->Find(core::reflection::TypeOf<VantrelModules::AbTesting::IEndlessChallengeAbTestGroup>());
        endless.abTestGroup = group ? group->As<std::shared_ptr<VantrelModules::AbTesting::IEndlessChallengeAbTestGroup>>() : nullptr;
        endless.analytics = analytics;
        endless.userSettings = self->GetBuildResult<Vantrel::IUserSettings>();
        const Value* account = self->buildResults->Find(core::reflection::TypeOf<VantrelModules::AccountModule::IAccount>());
        endless.account = account ? account->As<std::shared_ptr<VantrelModules::AccountModule::IAccount>>() : nullptr;
        endless.playFlowFactory = self->GetBuildResult<LevelPlaying::IPlayFlowFactory>();
        endless.flowStack = flowStack.get();
        endless.farthestUnlockedLevelHumanNumber = [progression = std::weak_ptr(mainProgression)] {
            const auto held = progression.lock();
            return held ? held->GetFarthestUnlockedLevelHumanNumber() : 0;
        };
        endless.maxAvailableLevelHumanNumber = [progression = std::weak_ptr(mainProgression)] {
            const auto held = progression.lock();
            return held ? held->MaxAvailableLevelHumanNumber() : 0;
        };
        namespace Targeting = VantrelModules::VantrelCloud::TargetingParameters;
        const Value* targeting = self->buildResults->Find(core::reflection::TypeOf<Targeting::ITargetingParametersHandler>());
        endless.targetingParameters = targeting ? targeting->As<std::shared_ptr<Targeting::ITargetingParametersHandler>>() : nullptr;
        using EndlessSideButtons = VantrelModules::SideMapButtons::ISideMapButtonControllerProviderRegistry;
        const Value* endlessButtons = self->buildResults->Find(core::reflection::TypeOf<EndlessSideButtons>());
        if (auto handler = Economy::BuildEndlessChallenge(std::move(endless), *mapPopups,
                                                          endlessButtons ? endlessButtons->As<std::shared_ptr<EndlessSideButtons>>().get() : nullptr))
            featureHandlers.Set(VantrelModules::MapEvents::EventSlot::EndlessChallenge, handler);
        auto endLevel = std::make_shared<leveldialogs::EndLevelServices>(leveldialogs::EndLevelServices::Current());
        endLevel->collections = std::make_shared<Economy::EndlessChallengeLevelCollections>(endLevel->collections);
        leveldialogs::EndLevelServices::Set(std::move(endLevel));
    }
    self->Note("registration step 2: the endless challenge");
    // The one-life challenge: its handler over the chains' level database, its popups, side button
    // and season-pass identity, and its system, the factory of its map flows; the prize pays
    // through the game's gifts.
    {
        Economy::OneLifeChallengeBuildServices challenge;
        challenge.featureManager = featureManager;
        challenge.configuration = self->GetBuildResult<Config::IConfigurationGetterFactory>();
        challenge.levelDatabases = levelDatabaseCollection;
        challenge.userSettings = self->GetBuildResult<Vantrel::IUserSettings>();
        challenge.gifts = self->GetBuildResult<VantrelModules::SagaCore::IGiftPresenter>();
        challenge.playFlowFactory = self->GetBuildResult<LevelPlaying::IPlayFlowFactory>();
        challenge.mapFacade = saga.mapFacade;
        challenge.fullScreenManager = fullScreenManager.get();
        challenge.flowStack = flowStack.get();
        challenge.farthestUnlockedLevelHumanNumber = [progression = std::weak_ptr(mainProgression)] {
            const auto held = progression.lock();
            return held ? held->GetFarthestUnlockedLevelHumanNumber() : 0;
        };
        using SideButtons = VantrelModules::SideMapButtons::ISideMapButtonControllerProviderRegistry;
        const Value* sideButtons = self->buildResults->Find(core::reflection::TypeOf<SideButtons>());
        using SeasonPassMaps = VantrelModules::SeasonPass::IMapEntityDataProviderRegistry;
        const Value* seasonPass = self->buildResults->Find(core::reflection::TypeOf<SeasonPassMaps>());
        if (auto handler = Economy::BuildOneLifeChallenge(std::move(challenge), *mapPopups,
                                                          sideButtons ? sideButtons->As<std::shared_ptr<SideButtons>>().get() : nullptr,
                                                          seasonPass ? seasonPass->As<std::shared_ptr<SeasonPassMaps>>().get() : nullptr))
            featureHandlers.Set(VantrelModules::MapEvents::EventSlot::OneLifeChallenge, handler);
        gameAnalytics->AddMasterContextFlow<Shared::OneLifeChallenge::OneLifeChallengeMapFlow>(MasterContext::OneLifeChallenge);
    }
    self->Note("registration step 2: the one-life challenge and its system");
    // The scheduled boosters are built by hand over the feature manager and the inventory's coins.
    {
        VantrelModules::ScheduledBoosters::ScheduledBoosterServices scheduled;
        scheduled.featureManager = featureManager;
        scheduled.configurationGetterFactory = self->GetBuildResult<Config::IConfigurationGetterFactory>();
        scheduled.analytics = analytics;
        scheduled.userSettings = self->GetBuildResult<Vantrel::IUserSettings>();
        const Economy::ScheduledBoosterBuild built =
            Economy::BuildScheduledBoosters(std::move(scheduled), inventoryManager, storeScreens, playFlowEvents.get());
        if (built.system) {
            featureHandlers.AddExisting(built.system->Handler());
            self->kept.push_back(built.system);
            self->kept.push_back(built.flowWatch);
        }
    }
    self->Note("registration step 2: the scheduled boosters");
    // The survey: its map popup, its views with the chest's sound, its rewards into the inventory;
    // its handlers end the list, before the fade-to-black one.
    {
        auto views = std::make_shared<VantrelModules::Survey::SurveyViewsOnScreen>(std::make_shared<Economy::SurveySounds>());
        auto survey = VantrelModules::Survey::SurveyManager::Create(
            featureManager, mapPopups, std::make_shared<VantrelModules::Survey::SurveyManagerProvider>(views), views,
            std::make_shared<Economy::InventoryGrants>(inventoryManager), analytics);
        for (const auto& handler : survey->GetSurveyHandlers()) featureHandlers.AddExisting(handler);
        ManagerRepository::Register(survey, core::reflection::TypeOf<VantrelModules::Survey::SurveyManager>());
    }
    self->Note("registration step 2: the survey manager");
    featureHandlers.RegisterWith(*featureManager, std::make_shared<DummyFadeToBlackFeatureHandler>(*featureManager));
    self->Note("registration step 2: the feature handlers");
    // The endless offer is built by hand over the composed modules, with its screen.
    std::shared_ptr<VantrelModules::EndlessOffer::IEndlessOfferController> endlessOfferController;
    {
        VantrelModules::EndlessOffer::EndlessOfferSystemBuilder::Services endless;
        endless.fullScreenManager = fullScreenManager;
        endless.featureManager = featureManager;
        endless.userSettings = self->GetBuildResult<Vantrel::IUserSettings>();
        endless.configurationGetterFactory = self->GetBuildResult<Config::IConfigurationGetterFactory>();
        endless.mainLevels = self->GetBuildResult<VantrelModules::PuzzleGames::GameCore::IMainLevels>();
        endless.shop = self->GetBuildResult<VantrelModules::Purchasing::IShop>();
        endless.products = self->GetBuildResult<VantrelModules::InAppPurchase::IProducts>();
        endless.analytics = analytics;
        endless.placementRegistry = self->GetBuildResult<placements::IPlacementRunnableRegistry>();
        endless.supportedGameItemsRegistry = self->GetBuildResult<VantrelModules::GameItems::ISupportedGameItemsRegistry>();
        endless.inventoryManager = inventoryManager;
        auto endlessScreens = Economy::MakeEndlessOfferScreens(self->GetBuildResult<VantrelModules::ViewFramework::IViewPresentation>(), inventoryManager,
                                                               self->GetBuildResult<rewards::IVisualInventory>(), engine::Application::dataPath());
        endless.screens = endlessScreens;
        auto endlessOffer = Economy::BuildEndlessOffer(std::move(endless));
        endlessOfferController = endlessOffer->controller;
        endlessScreens->SetSystem(endlessOffer);
        self->kept.push_back(endlessOffer);
        self->Note("registration step 2: the endless offer");
        Economy::BuildEndlessOfferButton(*self->GetBuildResult<VantrelModules::SideMapButtons::ISideMapButtonControllerProviderRegistry>(),
                                         *endlessOffer);
    }
    self->Note("registration step 2: the endless offer's side-map button");
    Support::RegisterEndlessOfferClaimer(*attachmentClaimers, endlessOfferController);
    self->Note("registration step 2: the endless offer's attachment claimer");
    if (saga.hardLevels) {
        VantrelModules::PuzzleGame::MainLevels::LevelProxyExtensionMethods::Initialize(
            std::make_shared<VantrelModules::PuzzleGame::MainMapFeatureTypes>(featureManager),
            std::dynamic_pointer_cast<VantrelModules::PuzzleGame::MainLevels::MainProgressionManager>(
                self->GetBuildResult<VantrelModules::PuzzleGame::MainLevels::IMainProgression>()),
            saga.hardLevels->hardLevels, VantrelModules::HardLevels::HardLevelsFeatureHandler::Type);
        self->Note("registration step 2: the level-proxy extensions");
    }

    LevelPlaying::LoseLiveConsequenceSystemBuilder(livesManager, inventoryManager,
                                                   self->GetBuildResult<VantrelModules::PlayLevel::IQuitConsequencesController>(), levelSessionGetter)
        .Build();
    self->Note("registration step 2: the lose-life consequence");
    {
        Economy::DailyQuestParts dailyQuest;
        dailyQuest.model.levelDatabases = levelDatabaseCollection;
        dailyQuest.model.mainProgression = mainProgression;
        dailyQuest.model.userSettings = self->GetBuildResult<Vantrel::IUserSettings>();
        dailyQuest.model.cloudSync = std::make_shared<VantrelModules::DailyQuest::DailyQuestManagerProvider>([cloudRunPort] { cloudRunPort->SynchronizeCloud(); });
        dailyQuest.model.clientError = [analytics](const std::string& errorName, const std::string& detail) {
            if (analytics) analytics->LogEvent(VantrelModules::Analytics::ClientErrorEvent(errorName, engine::CaptureStackTrace(), std::nullopt, detail));
        };
        dailyQuest.flows.playFlowFactory = self->GetBuildResult<LevelPlaying::IPlayFlowFactory>();
        dailyQuest.flows.flowStack = flowStack;
        dailyQuest.flows.map.shop = self->GetBuildResult<economy::IShopSystemHelper>();
        dailyQuest.flows.map.shopItems = self->GetBuildResult<economy::IShopManager>();
        dailyQuest.configuration = self->GetBuildResult<Config::IConfigurationGetterFactory>();
        dailyQuest.gifts = self->GetBuildResult<VantrelModules::SagaCore::IGiftPresenter>();
        dailyQuest.inventory = inventoryManager;
        Economy::BuildDailyQuest(std::move(dailyQuest), *mapPopups);
        // Quest levels cost no life: the out-of-moves, quit and lose-a-life views ask the session.
        if (auto sessions = std::dynamic_pointer_cast<LevelPlaying::LevelSessionFactory>(self->GetBuildResult<LevelPlaying::ILevelSessionFactory>()))
            sessions->UseDailyQuest(Economy::SessionDailyQuestPort());
        if (!leveldialogs::EndLevelServices::Current().isDailyQuestLevel) {
            auto endLevel = std::make_shared<leveldialogs::EndLevelServices>(leveldialogs::EndLevelServices::Current());
            endLevel->isDailyQuestLevel = [](const board::LevelSession& session) { return session.IsDailyQuestLevel(); };
            leveldialogs::EndLevelServices::Set(std::move(endLevel));
        }
        gameAnalytics->AddMasterContextFlow<VantrelModules::DailyQuest::DailyQuestMapFlow>(MasterContext::DailyQuest);
        self->Note("registration step 2: the daily quest");
        if (auto reminder = Economy::BuildDailyQuestNotification(self->GetBuildResult<Fablewick::Notifications::ILocalNotificationScheduler>(),
                                                                 *self->GetBuildResult<Config::IConfigurationGetterFactory>()))
            self->kept.push_back(reminder);
        self->Note("registration step 2: the daily quest's notification");
    }
    preGameBoosterCollector = std::make_shared<LevelPlaying::PreGameBoosterCollector>(preGameBoosters);
    LevelPlaying::RegisterPreGameBoosterCollector(*pregameBoosterCallbacks, preGameBoosterCollector);
    self->Note("registration step 2: the pre-game booster collector");

    IsRequestsBlocked = IsRequestsBlocked + false;
    self->Note("registration step 2: requests released");

    // Only so that the inventory's console commands hold these; no console is attached in this build.
    DevTools::DefaultCommandHandlers(ManagerRepository::TryGet<economy::IInventoryManager>(),
                                     self->LentOrBuildResultOrNone(std::shared_ptr<VantrelModules::TimeTracking::ITimeTracker>()));
    self->Note("registration step 2: the inventory's console commands");
}

void RegisterBootTypes(core::reflection::Registry& registry) {
    Foundation::BootResultEvent::Describe(registry);
    registry.Class<PlayerConsentPopup>().Implements<placements::IMapPopup>();
    registry.Class<BootRequestHold>().Implements<LevelPlaying::IRequestHold>();
    registry.Class<VantrelModules::PuzzleGame::MapStreaming::MapAutomaticAssetBundleManager>();
    Flows::FlowFactorySystemBuilder::Describe(registry);
}

void RegisterBootComponents(engine::ComponentRegistry& registry) {
    registry.Describe<Boot>();
    // The classes the shipped effect templates name, so that the effect pool preloads them at
    // composition: the effects' own and the particle system, the board effects, the toolkit's
    // elements, labels and sprites.
    effects::RegisterEffectComponents(registry);
    leveleffects::RegisterLevelPresentationTypes(registry);
    OmbrelUI::RegisterUIToolkitComponents(registry);
    // The game's dialogs (message box, progress and the reward views) that the access point's
    // dialog provider shows.
    menus::RegisterDialogComponents(registry);
    // The tags that downloaded views carry in place of what their bundles left out.
    VantrelModules::ViewAssetBundles::RegisterViewAssetLinkingComponents(registry);
    // The tutorials' step content, overlay view and completion rules, and the saga's helpers, which
    // the shipped tutorial templates name.
    VantrelModules::ViewTutorials::RegisterScreenTutorialsComponents(registry);
    VantrelModules::ViewTutorials::RegisterSagaTutorialComponents(registry);
    // The age gate's two views and their age buttons, shown at the consent step.
    VantrelModules::AgeInfo::RegisterAgeInfoComponents(registry);
    // The level screen's: the pieces the game view's environment loads, the game view, its
    // dialogs and widgets, and the in-level flows' views.
    board::RegisterPieceClasses(registry);
    piecepresentation::RegisterPiecePictureComponents(registry);
    leveldialogs::RegisterLevelDialogTypes(registry);
    gameview::GameView::Describe(registry);
    widgets::RegisterGameWidgetsComponents(registry);
    // The store's screens; its life bar replaces the widgets' under the same name.
    storeviews::RegisterShopViews(registry);
    storeviews::RegisterLivesViews(registry);
    Vip::RegisterVipViews(registry);
    Vip::RegisterVipSideMapButton(registry);
    // The default reward flows' views, gift and the shipped templates' extensions.
    VantrelModules::DefaultRewardFlows::RegisterDefaultRewardFlowsComponents(registry);
    VantrelModules::DefaultRewardFlows::RegisterMinimalExtensions(registry);
    VantrelModules::QuickShop::RegisterQuickShopComponents(registry);
    VantrelModules::EndlessOffer::RegisterEndlessOfferViews(registry);
    VantrelModules::EndlessOffer::RegisterEndlessOfferButton(registry);
    Economy::RegisterStarTournamentComponents(registry);
    VantrelModules::SpecialOffers::RegisterSpecialOfferViews(registry);
    // The ad mediation's settings button and its simulated ad views.
    Fablewick::IronsourceMediation::RegisterAdsMediationComponents(registry);
    // The in-level ad bubble that the game view's template carries.
    Fablewick::Ads::RegisterInLevelAdsComponents(registry);
    VantrelModules::PlayLevel::RegisterQuitConsequencesComponents(registry);
    // The season pass's widgets, which its bundle's and resources' templates name.
    VantrelModules::SeasonPass::RegisterSeasonPassWidgetComponents(registry);
    // Its main view, screens and the game's extensions on them, which the bundle's templates name.
    VantrelModules::SeasonPass::RegisterSeasonPassMainViewComponents(registry);
    VantrelModules::SeasonPass::RegisterSeasonPassRewardsWidgetComponents(registry);
    VantrelModules::SeasonPass::RegisterSeasonPassScreenComponents(registry);
    Fablewick::SeasonPass::RegisterSeasonPassViewExtensionComponents(registry);
    Fablewick::SeasonPass::RegisterSeasonPassMainViewExtensionComponents(registry);
    // The season's bar, countdown and tutorial listener on the game's screens, and its side map button.
    VantrelModules::SeasonPass::RegisterSeasonPassVisualsComponents(registry);
    VantrelModules::SeasonPass::RegisterSeasonPassSideMapButtonComponents(registry);
    LevelPlaying::RegisterGameFlowLevelComponents(registry);
    LevelPlaying::RegisterGameFlowContinuesComponents(registry);
    LevelPlaying::RegisterGameFlowPauseComponents(registry);
    LevelPlaying::RegisterGameFlowStartComponents(registry);
    // The main map's: its streamed content, its views and the buttons view over it.
    VantrelModules::PuzzleGame::MapStreaming::RegisterMapStreamingComponents(registry);
    VantrelModules::SagaCore::RegisterSagaMapViews(registry);
    VantrelModules::SagaCore::RegisterMainMapButtonsView(registry);
    VantrelModules::SagaCore::RegisterMainMapButtonsComponents(registry);
    // The in-app store's progress, acknowledgement and deferred purchase views.
    VantrelModules::InAppPurchase::RegisterPurchaseViewComponents(registry);
    // The live version's own update view, kept ready beside the message box the game shows.
    VantrelModules::LiveVersion::RegisterLiveVersionComponents(registry);
    // The leaderboard after a win.
    VantrelModules::PuzzleCloud::RegisterLeaderboardsComponents(registry);
    // The reward screens' grid, cells, inventory labels and gift visual, then the reward view with
    // its presenter, animators and gift extensions, and the quick reward widget.
    rewards::RegisterGameRewardsComponents(registry);
    VantrelModules::Rewards::RegisterRewardsComponents(registry);
    // The engagement rewards' claim, already-claimed and failed views.
    Fablewick::EngagementRewards::RegisterEngagementRewardViewComponents(registry);
    // The sign-in, sign-out and switch screens with their buttons and benefit rows.
    VantrelModules::PlatformAuthenticationViews::RegisterAuthenticationViewComponents(registry);
    // The settings page of the map's buttons view, with its sign-in and account buttons.
    registry.Describe<menus::SettingsView>();
    // The title screen a returning player's boot flow switches to.
    OmbrelUI::RegisterView<menus::IntroView>(registry, std::string(menus::IntroView::ClassName), "Glents.IntroView");
    // The account popup, the account notices and the user-image widgets' drawing extension.
    ::Fablewick::PlatformAuthenticationViews::RegisterAccountNoticesComponents(registry);
    UserImageWidgetExtension::Register(registry);
    // The notifications toggle and the notification prompt's view.
    Fablewick::Notifications::RegisterGameNotificationsComponents(registry);
    // The bonus drop's views and map button.
    Economy::RegisterBonusDropComponents(registry);
    // The games club's gift view.
    Economy::RegisterGamesClubViewComponents(registry);
    // The ranked tournament's screens, map objects, ticket views and the game's extensions.
    Economy::RegisterTournamentComponents(registry);
    Economy::RegisterAchievementsComponents(registry);
    Economy::RegisterDailyQuestComponents(registry);
    // The lives exchange's views, widgets and the broadcasters of its three hooks.
    Economy::RegisterLivesExchangeComponents(registry);
    // Cross promotion's interstitial, video and overlay views.
    VantrelModules::CrossPromotion::Interstitials::RegisterCrossPromotionInterstitialComponents(registry);
    VantrelModules::CrossPromotion::RewardedVideos::RegisterRewardedVideoComponents(registry);
    // The games hub's map button, icon grid, game button and popup, and the side map button.
    VantrelModules::CrossPromotion::Hub::RegisterVantrelHubComponents(registry);
    VantrelModules::SideButtonsAreaForCrossPromotion::RegisterSideButtonsAreaForCrossPromotionComponents(registry);
    // The hot streak's progress view and map button.
    Economy::RegisterHotStreakComponents(registry);
    Economy::RegisterEndlessChallengeComponents(registry);
    Economy::RegisterLevelRushComponents(registry);
    // Slides and ladders' chest to claim and slide reward views, and its map's authored parts.
    Economy::RegisterSlidesAndLaddersComponents(registry);
    // The treasure hunt's views, map dots and side button.
    Economy::RegisterTreasureHuntComponents(registry);
    // The one-life challenge's views, map dots and side button.
    Economy::RegisterOneLifeChallengeComponents(registry);
    Economy::RegisterFindTheDifferenceComponents(registry);
    // The review prompt's ask, reward and keyboard views.
    VantrelModules::Review::RegisterReviewComponents(registry);
    // The piggy bank's views with the game's extensions.
    VantrelModules::PiggyBank::RegisterPiggyBankComponents(registry);
    // The support inbox's alert, conversation view and its entries.
    VantrelModules::UserSupport::RegisterSupportViewComponents(registry);
    // The scheduled boosters' toggle, instant-purchase button and information view.
    VantrelModules::ScheduledBoosters::RegisterScheduledBoosterComponents(registry);
    // The story's intro and outro views with their scene machines, characters, clouds and static.
    story::RegisterStoryTypes(registry);
    // The singing band, its singers' skeleton colourer, the skeleton-driven behaviours and the
    // song test scene's boot.
    band::RegisterBandComponents(registry);
    story::RegisterBehaviourComponents(registry);
    registry.RegisterSetter<Boot, engine::Color>(Boot::ClassName, "splashScreenBackgroundColor",
                                                 [](Boot& boot, engine::Color color) { boot.splashScreenBackgroundColor = color; });
    registry.Describe<Band::SongTestBoot>();
    registry.RegisterSetter<Band::SongTestBoot, engine::Color>(Band::SongTestBoot::ClassName, "splashScreenBackgroundColor",
                                                               [](Band::SongTestBoot& boot, engine::Color color) { boot.splashScreenBackgroundColor = color; });
}

}  // namespace Fablewick
