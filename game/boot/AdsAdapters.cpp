/*
 * Connects the built ads services to the places that show ads: the developer tools, the main map
 * and the end-of-level dialogs. RegisterAds takes the presenters, the interstitial controller and
 * the analytics from the build results, then publishes them through the ManagerRepository, the
 * map's services object and the current EndLevelServices. It must therefore run once those results
 * exist. The remaining classes are thin adapters that convert parameters, check a presenter or
 * forward to a provider they do not own.
 */
#include "game/boot/AdsAdapters.h"

#include <stdexcept>

#include "core/bootstrap/BuildResultTable.h"
#include "core/bootstrap/ManagerRepository.h"
#include "game/ads/AdsSystemBuilders.h"
#include "game/map/core/SagaMapView.h"
#include "services/analytics/events/IAnalytics.h"

namespace Fablewick {

namespace {

VantrelModules::Ads::RewardedVideoParameters Parameters(const DevTools::RewardedVideoParameters& data) {
    return VantrelModules::Ads::RewardedVideoParameters(data.adGroupContext, data.rewardType, data.rewardAmount);
}

// Looks a service up by its interface type. A missing entry and a stored null both come back as
// null, so callers need one check; the entry must hold exactly a shared_ptr<T>.
template <class T>
std::shared_ptr<T> Find(const VantrelModules::Bootstrapping::BuildResultTable& buildResults) {
    const core::reflection::Value* found = buildResults.Find(core::reflection::TypeOf<T>());
    return found && !found->IsNull() ? found->As<std::shared_ptr<T>>() : nullptr;
}

}  // namespace

// Not a coroutine itself: it converts the parameters at once and returns the presenter's coroutine
// for the caller to run.
Fibers::Coroutine DevToolsAds::ShowRewardedVideo(DevTools::RewardedVideoParameters data, std::function<void(bool)> onEnded) {
    return videos->ShowRewardedVideo(Parameters(data), std::move(onEnded));
}

Fibers::Coroutine DevToolsAds::FetchAndShowRewardedVideo(DevTools::RewardedVideoParameters data, std::function<void(bool)> onEnded,
                                                         int timeoutSeconds) {
    return videos->FetchAndShowRewardedVideo(Parameters(data), std::move(onEnded), timeoutSeconds);
}

InterstitialPresenterData::InterstitialPresenterData(std::shared_ptr<VantrelModules::Ads::IInterstitialPresenter> presenter)
    : presenter(std::move(presenter)) {
    // Tests the member, because the parameter of the same name is empty after the move. Throwing
    // here means a constructed object always has a presenter.
    if (!this->presenter) throw std::invalid_argument("InterstitialPresenterData needs the interstitial presenter");
}

VantrelModules::JSON::HashtablePtr KeptTargetingParameters::GetAdditionalTargetingParameters() {
    // Locking keeps the provider alive for the length of the call. Once it is gone, callers get a
    // newly made table instead of null.
    const auto provider = kept.lock();
    return provider ? provider->GetAdditionalTargetingParameters() : VantrelModules::JSON::Hashtable::Make();
}

bool RegisterAds(const VantrelModules::Bootstrapping::BuildResultTable& buildResults) {
    using VantrelModules::Foundation::ManagerRepository;
    namespace Saga = VantrelModules::SagaGame::AdsForSagaGame;
    auto videos = Find<VantrelModules::Ads::IRewardedVideoPresenter>(buildResults);
    auto interstitials = Find<VantrelModules::Ads::IInterstitialPresenter>(buildResults);
    auto controller = Find<Saga::IInterstitialController>(buildResults);
    auto analytics = Find<VantrelModules::Analytics::IAnalytics>(buildResults);
    // All four are checked before the first registration, so a false result leaves the repository,
    // the map services and the end-level services untouched.
    if (!videos || !interstitials || !controller || !analytics) return false;
    ManagerRepository::Register(videos, core::reflection::TypeOf<VantrelModules::Ads::IRewardedVideoPresenter>());
    ManagerRepository::Register(interstitials, core::reflection::TypeOf<VantrelModules::Ads::IInterstitialPresenter>());
    ManagerRepository::Register(controller, core::reflection::TypeOf<Saga::IInterstitialController>());
    // One adapter serves both developer tools interfaces. The explicit conversions below share its
    // ownership, and each is registered under its own interface type.
    auto devTools = std::make_shared<DevToolsAds>(interstitials, videos);
    ManagerRepository::Register(std::shared_ptr<DevTools::IInterstitialPresenter>(devTools), core::reflection::TypeOf<DevTools::IInterstitialPresenter>());
    ManagerRepository::Register(std::shared_ptr<DevTools::IRewardedVideoPresenter>(devTools), core::reflection::TypeOf<DevTools::IRewardedVideoPresenter>());

    // The main map shows an interstitial each time it has appeared, from its second appearance on.
    auto mapServices = ManagerRepository::TryGet<VantrelModules::SagaCore::MainMapViewServices>();
    // An already registered object is reused, so whatever else was set on it is kept and those
    // holding it see the new callback.
    if (!mapServices) mapServices = ManagerRepository::Register(std::make_shared<VantrelModules::SagaCore::MainMapViewServices>());
    // The callback holds the controller weakly, so the map services do not prolong its life. After
    // the controller is gone, the call does nothing.
    const std::weak_ptr<Saga::IInterstitialController> weakController = controller;
    mapServices->tryShowInterstitial = [weakController] {
        if (const auto held = weakController.lock()) held->TryShowInterstitial();
    };

    // The current services are copied and only the two video members are replaced, so everything
    // else set earlier carries over. Building a fresh object would lose those other members.
    const leveldialogs::EndLevelServices& lent = leveldialogs::EndLevelServices::Current();
    auto endLevel = std::make_shared<leveldialogs::EndLevelServices>(lent);
    // The same object fills both roles, so showing a video and reporting on it go through one
    // instance and one analytics wrapper.
    auto endLevelVideos = std::make_shared<Ads::EndLevelVideos>(
        videos, std::make_shared<VantrelModules::Ads::RewardedVideoAnalytics>(analytics));
    endLevel->videos = endLevelVideos;
    endLevel->videoAnalytics = endLevelVideos;
    leveldialogs::EndLevelServices::Set(std::move(endLevel));
    return true;
}

}  // namespace Fablewick
