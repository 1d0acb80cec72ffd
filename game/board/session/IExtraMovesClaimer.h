// The rewarded video that gives moves when the player ran out of them: one port for the play
// flow's out-of-moves offer and the out-of-moves dialog of the end-of-level views. It lives beside
// the level session, which its availability is judged by, so that both reach it without linking
// each other.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"

#include <string>

namespace board {
class LevelSession;
}

namespace VantrelModules::PuzzleCore::LevelPlaying {

struct RewardContinueClaimResult {
    int Moves = 0;
    bool WasClaimed = false;
};

// The rewarded-video claimer of the ad group context "OutOfMoves".
// Port: filled by game/ads/OutOfMovesExtraMovesClaimer.h (composed by the boot); stand-ins: tests/game/flow/continues/ContinueFakes.h (ScriptedAds),
// tests/game/presentation/views/EndLevelFakes.h (ScriptedClaimer).
class IExtraMovesClaimer {
public:
    static constexpr const char* kContext = "OutOfMoves";
    virtual ~IExtraMovesClaimer() = default;
    // The presenter has the placement enabled and the availability provider offers it.
    virtual bool Enabled() const = 0;
    // The "Continue" reward of the context's entry; 0 without an entry.
    virtual int GetRewardedMoves() const = 0;
    // The session's consecutive fails at its level are at least the entry's attempts required less one.
    virtual bool IsAvailableForContext(board::LevelSession& session) = 0;
    // Rewarded moves above 0 and a video the presenter can show.
    virtual bool CanClaim() const = 0;
    virtual bool IsInCooldown() const = 0;
    virtual bool IsRequesting() const = 0;
    // The presenter's time left followed by " [NW]", as the button shows it.
    virtual std::string GetTimeLeft() const = 0;
    // Shows the video and fills `result`; the claimer outlives the coroutine (the composition holds it).
    [[nodiscard]] virtual Fibers::Coroutine Claim(Fibers::EnumeratorResult<RewardContinueClaimResult> result) = 0;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
