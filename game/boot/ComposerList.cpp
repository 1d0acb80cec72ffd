#include "game/boot/ComposerList.h"

#include <algorithm>

#include "game/accounts/AccountPortsSystem.h"
#include "game/accounts/portraits/GooglePortraits.h"
#include "game/accounts/screens/FacebookExpiringWarning.h"
#include "game/accounts/screens/LogoutNotificationFlow.h"
#include "game/accounts/screens/PlatformAuthenticationSystem.h"
#include "game/accounts/StandInExternalSignIn.h"
#include "game/accounts/screens/UnsupportedAccountLogout.h"
#include "game/ads/AdsDataGatherer.h"
#include "game/ads/AdsSystemBuilders.h"
#include "game/ads/InLevelAds.h"
#include "game/ads/OutOfMovesRewardedVideosSystemBuilder.h"
#include "game/ads/RewardedAdConfig.h"
#include "game/ads/mediation/IronsourceMediationClientSystemBuilder.h"
#include "game/audio/client/AudioClientSystemBuilder.h"
#include "game/boot/devtools/timetravel/DebuggingToolsSystemBuilders.h"
#include "game/boot/devtools/views/ClientCheats.h"
#include "game/boot/dialogs/OmbrelUIViewsInitializationSystemBuilder.h"
#include "game/boot/dialogs/OmbrelUIWrapper.h"
#include "game/boot/foreground/MainMapEnterForegroundHandlingSystemBuilder.h"
#include "game/boot/glue/MainLevelsAdaptorSystemBuilder.h"
#include "game/boot/glue/ModuleProviders.h"
#include "game/boot/liveevents/TournamentAdapters.h"
#include "game/boot/liveevents/CrossPromotionAdapters.h"
#include "game/ads/crosspromotion/CrossPromotionSystemBuilder.h"
#include "game/boot/glue/PlayerDefaults.h"
#include "game/boot/glue/SingleInstanceSystemBuilders.h"
#include "game/flow/core/LevelPlayingSystemBuilder.h"
#include "game/flow/level/PlayLevelSystemBuilders.h"
#include "game/flow/start/BoosterSuggesterSystemBuilder.h"
#include "game/flow/start/BoosterUnlockedPopup.h"
#include "game/inventory/boosters/BoostersForSagaSystemBuilder.h"
#include "game/inventory/InventorySystemBuilder.h"
#include "game/inventory/items/GameItemsSystemBuilder.h"
#include "game/leaderboards/images/UserImagesUpdater.h"
#include "game/notifications/NotificationsSystemBuilders.h"
#include "game/leaderboards/scores/Leaderboards.h"
#include "game/levels/LevelDatabaseSystemBuilder.h"
#include "game/liveops/FeatureSyncPoints.h"
#include "game/map/features/reengagement/ReengagementRewardManager.h"
#include "game/map/features/sidebuttons/SideMapButtonSystem.h"
#include "game/progression/gates/GateSystemBuilder.h"
#include "game/progression/liveops/levelrelease/LevelReleaseSystem.h"
#include "game/progression/mainlevels/MainLevelsSystemBuilder.h"
#include "game/progression/quit/PlayLevelSystemBuilder.h"
#include "game/rewards/defaultflows/DefaultRewardFlows.h"
#include "game/rewards/engagement/EngagementRewardsFlowSystemBuilder.h"
#include "game/rewards/engagement/EngagementRewardsSystemBuilder.h"
#include "game/rewards/flows/SagaRewardFlowsSystemBuilder.h"
#include "game/rewards/tooltips/Tooltips.h"
#include "game/screens/flows/GlentsUISystemBuilder.h"
#include "game/screens/flows/PuzzleCoreCommonSystemBuilders.h"
#include "game/screens/placements/MapPopupsSystemBuilder.h"
#include "game/screens/placements/PlacementSystemBuilder.h"
#include "game/screens/rewards/InventorySystemBuilder.h"
#include "game/screens/tutorials/SagaTutorials.h"
#include "game/screens/tutorials/ViewTutorialsSystem.h"
#include "game/seasonpass/client/SeasonPassAnimations.h"
#include "game/seasonpass/client/SeasonPassAttachments.h"
#include "game/seasonpass/system/SeasonPassSystemBuilder.h"
#include "game/support/UserSupportSystem.h"
#include "game/support/integration/UserSupportInitialization.h"
#include "game/store/lives/LivesSystemBuilder.h"
#include "game/store/iap/InAppPurchaseSystemBuilder.h"
#include "game/store/iap/tracking/PurchaseTracking.h"
#include "game/store/piggybank/map/PiggyBankClientSystemBuilder.h"
#include "game/store/purchasing/PurchasingSystemBuilder.h"
#include "game/store/purchasing/iap/IAPPurchasingSystemBuilder.h"
#include "game/store/shop/ShopManager.h"
#include "game/store/shop/ShopSystemHelper.h"
#include "game/store/quickshop/QuickShop.h"
#include "game/store/quickshop/QuickShopGame.h"
#include "game/sync/UserSettingsProvider.h"
#include "game/sync/UserSettingsProviderClient.h"
#include "game/sync/backup/UserSettingsBackupClientSystemBuilder.h"
#include "runtime/config/configuration/ConfigurationSystemBuilder.h"
#include "runtime/config/identity/InstallId.h"
#include "runtime/config/identity/InstallTime.h"
#include "runtime/config/identity/PersonalDataSystemBuilder.h"
#include "runtime/config/timers/TimeTrackingSystemBuilder.h"
#include "runtime/console/BrindleSystemBuilder.h"
#include "runtime/console/RuntimeConsoleSystemBuilder.h"
#include "runtime/util/assets/BuildSupportSystemBuilder.h"
#include "services/analytics/external/ExternalAnalytics.h"
#include "services/analytics/external/FirebaseAnalyticsSystemComposer.h"
#include "services/analytics/external/MeasurementPartners.h"
#include "services/analytics/external/ProgressionEvents.h"
#include "services/analytics/external/SingularSystemBuilder.h"
#include "services/analytics/module/VantrelAnalyticsSystemBuilder.h"
#include "game/consent/AgeInfoManager.h"
#include "services/consent/personal/PersonalProperties.h"
#include "services/consent/presenter/PlayerConsent.h"
#include "services/consent/tracking/AppTracking.h"
#include "services/content/automatic/AutomaticAssetBundles.h"
#include "services/content/bundles/AssetBundleSystem.h"
#include "game/content/linking/AssetsDownloader.h"
#include "game/content/linking/ViewAssetLinking.h"
#include "services/device/store/StoreLauncher.h"
#include "services/content/bundles/ManagedAssetBundleManager.h"
#include "services/content/prerequisites/PrerequisitesSystem.h"
#include "services/content/urlcache/UrlCaching.h"
#include "services/device/bridges/DeviceUtilsSystemBuilder.h"
#include "services/device/deeplinks/DeepLinkingSystemBuilder.h"
#include "services/device/info/SystemInfoHelperSystemBuilder.h"
#include "services/diagnostics/crash/CrashReportingSystemBuilder.h"
#include "services/diagnostics/requests/VantrelRequestDiagnostics.h"
#include "services/diagnostics/tiers/DeviceTier.h"
#include "services/liveops/abtests/AbTestSystemBuilder.h"
#include "services/liveops/abtests/GameAbTests.h"
#include "services/liveops/config/CloudConfiguration.h"
#include "services/liveops/features/system/FeatureManagerSystem.h"
#include "services/localisation/LocalizationSystemBuilder.h"
#include "services/notifications/local/LocalNotificationsSystemBuilder.h"
#include "services/notifications/push/OneSignalSystemBuilder.h"
#include "services/sync/backup/UserSettingsBackupSystemBuilder.h"
#include "services/sync/cloud/device/DeviceSynchronizationSystem.h"
#include "services/accounts/apple/AppleAccount.h"
#include "services/accounts/external/DetachedFacebookAccount.h"
#include "services/accounts/google/GoogleExternalAccount.h"
#include "services/accounts/google/GoogleSigninModule.h"
#include "services/accounts/external/ExternalAccountsSynchronizationSystem.h"
#include "services/accounts/LogoutNotification.h"
#include "services/accounts/user/UserSynchronizationSystem.h"
#include "services/accounts/profile/ProfileSynchronization.h"
#include "services/sync/cloud/friends/FriendsSynchronization.h"
#include "services/sync/cloud/synchronizer/CloudSynchronizableSystem.h"
#include "services/sync/usersettings/UserSettingsSystemBuilder.h"
#include "game/progression/liveops/liveversion/LiveVersionSystemBuilder.h"
#include "services/web/api/VantrelQrvApiSystem.h"
#include "services/web/request/queue/VantrelRequest.h"
#include "services/web/request/setup/VantrelQrvCoreSystem.h"
#include "ui/toolkit/views/OmbrelUISystemBuilder.h"
#include "game/mapevents/endless/client/EndlessChallengeClientSystemBuilder.h"
#include "game/sidefeatures/livesexchange/hooks/LivesExchangeSystemComposer.h"

namespace Fablewick {

namespace {

// A plain function with no arguments around TypeOf<T>(), so that its address can be stored in a
// row. The type is looked up each time a report calls the row's getter, not while the table is
// being filled. Each T gets its own instance, so the function address alone carries the class: row
// 3 holds the one made for Fablewick::Ads::AdsSystemBuilder.
template <class T> const core::reflection::TypeInfo* TypeOfComposer() { return core::reflection::TypeOf<T>(); }
// Returns the getter's address without calling the getter. The parentheses in a row's Type<X>()
// run only this function; the lookup itself happens later, at entry.type() in the reports. Testing
// entry.type without parentheses therefore asks whether the row has a getter and looks nothing up.
// A misspelt class in a row fails to compile, while the name text beside it is not checked against
// the class.
template <class T> constexpr ComposerEntry::TypeGetter Type() { return &TypeOfComposer<T>; }

}  // namespace

// Returns the same table on each call, by reference to one static vector. The first call fills it,
// and the language makes other threads that arrive meanwhile wait until it is complete. Callers
// get it const, so a row can't be altered through the reference. The names are display texts that
// need not equal the class name: rows 32 and 33 spell out a namespace, because both of their
// classes are called InventorySystemBuilder and the short name would not tell them apart.
const std::vector<ComposerEntry>& ComposerEntries() {
    // A row gives the position, the name and the type getter first; rows that stop after four
    // values leave the remaining fields to the struct's defaults. Positions run from 1 to 155
    // without a gap, so position p sits at index p - 1: row 45 is entries[44]. The numbers are
    // typed by hand and nothing here checks them, so a row inserted in the middle means
    // renumbering those after it. The order of the rows is also the order in which the reports
    // list them.
    static const std::vector<ComposerEntry> entries{
        {1, "AdManagerSystemBuilder", Type<Fablewick::Ads::AdManagerSystemBuilder>(), nullptr},
        {2, "AdsForSagaGameSystemBuilder", Type<Fablewick::Ads::AdsForSagaGameSystemBuilder>(), nullptr},
        {3, "AdsSystemBuilder", Type<Fablewick::Ads::AdsSystemBuilder>(), nullptr},
        {4, "EmbraceSystemBuilder", Type<VantrelModules::CrashReporting::CrashReportingSystemBuilder>(), nullptr},
        {5, "AppleSigninSystemBuilder", Type<VantrelModules::AppleSignin::AppleSigninSystemBuilder>(), nullptr},
        {6, "AppleSynchronizationSystemBuilder", Type<VantrelModules::AppleSynchronization::AppleSynchronizationSystemBuilder>(), nullptr},
        {7, "AskForNotificationSystemBuilder", Type<Fablewick::Notifications::AskForNotificationSystemBuilder>(), nullptr},
        {8, "AssetBundleSystemBuilder", Type<VantrelModules::Content::AssetBundleSystemBuilder>(), nullptr},
        {9, "BuildSupportSystemBuilder", Type<VantrelModules::BuildSupport::BuildSupportSystemBuilder>(), nullptr},
        {10, "ClientSystemBuilder", Type<Fablewick::ClientSystemBuilder>(), nullptr},
        {11, "CloudSynchronizableSystemBuilder", Type<VantrelModules::CloudSynchronization::CloudSynchronizableSystemBuilder>(), nullptr},
        {12, "ConfigurationSystemBuilder", Type<VantrelModules::Configuration::ConfigurationSystemBuilder>(), nullptr},
        {13, "CrossPromotionProviderSystemBuidler", Type<Fablewick::FrameworkImplementation::CrossPromotion::CrossPromotionProviderSystemBuidler>(), nullptr},
        {14, "CrossPromotionSystemBuilder", Type<VantrelModules::CrossPromotion::CrossPromotionSystemBuilder>(), nullptr},
        {15, "EffectPoolSystemBuilder", Type<VantrelModules::EffectPoolModule::EffectPoolSystemBuilder>(), nullptr},
        {16, "EndlessChallengeAbTestSystemBuilder", Type<VantrelModules::AbTesting::EndlessChallengeAbTestSystemBuilder>(), nullptr},
        {17, "ExternalAccountsSynchronizationSystemBuilder", Type<VantrelModules::ExternalAccountsSynchronization::ExternalAccountsSynchronizationSystemBuilder>(), nullptr},
        {18, "DeviceSynchronizationSystemBuilder", Type<VantrelModules::DeviceSynchronization::DeviceSynchronizationSystemBuilder>(), nullptr},
        {19, "UserSynchronizationSystemBuilder", Type<VantrelModules::UserSynchronization::UserSynchronizationSystemBuilder>(), nullptr},
        // The facade with the game's account ports over it (game/accounts/AccountPortsSystem.h).
        {20, "AccountSystemBuilder", Type<Fablewick::Accounts::AccountPortsSystemBuilder>(), nullptr},
        {21, "ExternalAccountsSynchronizationClientSystemComposer", Type<Fablewick::ExternalAccountsSynchronization::ExternalAccountsSynchronizationClientSystemComposer>(), nullptr},
        {22, "LivesExchangeClientSystemComposer", Type<Lindqvale::LivesExchangeClient::LivesExchangeClientSystemComposer>(), nullptr},
        {23, "FacebookExpiringWarningSystemComposer", Type<Fablewick::FacebookExpiringWarning::FacebookExpiringWarningSystemComposer>(), nullptr},
        {24, "FeatureManagerCientSystemBuilder", Type<Fablewick::FeatureManager::FeatureManagerCientSystemBuilder>(), nullptr},
        {25, "FeatureManagerSystemBuilder", Type<VantrelModules::FeatureManager::FeatureManagerSystemBuilder>(), nullptr},
        {26, "FriendsSynchronizationSystemBuilder", Type<VantrelModules::FriendsSynchronization::FriendsSynchronizationSystemBuilder>(), nullptr},
        {27, "GameEventsSystemBuilder", Type<VantrelModules::GameEvents::GameEventsSystemBuilder>(), nullptr},
        {28, "GameSessionSystemBuilder", Type<Fablewick::GameSessionSystemBuilder>(), nullptr},
        {29, "GateSystemBuilder", Type<VantrelModules::PuzzleGame::Gates::GateSystemBuilder>(), nullptr},
        {30, "InAppPurchaseSystemBuilder", Type<VantrelModules::InAppPurchase::InAppPurchaseSystemBuilder>(), nullptr},
        {31, "InstallTimeTrackingSystemBuilder", Type<VantrelModules::InstallTimeTracking::InstallTimeTrackingSystemBuilder>(), nullptr},
        {32, "VantrelModules.Inventory.InventorySystemBuilder", Type<VantrelModules::Inventory::InventorySystemBuilder>(), nullptr, nullptr, kInventoryModules},
        {33, "VantrelModules.GameCore.Inventory.InventorySystemBuilder", Type<rewards::InventorySystemBuilder>(), nullptr},
        {34, "LevelDatabaseSystemBuilder", Type<levels::LevelDatabaseSystemBuilder>(), nullptr},
        {35, "LevelPlayingSystemBuilder", Type<VantrelModules::PuzzleCore::LevelPlaying::LevelPlayingSystemBuilder>(), nullptr},
        {36, "LivesSystemBuilder", Type<Fablewick::Lives::LivesSystemBuilder>(), nullptr},
        {37, "LocalizationSystemBuilder", Type<VantrelModules::Localization::LocalizationSystemBuilder>(), nullptr},
        {38, "LocalNotificationsSystemBuilder", Type<VantrelModules::Notifications::LocalNotificationsSystemBuilder>(), nullptr},
        {39, "MainLevelsAdaptorSystemBuilder", Type<Fablewick::MainLevelsAdaptorSystemBuilder>(), nullptr},
        {40, "MainLevelsSystemBuilder", Type<VantrelModules::PuzzleGame::MainLevels::MainLevelsSystemBuilder>(), nullptr},
        {41, "MainMapEnterForegroundHandlingSystemBuilder", Type<Fablewick::EnterForegroundHandling::MainMap::MainMapEnterForegroundHandlingSystemBuilder>(), nullptr},
        {42, "ManagedAssetBundleSystemBuilder", Type<VantrelModules::Content::ManagedAssetBundleSystemBuilder>(), nullptr},
        {43, "MapPopupsSystemBuilder", Type<placements::MapPopupsSystemBuilder>(), nullptr},
        {44, "MusicSystemBuilder", Type<audio::MusicSystemBuilder>(), nullptr},
        {45, "OmbrelUISystemBuilder", Type<VantrelModules::OmbrelUi::OmbrelUISystemBuilder>(), nullptr},
        {46, "OmbrelUIViewsInitializationSystemBuilder", Type<Fablewick::FrameworkImplementation::OmbrelUi::OmbrelUIViewsInitializationSystemBuilder>(), nullptr},
        {47, "OneSignalSystemBuilder", Type<VantrelModules::Notifications::OneSignalSystemBuilder>(), nullptr},
        {48, "PlacementSystemBuilder", Type<placements::PlacementSystemBuilder>(), nullptr},
        {49, "PlatformAuthenticationSystemBuilder", Type<VantrelModules::PlatformAuthenticationViews::PlatformAuthenticationSystemBuilder>(), nullptr},
        {50, "PlatformAuthenticationViewsClientSystemComposer", Type<Fablewick::PlatformAuthenticationViews::PlatformAuthenticationViewsClientSystemComposer>(), nullptr},
        {51, "DetachedFacebookAccountSystemComposer", Type<VantrelModules::DetachedFacebookAccount::DetachedFacebookAccountSystemComposer>(), nullptr},
        {52, "ProfileSynchronizationSystemBuilder", Type<VantrelModules::ProfileSynchronization::ProfileSynchronizationSystemBuilder>(), nullptr},
        {53, "PuzzleCoreCommonAnalyticsSystemBuilder", Type<screens::PuzzleCoreCommonAnalyticsSystemBuilder>(), nullptr},
        {54, "PuzzleCoreCommonSystemBuilder", Type<screens::PuzzleCoreCommonSystemBuilder>(), nullptr},
        {55, "ReengagementRewardProviderSystemBuilder", Type<VantrelModules::PuzzleGame::ReengagementRewards::ReengagementRewardProviderSystemBuilder>(), nullptr},
        {56, "ReengagementRewardSystemBuilder", Type<VantrelModules::PuzzleGame::ReengagementRewards::ReengagementRewardSystemBuilder>(), nullptr},
        {57, "RuntimeConsoleSystemBuilder", Type<VantrelModules::RuntimeConsole::RuntimeConsoleSystemBuilder>(), nullptr},
        {58, "SendLivesAtStartSystemBuilder", Type<Fablewick::SendLivesAtStartSystemBuilder>(), nullptr},
        {59, "SideMapButtonsSystemBuilder", Type<VantrelModules::SideMapButtons::SideMapButtonsSystemBuilder>(), nullptr},
        {60, "SystemInfoHelperSystemBuilder", Type<VantrelModules::SystemInfoHelperModule::SystemInfoHelperSystemBuilder>(), nullptr},
        {61, "VantrelAnalyticsSystemBuilder", Type<VantrelModules::Analytics::VantrelAnalyticsSystemBuilder>(), nullptr},
        {62, "VantrelQrvApiSystemBuilder", Type<VantrelModules::VantrelCloud::GameWebServiceApi::VantrelQrvApiSystemBuilder>(), nullptr},
        {63, "VantrelQrvCoreSystemBuilder", Type<VantrelModules::VantrelCloud::GameWebServiceRequest::VantrelQrvCoreSystemBuilder>(), nullptr},
        {64, "VantrelRequestDiagnosticsSystemBuilder", Type<VantrelModules::VantrelRequestDiagnostics::VantrelRequestDiagnosticsSystemBuilder>(), nullptr},
        {65, "VantrelRequestSystemBuilder", Type<VantrelModules::VantrelRequest::VantrelRequestSystemBuilder>(), nullptr},
        {66, "BrindleSystemBuilder", Type<VantrelModules::Brindle::BrindleSystemBuilder>(), nullptr},
        {67, "UrlCachingSystemBuilder", Type<VantrelModules::UrlCaching::UrlCachingSystemBuilder>(), nullptr},
        {68, "UserSettingsBackupSystemBuilder", Type<VantrelModules::UserSettingsBackup::UserSettingsBackupSystemBuilder>(), nullptr},
        {69, "UserSettingsInitializationSystemBuilder", Type<Fablewick::UserSettingsInitializationSystemBuilder>(), nullptr},
        {70, "UserSettingsSystemBuilder", Type<VantrelModules::UserSettings::UserSettingsSystemBuilder>(), nullptr},
        {71, "UserSupportForPlacementsSystemBuilder", Type<VantrelModules::UserSupport::UserSupportForPlacementsSystemBuilder>(), nullptr},
        {72, "UserSupportInitializationSystemBuilder", Type<Fablewick::UserSupport::UserSupportInitializationSystemBuilder>(), nullptr},
        {73, "UserSupportSystemBuilder", Type<VantrelModules::UserSupport::UserSupportSystemBuilder>(), nullptr},
        {74, "UserSettingsProviderClientSystemBuilder", Type<VantrelModules::UserSettingsProvider::UserSettingsProviderClientSystemBuilder>(), nullptr},
        {75, "UserSettingsProviderSystemBuilder", Type<VantrelModules::UserSettingsProvider::UserSettingsProviderSystemBuilder>(), nullptr},
        {76, "ViewFrameworkForOmbrelUISystemBuilder", Type<VantrelModules::ViewFrameworkForOmbrelUI::ViewFrameworkForOmbrelUISystemBuilder>(), nullptr},
        {77, "DebuggingToolsClientSystemBuilder", Type<VantrelModules::DebuggingTools::DebuggingToolsClientSystemBuilder>(), nullptr},
        {78, "DebuggingToolsSystemBuilder", Type<VantrelModules::DebuggingTools::DebuggingToolsSystemBuilder>(), nullptr},
        {79, "PlayerConsentSystemBuilder", Type<VantrelModules::PlayerConsent::PlayerConsentSystemBuilder>(), nullptr},
        {80, "AppTrackingSystemBuilder", Type<VantrelModules::AppTracking::AppTrackingSystemBuilder>(), nullptr},
        {81, "AgeInfoManagerProviderSystemBuilder", Type<Fablewick::AgeInfoManagerProviderSystemBuilder>(), nullptr},
        {82, "AgeInfoManagerSystemBuilder", Type<VantrelModules::AgeInfo::AgeInfoManagerSystemBuilder>(), nullptr},
        {83, "MapStreamingSystemBuilder", Type<VantrelModules::MapStreaming::MapStreamingSystemBuilder>(), nullptr},
        {84, "AutomaticAssetBundlesSystemBuilder", Type<VantrelModules::AutomaticAssetBundles::AutomaticAssetBundlesSystemBuilder>(), nullptr},
        {85, "InstallIdSystemBuilder", Type<VantrelModules::InstallIdentification::InstallIdSystemBuilder>(), nullptr},
        {86, "PersonalPropertiesProviderSystemBuilder", Type<VantrelModules::PersonalPropertiesProvider::PersonalPropertiesProviderSystemBuilder>(), nullptr},
        {87, "PersonalDataSystemBuilder", Type<VantrelModules::Privacy::PersonalDataSystemBuilder>(), nullptr},
        {88, "AbTestSystemBuilder", Type<VantrelModules::AbTesting::AbTestSystemBuilder>(), nullptr},
        {89, "ExternalAnalyticsSystemBuilder", Type<VantrelModules::Analytics::ExternalAnalyticsSystemBuilder>(), nullptr},
        {90, "TimeTrackingSystemBuilder", Type<VantrelModules::TimeTracking::TimeTrackingSystemBuilder>(), nullptr},
        {91, "PrerequisitesSystemBuilder", Type<VantrelModules::Prerequisites::PrerequisitesSystemBuilder>(), nullptr},
        {92, "MobileMeasurementPartnerSystemBuilder", Type<VantrelModules::Analytics::MobileMeasurementPartnerSystemBuilder>(), nullptr},
        {93, "SingularSystemBuilder", Type<VantrelModules::Analytics::SingularSystemBuilder>(), nullptr},
        {94, "ExternalAnalyticsProgressionEventsClientSystemBuilder", Type<VantrelModules::Analytics::ExternalAnalyticsProgressionEventsClientSystemBuilder>(), nullptr},
        {95, "ExternalAnalyticsProgressionEventsSystemBuilder", Type<VantrelModules::Analytics::ExternalAnalyticsProgressionEventsSystemBuilder>(), nullptr},
        {96, "TieredPerformanceSystemBuilder", Type<VantrelModules::TieredPerformance::TieredPerformanceSystemBuilder>(), nullptr},
        {97, "DeviceUtilsSystemBuilder", Type<VantrelModules::DeviceUtils::DeviceUtilsSystemBuilder>(), nullptr},
        {98, "AppStoreLauncherSystemBuilder", Type<VantrelModules::AppStoreLauncher::AppStoreLauncherSystemBuilder>(), nullptr},
        {99, "SagaRewardFlowsSystemBuilder", Type<VantrelModules::Rewards::SagaRewardFlowsSystemBuilder>(), nullptr, nullptr, kInventoryModules},
        {100, "GameItemsSystemBuilder", Type<VantrelModules::GameItems::GameItemsSystemBuilder>(), nullptr, nullptr, kInventoryModules},
        {101, "ShopManagerSystemBuilder", Type<VantrelModules::Shop::ShopManagerSystemBuilder>(), nullptr},
        {102, "PurchasingSystemBuilder", Type<VantrelModules::Purchasing::PurchasingSystemBuilder>(), nullptr},
        {103, "IAPPurchasingSystemBuilder", Type<VantrelModules::Purchasing::IAPPurchasingSystemBuilder>(), nullptr},
        {104, "ShopClientSystemBuilder", Type<VantrelModules::Shop::ShopClientSystemBuilder>(), nullptr},
        {105, "ViewAssetLinkerClientSystemBuilder", Type<VantrelModules::ViewAssetBundles::ViewAssetLinkerClientSystemBuilder>(), nullptr},
        {106, "SeasonPassAnimationsSystemBuilder", Type<Fablewick::SeasonPass::SeasonPassAnimationsSystemBuilder>(), nullptr},
        {107, "SeasonPassAttachmentsSystemBuilder", Type<Fablewick::SeasonPass::SeasonPassAttachmentsSystemBuilder>(), nullptr},
        {108, "SeasonPassSystemBuilder", Type<VantrelModules::SeasonPass::SeasonPassSystemBuilder>(), nullptr},
        {109, "ViewAssetBundlesSystemBuilder", Type<VantrelModules::ViewAssetBundles::ViewAssetBundlesSystemBuilder>(), nullptr},
        {110, "LiveVersionSystemBuilder", Type<VantrelModules::LiveVersion::LiveVersionSystemBuilder>(), nullptr},
        {111, "GlentsUISystemBuilder", Type<screens::GlentsUISystemBuilder>(), nullptr},
        {112, "RewardsFactorySystemBuilder", Type<VantrelModules::DefaultRewardFlows::RewardsFactorySystemBuilder>(), nullptr, nullptr, kInventoryModules},
        {113, "TooltipsSystemBuilder", Type<VantrelModules::Tooltips::TooltipsSystemBuilder>(), nullptr, nullptr, kInventoryModules},
        {114, "BoostersForSagaSystemBuilder", Type<VantrelModules::Inventory::BoostersForSagaSystemBuilder>(), nullptr},
        {115, "FBWBoostersSystemBuilder", Type<VantrelModules::PuzzleCore::LevelPlaying::FBWBoostersSystemBuilder>(), nullptr},
        {116, "BoosterSugesterSystemBuilder", Type<VantrelModules::PuzzleCore::LevelPlaying::BoosterSugesterSystemBuilder>(), nullptr},
        {117, "PlayLevelImplementationFactorySystemBuilder", Type<VantrelModules::PuzzleCore::LevelPlaying::PlayLevelImplementationFactorySystemBuilder>(), nullptr},
        {118, "PuzzleCloudSystemBuilder", Type<VantrelModules::PuzzleCloud::PuzzleCloudSystemBuilder>(), nullptr},
        {119, "LocalNotificationsClientSystemBuilder", Type<Fablewick::Notifications::LocalNotificationsClientSystemBuilder>(), nullptr},
        {120, "TournamentClientSystemBuilder", Type<Fablewick::Tournament::TournamentClientSystemBuilder>(), nullptr},
        {121, "ViewTutorialsSystemBuilder", Type<VantrelModules::ViewTutorials::ViewTutorialsSystemBuilder>(), nullptr},
        {122, "PiggyBankClientSystemBuilder", Type<VantrelModules::PiggyBank::PiggyBankClientSystemBuilder>(), nullptr},
        {123, "CloudConfigurationSystemBuilder", Type<VantrelModules::CloudConfiguration::CloudConfigurationSystemBuilder>(), nullptr},
        {124, "LevelReleaseClientSystemBuilder", Type<LevelRelease::LevelReleaseClientSystemBuilder>(), nullptr},
        {125, "LevelReleaseSystemBuilder", Type<VantrelModules::LevelRelease::LevelReleaseSystemBuilder>(), nullptr},
        {126, "LevelReleaseSyncEventsRegistrationSystemBuilder", Type<Fablewick::LevelRelease::LevelReleaseSyncEventsRegistrationSystemBuilder>(), nullptr},
        {127, "DeviceUtilsSystemBuilder", Type<VantrelModules::DeviceUtils::DeviceUtilsSystemBuilder>(), nullptr},
        {128, "QuickShopInitializationSystemBuilder", Type<VantrelModules::QuickShop::QuickShopInitializationSystemBuilder>(), nullptr},
        {129, "QuickShopSystemBuilder", Type<VantrelModules::QuickShop::QuickShopSystemBuilder>(), nullptr},
        {130, "QuickShopClientSystemBuilder", Type<VantrelModules::QuickShop::QuickShopClientSystemBuilder>(), nullptr},
        {131, "PlayLevelSystemBuilder", Type<VantrelModules::PlayLevel::PlayLevelSystemBuilder>(), nullptr},
        {132, "AudioClientSystemBuilder", Type<audio::AudioClientSystemBuilder>(), nullptr},
        {133, "ClientCheatsSystemBuilder", Type<Fablewick::ClientCheats::ClientCheatsSystemBuilder>(), nullptr},
        {134, "EndlessChallengeClientSystemBuilder", Type<Fablewick::EndlessChallenge::EndlessChallengeClientSystemBuilder>(), nullptr},
        {135, "BeehiveAbTestSystemBuilder", Type<VantrelModules::AbTesting::BeehiveAbTestSystemBuilder>(), nullptr},
        {136, "InstallIdAnalyticsSystemBuilder", Type<VantrelModules::Analytics::InstallIdAnalyticsSystemBuilder>(), nullptr},
        {137, "AdsAnalyticsSystemBuilder", Type<Fablewick::Ads::AdsAnalyticsSystemBuilder>(), nullptr},
        {138, "DeepLinkingSystemBuilder", Type<VantrelModules::DeepLinking::DeepLinkingSystemBuilder>(), nullptr, nullptr, kInventoryModules},
        {139, "EngagementRewardsSystemBuilder", Type<VantrelModules::EngagementRewards::EngagementRewardsSystemBuilder>(), nullptr, nullptr, kInventoryModules},
        {140, "EngagementRewardsFlowClientSystemBuilder", Type<Fablewick::EngagementRewards::EngagementRewardsFlowClientSystemBuilder>(), nullptr, nullptr, kInventoryModules},
        {141, "LogoutNotificationSystemBuilder", Type<Code::Account::LogoutNotificationSystemBuilder>(), nullptr},
        {142, "IronsourceMediationClientSystemBuilder", Type<Fablewick::IronsourceMediation::IronsourceMediationClientSystemBuilder>(), nullptr},
        {143, "AdsAvailabilityProviderSystemBuilder", Type<Fablewick::IronsourceMediation::AdsAvailabilityProviderSystemBuilder>(), nullptr},
        {144, "AdsCommonSystemBuilder", Type<Fablewick::Ads::AdsCommonSystemBuilder>(), nullptr},
        {145, "OutOfMovesRewardedVideosSystemBuilder", Type<Fablewick::Ads::OutOfMovesRewardedVideosSystemBuilder>(), nullptr},
        {146, "UserSettingsBackupClientSystemBuilder", Type<Fablewick::UserSettingsBackup::UserSettingsBackupClientSystemBuilder>(), nullptr},
        {147, "TutorialForSagaSystemBuilder", Type<VantrelModules::ViewTutorials::TutorialForSagaSystemBuilder>(), nullptr},
        {148, "InLevelAdsSystemBuilder", Type<Fablewick::Ads::InLevelAdsSystemBuilder>(), nullptr},
        {149, "UserImagesSystemBuilder", Type<VantrelModules::PuzzleCloud::UserImagesSystemBuilder>(), nullptr},
        {150, "GooglePortraitsSystemBuilder", Type<VantrelModules::GooglePortraits::GooglePortraitsSystemBuilder>(), nullptr},
        {151, "GoogleSigninSystemBuilder", Type<VantrelModules::GoogleSignin::GoogleSigninSystemBuilder>(), nullptr},
        {152, "GoogleSynchronizationSystemBuilder", Type<VantrelModules::GoogleSynchronization::GoogleSynchronizationSystemBuilder>(), nullptr},
        {153, "PurchaseTrackingSystemBuilder", Type<VantrelModules::PurchaseTracking::PurchaseTrackingSystemBuilder>(), nullptr},
        {154, "SagaLivesCheckerSystemBuilder", Type<VantrelModules::PuzzleCore::LevelPlaying::SagaLivesCheckerSystemBuilder>(), nullptr},
        {155, "FirebaseAnalyticsSystemComposer", Type<VantrelModules::Analytics::FirebaseAnalyticsSystemComposer>(), nullptr},
    };
    // Hands out the static vector itself, not a copy. References to rows, such as entry in the
    // loops below, therefore stay valid after this call returns, until static objects are
    // destroyed at exit.
    return entries;
}

std::vector<StandInComposed> StandInsComposed(const std::vector<const core::reflection::TypeInfo*>& buildOrder) {
    std::vector<StandInComposed> standIns;
    // Walks the table and not buildOrder, so a built type without a row is passed over silently;
    // that is why the sign-in builder needs its own check after the loop. It also settles the
    // order of the result: if rows 12 and 40 both qualify, 12 comes first even when 40 was built
    // earlier.
    for (const ComposerEntry& entry : ComposerEntries()) {
        // Both fields have to be set for a row to count. The null getter must be caught here,
        // because the next statement calls it. Testing standIn before the search also means that a
        // row without one costs two null checks, with no type lookup and no pass over buildOrder.
        if (!entry.type || !entry.standIn) continue;
        if (std::find(buildOrder.begin(), buildOrder.end(), entry.type()) == buildOrder.end()) continue;
        // The position and texts come straight from the row. toCome may be null, and an empty text
        // then takes its place, so a reader of the result doesn't get a null from that field.
        // standIn needs no such fallback, because rows where it is null were already skipped
        // above.
        standIns.push_back({entry.position, entry.name, entry.standIn, entry.toCome ? entry.toCome : ""});
    }
    // This builder has no row in the table, so the loop can't come across it and its type is
    // fetched here by class. TypeOf is called directly, without a stored getter, because the
    // pointer is needed at once for the search that follows.
    const auto* signIn = core::reflection::TypeOf<Accounts::StandInExternalSignInSystemBuilder>();
    // Reported under position 21, which in the table belongs to
    // ExternalAccountsSynchronizationClientSystemComposer. A 21 in this report therefore says
    // nothing about whether that row's own composer was built: with both types in buildOrder, row
    // 21 counts as composed and the sign-in is still listed at 21. The number is a literal, so if
    // row 21 is ever renumbered, this has to be changed along with it.
    if (std::find(buildOrder.begin(), buildOrder.end(), signIn) != buildOrder.end())
        standIns.push_back({21, "StandInExternalSignInSystemBuilder",
                            "the platform's sign-in: the player the command names signed in for the run and stored as the device's cloud user",
                            kAccountModules});
    return standIns;
}

std::vector<PositionNotComposed> PositionsNotComposed(const std::vector<const core::reflection::TypeInfo*>& buildOrder) {
    std::vector<PositionNotComposed> positions;
    // Works row by row, not type by type. DeviceUtilsSystemBuilder stands at both 97 and 127, so
    // building it once clears both positions, and leaving it out reports both. A buildOrder that
    // holds only that type returns 155 - 2 = 153 entries. Code that needs to tell rows apart
    // should go by position, since neither the type nor the name is unique.
    for (const ComposerEntry& entry : ComposerEntries()) {
        // A null getter marks a position with no composer class to search for. Such a row is
        // reported whatever buildOrder contains. This test has to come first, because the other
        // branch calls entry.type().
        if (!entry.type) {
            // Takes the row's own reason if it has one, otherwise the shared kNoComposer text.
            // Copying it into a std::string gives each row its own text to extend, so the addition
            // below does not touch the row or the shared constant.
            std::string why = entry.missing ? entry.missing : kNoComposer;
            // toCome extends the reason and does not replace it. With missing as "no class" and
            // toCome as "ads", the text becomes "no class: ads"; with toCome null it stays "no
            // class", without a trailing colon. The std::string around the separator is needed,
            // because a string literal and a character pointer can't be joined with +.
            if (entry.toCome) why += std::string(": ") + entry.toCome;
            // The reason is complete by now, so the entry is added once, after both optional parts
            // have been considered. Adding it before the suffix would drop toCome from the report.
            positions.push_back({entry.position, entry.name, why});
        } else if (std::find(buildOrder.begin(), buildOrder.end(), entry.type()) == buildOrder.end()) {
            // Absence from buildOrder is the only test behind this fixed text, so a caller that
            // passes a partial list gets it for each row whose type is outside that list. The
            // row's missing and toCome are not read here. The name reported is the table's text
            // and not the class's: row 4 appears as EmbraceSystemBuilder although its getter gives
            // CrashReportingSystemBuilder, which matters when searching the code for a name from
            // the report.
            positions.push_back({entry.position, entry.name, "listed, but the composition failed before it was built"});
        }
    }
    return positions;
}

}  // namespace Fablewick
