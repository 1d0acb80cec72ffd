/*
 * Keeps the ad figures of the current level, adds them to the mission-end event and logs rewarded
 * video placements. The gatherer hooks each play flow as it is created and starts a fresh record
 * when a level's view is initialised; the decorator reads the gatherer's data when it is given an
 * event. Build connects the parts but does not hook up the gatherer: Initialize has to be called
 * with the play flow events for that.
 */
#include "game/ads/AdsDataGatherer.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/flow/analytics/MissionEvents.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "services/ads/AdsAnalytics.h"
#include "services/analytics/events/EventDecorators.h"
#include "services/analytics/events/IAnalytics.h"

namespace Fablewick::Ads {

namespace LevelPlaying = VantrelModules::PuzzleCore::LevelPlaying;

void AdsDataGatherer::Initialize(LevelPlaying::IPlayFlowEvents& playFlowEvents) {
    // The gatherer lives for the run, longer than any flow that holds its hook.
    flowsCreated = playFlowEvents.PlayFlowCreated().Subscribe([this](std::shared_ptr<LevelPlaying::ICorePlayFlow> flow) {
        // The hook is registered on each flow separately, so flows created before Initialize are
        // not covered.
        if (flow) flow->StartViewInitializedHook().Register(this, &AdsDataGatherer::OnStartViewInitialized);
    });
}

Fibers::Coroutine AdsDataGatherer::OnStartViewInitialized(levels::LevelProxy, bool) {
    // A new record replaces the old one instead of being reset in place, so anyone still sharing
    // the earlier record keeps its figures.
    current = std::make_shared<LevelPlaying::AdsLevelData>();
    co_return;
}

namespace {

// The analytics keep their decorators for the whole run, so the gatherer is held weakly.
class MissionEndEventAdsDecorator final : public VantrelModules::Analytics::IEventDecoratorOf<LevelPlaying::MissionEndEvent> {
public:
    explicit MissionEndEventAdsDecorator(const std::shared_ptr<LevelPlaying::IAdsDataGatherer>& gatherer) : gatherer(gatherer) {}
    void Decorate(LevelPlaying::MissionEndEvent& event) override {
        // If the gatherer is gone, a default record is used, so the event has its ad data set
        // either way.
        const auto held = gatherer.lock();
        const LevelPlaying::AdsLevelData data = held ? held->LevelData() : LevelPlaying::AdsLevelData{};
        event.SetAdsData(data.AdContinuesUsed, data.MovesAddedByAdsContinue);
    }

private:
    std::weak_ptr<LevelPlaying::IAdsDataGatherer> gatherer;
};

}  // namespace

void ContinueVideoAnalytics::LogVideoPlacementDisplayed(const LevelPlaying::RewardedVideoParameters& parameters) {
    // The logger is made for each call, and the parameters are repacked field by field into the
    // ads service's own type.
    VantrelModules::Ads::RewardedVideoAnalytics(analytics).LogVideoPlacementDisplayed(
        VantrelModules::Ads::RewardedVideoParameters(parameters.adGroupContext, parameters.rewardType, parameters.rewardAmount));
}

std::shared_ptr<VantrelModules::Foundation::ISystem> AdsAnalyticsSystemBuilder::Build() {
    auto gatherer = std::make_shared<AdsDataGatherer>();
    auto system = std::make_shared<AdsAnalyticsSystem>();
    system->adsDataGatherer = gatherer;
    // Without analytics there is nothing to decorate, but the video analytics are still set, so
    // the system's users get an object in both cases.
    if (analytics) {
        // The decorator keeps only a weak reference; the system's field is what keeps the gatherer
        // alive after Build returns.
        analytics->RegisterDecorator(std::make_shared<MissionEndEventAdsDecorator>(system->adsDataGatherer));
        system->rewardedVideoAnalytics = std::make_shared<ContinueVideoAnalytics>(analytics);
    } else {
        system->rewardedVideoAnalytics = std::make_shared<UnloggedVideoAnalytics>();
    }
    return system;
}

void DescribeAdsAnalyticsTypes(core::reflection::Registry& registry) {
    registry.Class<AdsDataGatherer>().Implements<LevelPlaying::IAdsDataGatherer>();
    registry.Class<UnloggedVideoAnalytics>().Implements<LevelPlaying::IRewardedVideoAnalytics>();
    registry.Class<ContinueVideoAnalytics>().Implements<LevelPlaying::IRewardedVideoAnalytics>();
    registry.Class<AdsAnalyticsSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("adsDataGatherer", &AdsAnalyticsSystem::adsDataGatherer)
        .Field("rewardedVideoAnalytics", &AdsAnalyticsSystem::rewardedVideoAnalytics);
    VantrelModules::Foundation::RegisterSystemBuilder<AdsAnalyticsSystemBuilder>(registry)
        .Constructor<std::shared_ptr<VantrelModules::Analytics::IAnalytics>>();
}

}  // namespace Fablewick::Ads
