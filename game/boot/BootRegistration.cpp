// Manager registration, in two steps a frame apart, and the boot library's registrations.
#include "game/boot/BootRegistration.h"

#include "core/bootstrap/IManager.h"
#include "core/reflection/Value.h"
#include "game/boot/glue/DummyFadeToBlackFeatureHandler.h"
#include "game/boot/glue/GluePorts.h"
#include "game/levels/LevelDifficultyModifiersRegistry.h"
#include "game/map/streaming/content/MapStreamerCollection.h"
#include "game/progression/gates/IGateManager.h"
#include "game/progression/liveops/MainMapFeatureTypes.h"
#include "game/progression/liveops/hardlevels/HardLevelsSystem.h"
#include "game/progression/mainlevels/LevelProxyExtensionMethods.h"
#include "game/progression/mainlevels/MainProgressionManager.h"
#include "game/progression/liveops/levelrelease/LevelRelease.h"
#include "game/progression/liveops/liveversion/LiveVersionConfig.h"
#include "game/progression/liveops/liveversion/LiveVersionUpdateManager.h"
#include "game/screens/tutorials/SagaTutorials.h"
#include "game/screens/tutorials/TutorialRegistries.h"
#include "game/screens/tutorials/TutorialRunner.h"
#include "game/screens/tutorials/ViewTutorialsSystem.h"
#include "game/sync/CloudSynchronizationHandler.h"
#include "game/accounts/StandInAccount.h"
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
#include "game/screens/placements/MapPopupManager.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "runtime/config/configuration/IConfigurationRepository.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/analytics/external/ExternalAnalytics.h"
#include "services/device/info/SystemInfo.h"
#include "services/diagnostics/profiling/live/LiveProfilerSystemBuilder.h"
#include "services/web/api/RequestFactory.h"
#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "game/flow/level/CurrentLevelSession.h"
#include "game/presentation/effects/RegisterEffectComponents.h"
#include "game/presentation/level/RegisterLevelPresentationTypes.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "game/flow/level/PlayLevelPorts.h"
#include "game/levels/ILevelDatabaseCollection.h"
#include "game/levels/LevelDatabaseCollection.h"
#include "game/screens/flows/FlowStack.h"
#include "game/map/core/SagaCorePorts.h"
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

}  // namespace

// Rows of registration whose module is not built yet are left out; they join as their modules
// come (each fetch below fails, as for a missing build result, once its module is listed).
Fibers::Coroutine Boot::RegisterManagersOf(Boot* self, std::shared_ptr<Foundation::IApplicationLifeCycleEvents> events) {
    namespace Config = VantrelModules::Configuration;
    namespace GameConfig = VantrelModules::PuzzleGames::Configuration;
    BootServices& services = BootServices::Current();

    // First step, in the frame of the composition.
    ManagerRepository::Register(events, core::reflection::TypeOf<Foundation::IApplicationLifeCycleEvents>());
    ManagerRepository::Register(events, core::reflection::TypeOf<VantrelModules::ApplicationLifeCycle::IApplicationLifeCycleEvents>());
    self->Note("registration step 1: the life-cycle events under both interfaces");
    // The interfaces of the first step whose modules are built, in the list's order.
    self->RegisterInRepository<VantrelModules::VantrelCloud::Api::IRequestFactory>();
    self->RegisterInRepository<VantrelModules::CloudSynchronization::ICloudSynchronizableDataDistributor>();
    self->RegisterInRepository<VantrelModules::Content::IManagedAssetBundleManager>();
    self->RegisterInRepository<ISendLivesAtStartManager>();
    self->RegisterInRepository<VantrelModules::PuzzleGame::Gates::IGateManager>();
    self->RegisterInRepository<VantrelModules::PuzzleGame::MainLevels::IMainProgression>();
    self->RegisterInRepository<VantrelModules::DeviceSynchronization::IPushNotification>();
    self->RegisterInRepository<VantrelModules::SagaCore::ILeaderboards>();
    self->RegisterInRepository<GameConfig::IConfigurationManager>();
    self->RegisterInRepository<Config::IConfigurationGetterFactory>();
    self->Note("registration step 1: IRequestFactory, ICloudSynchronizableDataDistributor, IManagedAssetBundleManager, "
               "ISendLivesAtStartManager, IGateManager, IMainProgression, IPushNotification, ILeaderboards, IConfigurationManager, "
               "IConfigurationGetterFactory");
    auto externalAnalytics = self->GetBuildResult<VantrelModules::Analytics::IExternalAnalytics>();
    ManagerRepository::Register(std::dynamic_pointer_cast<VantrelModules::Analytics::ExternalAnalytics>(externalAnalytics),
                                core::reflection::TypeOf<VantrelModules::Analytics::ExternalAnalytics>());
    self->Note("registration step 1: the external analytics");
    // Until the accounts module signs players in, its stand-in answers for the player's requests
    // and names the player in their context; while nobody is signed in, the requests signed as the
    // player wait.
    if (const Value* found = self->buildResults->Find(core::reflection::TypeOf<Accounts::StandInAccount>())) {
        auto account = found->As<std::shared_ptr<Accounts::StandInAccount>>();
        self->GetBuildResult<VantrelModules::VantrelCloud::AuthenticationProviding::IAuthenticationProviderRepository>()->Register(account);
        self->GetBuildResult<VantrelModules::VantrelCloud::RequestManagement::IContextDecorator>()->Register(account);
        self->Note(account->IsAvailable() ? "registration step 1: the stand-in account's player signed in, as the player's authentication"
                                          : "registration step 1: nobody signed in, as the player's authentication");
    }
    auto viewManager = std::dynamic_pointer_cast<OmbrelUI::UIViewManager>(self->GetBuildResult<OmbrelUI::IUIViewManager>());
    ManagerRepository::Register(viewManager, core::reflection::TypeOf<OmbrelUI::UIViewManager>());
    self->Note("registration step 1: the view manager");
    auto systemInfo = self->GetBuildResult<VantrelModules::SystemInfoHelperModule::ISystemInfo>();
    auto configurationManager = self->GetBuildResult<GameConfig::IConfigurationManager>();
    self->GetBuildResult<Config::IConfigurationGetterFactory>();
    self->GetBuildResult<Config::IConfigurationRepository>();
    self->RegisterInRepository<VantrelModules::LevelRelease::ILevelReleaseFeatureActivation>();
    auto flowStack = self->LentOrBuildResult(services.flowStack);
    ManagerRepository::Register(flowStack, core::reflection::TypeOf<screens::IFlowStack>());
    ManagerRepository::Register(std::dynamic_pointer_cast<screens::FlowStack>(flowStack), core::reflection::TypeOf<screens::FlowStack>());
    auto levelDatabaseCollection = self->LentOrBuildResult(services.levelDatabaseCollection);
    ManagerRepository::Register(std::dynamic_pointer_cast<levels::LevelDatabaseCollection>(levelDatabaseCollection),
                                core::reflection::TypeOf<levels::LevelDatabaseCollection>());
    auto fullScreenManager = self->LentOrBuildResult(services.fullScreenManager);
    ManagerRepository::Register(fullScreenManager, core::reflection::TypeOf<screens::IFullScreenManager>());
    auto mapStreamers = self->GetBuildResult<VantrelModules::PuzzleGame::MapStreaming::IMapStreamerCollection>();
    ManagerRepository::Register(std::dynamic_pointer_cast<VantrelModules::PuzzleGame::MapStreaming::MapStreamerCollection>(mapStreamers),
                                core::reflection::TypeOf<VantrelModules::PuzzleGame::MapStreaming::MapStreamerCollection>());
    self->Note("registration step 1: ILevelReleaseFeatureActivation, the flow stack, the level database collection, the map "
               "streamer collection and the full-screen manager");
    // What the second step uses, fetched now: each fails here when its module is missing.
    self->GetBuildResult<VantrelModules::TimeTracking::ITimeTracker>();
    self->GetBuildResult<levels::ILevelDifficultyModifiersRegistry>();
    auto tutorialConditions = self->GetBuildResult<VantrelModules::ViewTutorials::ITutorialConditionRegistry>();
    self->GetBuildResult<VantrelModules::ViewTutorials::ITutorials>();
    self->GetBuildResult<VantrelModules::ViewTutorials::ITutorialPersistence>();
    self->GetBuildResult<Vantrel::IUserSettingsGetterFactory>();
    co_yield nullptr;

    // Second step, one frame later. Requests are held back from row 3 to row 69, within this frame.
    self->autoRotationEnabled = engine::Screen::orientation() == engine::ScreenOrientation::AutoRotation;
    IsRequestsBlocked = IsRequestsBlocked + true;
    self->Note("registration step 2: requests blocked");
    self->kept.push_back(VantrelModules::Localization::BuildAssetBundleHandler(
        self->GetBuildResult<VantrelModules::Localization::ILocalizationRuntime>(),
        self->GetBuildResult<VantrelModules::Content::IManagedAssetBundleManager>()));
    self->Note("registration step 2: the localisation's asset-bundle handler");
    runtime::util::PuzzleGame::Initialize<PuzzleGameImplementation>();
    self->Note("registration step 2: the puzzle game's access point");
    // A program that synchronises with a cloud of its own lends its handler; the boot builds none.
    std::shared_ptr<VantrelModules::CloudSynchronization::ICloudSynchronizationHandler> cloudHandler = services.cloudSynchronizationHandler;
    if (!cloudHandler) {
        cloudHandler = std::make_shared<VantrelModules::CloudSynchronization::CloudSynchronizationHandler>(
            fullScreenManager, self->GetBuildResult<VantrelModules::CloudSynchronization::ICloudSynchronizableDataDistributor>(),
            self->GetBuildResult<VantrelModules::CloudSynchronization::ICloudSynchronizer>(), events,
            self->GetBuildResult<VantrelModules::DeviceSynchronization::IDeviceRegistrator>());
        ManagerRepository::Register(std::static_pointer_cast<VantrelModules::CloudSynchronization::CloudSynchronizationHandler>(cloudHandler),
                                    core::reflection::TypeOf<VantrelModules::CloudSynchronization::CloudSynchronizationHandler>());
    }
    ManagerRepository::Register(cloudHandler, core::reflection::TypeOf<VantrelModules::CloudSynchronization::ICloudSynchronizationHandler>());
    // The puzzle game's access point asks for a run through its own port.
    ManagerRepository::Register(std::shared_ptr<ICloudSynchronizationHandler>(std::make_shared<CloudRunPort>(cloudHandler)),
                                core::reflection::TypeOf<ICloudSynchronizationHandler>());
    self->Note("registration step 2: the cloud-synchronisation handler");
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
    // The intro view's social log-in lets requests go while it authenticates.
    menus::MenuServices::Current().requestHold = self->GetBuildResult<BootRequestHold>();
    ManagerRepository::Register(std::make_shared<AccountNotifier>());
    self->Note("registration step 2: the account notifier");
    ManagerRepository::Register(std::make_shared<GameStatsManager>());
    self->Note("registration step 2: the game statistics");
    {
        VantrelModules::LiveVersion::LiveVersionUpdateManager::Services liveVersion;
        liveVersion.configGetter = self->GetBuildResult<Config::IConfigurationGetterFactory>()
                                       ->GetConfiguration<VantrelModules::LiveVersion::LiveVersionConfig>();
        liveVersion.prompt = std::make_shared<VantrelModules::LiveVersion::MessageBoxOnScreen>();
        ManagerRepository::Register(VantrelModules::LiveVersion::LiveVersionUpdateManager::Create(*mapPopups, std::move(liveVersion)));
    }
    self->Note("registration step 2: the live-version update manager");

    Flows::FlowServices flowServices;
    flowServices.account = self->LentOrBuildResultOrNone(services.account);
    flowServices.levelDatabaseCollection = levelDatabaseCollection;
    flowServices.flowStack = flowStack;
    flowServices.userSettings = self->LentOrBuildResultOrNone(services.userSettings);
    flowServices.fullScreenManager = fullScreenManager;
    flowServices.levelSessionFactory = self->LentOrBuildResult(services.levelSessionFactory);
    flowServices.levelSessionSetter = self->LentOrBuildResult(services.levelSessionSetter);
    flowServices.screens = self->LentOrBuildResult(services.screens);
    flowServices.makeLevel = services.makeStoryLevel;
    auto flowFactorySystem = std::static_pointer_cast<Flows::FlowFactorySystem>(Flows::FlowFactorySystemBuilder(flowServices).Build());
    self->flowFactory = flowFactorySystem->flowFactory;
    // A program that still composes a map of its own lends its factory; the saga core is built anyway.
    const SagaCoreRegistered saga = RegisterSagaCore(self, {flowStack, fullScreenManager, levelDatabaseCollection, viewManager});
    std::shared_ptr<VantrelModules::SagaCore::IMainMapFlowFactory> mainMapFlowFactory = saga.mainMapFlowFactory;
    if (services.mainMapFlowFactory || !mainMapFlowFactory) mainMapFlowFactory = self->LentOrBuildResult(services.mainMapFlowFactory);
    ManagerRepository::Register(mainMapFlowFactory, core::reflection::TypeOf<VantrelModules::SagaCore::IMainMapFlowFactory>());
    self->flowFactory->Initialize(mainMapFlowFactory);
    self->Note("registration step 2: the flow factory, with the main map flow factory");

    ManagerRepository::Register(self->GetBuildResult<VantrelModules::ViewTutorials::ISagaTutorials>(),
                                core::reflection::TypeOf<VantrelModules::ViewTutorials::ISagaTutorials>());
    tutorialConditions->AddCondition(std::make_shared<VantrelModules::ViewTutorials::PlayButtonTutorialCondition>());
    self->Note("registration step 2: the saga tutorials and the play button's tutorial condition");
    // The feature handlers of the modules built; the map events and side features add theirs here.
    std::vector<VantrelModules::FeatureManager::IFeatureManager::HandlerPtr> featureHandlers;
    if (saga.hardLevels) featureHandlers.push_back(saga.hardLevels->featureTypeHandler);
    featureHandlers.push_back(std::make_shared<DummyFadeToBlackFeatureHandler>(*featureManager));
    featureManager->RegisterFeatureHandlers(featureHandlers);
    self->Note("registration step 2: the feature handlers");
    if (saga.hardLevels) {
        VantrelModules::PuzzleGame::MainLevels::LevelProxyExtensionMethods::Initialize(
            std::make_shared<VantrelModules::PuzzleGame::MainMapFeatureTypes>(featureManager),
            std::dynamic_pointer_cast<VantrelModules::PuzzleGame::MainLevels::MainProgressionManager>(
                self->GetBuildResult<VantrelModules::PuzzleGame::MainLevels::IMainProgression>()),
            saga.hardLevels->hardLevels, VantrelModules::HardLevels::HardLevelsFeatureHandler::Type);
        self->Note("registration step 2: the level-proxy extensions");
    }

    IsRequestsBlocked = IsRequestsBlocked + false;
    self->Note("registration step 2: requests released");

    // Only so that the inventory's console commands hold these; no console is attached in this build.
    DevTools::DefaultCommandHandlers(self->LentOrBuildResultOrNone(std::shared_ptr<economy::IInventoryManager>()),
                                     self->LentOrBuildResultOrNone(std::shared_ptr<VantrelModules::TimeTracking::ITimeTracker>()));
    self->Note("registration step 2: the inventory's console commands");
}

void RegisterBootTypes(core::reflection::Registry& registry) {
    Foundation::BootResultEvent::Describe(registry);
    registry.Interface<IPlayerConsentsPresenter>();
    registry.Class<PlayerConsentPopup>().Implements<placements::IMapPopup>();
    registry.Class<BootRequestHold>().Implements<LevelPlaying::IRequestHold>();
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
    registry.RegisterSetter<Boot, engine::Color>(Boot::ClassName, "splashScreenBackgroundColor",
                                                 [](Boot& boot, engine::Color color) { boot.splashScreenBackgroundColor = color; });
}

}  // namespace Fablewick
