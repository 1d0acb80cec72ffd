/*
 * Keeps the rows of a two-step start-up composition as one constant table and hands it out by
 * reference. It only describes: building the table composes and registers nothing. A row is placed
 * by its step and its label, says what it stands for, and may go on to name either the types
 * concerned or a module group with the interfaces looked for in it. The group texts come from
 * ComposerList.h through the short names below, so the table and that list share one wording.
 */
#include "game/boot/RegistrationRows.h"

#include "game/boot/ComposerList.h"

namespace Fablewick {

namespace {

// These short names keep the table's rows readable and hold the same pointers as the longer
// constants they are set from. Being constexpr, they need sources that are compile-time constants;
// a list put together at run time would not compile here. The inventory group also carries rows
// whose text is about something else, such as the survey manager with ISurveyInventory and user
// care with IUserCareManager.
constexpr const char* kInventory = kInventoryModules;
// The store group covers the lives as well as the shops and offers. Many of its rows name
// ILivesManager while describing something else, for example row 8 of the second step, the game's
// analytics hooks. The group goes with the interface named, not with the subject of the text.
constexpr const char* kStore = kStoreModules;
// Used by a single row, number 63 of the second step, for the season pass's client.
constexpr const char* kSeasonPass = kSeasonPassModules;
constexpr const char* kTournaments = kTournamentModules;
// Appears in second-step rows only. The endless challenge takes two of them, 15 for its targeting
// parameters and 50 for the challenge itself, both naming IEndlessChallengeHandler, so a change to
// that interface's name has to reach both.
constexpr const char* kMapEvents = kMapEventModules;
// The one-life challenge belongs to this group and not to the map events, in row 16 as well as in
// row 52. Both rows have to move together if its interface changes group.
constexpr const char* kSideFeatures = kSideFeatureModules;
constexpr const char* kAds = kAdModules;
// Rows 31 and 32 of the second step use this group with two interfaces in one text,
// "IAuthenticationControllerFactory, ILeaderboards", although other rows place ILeaderboards with
// the tournaments. The group given is that of the first name.
constexpr const char* kAccounts = kAccountModules;
// Attachment claimers fall under this group even when the feature is another's: the endless offer
// has rows 60 and 61 in the store group, but its claimer, row 62, is here with
// IAttachmentClaimerRegistry.
constexpr const char* kSupport = kSupportModules;
constexpr const char* kDevice = kDeviceModules;

}  // namespace

// Gives callers the one shared table, read-only and in its written order: the whole first step,
// then the second. Labels repeat between the steps, so "1" alone is ambiguous and a row must be
// found by step and label together. Labels are texts, not numbers, since one number may cover
// several entries, as "9 LivesManager" and "9 MapStreamerCollection" do. Some texts point at other
// rows by number, such as row 65, which speaks of row 35, so renumbering must follow those
// mentions too.
const std::vector<RegistrationRow>& RegistrationRows() {
    // Built once, on the first call. Rows take three forms: three values and the defaults for the
    // rest; a fourth value naming types; or nullptr in that place, followed by a group and its
    // interfaces. Number 54 shows why entries are split: the play button's condition stops after
    // three values, while the paintbrush and beehive conditions add kStore and "ILivesManager".
    // Code that reads the fourth value must allow for null. Order carries meaning: requests are
    // blocked in row 3 and released in row 69, so a row placed between them falls inside that
    // span.
    static const std::vector<RegistrationRow> rows{
        // First step, in the frame of the composition.
        {1, "1", "the holder of the pre-game booster collector", nullptr, kInventory, "IBoostersForSaga"},
        {1, "2", "the life-cycle events under both interfaces",
         "VantrelModules.Foundation.IApplicationLifeCycleEvents, VantrelModules.ApplicationLifeCycle.IApplicationLifeCycleEvents"},
        {1, "3 IUserImagesUpdater", "", nullptr, kTournaments, "IUserImagesUpdater"},
        {1, "3 IRequestFactory", "", "VantrelModules.VantrelCloud.Api.IRequestFactory"},
        {1, "3 ICloudSynchronizableDataDistributor", "", "VantrelModules.CloudSynchronization.ICloudSynchronizableDataDistributor"},
        {1, "3 IAccount", "", nullptr, kAccounts, "IAuthenticationControllerFactory"},
        {1, "3 IAuthenticationControllerFactory", "", nullptr, kAccounts, "IAuthenticationControllerFactory"},
        {1, "3 IManagedAssetBundleManager", "", "VantrelModules.Content.IManagedAssetBundleManager"},
        {1, "3 IProducts", "", nullptr, kStore, "IProducts"},
        {1, "3 IPurchaseFlowFactory", "", nullptr, kStore, "IPurchaseFlowFactory"},
        {1, "3 IRewardedVideoPresenter", "", nullptr, kAds, "IRewardedVideoPresenter"},
        {1, "3 IFullScreenManager", "", "Glents.IFullScreenManager"},
        {1, "3 IConversations", "", nullptr, kSupport, "IConversations"},
        {1, "3 IUnreadMessages", "", nullptr, kSupport, "IUnreadMessages"},
        {1, "3 IUserSupportViewControllerFactory", "", nullptr, kSupport, "IUserSupportViewControllerFactory"},
        {1, "3 IReengagementRewardManager", "", nullptr, kInventory, "IReengagementInventory"},
        {1, "3 ISendLivesAtStartManager", "", "Fablewick.ISendLivesAtStartManager"},
        {1, "3 IGateManager", "", "VantrelModules.PuzzleGame.Gates.IGateManager"},
        {1, "3 IPreGameBoosters", "", nullptr, kInventory, "IBoostersForSaga"},
        {1, "3 IUnlimitedItems", "", nullptr, kInventory, "IInventoryManager"},
        {1, "3 IGameEventManager", "", nullptr, kSideFeatures, "IGameEventManager"},
        {1, "3 IMainProgression", "", "VantrelModules.PuzzleGame.MainLevels.IMainProgression"},
        {1, "3 IPushNotification", "", "VantrelModules.DeviceSynchronization.IPushNotification"},
        {1, "3 IBoostersForSaga", "", nullptr, kInventory, "IBoostersForSaga"},
        {1, "3 ILeaderboards", "", nullptr, kTournaments, "ILeaderboards"},
        {1, "3 IConfigurationManager", "", "VantrelModules.PuzzleGames.Configuration.IConfigurationManager"},
        {1, "3 IConfigurationGetterFactory", "", "VantrelModules.Configuration.IConfigurationGetterFactory"},
        {1, "3 IExtraMovesClaimer", "", nullptr, kAds, "IRewardedVideoPresenter"},
        {1, "3 IRewardedVideoAnalytics", "", nullptr, kAds, "IRewardedVideoAnalytics"},
        {1, "3 IInterstitialController", "", nullptr, kAds, "IInterstitialController"},
        {1, "3 IShopSystemHelper", "", nullptr, kStore, "IShopSystemHelper"},
        {1, "3 IMainMapViewEventEmitter", "", nullptr, kStore, "ILivesManager"},
        {1, "4", "the external analytics, under its class", "VantrelModules.Analytics.ExternalAnalytics"},
        {1, "5", "the view manager, under its class", "OmbrelUI.UIViewManager"},
        {1, "6", "the system info, the configuration manager, getter factory and repository (fetched)"},
        {1, "7", "ILevelReleaseFeatureActivation", "VantrelModules.LevelRelease.ILevelReleaseFeatureActivation"},
        {1, "8", "the flow stack, under IFlowStack and its class", "Glents.IFlowStack, Glents.FlowStack"},
        {1, "9 LevelDatabaseCollection", "the level database collection, under its class", "Levels.LevelDatabaseCollection"},
        {1, "9 MapStreamerCollection", "the map streamer collection, under its class", "VantrelModules.PuzzleGame.MapStreaming.MapStreamerCollection"},
        {1, "9 LivesManager", "the lives manager, under its class", nullptr, kStore, "ILivesManager"},
        {1, "10", "the fetches the second step uses, of the modules built"},
        {1, "10 pre-game boosters, boosters for saga, play-level factory, selected-booster callbacks", "", nullptr, kInventory, "IBoostersForSaga"},
        {1, "10 play-flow events, play-flow factory, level session factory and getter", "", nullptr, kStore, "ILivesManager"},
        {1, "10 tournament UI provider", "", nullptr, kTournaments, "ITournamentUIProvider"},
        {1, "10 attachment claimer registry", "", nullptr, kSupport, "IAttachmentClaimerRegistry"},
        {1, "10 piggy-bank providers, products", "", nullptr, kStore, "IPiggyBankProvider"},
        {1, "11", "one frame"},

        // Second step, one frame later.
        {2, "1", "auto-rotation from the screen's orientation"},
        {2, "2", "the ads data gatherer", nullptr, kAds, "IAdsDataGatherer"},
        {2, "3", "requests blocked"},
        {2, "4", "the localisation's asset-bundle handler"},
        {2, "5", "the puzzle game's access point"},
        {2, "6", "the user images updater (fetched)", nullptr, kTournaments, "IUserImagesUpdater"},
        {2, "7", "the cloud-synchronisation handler", "VantrelModules.CloudSynchronization.ICloudSynchronizationHandler, Fablewick.ICloudSynchronizationHandler"},
        {2, "8", "the game's analytics hooks", nullptr, kStore, "ILivesManager"},
        {2, "9", "the level-progress attachment claimer", nullptr, kSupport, "IAttachmentClaimerRegistry"},
        {2, "10", "the map popup manager, analytics and user settings (fetched)"},
        {2, "11", "the live profiler"},
        {2, "12", "the feature manager, under its class", "VantrelModules.FeatureManager.FeatureManager"},
        {2, "13", "the inventory manager, main levels and interstitial presenter", nullptr, kInventory, "IInventoryManager"},
        {2, "14", "the puzzle targeting parameters", nullptr, kAds, "IInterstitialController"},
        {2, "15", "the endless-challenge targeting parameters", nullptr, kMapEvents, "IEndlessChallengeHandler"},
        {2, "16", "the one-life challenge", nullptr, kSideFeatures, "IOneLifeChallengeManager"},
        {2, "17", "find the difference", nullptr, kMapEvents, "IFindTheDifferenceFactory"},
        {2, "18", "the random portraits and names", nullptr, kTournaments, "IRandomPortraitsAndNames"},
        {2, "19", "the survey manager", nullptr, kInventory, "ISurveyInventory"},
        {2, "20", "the scheduled boosters", nullptr, kInventory, "IScheduledBoosters"},
        {2, "21", "the account, request factory and leaderboards (fetched)", nullptr, kAccounts, "IAuthenticationControllerFactory"},
        {2, "22", "the account notifier", "Fablewick.AccountNotifier"},
        {2, "23", "the bonus drop", nullptr, kSideFeatures, "IBonusDropManager"},
        {2, "24", "the map's automatic asset bundles", nullptr, kDevice, "IExistenceQuerier"},
        {2, "25", "the game statistics", "Fablewick.GameStatsManager"},
        {2, "26", "the shop manager", nullptr, kStore, "IShopManager"},
        {2, "27", "the VIP manager", nullptr, kStore, "IVipManager"},
        {2, "28", "the review manager", nullptr, kSideFeatures, "IReviewManager"},
        {2, "29", "the live-version update manager", "LiveVersionUpdateManager"},
        {2, "30", "the flow factory"},
        {2, "31", "the saga core's client", nullptr, kAccounts, "IAuthenticationControllerFactory, ILeaderboards"},
        {2, "32", "the saga core and the main map flow factory", nullptr, kAccounts, "IAuthenticationControllerFactory, ILeaderboards"},
        {2, "33", "the tournament", nullptr, kTournaments, "ITournament"},
        {2, "34", "the star tournament", nullptr, kTournaments, "IStarTournament"},
        {2, "35", "the hard levels and their map plug-in, over the saga core of row 32", nullptr, kTournaments, "ILeaderboards"},
        {2, "36", "the local-notification scheduler (fetched)", nullptr, kDevice, "ILocalNotificationScheduler"},
        {2, "37", "the achievements", nullptr, kSideFeatures, "IAchievementsManager"},
        {2, "38", "the games club and its gift popups", nullptr, kSideFeatures, "IQuenbyGamesClubManager"},
        {2, "39", "user care", nullptr, kInventory, "IUserCareManager"},
        {2, "40", "the seagull manager", nullptr, kStore, "ILivesManager"},
        {2, "41", "the game implementors and the analytics hooks into the game core", nullptr, kStore, "ILivesManager"},
        {2, "42", "the level-playing analytics", nullptr, kInventory, "IInventoryManager"},
        {2, "43", "the session-id patch-up, the synchronizer at level end, the progression events logger", nullptr, kStore, "ILivesManager"},
        {2, "44", "the effect pool and the inventory display helper", nullptr, kInventory, "IInventoryManager"},
        {2, "45", "the lives exchange", nullptr, kSideFeatures, "ILivesExchange"},
        {2, "46", "the piggy bank", nullptr, kStore, "IPiggyBankProvider"},
        {2, "47", "the hot streak", nullptr, kMapEvents, "IHotStreakManager"},
        {2, "48", "the level rush", nullptr, kMapEvents, "ILevelRushViewHelper"},
        {2, "49", "the treasure hunt", nullptr, kMapEvents, "ITreasureHuntManager"},
        {2, "50", "the endless challenge", nullptr, kMapEvents, "IEndlessChallengeHandler"},
        {2, "51", "slides and ladders", nullptr, kMapEvents, "ISlidesAndLaddersHandler"},
        {2, "52", "the one-life challenge's system", nullptr, kSideFeatures, "IOneLifeChallengeManager"},
        {2, "53", "the saga tutorials", "VantrelModules.ViewTutorials.ISagaTutorials"},
        {2, "54 PlayButtonTutorialCondition", "the play button's tutorial condition"},
        {2, "54 PaintbrushTutorialCondition, BeehiveTutorialCondition", "the tutorial conditions over the play-flow events", nullptr, kStore,
         "ILivesManager"},
        {2, "55", "the special offers", nullptr, kStore, "ISpecialOffersHandler"},
        {2, "56", "the special offers' client", nullptr, kStore, "ISpecialOffersHandler"},
        {2, "57", "the special offers on side-map buttons", nullptr, kStore, "ISpecialOffersHandler"},
        {2, "58", "coin purchasing", nullptr, kStore, "ICoinPurchaseProvider"},
        {2, "59", "the feature handlers of the modules built"},
        {2, "60", "the endless offer", nullptr, kStore, "IEndlessOfferController"},
        {2, "61", "the endless offer's side-map button", nullptr, kStore, "IEndlessOfferController"},
        {2, "62", "the endless offer's attachment claimer", nullptr, kSupport, "IAttachmentClaimerRegistry"},
        {2, "63", "the season pass's client", nullptr, kSeasonPass, "ISeasonPass"},
        {2, "64", "the lose-life consequence", nullptr, kStore, "ILivesManager"},
        {2, "65", "the level-proxy extensions, over the hard levels of row 35", nullptr, kTournaments, "ILeaderboards"},
        {2, "66", "the daily quest", nullptr, kSideFeatures, "IDailyQuest"},
        {2, "67", "the daily quest's notification", nullptr, kSideFeatures, "IDailyQuest"},
        {2, "68", "the pre-game booster collector", nullptr, kInventory, "IBoostersForSaga"},
        {2, "69", "requests released"},
        {2, "70", "the account view controller factory", nullptr, kAccounts, "IAuthenticationControllerFactory"},
        {2, "71", "the inventory's console commands"},
    };
    // The reference stays valid after the return because the vector is static and is not rebuilt,
    // so callers may keep it or pointers to its rows while the program runs. Copying the vector is
    // needed only to change or reorder rows.
    return rows;
}

}  // namespace Fablewick
