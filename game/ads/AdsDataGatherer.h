// The ad figures of each level attempt: one record per start view, filled by the out-of-moves
// offer and the in-level bubble; the ad-continue figures reach every level's end event.
#pragma once

#include <memory>
#include <string_view>

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "engine/scene/Event.h"
#include "game/flow/continues/ContinueServices.h"

namespace core::reflection {
class Registry;
}
namespace VantrelModules::Analytics {
class IAnalytics;
}
namespace levels {
class LevelProxy;
}

namespace Fablewick::Ads {

class AdsDataGatherer final : public VantrelModules::PuzzleCore::LevelPlaying::IAdsDataGatherer {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.Ads.Analytics.AdsDataGatherer";
    AdsDataGatherer() : current(std::make_shared<VantrelModules::PuzzleCore::LevelPlaying::AdsLevelData>()) {}
    // Call once: every later play flow's start view begins a new record.
    void Initialize(VantrelModules::PuzzleCore::LevelPlaying::IPlayFlowEvents& playFlowEvents) override;
    // Writers fetch it on every write, so they always write into the current attempt's record.
    VantrelModules::PuzzleCore::LevelPlaying::AdsLevelData& LevelData() override { return *current; }

private:
    Fibers::Coroutine OnStartViewInitialized(levels::LevelProxy level, bool isRetrying);

    std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::AdsLevelData> current;
    engine::Subscription flowsCreated;
};

// The out-of-moves offer's "RewardedVideoPlacementDisplayed", through the ads' analytics.
class ContinueVideoAnalytics final : public VantrelModules::PuzzleCore::LevelPlaying::IRewardedVideoAnalytics {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.Ads.ContinueVideoAnalytics";
    explicit ContinueVideoAnalytics(std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics) : analytics(std::move(analytics)) {}
    void LogVideoPlacementDisplayed(const VantrelModules::PuzzleCore::LevelPlaying::RewardedVideoParameters& parameters) override;

private:
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics;
};

class UnloggedVideoAnalytics final : public VantrelModules::PuzzleCore::LevelPlaying::IRewardedVideoAnalytics {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.Ads.UnloggedVideoAnalytics";
    void LogVideoPlacementDisplayed(const VantrelModules::PuzzleCore::LevelPlaying::RewardedVideoParameters&) override {}
};

struct AdsAnalyticsSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "Fablewick.Ads.Analytics.AdsAnalyticsSystem";
    std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::IAdsDataGatherer> adsDataGatherer;
    std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::IRewardedVideoAnalytics> rewardedVideoAnalytics;
};

// Without analytics no event is stamped and no placement logged.
class AdsAnalyticsSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<AdsAnalyticsSystem> {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.Ads.Analytics.AdsAnalyticsSystemBuilder";
    explicit AdsAnalyticsSystemBuilder(std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics) : analytics(std::move(analytics)) {}
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics;
};

void DescribeAdsAnalyticsTypes(core::reflection::Registry& registry);

}  // namespace Fablewick::Ads
