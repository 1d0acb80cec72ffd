// Cross promotion composed by hand at start-up: the promoted-game launcher, the image and video
// caches, the ad server client, the general data with the hub's games, one ad factory, then the
// interstitial and rewarded-video kinds, each registered with its presenter.
#pragma once

#include <memory>
#include <string_view>

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "game/ads/crosspromotion/CrossPromotionInterstitials.h"
#include "game/ads/crosspromotion/hub/VantrelHub.h"
#include "game/ads/crosspromotion/rewarded/RewardedVideoProvider.h"

namespace core::reflection {
// This and the types below are only declared: the header holds them as shared pointers or
// references, which do not need a full definition. Code that calls a method on one of these
// services must include its own header.
class Registry;
}
namespace game {
class IGameSessionManager;
}
namespace OmbrelUI {
// OmbrelUI stands at global scope here. The spinner and dialog controllers used below come from
// OmbrelUi, with a small i, inside VantrelModules, so the two spellings name different namespaces
// and cannot be swapped.
class IUIViewManager;
}
namespace VantrelModules::Foundation {
class IConstantsProvider;
}
namespace VantrelModules::VantrelRequest {
class IVantrelRequest;
}
namespace VantrelModules::SystemInfoHelperModule {
class ISystemInfo;
}
namespace VantrelModules::AppStoreLauncher {
class IStoreLauncher;
}
namespace VantrelModules::TieredPerformance {
class IDeviceTier;
}
namespace VantrelModules::Analytics {
class IAnalytics;
class IMobileMeasurementPartnerRegistry;
}
namespace VantrelModules::InstallIdentification {
class IInstallId;
}
namespace VantrelModules::UrlCaching {
class IUrlCacher;
}
namespace VantrelModules::CrossPromotion::General::LimitedUrlCaching {
class ILimitedUrlCacher;
}

namespace VantrelModules::CrossPromotion {

namespace Interstitials {

// The parts of the interstitial kind handed back to the caller. The pointers share ownership, so
// copying this struct copies no part, and a default-constructed one holds three nulls.
struct InterstitialSystem {
    std::shared_ptr<ICrossPromotionAdRetriever> interstitialRetriever;
    std::shared_ptr<IInterstitialControllerFactory> interstitialControllerFactory;
    std::shared_ptr<InterstitialProvider> provider;
};

// Holds no state: its one function is static and takes what it needs through Services, so no
// instance has to be made or kept.
class InterstitialSystemBuilder {
public:
    // Repeats the value of CrossPromotionSystemBuilder::CROSS_PROMOTION_DOMAIN as a separate
    // literal. Changing one does not change the other, so keep the two in step.
    static constexpr const char* CROSS_PROMOTION_DOMAIN = "CrossPromotion";
    // The request state and the metadata have a key each within the same domain, so the two keys
    // must stay different from one another.
    static constexpr const char* INTERSTITIAL_REQUEST_STATE_STORAGE_KEY = "InterstitialRequestStateDataStorage";
    static constexpr const char* INTERSTITIAL_METADATA_STORAGE_KEY = "InterstitialMetaDataStorage";

    // Adds the presenter to the services that come from AdKindServices. The pointer starts out
    // null and has to be filled before the call below, which rejects a missing service.
    struct Services : AdKindServices {
        std::shared_ptr<VantrelModules::Ads::IInterstitialPresenter> interstitialPresenter;
    };

    // Builds the interstitial kind and registers its provider with the presenter; the retriever
    // restores the ad stored by the previous run before this returns. Throws
    // std::invalid_argument for a missing service.
    static InterstitialSystem InitializeAndRegisterRewardedInterstitialProvider(const Services& services);
};

}  // namespace Interstitials

// The build result: what the side map button takes.
struct CrossPromotionSystem : Foundation::ISystem {
    // Written out by hand and not derived from the type, so renaming the struct or its namespace
    // leaves this text as it was.
    static constexpr std::string_view QualifiedName = "VantrelModules.CrossPromotion.CrossPromotionSystem";
    // This pointer and the controller factory are null in the empty system that Build returns when
    // cross-promotion ads are switched off, so test them before use.
    std::shared_ptr<General::Ads::AdModels::ICrossPromotionAdRetriever> InterstitialRetriever;
    std::shared_ptr<Interstitials::IInterstitialControllerFactory> InterstitialControllerFactory;

    // Kept for whoever inspects the composition; not offered to other modules.
    std::shared_ptr<UrlCaching::IUrlCacher> textureUrlCacher;
    std::shared_ptr<General::LimitedUrlCaching::ILimitedUrlCacher> imageCacher;
    std::shared_ptr<Cloud::DataRetrievers::IGeneralDataRetriever> generalDataRetriever;
    std::shared_ptr<Interstitials::InterstitialProvider> interstitialProvider;
    // Members are destroyed in reverse order of declaration. The hub declared after this one
    // therefore goes first, and its handlers are unsubscribed while this system still holds the
    // providers, the caches and the general data. Keep the hub last when adding members.
    std::shared_ptr<RewardedVideos::RewardedVideoProvider> rewardedVideoProvider;
    // The games hub's handlers, subscribed while the system lives.
    Hub::VantrelHubSystem hub;
};

// Collects the services in its constructor and does the composing in Build, which returns the
// result as the ISystem base. A caller that wants the members of CrossPromotionSystem has to
// convert the pointer back.
class CrossPromotionSystemBuilder : public Foundation::SystemBuilderFor<CrossPromotionSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.CrossPromotion.CrossPromotionSystemBuilder";
    static constexpr const char* CROSS_PROMOTION_DOMAIN = "CrossPromotion";
    // Textures and videos each have their own storage key, path and limit: 5 for textures and 2
    // for videos. A new kind of cached file needs its own set, because a shared key or path would
    // mix its records with those of another kind.
    static constexpr const char* TEXTURE_STORAGE_KEY = "TextureCacherStorage";
    static constexpr const char* VIDEO_STORAGE_KEY = "VideoCacherStorage";
    static constexpr const char* GENERAL_DATA_STORAGE_KEY = "GeneralDataStorage";
    static constexpr const char* CROSS_PROMOTION_TEXTURE_PATH = "CrossPromotion/Texture";
    static constexpr const char* CROSS_PROMOTION_VIDEO_PATH = "CrossPromotion/Video";
    // The name of a build constant, not the game id itself. A build without that constant makes
    // Build throw.
    static constexpr const char* GAME_ID_CONSTANT = "CROSS_PROMOTION_GAME_ID";
    static constexpr int TEXTURE_CACHE_LIMIT = 5;
    static constexpr int VIDEO_CACHE_LIMIT = 2;
    // Static, so the type can be described to the registry before any builder, or any of the
    // services it needs, exists.
    static void Describe(core::reflection::Registry& registry);

    // Takes each service by value as a shared pointer, so the builder becomes a co-owner and the
    // caller may let go of its own copies before Build runs.
    CrossPromotionSystemBuilder(std::shared_ptr<Foundation::IConstantsProvider> constantsProvider,
                                std::shared_ptr<VantrelModules::Ads::IInterstitialPresenter> interstitialPresenter,
                                std::shared_ptr<VantrelModules::Ads::IRewardedVideoPresenter> rewardedVideoPresenter,
                                std::shared_ptr<game::IGameSessionManager> gameSessionManager,
                                std::shared_ptr<OmbrelUI::IUIViewManager> uiViewManager,
                                std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics,
                                std::shared_ptr<OmbrelUi::SharedViewControllers::ISpinnerViewController> spinnerViewController,
                                std::shared_ptr<OmbrelUi::SharedViewControllers::IBasicDialogViewController> basicDialogViewController,
                                std::shared_ptr<General::Ads::IUserProgressProvider> userProgressProvider,
                                std::shared_ptr<VantrelRequest::IVantrelRequest> vantrelRequest,
                                std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo,
                                std::shared_ptr<RewardedVideos::ICrossPromotionAdAvailabilityProvider> adAvailabilityProvider,
                                std::shared_ptr<AppStoreLauncher::IStoreLauncher> storeLauncher,
                                std::shared_ptr<TieredPerformance::IDeviceTier> deviceTier,
                                std::shared_ptr<VantrelModules::Analytics::IMobileMeasurementPartnerRegistry> measurementPartnerRegistry,
                                std::shared_ptr<InstallIdentification::IInstallId> installId);

    // With cross-promotion ads switched off nothing is built or registered and the system is
    // empty. Throws std::invalid_argument for a missing service or build constant.
    std::shared_ptr<Foundation::ISystem> Build() override;

    // The start-up values of the player choice.
    RewardedVideos::RewardedVideoPlayerTypeSelector rewardedVideoPlayerTypeSelector;

private:
    // Listed in the same order as the constructor parameters. Members are initialised in the order
    // of declaration, whatever order an initialiser list uses, so add a new service at the same
    // place in both lists.
    std::shared_ptr<Foundation::IConstantsProvider> constantsProvider;
    std::shared_ptr<VantrelModules::Ads::IInterstitialPresenter> interstitialPresenter;
    std::shared_ptr<VantrelModules::Ads::IRewardedVideoPresenter> rewardedVideoPresenter;
    std::shared_ptr<game::IGameSessionManager> gameSessionManager;
    std::shared_ptr<OmbrelUI::IUIViewManager> uiViewManager;
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics;
    std::shared_ptr<OmbrelUi::SharedViewControllers::ISpinnerViewController> spinnerViewController;
    std::shared_ptr<OmbrelUi::SharedViewControllers::IBasicDialogViewController> basicDialogViewController;
    std::shared_ptr<General::Ads::IUserProgressProvider> userProgressProvider;
    std::shared_ptr<VantrelRequest::IVantrelRequest> vantrelRequest;
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo;
    std::shared_ptr<RewardedVideos::ICrossPromotionAdAvailabilityProvider> adAvailabilityProvider;
    std::shared_ptr<AppStoreLauncher::IStoreLauncher> storeLauncher;
    std::shared_ptr<TieredPerformance::IDeviceTier> deviceTier;
    std::shared_ptr<VantrelModules::Analytics::IMobileMeasurementPartnerRegistry> measurementPartnerRegistry;
    std::shared_ptr<InstallIdentification::IInstallId> installId;
};

}  // namespace VantrelModules::CrossPromotion
