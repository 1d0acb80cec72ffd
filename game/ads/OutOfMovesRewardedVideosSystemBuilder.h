// Stand-in until the out-of-moves video offer is built over the rewarded-video presenter.
// The out-of-moves video is always ready, never cooling down, and gives 5 moves at once; the
// level's ad statistics are kept and stamped on every level's end event, and the offer's display is
// logged through the ads' analytics.
#pragma once

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "game/flow/continues/ContinueServices.h"

#include <memory>
#include <string_view>

namespace core::reflection {
class Registry;
}
namespace VantrelModules::Analytics {
class IAnalytics;
}

namespace Fablewick::Ads {

class ReadyVideo final : public VantrelModules::PuzzleCore::LevelPlaying::IExtraMovesClaimer,
                         public VantrelModules::PuzzleCore::LevelPlaying::IAdsDataGatherer {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.Ads.ReadyVideo";
    static constexpr int kRewardedMoves = 5;

    bool Enabled() const override { return true; }
    int GetRewardedMoves() const override { return kRewardedMoves; }
    bool IsAvailableForContext(board::LevelSession&) override { return true; }
    bool CanClaim() const override { return true; }
    bool IsInCooldown() const override { return false; }
    bool IsRequesting() const override { return false; }
    std::string GetTimeLeft() const override { return "00:00 [NW]"; }
    Fibers::Coroutine Claim(Fibers::EnumeratorResult<VantrelModules::PuzzleCore::LevelPlaying::RewardContinueClaimResult> result) override;
    VantrelModules::PuzzleCore::LevelPlaying::AdsLevelData& LevelData() override { return levelData_; }

private:
    VantrelModules::PuzzleCore::LevelPlaying::AdsLevelData levelData_;
};

// An object of its own: registration publishes it under its class beside the claimer.
class UnloggedVideoAnalytics final : public VantrelModules::PuzzleCore::LevelPlaying::IRewardedVideoAnalytics {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.Ads.UnloggedVideoAnalytics";
    void LogVideoPlacementDisplayed(const VantrelModules::PuzzleCore::LevelPlaying::RewardedVideoParameters&) override {}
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

struct OutOfMovesRewardedVideosSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "Fablewick.Ads.OutOfMovesRewardedVideosSystem";
    std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::IExtraMovesClaimer> extraMovesClaimer;
    // The same video's level statistics and analytics, until the ads' own modules offer them.
    std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::IAdsDataGatherer> adsDataGatherer;
    std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::IRewardedVideoAnalytics> rewardedVideoAnalytics;
};

class OutOfMovesRewardedVideosSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<OutOfMovesRewardedVideosSystem> {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.Ads.OutOfMovesRewardedVideosSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    // Without analytics no event is stamped.
    explicit OutOfMovesRewardedVideosSystemBuilder(std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics)
        : analytics_(std::move(analytics)) {}
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics_;
};

void RegisterAdsTypes(core::reflection::Registry& registry);

}  // namespace Fablewick::Ads
