#include "game/ads/OutOfMovesRewardedVideosSystemBuilder.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/ads/AdsSystemBuilders.h"
#include "game/flow/analytics/MissionEvents.h"
#include "services/analytics/events/EventDecorators.h"
#include "services/analytics/events/IAnalytics.h"

namespace Fablewick::Ads {

namespace LevelPlaying = VantrelModules::PuzzleCore::LevelPlaying;

Fibers::Coroutine ReadyVideo::Claim(Fibers::EnumeratorResult<LevelPlaying::RewardContinueClaimResult> result) {
    result.Set({kRewardedMoves, true});
    co_return;
}

namespace {

// A level's end event carries the ad continues of the level. The analytics keep their decorators
// for the whole run, so the video is held weakly; once it is gone, none.
class AdsLevelDataDecorator final : public VantrelModules::Analytics::IEventDecoratorOf<LevelPlaying::MissionEndEvent> {
public:
    explicit AdsLevelDataDecorator(const std::shared_ptr<ReadyVideo>& video) : video(video) {}
    void Decorate(LevelPlaying::MissionEndEvent& event) override {
        const auto held = video.lock();
        const LevelPlaying::AdsLevelData data = held ? held->LevelData() : LevelPlaying::AdsLevelData{};
        event.SetAdsData(data.AdContinuesUsed, data.MovesAddedByAdsContinue);
    }

private:
    std::weak_ptr<ReadyVideo> video;
};

}  // namespace

void ContinueVideoAnalytics::LogVideoPlacementDisplayed(const LevelPlaying::RewardedVideoParameters& parameters) {
    VantrelModules::Ads::RewardedVideoAnalytics(analytics).LogVideoPlacementDisplayed(
        VantrelModules::Ads::RewardedVideoParameters(parameters.adGroupContext, parameters.rewardType, parameters.rewardAmount));
}

std::shared_ptr<VantrelModules::Foundation::ISystem> OutOfMovesRewardedVideosSystemBuilder::Build() {
    auto video = std::make_shared<ReadyVideo>();
    if (analytics_) analytics_->RegisterDecorator(std::make_shared<AdsLevelDataDecorator>(video));
    auto system = std::make_shared<OutOfMovesRewardedVideosSystem>();
    system->extraMovesClaimer = video;
    system->adsDataGatherer = video;
    if (analytics_)
        system->rewardedVideoAnalytics = std::make_shared<ContinueVideoAnalytics>(analytics_);
    else
        system->rewardedVideoAnalytics = std::make_shared<UnloggedVideoAnalytics>();
    return system;
}

void OutOfMovesRewardedVideosSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<ReadyVideo>().Implements<LevelPlaying::IExtraMovesClaimer, LevelPlaying::IAdsDataGatherer>();
    registry.Class<UnloggedVideoAnalytics>().Implements<LevelPlaying::IRewardedVideoAnalytics>();
    registry.Class<ContinueVideoAnalytics>().Implements<LevelPlaying::IRewardedVideoAnalytics>();
    registry.Class<OutOfMovesRewardedVideosSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("extraMovesClaimer", &OutOfMovesRewardedVideosSystem::extraMovesClaimer)
        .Field("adsDataGatherer", &OutOfMovesRewardedVideosSystem::adsDataGatherer)
        .Field("rewardedVideoAnalytics", &OutOfMovesRewardedVideosSystem::rewardedVideoAnalytics);
    VantrelModules::Foundation::RegisterSystemBuilder<OutOfMovesRewardedVideosSystemBuilder>(registry)
        .Constructor<std::shared_ptr<VantrelModules::Analytics::IAnalytics>>();
}

void RegisterAdsTypes(core::reflection::Registry& registry) {
    RegisterAdsSystemTypes(registry);
    OutOfMovesRewardedVideosSystemBuilder::Describe(registry);
}

}  // namespace Fablewick::Ads
