/*
 * Hands one registry in a fixed order to the registration functions of the core, runtime, service
 * and game libraries, and returns nothing: the outcome is what those calls leave behind. Six of
 * the calls fill a second table instead, the level database classes kept by
 * LevelDatabaseSystemBuilder. The registry comes from the caller and must not hold these classes
 * yet, while the second table lasts from run to run, so its entries are looked up before they are
 * added. Nothing is caught here, so an exception from one call skips the calls after it and leaves
 * both stores partly filled.
 */
#include "game/boot/RegisterGameTypes.h"

#include "game/boot/NotificationAdapters.h"
#include "game/boot/StoreLauncherAdapters.h"
#include "game/boot/economy/InventoryAdapters.h"
#include "game/notifications/NotificationsSystemBuilders.h"
#include "services/notifications/RegisterNotificationsTypes.h"

#include "game/accounts/AccountPortsSystem.h"
#include "game/accounts/StandInExternalSignIn.h"
#include "game/accounts/screens/UnsupportedAccountLogout.h"
#include "game/accounts/portraits/GooglePortraits.h"
#include "game/accounts/screens/LogoutNotificationFlow.h"
#include "game/accounts/screens/PlatformAuthenticationSystem.h"
#include "game/leaderboards/RegisterLeaderboardsTypes.h"

#include "core/bootstrap/RegisterBootstrapTypes.h"
#include "core/game/RegisterCoreGameTypes.h"
#include "core/lifecycle/RegisterCoreLifecycleTypes.h"
#include "core/reflection/RegisterCoreReflectionTypes.h"
#include "game/ads/OutOfMovesRewardedVideosSystemBuilder.h"
#include "game/ads/mediation/IronsourceMediationClientSystemBuilder.h"
#include "game/analytics/RegisterGameAnalyticsTypes.h"
#include "game/audio/client/AudioClientSystemBuilder.h"
#include "game/board/RegisterGameplayTypes.h"
#include "game/boot/BootRegistration.h"
#include "game/boot/devtools/timetravel/DebuggingToolsSystemBuilders.h"
#include "game/boot/devtools/views/RegisterDeveloperViews.h"
#include "game/boot/devtools/commands/RegisterDevToolsCommandTypes.h"
#include "game/boot/dialogs/OmbrelUIWrapper.h"
#include "game/boot/foreground/MainMapEnterForegroundHandlingSystemBuilder.h"
#include "game/boot/glue/RegisterBootGlueModuleTypes.h"
#include "game/boot/glue/RegisterBootGlueTypes.h"
#include "game/flow/analytics/RegisterGameFlowAnalyticsTypes.h"
#include "game/flow/api/RegisterGameFlowApiTypes.h"
#include "game/flow/continues/RegisterGameFlowContinuesTypes.h"
#include "game/flow/core/LevelPlayingSystemBuilder.h"
#include "game/flow/level/PlayLevelSystemBuilders.h"
#include "game/flow/pause/RegisterGameFlowPauseTypes.h"
#include "game/flow/start/BoosterUnlockedPopup.h"
#include "game/inventory/scheduled/ScheduledBoosterSystem.h"
#include "game/inventory/InventorySystemBuilder.h"
#include "game/levels/LevelDatabaseSystemBuilder.h"
#include "game/levels/RegisterGameLevelsTypes.h"
#include "game/liveops/FeatureSyncPoints.h"
#include "game/levels/attempts/RegisterLevelAttemptsTypes.h"
#include "game/liveops/survey/SurveyManager.h"
#include "game/presentation/views/RegisterLevelDialogTypes.h"
#include "game/map/features/reengagement/ReengagementRewardManager.h"
#include "game/map/features/sidebuttons/SideMapButtonSystem.h"
#include "game/boot/liveevents/AchievementsAdapters.h"
#include "game/boot/liveevents/GamesClubAdapters.h"
#include "game/boot/liveevents/BonusDropAdapters.h"
#include "game/boot/liveevents/DailyQuestAdapters.h"
#include "game/boot/liveevents/EndlessChallengeAdapters.h"
#include "game/mapevents/endless/client/EndlessChallengeClientSystemBuilder.h"
#include "game/sidefeatures/livesexchange/hooks/LivesExchangeSystemComposer.h"
#include "game/boot/liveevents/HotStreakAdapters.h"
#include "game/boot/liveevents/LevelRushAdapters.h"
#include "game/boot/liveevents/OneLifeChallengeAdapters.h"
#include "game/boot/liveevents/TreasureHuntAdapters.h"
#include "game/boot/liveevents/FindTheDifferenceAdapters.h"
#include "game/mapevents/slidesandladders/analytics/SlidesAndLaddersAnalytics.h"
#include "game/mapevents/slidesandladders/levels/SlidesAndLaddersLevelDatabase.h"
#include "game/mapevents/slidesandladders/model/SlidesAndLaddersHandler.h"
#include "game/mapevents/slidesandladders/views/SlidesAndLaddersPopups.h"
#include "game/sidefeatures/common/SoundReference.h"
#include "game/sidefeatures/review/ReviewRunMarker.h"
#include "game/progression/RegisterProgressionTypes.h"
#include "game/progression/liveops/RegisterProgressionLiveopsTypes.h"
#include "game/progression/liveops/liveversion/LiveVersionSystemBuilder.h"
#include "game/progression/quit/PlayLevelSystemBuilder.h"
#include "game/rewards/flows/SagaRewardFlowsSystemBuilder.h"
#include "game/screens/flows/GlentsUISystemBuilder.h"
#include "game/seasonpass/client/SeasonPassAttachments.h"
#include "game/seasonpass/system/SeasonPassSystemBuilder.h"
#include "game/support/UserSupportSystem.h"
#include "game/support/integration/UserSupportInitialization.h"
#include "game/support/model/RegisterSupportModelTypes.h"
#include "game/support/requests/RegisterSupportCloudTypes.h"
#include "game/store/vip/VipProgram.h"
#include "game/boot/liveevents/TournamentAdapters.h"
#include "game/boot/liveevents/CrossPromotionAdapters.h"
#include "game/tournaments/ranked/RegisterRankedTournamentTypes.h"
#include "game/tournaments/star/StarTournamentSystemBuilder.h"
#include "game/tournaments/ranked/data/TournamentLevelDatabase.h"
#include "game/screens/flows/PuzzleCoreCommonSystemBuilders.h"
#include "game/screens/placements/PlacementSystemBuilder.h"
#include "game/screens/rewards/InventorySystemBuilder.h"
#include "game/screens/tutorials/RegisterScreenTutorialsTypes.h"
#include "game/screens/tutorials/saga/RegisterSagaTutorialTypes.h"
#include "game/boot/views/RegisterBootViewsComponents.h"
#include "game/screens/widgets/RegisterGameWidgetsTypes.h"
#include "game/store/iap/InAppPurchaseSystemBuilder.h"
#include "game/store/iap/tracking/PurchaseTracking.h"
#include "game/store/lives/LivesSystemBuilder.h"
#include "game/store/purchasing/PurchasingSystemBuilder.h"
#include "game/store/purchasing/iap/IAPPurchasingSystemBuilder.h"
#include "game/store/offers/feature/SpecialOffersSystemBuilder.h"
#include "game/store/endlessoffer/model/EndlessOfferSystemBuilder.h"
#include "game/store/piggybank/map/PiggyBankSystemBuilder.h"
#include "game/store/shop/ShopManager.h"
#include "game/store/quickshop/QuickShopGame.h"
#include "game/sync/backup/UserSettingsBackupClientSystemBuilder.h"
#include "game/sync/RegisterGameSyncTypes.h"
#include "runtime/config/RegisterRuntimeConfigTypes.h"
#include "runtime/console/RegisterRuntimeConsoleTypes.h"
#include "runtime/prefs/RegisterRuntimePrefsTypes.h"
#include "runtime/schema/RegisterRuntimeSchemaTypes.h"
#include "runtime/util/RegisterRuntimeUtilTypes.h"
#include "services/analytics/events/RegisterAnalyticsEventsTypes.h"
#include "services/analytics/external/RegisterAnalyticsExternalTypes.h"
#include "services/analytics/module/PersonalDataAnalytics.h"
#include "services/analytics/module/VantrelAnalyticsSystemBuilder.h"
#include "game/consent/AgeInfoManager.h"
#include "services/consent/RegisterConsentTypes.h"
#include "services/content/RegisterContentTypes.h"
#include "services/content/bundles/RegisterContentBundlesTypes.h"
#include "services/content/automatic/AutomaticAssetBundles.h"
#include "game/content/linking/AssetsDownloader.h"
#include "services/device/bridges/RegisterDeviceBridgesTypes.h"
#include "services/device/info/RegisterDeviceInfoTypes.h"
#include "services/device/deeplinks/DeepLinkingSystemBuilder.h"
#include "game/rewards/engagement/EngagementRewardsSystemBuilder.h"
#include "game/rewards/defaultflows/DefaultRewardFlows.h"
#include "game/rewards/tooltips/Tooltips.h"
#include "services/diagnostics/RegisterDiagnosticsTypes.h"
#include "services/diagnostics/crash/CrashReportingSystemBuilder.h"
#include "services/diagnostics/profiling/live/RegisterLiveProfilerTypes.h"
#include "services/liveops/abtests/RegisterLiveOpsAbTestsTypes.h"
#include "services/liveops/config/CloudConfiguration.h"
#include "services/liveops/features/RegisterLiveopsFeaturesTypes.h"
#include "services/liveops/features/analytics/FeatureManagerEvents.h"
#include "services/liveops/features/persistence/FeatureManagerDataUpgrader.h"
#include "services/liveops/features/system/FeatureManagerSystem.h"
#include "services/liveops/survey/SurveyNormalFeatureTypeHandler.h"
#include "services/localisation/RegisterLocalisationTypes.h"
#include "services/sync/backup/RegisterSyncBackupTypes.h"
#include "services/sync/cloud/RegisterSyncCloudTypes.h"
#include "services/accounts/apple/AppleAccount.h"
#include "services/accounts/external/RegisterAccountsExternalTypes.h"
#include "services/accounts/google/GoogleSigninModule.h"
#include "services/accounts/user/RegisterAccountsUserTypes.h"
#include "services/accounts/AccountSystem.h"
#include "services/accounts/profile/ProfileSynchronization.h"
#include "services/sync/settings/RegisterSyncSettingsTypes.h"
#include "services/sync/usersettings/RegisterSyncUserSettingsTypes.h"
#include "services/web/api/RegisterWebApiTypes.h"
#include "services/web/records/RegisterWebRecordsTypes.h"
#include "services/web/request/RegisterWebRequestTypes.h"
#include "ui/toolkit/RegisterUIToolkitTypes.h"
#include "ui/viewframework/IViewPresentation.h"

namespace Fablewick {

// The order of the lines is the order in which classes reach the registry; the only branches are
// those around the level databases. Listing a library twice fails in the same way as a second pass
// over one registry. The calls before the failing one have already taken effect by then, so a
// caller that wants to try again needs a new registry, not the half-filled one. A new library's
// call belongs with its layer, above the boot's own two calls at the end.
void RegisterGameTypes(core::reflection::Registry& registry) {
    namespace VM = VantrelModules;
    // Reflection's own types open the list, ahead of the libraries that register after it. The VM
    // alias above is local to this function and leaks no short name into other code. The later
    // calls that spell out VantrelModules mean the same namespace, so the two spellings can be
    // exchanged without changing what is called.
    core::reflection::RegisterCoreReflectionTypes(registry);
    VM::Bootstrapping::RegisterCoreBootstrapTypes(registry);
    VM::RuntimeConsole::RegisterRuntimeConsoleTypes(registry);
    runtime::util::RegisterRuntimeUtilTypes(registry);
    VM::RuntimeTools::Wrappers::RegisterRuntimePrefsTypes(registry);
    VM::JsonSchemaGeneration::RegisterRuntimeSchemaTypes(registry);
    VM::DeviceUtils::RegisterDeviceBridgesTypes(registry);
    VM::SystemInfoHelperModule::RegisterDeviceInfoTypes(registry);
    VM::ApplicationLifeCycle::RegisterCoreLifecycleTypes(registry);
    VM::Configuration::RegisterRuntimeConfigTypes(registry);
    game::RegisterCoreGameTypes(registry);
    VM::CrashReporting::RegisterCrashReportingTypes(registry);
    // Three calls cover the web layer: the records, then the requests, then the api. The
    // namespaces run against the names: the records' function sits in the nested Api namespace,
    // while the one named for the web api sits in VantrelCloud itself.
    VM::VantrelCloud::Api::RegisterWebRecordsTypes(registry);
    VM::VantrelCloud::RegisterWebRequestTypes(registry);
    VM::VantrelCloud::RegisterWebApiTypes(registry);
    // Vantrel is a namespace apart from VantrelModules, so this call must not be shortened to VM.
    // Settings are spread over several calls: the backup follows at once, the user settings come
    // after the accounts, the provider after the placements, and the game's own backup types near
    // the boot glue.
    Vantrel::RegisterSyncSettingsTypes(registry);
    VM::UserSettingsBackup::RegisterSyncBackupTypes(registry);
    // Four calls fill analytics: events, system, module and external. The third sits in a nested
    // Module namespace, unlike its neighbours. The game's own analytics types are separate again
    // and go in much later, beside the boot glue.
    VM::Analytics::RegisterAnalyticsEventsTypes(registry);
    VM::Analytics::RegisterAnalyticsSystemTypes(registry);
    VM::Analytics::Module::RegisterAnalyticsModuleTypes(registry);
    VM::Analytics::RegisterAnalyticsExternalTypes(registry);
    VM::PlayerConsent::RegisterConsentTypes(registry);
    VM::AgeInfo::RegisterGameConsentTypes(registry);
    VM::Diagnostics::RegisterDiagnosticsTypes(registry);
    VM::LiveProfiling::RegisterLiveProfilerTypes(registry);
    VM::CloudSynchronization::RegisterSyncCloudTypes(registry);
    // The external-account types go in ahead of the Google and Apple ones, then come the user and
    // the profile, and the account module closes the run. The game's account classes are not here;
    // they are registered just before the boot's own types.
    VM::ExternalAccountsSynchronization::RegisterAccountsExternalTypes(registry);
    VM::GoogleSynchronization::RegisterAccountsGoogleTypes(registry);
    VM::AppleSynchronization::RegisterAccountsAppleTypes(registry);
    VM::UserSynchronization::RegisterAccountsUserTypes(registry);
    VM::ProfileSynchronization::RegisterAccountsProfileTypes(registry);
    VM::AccountModule::RegisterAccountsTypes(registry);
    VM::UserSettings::RegisterSyncUserSettingsTypes(registry);
    VM::AbTesting::RegisterLiveOpsAbTestsTypes(registry);
    VM::CloudConfiguration::RegisterLiveOpsConfigTypes(registry);
    // The feature manager is registered by four functions of one namespace: the features, the
    // upgrade events, the system and the manager's events. Leaving one out still compiles and
    // shows only as classes absent from the registry.
    VM::FeatureManager::RegisterLiveopsFeaturesTypes(registry);
    VM::FeatureManager::RegisterFeatureUpgradeEventTypes(registry);
    VM::FeatureManager::RegisterFeatureManagerSystemTypes(registry);
    VM::FeatureManager::RegisterFeatureManagerEventTypes(registry);
    VM::Survey::RegisterLiveopsSurveyTypes(registry);
    VM::Content::RegisterContentBundlesTypes(registry);
    VM::AutomaticAssetBundles::RegisterAutomaticAssetBundlesTypes(registry);
    VM::ViewAssetBundles::RegisterViewAssetLinkingTypes(registry);
    VM::Content::RegisterContentTypes(registry);
    VM::Localization::RegisterLocalisationTypes(registry);
    // The view framework goes in before the toolkit, the screens and the widgets. The types that
    // join the framework to OmbrelUI come from the boot's dialogs and are registered further down,
    // after the level databases.
    VM::ViewFramework::RegisterViewFrameworkTypes(registry);
    OmbrelUI::RegisterUIToolkitTypes(registry);
    screens::RegisterScreenFlowsTypes(registry);
    screens::RegisterPuzzleCoreCommonTypes(registry);
    widgets::RegisterGameWidgetsTypes(registry);
    placements::RegisterPlacementsTypes(registry);
    VM::UserSettingsProvider::RegisterGameSyncTypes(registry);
    VM::ViewTutorials::RegisterScreenTutorialsTypes(registry);
    rewards::RegisterGameRewardsTypes(registry);
    levels::RegisterGameLevelsTypes(registry);
    // Progression is registered in two halves. Its types go into the registry here; its level
    // database class goes into the other table just below, through a call that never receives the
    // registry. Removing one half does not remove the other.
    VM::PuzzleGame::RegisterProgressionTypes(registry);
    // The composed level databases read the main map with the progression's class; the classes
    // outlive a registry, so a second run in one process finds them there.
    if (!levels::LevelDatabaseSystemBuilder::DatabaseClasses().Contains("MainLevelDatabase"))
        VM::PuzzleGame::RegisterProgressionLevelDatabases(levels::LevelDatabaseSystemBuilder::DatabaseClasses());
    // On the first run in a process the table has no "TournamentLevelDatabase", so Contains gives
    // false and the class is added. On a second run, with a fresh registry, Contains gives true
    // and the step is skipped, while the registry calls around it all run again. Registry calls
    // need no such test, because their classes are gone with the old registry.
    if (!levels::LevelDatabaseSystemBuilder::DatabaseClasses().Contains("TournamentLevelDatabase"))
        VM::Tournament::RegisterTournamentLevelDatabase(levels::LevelDatabaseSystemBuilder::DatabaseClasses());
    // Each name is tested by itself, not one flag for the whole group. If an earlier run stopped
    // after the main and tournament classes were in, the next run skips those two and still adds
    // the four that are left.
    if (!levels::LevelDatabaseSystemBuilder::DatabaseClasses().Contains("SlidesAndLaddersLevelDatabase"))
        VM::PuzzleGame::SlidesAndLadders::RegisterSlidesAndLaddersLevelDatabase(levels::LevelDatabaseSystemBuilder::DatabaseClasses());
    // The daily quest also reaches the two stores from two places: its database class comes from
    // VM::DailyQuest here, its registry types from Economy much further down. A change to the
    // event's set of classes may need both.
    if (!levels::LevelDatabaseSystemBuilder::DatabaseClasses().Contains("DailyQuestLevelDatabase"))
        VM::DailyQuest::RegisterDailyQuestLevelDatabase(levels::LevelDatabaseSystemBuilder::DatabaseClasses());
    // The text in the test must be the very name under which the called function stores its class.
    // The compiler cannot check this: with a misspelt name, Contains would stay false and the
    // registration would run again on every pass.
    if (!levels::LevelDatabaseSystemBuilder::DatabaseClasses().Contains("TreasureHuntLevelDatabase"))
        Economy::RegisterTreasureHuntLevelDatabase(levels::LevelDatabaseSystemBuilder::DatabaseClasses());
    // As with the treasure hunt, both halves of this event come from Economy, but its registry
    // types wait for the live events near the end. A new event with levels of its own needs its
    // own test and call here, besides its registry call.
    if (!levels::LevelDatabaseSystemBuilder::DatabaseClasses().Contains("OneLifeChallengeLevelDatabase"))
        Economy::RegisterOneLifeChallengeLevelDatabase(levels::LevelDatabaseSystemBuilder::DatabaseClasses());
    VM::Survey::RegisterGameLiveopsSurveyTypes(registry);
    // Without the VM prefix, FeatureManager is looked up from Fablewick outwards, so this is the
    // game's namespace and not the VM::FeatureManager used higher up. Adding the prefix would name
    // a different scope. Notifications, UserSettingsBackup and ExternalAccountsSynchronization
    // appear in both forms in the same way.
    FeatureManager::RegisterGameLiveopsTypes(registry);
    VM::ViewFrameworkForOmbrelUI::RegisterBootDialogsTypes(registry);
    // The level-playing types come in two groups. The attempts and the flow analytics go in here,
    // ahead of the board, the level dialogs and the saga tutorials; the core, level, start, pause,
    // continues and api parts of the same namespace follow those.
    VM::PuzzleCore::LevelPlaying::RegisterLevelAttemptsTypes(registry);
    VM::PuzzleCore::LevelPlaying::RegisterGameFlowAnalyticsTypes(registry);
    board::RegisterGameplayTypes(registry);
    leveldialogs::RegisterLevelDialogConfigTypes(registry);
    VM::ViewTutorials::RegisterSagaTutorialTypes(registry);
    VM::PuzzleCore::LevelPlaying::RegisterGameFlowCoreTypes(registry);
    VM::PuzzleCore::LevelPlaying::RegisterGameFlowLevelTypes(registry);
    VM::PuzzleCore::LevelPlaying::RegisterGameFlowStartTypes(registry);
    VM::PuzzleCore::LevelPlaying::RegisterGameFlowPauseTypes(registry);
    VM::PuzzleCore::LevelPlaying::RegisterGameFlowContinuesTypes(registry);
    VM::PuzzleCore::LevelPlaying::RegisterGameFlowApiTypes(registry);
    VM::PlayLevel::RegisterQuitConsequencesTypes(registry);
    // The stand-ins of the inventory, rewards, store and ads, until their modules are built.
    VM::Inventory::RegisterInventoryTypes(registry);
    VM::ScheduledBoosters::RegisterScheduledBoosterTypes(registry);
    VM::Rewards::RegisterRewardsTypes(registry);
    VM::DeepLinking::RegisterDeepLinkTypes(registry);
    // Notifications arrive from three sides in turn: the service's types, the game's types from
    // the namespace of the same last name, and then the boot's adapters, whose function carries no
    // namespace prefix at all.
    VM::Notifications::RegisterNotificationsTypes(registry);
    Notifications::RegisterGameNotificationsTypes(registry);
    RegisterNotificationAdapterTypes(registry);
    RegisterStoreLauncherAdapterTypes(registry);
    VM::AppStoreLauncher::RegisterDeviceStoreTypes(registry);
    VM::EngagementRewards::RegisterEngagementRewardsTypes(registry);
    VM::Tooltips::RegisterTooltipsTypes(registry);
    VM::DefaultRewardFlows::RegisterDefaultRewardFlowsTypes(registry);
    Fablewick::Lives::RegisterStoreLivesTypes(registry);
    // Purchasing is filled by two calls of one namespace that are kept apart: the general types
    // here, and the IAP ones only after the offers, the shops and the in-app purchase types.
    // Purchase tracking closes the group.
    VM::Purchasing::RegisterPurchasingTypes(registry);
    VM::SpecialOffers::RegisterStoreOffersTypes(registry);
    VM::EndlessOffer::RegisterEndlessOfferTypes(registry);
    VM::PiggyBank::RegisterPiggyBankModuleTypes(registry);
    VM::Shop::RegisterStoreShopTypes(registry);
    VM::QuickShop::RegisterQuickShopTypes(registry);
    VM::InAppPurchase::RegisterInAppPurchaseTypes(registry);
    VM::Purchasing::RegisterIAPPurchasingTypes(registry);
    VM::PurchaseTracking::RegisterPurchaseTrackingTypes(registry);
    Ads::RegisterAdsTypes(registry);
    IronsourceMediation::RegisterAdsMediationTypes(registry);
    audio::RegisterAudioClientTypes(registry);
    VM::PuzzleGame::RegisterProgressionLiveopsTypes(registry);
    VM::LiveVersion::RegisterLiveVersionTypes(registry);
    VM::PuzzleGame::ReengagementRewards::RegisterReengagementTypes(registry);
    // The first of the Economy adapter calls. The others, one for each live event they serve,
    // stand further down among the events, after the ranked and star tournament types.
    Economy::RegisterInventoryAdapterTypes(registry);
    RegisterBootGlueTypes(registry);
    RegisterGameAnalyticsTypes(registry);
    RegisterBootGlueModuleTypes(registry);
    UserSettingsBackup::RegisterGameSyncBackupTypes(registry);
    EnterForegroundHandling::MainMap::RegisterBootForegroundTypes(registry);
    VM::DebuggingTools::RegisterTimeTravelTypes(registry);
    devtools::RegisterDeveloperViewsTypes(registry);
    DevTools::RegisterDevToolsCommandTypes(registry);
    VM::SideMapButtons::RegisterSideMapButtonsTypes(registry);
    VantrelModules::PuzzleCloud::RegisterLeaderboardsTypes(registry);
    // The game's animations and attachments first: the season pass's builder takes them.
    Fablewick::SeasonPass::RegisterSeasonPassClientTypes(registry);
    VM::SeasonPass::RegisterSeasonPassTypes(registry);
    Fablewick::UserSupport::RegisterUserSupportGameTypes(registry);
    VM::UserSupport::RegisterUserSupportTypes(registry);
    // The records the support paths answer with, which the inbox's requests decode.
    VM::UserSupport::RegisterSupportModelTypes(registry);
    VM::UserSupport::RegisterSupportCloudTypes(registry);
    // Tournaments use three separate registry calls: ranked, star and, a few lines on, the Economy
    // adapters. The ranked tournament's level database class is already in the other table by now.
    VM::Tournament::RegisterRankedTournamentTypes(registry);
    VM::StarTournament::RegisterStarTournamentTypes(registry);
    Vip::RegisterVipTypes(registry);
    Economy::RegisterBonusDropTypes(registry);
    Economy::RegisterTournamentTypes(registry);
    Fablewick::FrameworkImplementation::CrossPromotion::RegisterCrossPromotionProviderTypes(registry);
    Economy::RegisterAchievementsTypes(registry);
    Economy::RegisterGamesClubTypes(registry);
    Economy::RegisterDailyQuestTypes(registry);
    Economy::RegisterHotStreakTypes(registry);
    Economy::RegisterEndlessChallengeTypes(registry);
    // This builder and the lives exchange's composer after it fill the registry through a Describe
    // function of their own instead of a library-wide Register function. They take the same
    // registry, so they count as ordinary entries in the order and must also appear only once.
    Fablewick::EndlessChallenge::EndlessChallengeClientSystemBuilder::Describe(registry);
    Lindqvale::LivesExchangeClient::LivesExchangeClientSystemComposer::Describe(registry);
    Economy::RegisterLevelRushTypes(registry);
    // Slides and ladders needs three registry calls, for the event, its popups and its analytics,
    // on top of the database class added above. Taking the event out means finding all four.
    VM::PuzzleGame::SlidesAndLadders::RegisterSlidesAndLaddersTypes(registry);
    VM::PuzzleGame::SlidesAndLadders::RegisterSlidesAndLaddersPopupTypes(registry);
    VM::PuzzleGame::SlidesAndLadders::DescribeSlidesAndLaddersAnalytics(registry);
    Economy::RegisterTreasureHuntTypes(registry);
    Economy::RegisterOneLifeChallengeTypes(registry);
    Economy::RegisterFindTheDifferenceTypes(registry);
    VantrelModules::Review::RegisterReviewTypes(registry);
    AudioSystem::RegisterSideFeaturesCommonTypes(registry);
    Accounts::RegisterAccountPortsTypes(registry);
    VantrelModules::PlatformAuthenticationViews::RegisterPlatformAuthenticationTypes(registry);
    PlatformAuthenticationViews::RegisterAccountNoticesTypes(registry);
    VantrelModules::GooglePortraits::RegisterGooglePortraitsTypes(registry);
    Accounts::RegisterStandInExternalSignInTypes(registry);
    // The last library call before the boot's own types. The missing VM prefix matters: the
    // service's types of the like-named namespace were registered far above, and these are the
    // game's client types.
    ExternalAccountsSynchronization::RegisterExternalAccountsClientTypes(registry);
    // The boot's own classes and its views close the list, which keeps the order promised in the
    // header. Reaching the end of these two calls without an exception is the only sign that the
    // registry is complete.
    RegisterBootTypes(registry);
    RegisterBootViewsTypes(registry);
}

}  // namespace Fablewick
