#include "game/boot/Boot.h"

#include "game/accounts/StandInAccount.h"
#include "game/accounts/StandInExternalSignIn.h"

#include "core/fibers/FiberCtrl.h"
#include "core/fibers/Flow.h"
#include "core/reflection/Constants.h"
#include "engine/device/Screen.h"
#include "game/boot/BootPorts.h"
#include "game/inventory/boosters/BoosterManagerPersistableState.h"
#include "game/boot/BootRequestHold.h"
#include "game/boot/ComposerList.h"
#include "game/boot/NotificationAdapters.h"
#include "game/boot/StoreLauncherAdapters.h"
#include "game/boot/flows/BootFlow.h"
#include "game/boot/glue/CameraFade.h"
#include "game/boot/glue/ModuleProviders.h"
#include "game/boot/glue/ProgressionProviders.h"
#include "game/boot/glue/PuzzleGameImplementation.h"
#include "game/boot/glue/RegisterBootGlueTypes.h"
#include "game/boot/dialogs/DialogViewProvider.h"
#include "game/boot/views/ReengagementViewsOnScreen.h"
#include "game/flow/level/CurrentLevelSession.h"
#include "game/flow/level/PlayLevelPorts.h"
#include "game/levels/ILevelDatabaseCollection.h"
#include "game/map/core/MapFlow.h"
#include "game/map/features/mapfeature/LevelReleaseMapViewEvents.h"
#include "game/map/core/SagaCorePorts.h"
#include "game/map/features/reengagement/ReengagementRewardManager.h"
#include "game/progression/RegisterProgressionTypes.h"
#include "game/screens/flows/DipToBlackFullScreenTransition.h"
#include "game/seasonpass/points/SeasonPassLevelAttempts.h"
#include "game/store/vip/VipProgram.h"
#include "game/sidefeatures/bonusdrop/BonusDropState.h"
#include "game/mapevents/slidesandladders/model/SlidesAndLaddersData.h"
#include "game/sidefeatures/achievements/model/AchievementsState.h"
#include "game/sidefeatures/dailyquest/model/DailyQuestState.h"
#include "game/sidefeatures/livesexchange/model/LivesExchangeState.h"
#include "game/store/piggybank/model/PiggyBankData.h"
#include "game/tournaments/ranked/data/TournamentSetup.h"
#include "game/screens/flows/hooks/IFlowStack.h"
#include "game/screens/flows/hooks/IFullScreenManager.h"
#include "game/screens/placements/MapPopupManager.h"
#include "game/screens/tutorials/TutorialPersistence.h"
#include "game/sync/ComposedStandIns.h"
#include "game/boot/economy/InventoryAdapters.h"
#include "game/boot/economy/PurchaseAdapters.h"
#include "game/store/iap/InAppPurchaseSystemBuilder.h"
#include "game/store/iap/tracking/PurchaseTracking.h"
#include "runtime/config/identity/PersonalData.h"
#include "platform/SignIn.h"
#include "runtime/prefs/PlatformWrappers.h"
#include "services/content/automatic/AutomaticAssetBundles.h"
#include "services/content/bundles/ManagedAssetBundleManager.h"
#include "services/diagnostics/crash/CrashAttachmentsUploading.h"
#include "services/diagnostics/crash/CrashReportingSystemBuilder.h"
#include "services/liveops/abtests/RegisterLiveOpsAbTestsTypes.h"
#include "services/liveops/features/RegisterLiveopsFeaturesTypes.h"
#include "services/liveops/features/manager/FeatureManagerPorts.h"
#include "services/localisation/L.h"
#include "services/sync/cloud/device/DeviceRegistration.h"
#include "services/localisation/StringFormatter.h"
#include "services/sync/settings/IUserSettings.h"
#include "services/sync/settings/SettingsRegistry.h"
#include "services/web/request/queue/VantrelRequest.h"
#include "services/web/request/setup/VantrelQrvCoreSystem.h"
#include "ui/toolkit/views/OmbrelUISystemBuilder.h"

namespace Fablewick {

namespace Foundation = VantrelModules::Foundation;
using core::reflection::Value;


engine::Event<>& Boot::OnBootCompleted() {
    static engine::Event<> event;
    return event;
}

void Boot::ResetForNewRun() {
    IsRequestsBlocked = NestedEnabler(false);
    OnBootCompleted().Clear();
}

std::vector<Boot::TypeRef> Boot::BuildOrder() const {
    return automaticBootstrapper ? automaticBootstrapper->GetOrderAfterBuild() : std::vector<TypeRef>{};
}

void Boot::InitializeCrashReporter() {
    // The crash alert's texts are translated when it is shown, in the language of that moment.
    auto alertText = VantrelModules::CrashReporting::PlatformAlertViewText::Translated(
        [](const std::string& text) { return VantrelModules::Localization::L::Get(text); });
    VantrelModules::CrashReporting::CrashReportingSystemBuilder::PreBootBuild(std::move(alertText), Constants::GAME_ID);
}

std::vector<Boot::TypeRef> Boot::GetTypesToBoot() {
    std::vector<TypeRef> types;
    for (const ComposerEntry& entry : ComposerEntries()) {
        // The platform's sign-in stand-in, where it names a player, signs in before the external
        // accounts' client composer, which the cloud user's module waits for.
        if (entry.position == 21)
            for (TypeRef standIn : Accounts::StandInTypesToBoot()) types.push_back(standIn);
        if (entry.type) types.push_back(entry.type());
    }
    return types;
}

namespace {

using ObjectMaker = Value (*)();

// One maker per initialisation object, in order; each object is a class of its own.
Value QrvCoreSetup() {
    return Value::From(VantrelModules::VantrelCloud::GameWebServiceRequest::QrvCoreSetupData{Constants::CLOUD_URL, Constants::SHARED_GAME_SECRET, 10, 30});
}
Value CrashReportingSetup() {
    return Value::From(VantrelModules::CrashReporting::CrashReportingInitializationData{Constants::GAME_ID, Constants::CRASH_ATTACHMENTS_URL,
                                                                                        Constants::HMAC_SIGNATURE_SECRET});
}
Value FormattingOptions() {
    VantrelModules::Localization::StringFormattingOptions options;
    options.ThousandSeparatorOverride = U' ';
    return Value::From(options);
}
Value RequestConfiguration() {
    return Value::From(std::make_shared<VantrelModules::VantrelRequest::VantrelRequestConfiguration>(30.0f, 30.0f, 2,
                                                                                                     [] { return Boot::AreRequestsBlocked(); }));
}
Value UiSetup() {
    return Value::From(std::make_shared<VantrelModules::OmbrelUi::OmbrelUiInitializationData>(
        [](const std::string& text) { return VantrelModules::Localization::L::Get(text); }, true, 10, 0.75f));
}
Value SessionManagerProvider() {
    return Value::From(std::make_shared<GameSessionManagerProvider>(
        [](const screens::IFlow& flow) { return dynamic_cast<const VantrelModules::SagaCore::MapFlow*>(&flow) != nullptr; }));
}
Value PauseLoading() {
    return Value::From(std::make_shared<VantrelModules::Content::PauseLoadingCheck>([] { return Boot::AreRequestsBlocked(); }));
}
// LevelReleaseSyncEventsRegistrationSystemBuilder: the level release refreshes when the main map
// flow gets the screen.
Value MainMapFlowOwnerTest() {
    return Value::From(std::make_shared<LevelRelease::MainMapFlowOwnerTest>(LevelRelease::IsMainMapFlow));
}
// Who the platform's sign-in hands the game at this start (its stand-in's configuration).
Value StandInSignIn() {
    const platform::SignedInUser& user = platform::SignIn::Configured();
    return Value::From(std::make_shared<Accounts::StandInSignIn>(Accounts::StandInSignIn{user.cloudId, user.authSecret}));
}
// The settings classes of the user-settings store, in the game's order: each built owner's class
// under its key, a raw table under any other key the stored settings carry.
Value GameSettings() {
    Vantrel::SettingsRegistry settings = Vantrel::SettingsRegistry::Game();
    RegisterBootGlueSettings(settings);
    VantrelModules::InAppPurchase::RegisterInAppPurchaseSettings(settings);
    VantrelModules::PurchaseTracking::RegisterPurchaseTrackingSettings(settings);
    VantrelModules::PuzzleGame::RegisterProgressionSettings(settings);
    VantrelModules::FeatureManager::RegisterFeatureSettings(settings);
    VantrelModules::AbTesting::RegisterLiveOpsAbTestsSettings(settings);
    VantrelModules::PuzzleGame::ReengagementRewards::RegisterReengagementSettings(settings);
    settings.Replace(Vantrel::SettingsDescriptor::For<VantrelModules::ViewTutorials::TutorialPersistableState>());
    settings.Replace(VantrelModules::SeasonPass::LevelAttemptsState::Descriptor());
    settings.Replace(VantrelModules::Tournament::TournamentPersistableState::Descriptor());
    settings.Replace(Fablewick::Vip::VipPersistableState::Descriptor());
    settings.Replace(VantrelModules::BonusDrop::PersistableState::Descriptor());
    settings.Replace(VantrelModules::PuzzleGame::SlidesAndLadders::PersistableState::Descriptor());
    settings.Replace(VantrelModules::Achievements::PersistableState::Descriptor());
    settings.Replace(VantrelModules::DailyQuest::PersistableState::Descriptor());
    settings.Replace(VantrelModules::LivesExchange::LivesExchangePersistableState::Descriptor());
    settings.Replace(VantrelModules::DailyQuest::PublicState::Descriptor());
    settings.Replace(VantrelModules::PiggyBank::PiggyBankPersistableState::Descriptor());
    settings.Replace(VantrelModules::Inventory::BoosterManagerPersistableState::Descriptor());
    return Value::From(std::move(settings));
}
Value AutomaticAssetBundlesSetup() {
    return Value::From(std::make_shared<VantrelModules::AutomaticAssetBundles::AutomaticAssetBundlesParameters>(
        VantrelModules::AutomaticAssetBundles::AutomaticAssetBundlesParameters{Constants::AUTOMATIC_ASSETBUNDLES_HOST,
                                                                               Constants::AUTOMATIC_ASSETBUNDLES_GAME_NAME}));
}
template <class T> Value Plain() { return Value::From(std::make_shared<T>()); }
// Under the ports' own types, which the registration fetches by name.
Value ContinueProducts() {
    return Value::From(std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::IProducts>(Economy::ContinueProductsFromRepository()));
}
Value ContinuePurchaseFlows() {
    return Value::From(std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::IPurchaseFlowFactory>(Economy::ContinuePurchaseFlowsFromRepository()));
}

constexpr ObjectMaker kInitializationObjects[] = {
    QrvCoreSetup,
    CrashReportingSetup,
    Plain<VantrelModules::RuntimeTools::Wrappers::EngineApplication>,
    FormattingOptions,
    RequestConfiguration,
    Plain<screens::DipToBlackFullScreenTransition>,
    Plain<AnalyticsContextProvider>,
    UiSetup,
    Plain<AppFocusChangeEvents>,
    SessionManagerProvider,
    Plain<UnlimitedItemsProvider>,
    Plain<MusicControlProvider>,
    PauseLoading,
    Plain<CameraFade>,
    Plain<PuzzleGameImplementation::PlayerStateProvider>,
    Plain<DialogViewProvider>,
    Plain<MainProgressionProvider>,
    AutomaticAssetBundlesSetup,
    // Beyond the original set: the play-level builder takes the request hold as a build result.
    Plain<BootRequestHold>,
    MainMapFlowOwnerTest,
    // ReengagementRewardSystemBuilder: the welcome's two views over the view manager.
    Plain<VantrelModules::ReengagementRewards::Views::ReengagementViewsOnScreen>,
    // ReengagementRewardProviderSystemBuilder: the welcome's grants, attached to the inventory at
    // the first registration step.
    Plain<Economy::ReengagementInventory>,
    // The user-settings builder takes the game's settings classes.
    GameSettings,
    // The settings chooser's and the app-update prompt's store page, over the store launcher once
    // it is composed.
    Plain<StoreLauncherPorts>,
    // The feature manager's notifications and device registration's push player id, attached to
    // the local notifications and the push manager at the first registration step.
    Plain<FeatureNotificationScheduler>,
    Plain<PushPlayerIdForDeviceRegistration>,
    // The stand-in external sign-in (in the platform sign-ins' place): who the program signs in, if anyone.
    StandInSignIn,
    // The continue offers' products and purchase flows, over the in-app store once it is composed.
    ContinueProducts,
    ContinuePurchaseFlows,
};

}  // namespace

core::reflection::Sequence<Value> Boot::GetInitializationObjects() {
    return core::reflection::Sequence<Value>([]() -> core::reflection::Generator<Value> {
        for (ObjectMaker make : kInitializationObjects) {
            Value object = make();
            co_yield object;
        }
    });
}

void Boot::BootCompleted() {
    auto events = GetBuildResult<Foundation::IApplicationLifeCycleEvents>();
    if (!events->HadPreviousSession())
        Note("boot result: first boot");
    else
        Note(std::string("boot result: the previous session ") +
             (events->DidCompleteBootstrappingPreviousSession() ? "completed its boot" : "did not complete its boot"));
    OnBootCompleted().Invoke();
    Fibers::FiberCtrl::Pool().Run(TryShowAgeDialog(), false);
}

Fibers::Coroutine Boot::TryShowAgeDialog() {
    Boot* self = this;
    const Value* presenterResult = self->buildResults->Find(core::reflection::TypeOf<IPlayerConsentsPresenter>());
    if (presenterResult && !presenterResult->IsNull()) {
        auto presenter = presenterResult->As<std::shared_ptr<IPlayerConsentsPresenter>>();
        {
            Fibers::Coroutine show = presenter->Show();
            co_yield std::move(show);
        }
        placements::MapPopupManager::Instance()->RegisterPopupObject(std::make_shared<PlayerConsentPopup>(presenter));
        // The consent step has run: personal data may be compared and sent from now on.
        if (const Value* gate = self->buildResults->Find(core::reflection::TypeOf<VantrelModules::Privacy::IPersonalDataConsentGate>()))
            if (auto consentGate = gate->As<std::shared_ptr<VantrelModules::Privacy::IPersonalDataConsentGate>>()) consentGate->Open();
        self->Note("consent step ran; consent popup registered");
    } else {
        self->Note("consent step skipped: no consent module composed");
    }
    self->Note("boot flow started");
    Fibers::Flow::Start(self->flowFactory->CreateBootFlow());
}

Fibers::Coroutine Boot::RegisterManagers(std::shared_ptr<Foundation::ManagerRepository> /*repository*/,
                                         std::shared_ptr<Foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents) {
    return RegisterManagersOf(this, std::move(applicationLifeCycleEvents));
}

}  // namespace Fablewick
