/*
 * Puts the whole cross-promotion feature together and registers one interstitial and one
 * rewarded-video provider with their presenters. Build works from the bottom up: launcher, caches
 * and ad server first, then general data and hub, then the ad factory, and last the two ad kinds,
 * which receive the shared services through AdKindServices. When the availability provider reports
 * the ads as switched off, Build returns a system it has put nothing into. The interstitial
 * builder checks its services, wires a single retriever, session and request state through its
 * objects, and registers the provider as its last step.
 */
#include "game/ads/crosspromotion/CrossPromotionSystemBuilder.h"

#include <stdexcept>

#include "core/game/GameSessionManager.h"
#include "core/reflection/ConstantsProvider.h"
#include "core/reflection/Registry.h"
#include "game/ads/crosspromotion/hub/HubGames.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/prefs/ScreenOrientationGetter.h"
#include "runtime/prefs/SignedPrefString.h"
#include "runtime/util/assets/TextureLoader.h"
#include "runtime/util/tools/RuntimeTools.h"
#include "services/ads/RewardedVideoPresenter.h"
#include "services/ads/crosspromotion/AdServerCloud.h"
#include "services/ads/crosspromotion/CrossPromotionAnalytics.h"
#include "services/ads/crosspromotion/LimitedUrlCacher.h"
#include "services/ads/crosspromotion/PromotedGameLauncher.h"
#include "services/analytics/external/MeasurementPartners.h"
#include "services/content/urlcache/UrlCaching.h"
#include "services/device/info/SystemInfo.h"
#include "services/device/store/StoreLauncher.h"
#include "services/diagnostics/tiers/DeviceTier.h"
#include "services/web/request/queue/VantrelRequest.h"
#include "runtime/config/identity/InstallId.h"
#include "ui/toolkit/views/IUIViewManager.h"
#include "ui/toolkit/views/SharedViewControllers.h"

namespace VantrelModules::CrossPromotion {

namespace {

// A signed record named by the module's domain followed by its key.
template <class T>
std::shared_ptr<VantrelPrefs::LocalStorageJSONObject<T>> Record(const char* domain, const char* key) {
    // Domain and key together name the stored value, so each piece of state needs a key of its
    // own; two records with the same pair would share one entry.
    return std::make_shared<VantrelPrefs::LocalStorageJSONObject<T>>(std::make_shared<VantrelPrefs::SignedPrefString>(domain, key));
}

}  // namespace

namespace Interstitials {

InterstitialSystem InterstitialSystemBuilder::InitializeAndRegisterRewardedInterstitialProvider(const Services& s) {
    // All services are checked before anything is built, so a failure here leaves nothing
    // registered with the presenter.
    if (!s.interstitialPresenter || !s.adServerCloudInterface || !s.cloudResponseParser || !s.crossPromotionAdFactory || !s.generalDataRetriever ||
        !s.gameSessionManager || !s.dateTime || !s.viewPresenter || !s.analyticsDataFactory || !s.adCreativeSelector || !s.spinnerViewController ||
        !s.userProgressProvider)
        throw std::invalid_argument("InterstitialSystemBuilder is missing a service");
    // One constant feeds both the session and the event factory, so the counting and the analytics
    // events are for the same kind of ad.
    constexpr AdType type = AdType::Interstitial;
    // The cloud and the updater below must get this same object: both work from one record of the
    // request state, and a second handler would split it.
    auto requestState = std::make_shared<Cloud::RequestStateHandler>(
        Record<Cloud::RequestState::RequestState>(CROSS_PROMOTION_DOMAIN, INTERSTITIAL_REQUEST_STATE_STORAGE_KEY));
    auto cloud = std::make_shared<Cloud::InterstitialCloud>(s.adServerCloudInterface, s.cloudResponseParser, requestState, s.dateTime);
    auto adStorage = Record<Cloud::Data::CrossPromotionAdRetrieverData>(CROSS_PROMOTION_DOMAIN, INTERSTITIAL_METADATA_STORAGE_KEY);
    // Shared by the retriever and the controllers. A controller counts each show on it, and the
    // retriever must hold the same session to go by that count. The session manager is passed by
    // reference, so it has to outlive the session.
    auto session = std::make_shared<General::Ads::AdSession>(type, s.generalDataRetriever, *s.gameSessionManager);
    auto eventFactory = std::make_shared<Analytics::CrossPromotionAnalyticsEventFactory>(type, s.analyticsDataFactory, s.adCreativeSelector);
    // The updater, the controllers and the provider all get this one retriever, so the ad found
    // available, the ad refreshed and the ad shown come from the same place.
    auto retriever = std::make_shared<General::Ads::AdModels::CrossPromotionAdRetriever>(
        s.crossPromotionAdFactory, session, cloud, adStorage, s.generalDataRetriever, eventFactory, s.dateTime, s.userProgressProvider);
    auto viewFactory = std::make_shared<CrossPromotionInterstitialViewFactory>(s.spinnerViewController);
    auto updater = std::make_shared<General::Ads::AdModels::CrossPromotionAdUpdater>(retriever, s.generalDataRetriever, s.dateTime, requestState);
    auto controllerFactory = std::make_shared<InterstitialControllerFactory>(s.viewPresenter, viewFactory, retriever, updater, session);
    auto provider = std::make_shared<InterstitialProvider>(controllerFactory, retriever, updater);
    // Registered once it is fully wired, since the presenter may use the provider from here on.
    s.interstitialPresenter->Register(provider);
    return InterstitialSystem{retriever, controllerFactory, provider};
}

}  // namespace Interstitials

// Only stores the services. Null checks wait for Build, because a switched-off feature needs just
// the availability provider.
CrossPromotionSystemBuilder::CrossPromotionSystemBuilder(
    std::shared_ptr<Foundation::IConstantsProvider> constantsProvider, std::shared_ptr<VantrelModules::Ads::IInterstitialPresenter> interstitialPresenter,
    std::shared_ptr<VantrelModules::Ads::IRewardedVideoPresenter> rewardedVideoPresenter, std::shared_ptr<game::IGameSessionManager> gameSessionManager,
    std::shared_ptr<OmbrelUI::IUIViewManager> uiViewManager, std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics,
    std::shared_ptr<OmbrelUi::SharedViewControllers::ISpinnerViewController> spinnerViewController,
    std::shared_ptr<OmbrelUi::SharedViewControllers::IBasicDialogViewController> basicDialogViewController,
    std::shared_ptr<General::Ads::IUserProgressProvider> userProgressProvider, std::shared_ptr<VantrelRequest::IVantrelRequest> vantrelRequest,
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo,
    std::shared_ptr<RewardedVideos::ICrossPromotionAdAvailabilityProvider> adAvailabilityProvider,
    std::shared_ptr<AppStoreLauncher::IStoreLauncher> storeLauncher, std::shared_ptr<TieredPerformance::IDeviceTier> deviceTier,
    std::shared_ptr<VantrelModules::Analytics::IMobileMeasurementPartnerRegistry> measurementPartnerRegistry,
    std::shared_ptr<InstallIdentification::IInstallId> installId)
    : constantsProvider(std::move(constantsProvider)),
      interstitialPresenter(std::move(interstitialPresenter)),
      rewardedVideoPresenter(std::move(rewardedVideoPresenter)),
      gameSessionManager(std::move(gameSessionManager)),
      uiViewManager(std::move(uiViewManager)),
      analytics(std::move(analytics)),
      spinnerViewController(std::move(spinnerViewController)),
      basicDialogViewController(std::move(basicDialogViewController)),
      userProgressProvider(std::move(userProgressProvider)),
      vantrelRequest(std::move(vantrelRequest)),
      systemInfo(std::move(systemInfo)),
      adAvailabilityProvider(std::move(adAvailabilityProvider)),
      storeLauncher(std::move(storeLauncher)),
      deviceTier(std::move(deviceTier)),
      measurementPartnerRegistry(std::move(measurementPartnerRegistry)),
      installId(std::move(installId)) {}

// Has three outcomes: an exception for a missing service, a system left as constructed when the
// ads are off, or a filled system with both providers registered. The order of the steps matters,
// as most objects take earlier ones as arguments.
std::shared_ptr<Foundation::ISystem> CrossPromotionSystemBuilder::Build() {
    auto system = std::make_shared<CrossPromotionSystem>();
    // Checked apart from the rest because the next step calls it. The other services are checked
    // only after the switch, so they may be null while the ads are off.
    if (!adAvailabilityProvider) throw std::invalid_argument("CrossPromotionSystemBuilder needs the ad availability provider");
    // Switched off: no request, no download and no provider for either presenter.
    if (!adAvailabilityProvider->AreCrossPromotionAdsEnabled()) return system;
    if (!constantsProvider || !interstitialPresenter || !rewardedVideoPresenter || !gameSessionManager || !uiViewManager || !analytics ||
        !spinnerViewController || !basicDialogViewController || !userProgressProvider || !vantrelRequest || !systemInfo || !storeLauncher ||
        !deviceTier || !measurementPartnerRegistry || !installId)
        throw std::invalid_argument("CrossPromotionSystemBuilder is missing a service");
    namespace LUC = General::LimitedUrlCaching;
    namespace PGU = General::PromotedGameUtility;

    // Hub games, general data and the ad factory all use this one launcher. The utility factory is
    // a temporary; only what Create returns is kept.
    auto launcher = std::make_shared<PGU::PromotedGameLauncher>(
        PGU::PromotedGameUtilityFactory(storeLauncher, measurementPartnerRegistry, std::make_shared<VantrelRequest::WWWFactory>(), analytics)
            .Create(constantsProvider->GetConstantValue(GAME_ID_CONSTANT)));

    UrlCaching::UrlCacherFactory caches(analytics);
    // One clock goes to both limited caches, the ad server interface, the ad factory and both ad
    // kinds, so they share a single source of time.
    auto clock = std::make_shared<RuntimeTools::VantrelDateTime>();
    // One plain image cache: the limited one sits over it and the general data reads the hub icons from it.
    auto textureCacher = caches.Create(CROSS_PROMOTION_TEXTURE_PATH);
    auto images = std::make_shared<LUC::LimitedUrlCacher>(textureCacher, TEXTURE_CACHE_LIMIT,
                                                          Record<LUC::Data::LimitedUrlCacherData>(CROSS_PROMOTION_DOMAIN, TEXTURE_STORAGE_KEY), clock);
    // Videos have their own path, limit and record key, so downloads of one kind do not count
    // against the limit of the other.
    auto videos = std::make_shared<LUC::LimitedUrlCacher>(caches.Create(CROSS_PROMOTION_VIDEO_PATH), VIDEO_CACHE_LIMIT,
                                                          Record<LUC::Data::LimitedUrlCacherData>(CROSS_PROMOTION_DOMAIN, VIDEO_STORAGE_KEY), clock);
    // Both arguments have the same type, so swapping images and videos would still compile.
    auto cacherRetriever = std::make_shared<LUC::LimitedUrlCacherRetriever>(images, videos);

    // General data and both ad kinds send their requests through this one interface, so the device
    // tier, install id and server settings are the same for all of them.
    auto cloudInterface = std::make_shared<Cloud::AdServerCloudInterface>(vantrelRequest, deviceTier, installId,
                                                                         Cloud::AdServerSettings::FromConstants(*constantsProvider), clock);
    auto textureLoader = std::make_shared<RuntimeTools::TextureLoader>();
    auto parser = std::make_shared<Cloud::CloudResponseParser>(analytics);
    auto generalCloud = std::make_shared<Cloud::GeneralDataCloud>(cloudInterface, parser);
    auto hubGames = std::make_shared<Hub::HubGameFactory>(launcher, textureLoader, spinnerViewController);
    // Gets the plain texture cache and not the limited one, so its reads stay out of the limited
    // cache's record.
    auto general = std::make_shared<Cloud::DataRetrievers::GeneralDataRetriever>(
        generalCloud, Record<Cloud::Data::CrossPromotionGeneralData>(CROSS_PROMOTION_DOMAIN, GENERAL_DATA_STORAGE_KEY), textureCacher, hubGames, launcher);
    // Needs the general data from the step above. The result is kept in a local and moved into the
    // system at the end.
    auto hub = Hub::VantrelHubSystemBuilder::Build(general, uiViewManager);

    // The creative selector and the analytics data factory share this getter, so the creative
    // chosen and the data reported about it go by the same orientation source.
    auto orientation = std::make_shared<RuntimeTools::Orientation::ScreenOrientationGetter>();
    auto selector = std::make_shared<General::Ads::AdCreativeSelector>(orientation);
    auto analyticsData = std::make_shared<Analytics::CrossPromotionAnalyticsDataFactory>(orientation, selector);
    // Both ad kinds create their ads through this factory, and so share its caches, launcher and
    // general data.
    auto adFactory = std::make_shared<General::Ads::CrossPromotionAdFactory>(
        General::Ads::CrossPromotionAdServices{cacherRetriever, selector, launcher, textureLoader, general, clock, analytics});

    AdKindServices common;
    common.adServerCloudInterface = cloudInterface;
    common.cloudResponseParser = parser;
    common.crossPromotionAdFactory = adFactory;
    common.generalDataRetriever = general;
    // Passed without ownership: whoever owns the session manager must keep it alive longer than
    // the ad objects built here.
    common.gameSessionManager = gameSessionManager.get();
    common.dateTime = clock;
    common.viewPresenter = uiViewManager;
    common.analyticsDataFactory = analyticsData;
    common.adCreativeSelector = selector;
    common.spinnerViewController = spinnerViewController;
    common.userProgressProvider = userProgressProvider;

    // Each kind's services start as the shared ones; its own are set below.
    Interstitials::InterstitialSystemBuilder::Services interstitial;
    // The cast picks out the base part, so the shared services are copied in one go and the fields
    // that belong to this kind stay as they were. A service added to AdKindServices reaches both
    // kinds once it is set in common.
    static_cast<AdKindServices&>(interstitial) = common;
    interstitial.interstitialPresenter = interstitialPresenter;
    // Also registers the provider with the interstitial presenter, so whatever that provider needs
    // must be ready before this step.
    auto interstitials = Interstitials::InterstitialSystemBuilder::InitializeAndRegisterRewardedInterstitialProvider(interstitial);

    RewardedVideos::RewardedVideoServices rewarded;
    static_cast<AdKindServices&>(rewarded) = common;
    rewarded.playerTypeSelector = rewardedVideoPlayerTypeSelector;
    rewarded.rewardedVideoPresenter = rewardedVideoPresenter;
    rewarded.analytics = analytics;
    rewarded.basicDialogViewController = basicDialogViewController;
    rewarded.systemInfo = systemInfo;
    // The same object that answered the on/off question at the top is handed on to the rewarded
    // videos.
    rewarded.availabilityProvider = adAvailabilityProvider;
    // Like the interstitial step, it works on a filled set of services, so the fields above must
    // be set first.
    auto rewardedProvider = RewardedVideos::RewardedVideoSystemBuilder::InitializeAndRegisterRewardedVideoProvider(rewarded);

    system->InterstitialRetriever = interstitials.interstitialRetriever;
    system->InterstitialControllerFactory = interstitials.interstitialControllerFactory;
    // The plain cache and, in the next field, the limited one built over it; they are different
    // objects, and a reader must pick the right one.
    system->textureUrlCacher = textureCacher;
    system->imageCacher = images;
    system->generalDataRetriever = general;
    system->interstitialProvider = interstitials.provider;
    system->rewardedVideoProvider = rewardedProvider;
    system->hub = std::move(hub);
    return system;
}

// Makes the builder and its system known to the registry. The interfaces come first, then the
// system with its fields, then the builder.
void CrossPromotionSystemBuilder::Describe(core::reflection::Registry& registry) {
    using General::Ads::AdModels::ICrossPromotionAdRetriever;
    using Interstitials::IInterstitialControllerFactory;
    registry.Interface<ICrossPromotionAdRetriever>();
    registry.Interface<IInterstitialControllerFactory>();
    registry.Interface<RewardedVideos::ICrossPromotionAdAvailabilityProvider>();
    // Only these two fields are described; the others that Build fills can be reached through the
    // struct but not by name through this registration.
    registry.Class<CrossPromotionSystem>()
        .Implements<Foundation::ISystem>()
        .Field("InterstitialRetriever", &CrossPromotionSystem::InterstitialRetriever)
        .Field("InterstitialControllerFactory", &CrossPromotionSystem::InterstitialControllerFactory);
    // The type list must match the constructor's parameters in number and order. A new service
    // therefore needs a change here, in the constructor and in the null check in Build.
    Foundation::RegisterSystemBuilder<CrossPromotionSystemBuilder>(registry)
        .Constructor<std::shared_ptr<Foundation::IConstantsProvider>, std::shared_ptr<VantrelModules::Ads::IInterstitialPresenter>,
                     std::shared_ptr<VantrelModules::Ads::IRewardedVideoPresenter>, std::shared_ptr<game::IGameSessionManager>,
                     std::shared_ptr<OmbrelUI::IUIViewManager>, std::shared_ptr<VantrelModules::Analytics::IAnalytics>,
                     std::shared_ptr<OmbrelUi::SharedViewControllers::ISpinnerViewController>,
                     std::shared_ptr<OmbrelUi::SharedViewControllers::IBasicDialogViewController>,
                     std::shared_ptr<General::Ads::IUserProgressProvider>, std::shared_ptr<VantrelRequest::IVantrelRequest>,
                     std::shared_ptr<SystemInfoHelperModule::ISystemInfo>, std::shared_ptr<RewardedVideos::ICrossPromotionAdAvailabilityProvider>,
                     std::shared_ptr<AppStoreLauncher::IStoreLauncher>, std::shared_ptr<TieredPerformance::IDeviceTier>,
                     std::shared_ptr<VantrelModules::Analytics::IMobileMeasurementPartnerRegistry>,
                     std::shared_ptr<InstallIdentification::IInstallId>>();
}

}  // namespace VantrelModules::CrossPromotion
