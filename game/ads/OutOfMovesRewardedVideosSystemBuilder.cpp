#include "game/ads/OutOfMovesRewardedVideosSystemBuilder.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"

namespace Fablewick::Ads {

namespace LevelPlaying = VantrelModules::PuzzleCore::LevelPlaying;

Fibers::Coroutine ReadyVideo::Claim(Fibers::EnumeratorResult<LevelPlaying::RewardContinueClaimResult> result) {
    result.Set({kRewardedMoves, true});
    co_return;
}

std::shared_ptr<VantrelModules::Foundation::ISystem> OutOfMovesRewardedVideosSystemBuilder::Build() {
    auto video = std::make_shared<ReadyVideo>();
    auto system = std::make_shared<OutOfMovesRewardedVideosSystem>();
    system->extraMovesClaimer = video;
    system->adsDataGatherer = video;
    system->rewardedVideoAnalytics = std::make_shared<UnloggedVideoAnalytics>();
    return system;
}

void OutOfMovesRewardedVideosSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<ReadyVideo>().Implements<LevelPlaying::IExtraMovesClaimer, LevelPlaying::IAdsDataGatherer>();
    registry.Class<UnloggedVideoAnalytics>().Implements<LevelPlaying::IRewardedVideoAnalytics>();
    registry.Class<OutOfMovesRewardedVideosSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("extraMovesClaimer", &OutOfMovesRewardedVideosSystem::extraMovesClaimer)
        .Field("adsDataGatherer", &OutOfMovesRewardedVideosSystem::adsDataGatherer)
        .Field("rewardedVideoAnalytics", &OutOfMovesRewardedVideosSystem::rewardedVideoAnalytics);
    VantrelModules::Foundation::RegisterSystemBuilder<OutOfMovesRewardedVideosSystemBuilder>(registry).Constructor<>();
}

void RegisterAdsTypes(core::reflection::Registry& registry) { OutOfMovesRewardedVideosSystemBuilder::Describe(registry); }

}  // namespace Fablewick::Ads
