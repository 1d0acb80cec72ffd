// The out-of-moves video offer: whether the screen shows it, how many moves it gives, whether it
// can be pressed now, and the claim that shows the "OutOfMoves" video. It grants nothing itself.
#pragma once

#include <memory>
#include <string_view>

#include "game/ads/RewardedAdConfig.h"
#include "game/board/session/IExtraMovesClaimer.h"

namespace VantrelModules::Ads {
class IRewardedVideoPresenter;
}

namespace Fablewick::Ads {

class OutOfMovesExtraMovesClaimer final : public VantrelModules::PuzzleCore::LevelPlaying::IExtraMovesClaimer {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.Ads.OutOfMovesExtraMovesClaimer";
    static constexpr std::string_view REWARDED_VIDEO_PLACEMENT = "OutOfMoves";
    static constexpr std::string_view INVENTORY_ITEM = "Continue";

    OutOfMovesExtraMovesClaimer(std::shared_ptr<VantrelModules::Ads::IRewardedVideoPresenter> presenter,
                                std::shared_ptr<RewardedAdConfigGetter> config,
                                std::shared_ptr<IAdPlacementAvailabilityProvider> availability)
        : presenter(std::move(presenter)), config(std::move(config)), availability(std::move(availability)) {}

    // Each read draws anew: a screen reads it once when it opens.
    bool Enabled() const override;
    int GetRewardedMoves() const override;
    bool IsAvailableForContext(board::LevelSession& session) override;
    bool CanClaim() const override;
    bool IsInCooldown() const override;
    bool IsRequesting() const override;
    std::string GetTimeLeft() const override;
    Fibers::Coroutine Claim(Fibers::EnumeratorResult<VantrelModules::PuzzleCore::LevelPlaying::RewardContinueClaimResult> result) override;

    int GetAttemptsRequired() const;

private:
    std::shared_ptr<VantrelModules::Ads::IRewardedVideoPresenter> presenter;
    std::shared_ptr<RewardedAdConfigGetter> config;
    std::shared_ptr<IAdPlacementAvailabilityProvider> availability;
    bool didViewVideo = false;
};

}  // namespace Fablewick::Ads
