#include "game/boot/ComposerList.h"

#include "game/audio/client/AudioClientSystemBuilder.h"
#include "services/diagnostics/crash/CrashReportingSystemBuilder.h"
#include "game/boot/devtools/timetravel/DebuggingToolsSystemBuilders.h"
#include "game/boot/devtools/views/ClientCheats.h"
#include "game/boot/dialogs/OmbrelUIViewsInitializationSystemBuilder.h"
#include "game/boot/dialogs/OmbrelUIWrapper.h"
#include "game/boot/foreground/MainMapEnterForegroundHandlingSystemBuilder.h"
#include "game/boot/glue/SingleInstanceSystemBuilders.h"
#include "game/boot/glue/MainLevelsAdaptorSystemBuilder.h"
#include "game/boot/glue/ModuleProviders.h"
#include "game/boot/glue/PlayerDefaults.h"
#include "game/flow/core/LevelPlayingSystemBuilder.h"
#include "game/flow/level/PlayLevelSystemBuilders.h"
#include "game/flow/start/BoosterSuggesterSystemBuilder.h"
#include "game/flow/start/BoosterUnlockedPopup.h"
#include "game/levels/LevelDatabaseSystemBuilder.h"
#include "game/progression/gates/GateSystemBuilder.h"
#include "game/progression/liveops/levelrelease/LevelReleaseSystem.h"
#include "game/progression/mainlevels/MainLevelsSystemBuilder.h"
#include "game/progression/quit/PlayLevelSystemBuilder.h"
#include "game/screens/flows/GlentsUISystemBuilder.h"
#include "game/screens/flows/PuzzleCoreCommonSystemBuilders.h"
#include "game/screens/placements/MapPopupsSystemBuilder.h"
#include "game/screens/placements/PlacementSystemBuilder.h"
#include "game/screens/rewards/InventorySystemBuilder.h"
#include "game/sync/UserSettingsBackupClient.h"
#include "game/sync/UserSettingsProviderClient.h"
#include "runtime/config/configuration/ConfigurationSystemBuilder.h"
#include "runtime/config/identity/InstallId.h"
#include "runtime/config/identity/InstallTime.h"
#include "runtime/config/identity/PersonalDataSystemBuilder.h"
#include "runtime/config/timers/TimeTrackingSystemBuilder.h"
#include "runtime/console/BrindleSystemBuilder.h"
#include "runtime/console/RuntimeConsoleSystemBuilder.h"
#include "runtime/util/assets/BuildSupportSystemBuilder.h"
#include "services/analytics/module/VantrelAnalyticsSystemBuilder.h"
#include "services/content/bundles/AssetBundleSystem.h"
#include "services/content/prerequisites/PrerequisitesSystem.h"
#include "services/content/urlcache/UrlCaching.h"
#include "services/device/bridges/DeviceUtilsSystemBuilder.h"
#include "services/device/info/SystemInfoHelperSystemBuilder.h"
#include "services/diagnostics/requests/VantrelRequestDiagnostics.h"
#include "services/diagnostics/tiers/DeviceTier.h"
#include "services/liveops/features/system/FeatureManagerSystem.h"
#include "services/localisation/LocalizationSystemBuilder.h"
#include "services/sync/backup/UserSettingsBackupSystemBuilder.h"
#include "services/sync/cloud/device/DeviceSynchronizationSystem.h"
#include "services/sync/cloud/friends/FriendsSynchronization.h"
#include "services/sync/cloud/synchronizer/CloudSynchronizableSystem.h"
#include "services/sync/usersettings/UserSettingsSystemBuilder.h"
#include "services/web/api/VantrelQrvApiSystem.h"
#include "services/web/request/setup/VantrelQrvCoreSystem.h"
#include "ui/toolkit/views/OmbrelUISystemBuilder.h"

namespace Fablewick {

namespace {

template <class T> const core::reflection::TypeInfo* TypeOfComposer() { return core::reflection::TypeOf<T>(); }
template <class T> constexpr ComposerEntry::TypeGetter Type() { return &TypeOfComposer<T>; }

}  // namespace

const std::vector<ComposerEntry>& ComposerEntries() {
    static const std::vector<ComposerEntry> entries{
        {1, "AdManagerSystemBuilder", nullptr, kNotBuilt},
        {2, "AdsForSagaGameSystemBuilder", nullptr, kNotBuilt},
        {3, "AdsSystemBuilder", nullptr, kNotBuilt},
        {4, "EmbraceSystemBuilder", Type<VantrelModules::CrashReporting::CrashReportingSystemBuilder>(), nullptr},
        {5, "AppleSigninSystemBuilder", nullptr, kNotBuilt},
        {6, "AppleSynchronizationSystemBuilder", nullptr, kNotBuilt},
        {7, "AskForNotificationSystemBuilder", nullptr, kNotBuilt},
        {8, "AssetBundleSystemBuilder", nullptr, "waits for what no composed module offers: VantrelModules.CloudSynchronization.ICloudSynchronizer"},
        {9, "BuildSupportSystemBuilder", Type<VantrelModules::BuildSupport::BuildSupportSystemBuilder>(), nullptr},
        {10, "ClientSystemBuilder", nullptr, kNotBuilt},
        {11, "CloudSynchronizableSystemBuilder", Type<VantrelModules::CloudSynchronization::CloudSynchronizableSystemBuilder>(), nullptr},
        {12, "ConfigurationSystemBuilder", Type<VantrelModules::Configuration::ConfigurationSystemBuilder>(), nullptr},
        {13, "CrossPromotionProviderSystemBuidler", nullptr, kNotBuilt},
        {14, "CrossPromotionSystemBuilder", nullptr, kNotBuilt},
        {15, "EffectPoolSystemBuilder", nullptr, "its pools preload the shipped effects, whose templates need the engine components that the boot does not register yet"},
        {16, "EndlessChallengeAbTestSystemBuilder", nullptr, kNotDescribedForComposition},
        {17, "ExternalAccountsSynchronizationSystemBuilder", nullptr, kNotBuilt},
        {18, "DeviceSynchronizationSystemBuilder", nullptr, "waits for VantrelModules.DeviceSynchronization.IPushNotification of the push-notification module (position 47 OneSignalSystemBuilder), not built yet"},
        {19, "UserSynchronizationSystemBuilder", nullptr, kNotBuilt},
        {20, "AccountSystemBuilder", nullptr, kNotBuilt},
        {21, "ExternalAccountsSynchronizationClientSystemComposer", nullptr, kNotBuilt},
        {22, "LivesExchangeClientSystemComposer", nullptr, kNotBuilt},
        {23, "FacebookExpiringWarningSystemComposer", nullptr, kNotBuilt},
        {24, "FeatureManagerCientSystemBuilder", nullptr, kNotDescribedForComposition},
        {25, "FeatureManagerSystemBuilder", nullptr, kNotDescribedForComposition},
        {26, "FriendsSynchronizationSystemBuilder", Type<VantrelModules::FriendsSynchronization::FriendsSynchronizationSystemBuilder>(), nullptr},
        {27, "GameEventsSystemBuilder", Type<VantrelModules::GameEvents::GameEventsSystemBuilder>(), nullptr},
        {28, "GameSessionSystemBuilder", Type<Fablewick::GameSessionSystemBuilder>(), nullptr},
        {29, "GateSystemBuilder", nullptr, "waits for what no composed module offers: VantrelModules.PuzzleGame.IPlayerState, Vantrel.IUserSettings"},
        {30, "InAppPurchaseSystemBuilder", nullptr, kNotBuilt},
        {31, "InstallTimeTrackingSystemBuilder", Type<VantrelModules::InstallTimeTracking::InstallTimeTrackingSystemBuilder>(), nullptr},
        {32, "VantrelModules.Inventory.InventorySystemBuilder", nullptr, kNotBuilt},
        {33, "VantrelModules.GameCore.Inventory.InventorySystemBuilder", nullptr, "waits for what no composed module offers: economy.IInventoryManager, Glents.IUnlimitedItems"},
        {34, "LevelDatabaseSystemBuilder", nullptr, "waits for what no composed module offers: VantrelModules.Content.IManagedAssetBundleManager"},
        {35, "LevelPlayingSystemBuilder", nullptr, "waits for what no composed module offers: VantrelModules.PuzzleCore.LevelPlaying.ILivesManager, platform.ICrashReporter, VantrelModules.PuzzleCore.LevelPlaying.IDeviceTier"},
        {36, "LivesSystemBuilder", nullptr, kNotBuilt},
        {37, "LocalizationSystemBuilder", Type<VantrelModules::Localization::LocalizationSystemBuilder>(), nullptr},
        {38, "LocalNotificationsSystemBuilder", nullptr, kNotBuilt},
        {39, "MainLevelsAdaptorSystemBuilder", nullptr, "waits for what no composed module offers: VantrelModules.PuzzleGame.MainLevels.IMainProgression, Levels.ILevelDatabaseCollection"},
        {40, "MainLevelsSystemBuilder", nullptr, "waits for what no composed module offers: VantrelModules.PuzzleGame.MainLevels.IEventDecoratorRegistry, VantrelModules.PuzzleGame.MainLevels.ILevelAmountProvider"},
        {41, "MainMapEnterForegroundHandlingSystemBuilder", nullptr, "waits for what no composed module offers: Placements.IPlacementRunner"},
        {42, "ManagedAssetBundleSystemBuilder", nullptr, kNotDescribedForComposition},
        {43, "MapPopupsSystemBuilder", Type<placements::MapPopupsSystemBuilder>(), nullptr},
        {44, "MusicSystemBuilder", nullptr, "waits for what no composed module offers: Glents.IFullScreenManager"},
        {45, "OmbrelUISystemBuilder", Type<VantrelModules::OmbrelUi::OmbrelUISystemBuilder>(), nullptr},
        {46, "OmbrelUIViewsInitializationSystemBuilder", Type<Fablewick::FrameworkImplementation::OmbrelUi::OmbrelUIViewsInitializationSystemBuilder>(), nullptr},
        {47, "OneSignalSystemBuilder", nullptr, kNotBuilt},
        {48, "PlacementSystemBuilder", nullptr, "waits for what no composed module offers: Placements.IViewPresentation"},
        {49, "PlatformAuthenticationSystemBuilder", nullptr, kNotBuilt},
        {50, "PlatformAuthenticationViewsClientSystemComposer", nullptr, kNotBuilt},
        {51, "DetachedFacebookAccountSystemComposer", nullptr, kNotBuilt},
        {52, "ProfileSynchronizationSystemBuilder", nullptr, kNotBuilt},
        {53, "PuzzleCoreCommonAnalyticsSystemBuilder", nullptr, "waits for what no composed module offers: Glents.IFlowStack"},
        {54, "PuzzleCoreCommonSystemBuilder", nullptr, "waits for what no composed module offers: Glents.IFullScreenTransition"},
        {55, "ReengagementRewardProviderSystemBuilder", nullptr, kNotDescribedForComposition},
        {56, "ReengagementRewardSystemBuilder", nullptr, kNotDescribedForComposition},
        {57, "RuntimeConsoleSystemBuilder", Type<VantrelModules::RuntimeConsole::RuntimeConsoleSystemBuilder>(), nullptr},
        {58, "SendLivesAtStartSystemBuilder", Type<Fablewick::SendLivesAtStartSystemBuilder>(), nullptr},
        {59, "SideMapButtonsSystemBuilder", nullptr, kBuiltByHand},
        {60, "SystemInfoHelperSystemBuilder", Type<VantrelModules::SystemInfoHelperModule::SystemInfoHelperSystemBuilder>(), nullptr},
        {61, "VantrelAnalyticsSystemBuilder", Type<VantrelModules::Analytics::VantrelAnalyticsSystemBuilder>(), nullptr},
        {62, "VantrelQrvApiSystemBuilder", Type<VantrelModules::VantrelCloud::GameWebServiceApi::VantrelQrvApiSystemBuilder>(), nullptr},
        {63, "VantrelQrvCoreSystemBuilder", Type<VantrelModules::VantrelCloud::GameWebServiceRequest::VantrelQrvCoreSystemBuilder>(), nullptr},
        {64, "VantrelRequestDiagnosticsSystemBuilder", nullptr, "waits for what no composed module offers: VantrelModules.VantrelRequest.IRequestEvents"},
        {65, "VantrelRequestSystemBuilder", nullptr, kBuiltByHand},
        {66, "BrindleSystemBuilder", Type<VantrelModules::Brindle::BrindleSystemBuilder>(), nullptr},
        {67, "UrlCachingSystemBuilder", Type<VantrelModules::UrlCaching::UrlCachingSystemBuilder>(), nullptr},
        {68, "UserSettingsBackupSystemBuilder", nullptr, "waits for Vantrel.IUserSettings (position 70 UserSettingsSystemBuilder), VantrelModules.UserSettingsBackup.IUserLevelProvider (position 146 UserSettingsBackupClientSystemBuilder)"},
        {69, "UserSettingsInitializationSystemBuilder", Type<Fablewick::UserSettingsInitializationSystemBuilder>(), nullptr},
        {70, "UserSettingsSystemBuilder", nullptr, "waits for VantrelModules.UserSettings.IUserSettingsProvider (position 75 UserSettingsProviderSystemBuilder)"},
        {71, "UserSupportForPlacementsSystemBuilder", nullptr, kNotBuilt},
        {72, "UserSupportInitializationSystemBuilder", nullptr, kNotBuilt},
        {73, "UserSupportSystemBuilder", nullptr, kNotBuilt},
        {74, "UserSettingsProviderClientSystemBuilder", Type<VantrelModules::UserSettingsProvider::UserSettingsProviderClientSystemBuilder>(), nullptr},
        {75, "UserSettingsProviderSystemBuilder", nullptr, "waits for Placements.IPlacementRunnableRegistry (position 48 PlacementSystemBuilder)"},
        {76, "ViewFrameworkForOmbrelUISystemBuilder", Type<VantrelModules::ViewFrameworkForOmbrelUI::ViewFrameworkForOmbrelUISystemBuilder>(), nullptr},
        {77, "DebuggingToolsClientSystemBuilder", Type<VantrelModules::DebuggingTools::DebuggingToolsClientSystemBuilder>(), nullptr},
        {78, "DebuggingToolsSystemBuilder", Type<VantrelModules::DebuggingTools::DebuggingToolsSystemBuilder>(), nullptr},
        {79, "PlayerConsentSystemBuilder", nullptr, kNotBuilt},
        {80, "AppTrackingSystemBuilder", nullptr, kNotBuilt},
        {81, "AgeInfoManagerProviderSystemBuilder", Type<Fablewick::AgeInfoManagerProviderSystemBuilder>(), nullptr},
        {82, "AgeInfoManagerSystemBuilder", nullptr, kNotBuilt},
        {83, "MapStreamingSystemBuilder", nullptr, "waits for what no composed module offers: VantrelModules.Content.IManagedAssetBundleManager"},
        {84, "AutomaticAssetBundlesSystemBuilder", nullptr, kNotBuilt},
        {85, "InstallIdSystemBuilder", Type<VantrelModules::InstallIdentification::InstallIdSystemBuilder>(), nullptr},
        {86, "PersonalPropertiesProviderSystemBuilder", nullptr, kNotBuilt},
        {87, "PersonalDataSystemBuilder", nullptr, "waits for VantrelModules.Privacy.IPersonalProperties of the personal-properties provider (position 86 PersonalPropertiesProviderSystemBuilder), not built yet"},
        {88, "AbTestSystemBuilder", nullptr, kNotDescribedForComposition},
        {89, "ExternalAnalyticsSystemBuilder", nullptr, kBuiltByHand},
        {90, "TimeTrackingSystemBuilder", Type<VantrelModules::TimeTracking::TimeTrackingSystemBuilder>(), nullptr},
        {91, "PrerequisitesSystemBuilder", Type<VantrelModules::Prerequisites::PrerequisitesSystemBuilder>(), nullptr},
        {92, "MobileMeasurementPartnerSystemBuilder", nullptr, kBuiltByHand},
        {93, "SingularSystemBuilder", nullptr, kNotBuilt},
        {94, "ExternalAnalyticsProgressionEventsClientSystemBuilder", nullptr, kBuiltByHand},
        {95, "ExternalAnalyticsProgressionEventsSystemBuilder", nullptr, kBuiltByHand},
        {96, "TieredPerformanceSystemBuilder", Type<VantrelModules::TieredPerformance::TieredPerformanceSystemBuilder>(), nullptr},
        {97, "DeviceUtilsSystemBuilder", Type<VantrelModules::DeviceUtils::DeviceUtilsSystemBuilder>(), nullptr},
        {98, "AppStoreLauncherSystemBuilder", nullptr, kNotBuilt},
        {99, "SagaRewardFlowsSystemBuilder", nullptr, kNotBuilt},
        {100, "GameItemsSystemBuilder", nullptr, kNotBuilt},
        {101, "ShopManagerSystemBuilder", nullptr, kNotBuilt},
        {102, "PurchasingSystemBuilder", nullptr, kNotBuilt},
        {103, "IAPPurchasingSystemBuilder", nullptr, kNotBuilt},
        {104, "ShopClientSystemBuilder", nullptr, kNotBuilt},
        {105, "ViewAssetLinkerClientSystemBuilder", nullptr, kNotBuilt},
        {106, "SeasonPassAnimationsSystemBuilder", nullptr, kNotBuilt},
        {107, "SeasonPassAttachmentsSystemBuilder", nullptr, kNotBuilt},
        {108, "SeasonPassSystemBuilder", nullptr, kNotBuilt},
        {109, "ViewAssetBundlesSystemBuilder", nullptr, kNotBuilt},
        {110, "LiveVersionSystemBuilder", nullptr, kNotDescribedForComposition},
        {111, "GlentsUISystemBuilder", nullptr, "waits for what no composed module offers: Glents.IFullScreenManager"},
        {112, "RewardsFactorySystemBuilder", nullptr, kNotBuilt},
        {113, "TooltipsSystemBuilder", nullptr, kNotBuilt},
        {114, "BoostersForSagaSystemBuilder", nullptr, kNotBuilt},
        {115, "FBWBoostersSystemBuilder", nullptr, "waits for what no composed module offers: board.IBoostersForSaga, VantrelModules.PuzzleCore.LevelPlaying.ISagaRewardFlows"},
        {116, "BoosterSugesterSystemBuilder", nullptr, "waits for what no composed module offers: VantrelModules.PuzzleCore.LevelPlaying.IBoosterSuggesterFactory"},
        {117, "PlayLevelImplementationFactorySystemBuilder", nullptr, "waits for what no composed module offers: board.IBoostersForSaga, VantrelModules.PuzzleCore.LevelPlaying.IPlayLevelControllersFactory, VantrelModules.PuzzleCore.LevelPlaying.IGameViewShower, VantrelModules.PuzzleCore.LevelPlaying.ILevelMusic, VantrelModules.PuzzleCore.LevelPlaying.INoMoreLivesView, board.GameEventBus"},
        {118, "PuzzleCloudSystemBuilder", nullptr, kNotBuilt},
        {119, "LocalNotificationsClientSystemBuilder", nullptr, kNotBuilt},
        {120, "TournamentClientSystemBuilder", nullptr, kNotBuilt},
        {121, "ViewTutorialsSystemBuilder", nullptr, kBuiltByHand},
        {122, "PiggyBankClientSystemBuilder", nullptr, kNotBuilt},
        {123, "CloudConfigurationSystemBuilder", nullptr, kNotDescribedForComposition},
        {124, "LevelReleaseClientSystemBuilder", Type<LevelRelease::LevelReleaseClientSystemBuilder>(), nullptr},
        {125, "LevelReleaseSystemBuilder", nullptr, "waits for what no composed module offers: Vantrel.IUserSettings, Levels.ILevelDatabaseCollection"},
        {126, "LevelReleaseSyncEventsRegistrationSystemBuilder", nullptr, "waits for what no composed module offers: Glents.IFullScreenManager"},
        {127, "DeviceUtilsSystemBuilder", Type<VantrelModules::DeviceUtils::DeviceUtilsSystemBuilder>(), nullptr},
        {128, "QuickShopInitializationSystemBuilder", nullptr, kNotBuilt},
        {129, "QuickShopSystemBuilder", nullptr, kNotBuilt},
        {130, "QuickShopClientSystemBuilder", nullptr, kNotBuilt},
        {131, "PlayLevelSystemBuilder", Type<VantrelModules::PlayLevel::PlayLevelSystemBuilder>(), nullptr},
        {132, "AudioClientSystemBuilder", Type<audio::AudioClientSystemBuilder>(), nullptr},
        {133, "ClientCheatsSystemBuilder", Type<Fablewick::ClientCheats::ClientCheatsSystemBuilder>(), nullptr},
        {134, "EndlessChallengeClientSystemBuilder", nullptr, kNotBuilt},
        {135, "BeehiveAbTestSystemBuilder", nullptr, kNotDescribedForComposition},
        {136, "InstallIdAnalyticsSystemBuilder", nullptr, kBuiltByHand},
        {137, "AdsAnalyticsSystemBuilder", nullptr, kNotBuilt},
        {138, "DeepLinkingSystemBuilder", nullptr, kNotBuilt},
        {139, "EngagementRewardsSystemBuilder", nullptr, kNotBuilt},
        {140, "EngagementRewardsFlowClientSystemBuilder", nullptr, kNotBuilt},
        {141, "LogoutNotificationSystemBuilder", nullptr, kNotBuilt},
        {142, "IronsourceMediationClientSystemBuilder", nullptr, kNotBuilt},
        {143, "AdsAvailabilityProviderSystemBuilder", nullptr, kNotBuilt},
        {144, "AdsCommonSystemBuilder", nullptr, kNotBuilt},
        {145, "OutOfMovesRewardedVideosSystemBuilder", nullptr, kNotBuilt},
        {146, "UserSettingsBackupClientSystemBuilder", nullptr, "waits for VantrelModules.PuzzleGames.GameCore.IMainLevels (position 39 MainLevelsAdaptorSystemBuilder)"},
        {147, "TutorialForSagaSystemBuilder", nullptr, kBuiltByHand},
        {148, "InLevelAdsSystemBuilder", nullptr, kNotBuilt},
        {149, "UserImagesSystemBuilder", nullptr, kNotBuilt},
        {150, "GooglePortraitsSystemBuilder", nullptr, kNotBuilt},
        {151, "GoogleSigninSystemBuilder", nullptr, kNotBuilt},
        {152, "GoogleSynchronizationSystemBuilder", nullptr, kNotBuilt},
        {153, "PurchaseTrackingSystemBuilder", nullptr, kNotBuilt},
        {154, "SagaLivesCheckerSystemBuilder", nullptr, "waits for what no composed module offers: VantrelModules.PuzzleCore.LevelPlaying.ILivesManager, VantrelModules.PuzzleCore.LevelPlaying.IInventoryAmounts"},
        {155, "FirebaseAnalyticsSystemComposer", nullptr, kNotBuilt},
    };
    return entries;
}

}  // namespace Fablewick
