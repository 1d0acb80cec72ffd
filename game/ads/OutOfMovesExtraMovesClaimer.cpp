/*
 * Answers the out-of-moves screen's questions about the video offer and runs the claim. The
 * presenter decides on the video's state, the configuration gives the moves and the attempts
 * needed, and the availability provider can switch the placement off. The checks are independent:
 * CanClaim repeats neither Enabled nor IsAvailableForContext, so a caller has to combine them.
 */
#include "game/ads/OutOfMovesExtraMovesClaimer.h"

#include "core/logging/Log.h"
#include "game/board/session/LevelSession.h"
#include "services/ads/RewardedVideoPresenter.h"

namespace Fablewick::Ads {

namespace LevelPlaying = VantrelModules::PuzzleCore::LevelPlaying;
using VantrelModules::VantrelLogging::Log;

namespace {

const RewardedAdRewards* OutOfMovesEntry(const std::shared_ptr<RewardedAdConfigGetter>& config) {
    return FindPlacement(config ? config->Get() : nullptr, OutOfMovesExtraMovesClaimer::REWARDED_VIDEO_PLACEMENT);
}

}  // namespace

bool OutOfMovesExtraMovesClaimer::Enabled() const {
    if (!presenter->IsPlacementEnabled(REWARDED_VIDEO_PLACEMENT)) return false;
    // Asked only once the presenter has the placement enabled, so a disabled placement uses up no
    // draw.
    if (!availability->IsPlacementAvailable(REWARDED_VIDEO_PLACEMENT)) {
        Log::Debug(AdsLogCategory,
                   [] { return std::string("ExtraMovesOutOfMovesViewClaimer::CanClaim: Placement randomly got disabled! Try again next time :)"); });
        return false;
    }
    return true;
}

// The first matching reward wins and amounts are not added up: two "Continue" rewards of 5 and 3
// give 5. Zero stands for a missing entry as well as a missing reward, and CanClaim turns it into
// a refusal.
int OutOfMovesExtraMovesClaimer::GetRewardedMoves() const {
    // Only the first entry of the placement counts, even when a later one has the reward.
    if (const RewardedAdRewards* entry = OutOfMovesEntry(config))
        for (const ItemReward& reward : entry->rewards)
            if (reward.ItemId == INVENTORY_ITEM) return reward.Amount;
    Log::Debug(AdsLogCategory, [] { return std::string("OutOfMovesExtraMovesClaimer::GetRewardedMoves: Did not found config! Giving 0 moves."); });
    return 0;
}

int OutOfMovesExtraMovesClaimer::GetAttemptsRequired() const {
    if (const RewardedAdRewards* entry = OutOfMovesEntry(config)) return entry->attemptsRequired;
    Log::Debug(AdsLogCategory,
               [] { return std::string("OutOfMovesExtraMovesClaimer::GetAttemptsRequired: Did not found config! Returning 0 attempts."); });
    return 0;
}

bool OutOfMovesExtraMovesClaimer::IsAvailableForContext(board::LevelSession& session) {
    // The current attempt counts too, hence the minus one: with 3 attempts required, 2 fails in a
    // row are enough. A requirement of 0 or 1 lets the first attempt through.
    return session.GetContinuousFailsForThisLevel() >= GetAttemptsRequired() - 1;
}

bool OutOfMovesExtraMovesClaimer::CanClaim() const {
    if (GetRewardedMoves() == 0) {
        Log::Error(AdsLogCategory, [] { return std::string("ExtraMovesOutOfMovesViewClaimer::CanClaim: Rewarded Moves configured to 0!"); });
        return false;
    }
    if (presenter->CanShowRewardedVideo(REWARDED_VIDEO_PLACEMENT)) return true;
    Log::Debug(AdsLogCategory, [] { return std::string("ExtraMovesOutOfMovesViewClaimer::CanClaim: Cannot show rewarded video right now."); });
    return false;
}

bool OutOfMovesExtraMovesClaimer::IsInCooldown() const { return presenter->IsInCooldown(REWARDED_VIDEO_PLACEMENT); }

bool OutOfMovesExtraMovesClaimer::IsRequesting() const { return presenter->IsRequestingVideoForContext(REWARDED_VIDEO_PLACEMENT); }

std::string OutOfMovesExtraMovesClaimer::GetTimeLeft() const { return presenter->GetTimeLeftString(REWARDED_VIDEO_PLACEMENT) + " [NW]"; }

Fibers::Coroutine OutOfMovesExtraMovesClaimer::Claim(Fibers::EnumeratorResult<LevelPlaying::RewardContinueClaimResult> result) {
    // Read once, so the video parameters and both results carry the same amount even if the
    // configuration changes during the video.
    const int moves = GetRewardedMoves();
    // Holds the full amount before anything was viewed, so callers must go by the flag and not by
    // the moves.
    result.Set({moves, false});
    didViewVideo = false;
    co_yield presenter->ShowRewardedVideo(
        VantrelModules::Ads::RewardedVideoParameters(REWARDED_VIDEO_PLACEMENT, std::string(INVENTORY_ITEM), moves),
        [this](bool viewed) { didViewVideo = viewed; });
    // Published only after the yield, when the callback has had its chance to set the flag; a
    // video that was not viewed leaves it false.
    result.Set({moves, didViewVideo});
    presenter->RequestVideo();
}

}  // namespace Fablewick::Ads
