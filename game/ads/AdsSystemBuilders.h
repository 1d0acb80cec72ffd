// The composition of the ads: the configuration and both presenters, then the level requirements
// over the main progression, and the saga's interstitial requester and controller over them; and the adapters through which the game's
// screens reach the presenters.
#pragma once

#include <memory>
#include <string_view>

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "game/ads/AdsForSagaGame.h"
#include "game/presentation/views/EndLevelServices.h"
#include "services/ads/AdConfiguration.h"

namespace core::reflection {
class Registry;
}
namespace Fablewick {
// These types appear here only behind shared pointers, so declarations are enough; the source file
// that uses their members includes the full definitions.
class IMusicControlProvider;
}
namespace VantrelModules::Analytics {
class IAnalytics;
class IPersistableAttributionCache;
}  // namespace VantrelModules::Analytics
namespace VantrelModules::Configuration {
class IConfigurationGetterFactory;
}
namespace VantrelModules::PuzzleGames::Configuration {
class IConfigurationManager;
}
namespace VantrelModules::InstallTimeTracking {
class IInstallTime;
}

namespace Fablewick::Ads {

namespace VA = VantrelModules::Ads;

// What the ads offer to other systems. All four members are set by AdsSystemBuilder::Build and
// belong together: the presenters already hold the configuration's requirements and cool-downs, so
// they should not be mixed with parts from another build.
struct AdsSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.Ads.AdsSystem";
    std::shared_ptr<VA::Configuration::IAdConfigurationProvider> adConfigurationProvider;
    std::shared_ptr<VA::IRewardedVideoPresenter> rewardedVideoPresenter;
    // Leaves its builder with the time and paying-user requirements; the level requirement joins
    // when the ad manager system is built.
    std::shared_ptr<VA::IInterstitialPresenter> interstitialPresenter;
    // The same object the video presenter was given, so placements logged by screens and the
    // presenter's own events go through one logger.
    std::shared_ptr<VA::IRewardedVideoAnalytics> rewardedVideoAnalytics;
};

// The configuration is chosen by the attribution or by the country of the account's cloud device.
class AdsSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<AdsSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Ads.AdsSystemBuilder";
    // Only stores the dependencies; no ad object exists until Build runs.
    AdsSystemBuilder(std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> configurationGetterFactory,
                     std::shared_ptr<VantrelModules::PuzzleGames::Configuration::IConfigurationManager> configurationManager,
                     std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics,
                     std::shared_ptr<VantrelModules::Analytics::IPersistableAttributionCache> attribution,
                     std::shared_ptr<VantrelModules::AccountModule::IAccount> account,
                     std::shared_ptr<VantrelModules::InstallTimeTracking::IInstallTime> installTime,
                     std::shared_ptr<Fablewick::IMusicControlProvider> music,
                     std::shared_ptr<VA::IPayingUserProvider> payingUser)
        : configurationGetterFactory(std::move(configurationGetterFactory)),
          configurationManager(std::move(configurationManager)),
          analytics(std::move(analytics)),
          attribution(std::move(attribution)),
          account(std::move(account)),
          installTime(std::move(installTime)),
          music(std::move(music)),
          payingUser(std::move(payingUser)) {}
    // Returns an AdsSystem with every field set. The objects made on the way stay alive through
    // the shared pointers that the presenters and requirements hold, not through this builder.
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> configurationGetterFactory;
    // Build dereferences this and the getter factory above, so both must be set.
    std::shared_ptr<VantrelModules::PuzzleGames::Configuration::IConfigurationManager> configurationManager;
    // Goes to three users: the configuration provider, the video analytics and the interstitial
    // analytics.
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics;
    std::shared_ptr<VantrelModules::Analytics::IPersistableAttributionCache> attribution;
    std::shared_ptr<VantrelModules::AccountModule::IAccount> account;
    // Used by the interstitials' time requirement only.
    std::shared_ptr<VantrelModules::InstallTimeTracking::IInstallTime> installTime;
    // May be null: the adapter made in Build checks it before each call, and videos then leave the
    // music alone.
    std::shared_ptr<Fablewick::IMusicControlProvider> music;
    // Handed to the requirement that keeps interstitials from paying users.
    std::shared_ptr<VA::IPayingUserProvider> payingUser;
};

// Offers nothing: its build registers the level requirements with both presenters. It takes both,
// so it is built after the ads system and the interstitials' requirements stand in the order time,
// not paying, level.
struct AdManagerSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.Ads.AdManagerSystem";
};

// Separate from AdsSystemBuilder so that the ads themselves do not depend on the main progression;
// the two come together only here.
class AdManagerSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<AdManagerSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.Ads.AdManagerSystemBuilder";
    // Accepts null pointers without complaint; they are reported when Build runs.
    AdManagerSystemBuilder(std::shared_ptr<VA::Configuration::IAdConfigurationProvider> configuration,
                           std::shared_ptr<VantrelModules::PuzzleGame::MainLevels::IMainProgression> mainProgression,
                           std::shared_ptr<VA::IRewardedVideoPresenter> videos, std::shared_ptr<VA::IInterstitialPresenter> interstitials)
        : configuration(std::move(configuration)),
          mainProgression(std::move(mainProgression)),
          videos(std::move(videos)),
          interstitials(std::move(interstitials)) {}
    // std::invalid_argument without any of the four.
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    // Both level requirements keep this provider and ask it again at each check, so a changed
    // configuration counts from the next check without a rebuild.
    std::shared_ptr<VA::Configuration::IAdConfigurationProvider> configuration;
    // Also read at each check: a level unlocked during the run can open ads at once.
    std::shared_ptr<VantrelModules::PuzzleGame::MainLevels::IMainProgression> mainProgression;
    // Build adds one requirement to each of these presenters, so they must be the instances that
    // the screens and the saga system use.
    std::shared_ptr<VA::IRewardedVideoPresenter> videos;
    std::shared_ptr<VA::IInterstitialPresenter> interstitials;
};

// Holds the two halves of the interstitial cycle: the requester loads at a level's start, and the
// controller shows on the map.
struct AdsForSagaGameSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.SagaGame.AdsForSagaGame.AdsForSagaGameSystem";
    // Exposed as the interface, which is all that the map needs to try a show.
    std::shared_ptr<VantrelModules::SagaGame::AdsForSagaGame::IInterstitialController> interstitialController;
    // Kept for the run: it listens to every new play flow.
    std::shared_ptr<VantrelModules::SagaGame::AdsForSagaGame::InterstitialRequester> requester;
};

// Needs the presenter from the ads system and the play flow events; the level requirement is not
// added here but by the ad manager's builder.
class AdsForSagaGameSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<AdsForSagaGameSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.SagaGame.AdsForSagaGame.AdsForSagaGameSystemBuilder";
    AdsForSagaGameSystemBuilder(std::shared_ptr<VA::IInterstitialPresenter> interstitials,
                                std::shared_ptr<VantrelModules::SagaGame::AdsForSagaGame::IInterstitialAvailabilityProvider> availability,
                                std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::IPlayFlowEvents> playFlowEvents)
        : interstitials(std::move(interstitials)), playFlowEvents(std::move(playFlowEvents)), availability(std::move(availability)) {}
    // Must run before the first play flow is created, because the requester hooks only flows
    // announced after it subscribed.
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    // Shared by the controller and the requester, so the ad that was loaded is the one that can be
    // shown.
    std::shared_ptr<VA::IInterstitialPresenter> interstitials;
    // Dereferenced in Build to subscribe the requester, so it must be set.
    std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::IPlayFlowEvents> playFlowEvents;
    // Only the controller asks this, at each attempt to show; the requester loads at level starts
    // whatever the switch says.
    std::shared_ptr<VantrelModules::SagaGame::AdsForSagaGame::IInterstitialAvailabilityProvider> availability;
};

// The level dialogs' videos over the presenter; the presenter outlives the adapter's coroutines.
class EndLevelVideos final : public leveldialogs::IRewardedVideoPresenter, public leveldialogs::IRewardedVideoAnalytics {
public:
    // Both pointers are used without a check by the methods below, so neither may be null.
    EndLevelVideos(std::shared_ptr<VA::IRewardedVideoPresenter> presenter, std::shared_ptr<VA::IRewardedVideoAnalytics> analytics)
        : presenter(std::move(presenter)), analytics(std::move(analytics)) {}
    // The three queries pass the placement's context on unchanged, so requirements and cool-downs
    // are judged by the presenter for that placement and nothing is cached here.
    bool MeetsRequirements(const std::string& context) const override { return presenter->MeetsRequirements(context); }
    bool IsRequestingVideo(const std::string& context) const override { return presenter->IsRequestingVideoForContext(context); }
    bool CanShowRewardedVideo(const std::string& context) const override { return presenter->CanShowRewardedVideo(context); }
    // The context is dropped because the presenter's request takes none: dialogs with different
    // placements make the same request.
    void RequestVideo(const std::string&) override { presenter->RequestVideo(); }
    // Takes its parameters by value, so the caller's copy need not outlive the call. The timeout
    // may be fractional here and is rounded up to whole seconds for the presenter.
    Fibers::Coroutine FetchAndShow(leveldialogs::RewardedVideoParameters parameters, std::function<void(bool)> onCompleted,
                                   float fetchTimeout) override;
    // Goes straight to the analytics without touching the presenter, so logging a placement
    // neither requests nor shows a video.
    void LogVideoPlacementDisplayed(const leveldialogs::RewardedVideoParameters& parameters) override;

private:
    std::shared_ptr<VA::IRewardedVideoPresenter> presenter;
    std::shared_ptr<VA::IRewardedVideoAnalytics> analytics;
};

// Registers the ad services' own types as well, so one call covers both layers.
void RegisterAdsSystemTypes(core::reflection::Registry& registry);

}  // namespace Fablewick::Ads
