// The bonus at the end of a won level: the remaining pieces fall, the remaining balls fly out for points.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/math/Math.h"
#include "game/board/pieces/PieceId.h"
#include "game/board/setup/SoundDatabase.h"

#include <memory>

namespace board {

class FWPiece;
class LevelSession;
class ResolveState;

// The level screen's ball-queue view, as the aftermath uses it.
// Port: filled by game/presentation/level/queue/CannonBallQueue; stand-in: tests/game/board/turn/AftermathTests.cpp.
class ICannonBallQueueView {
public:
    virtual ~ICannonBallQueueView() = default;
    // World position of the queue slot, where the flying balls start.
    virtual engine::Vector3 QueueSlotWorldPosition() const = 0;
    // The view's render layer, for its effects.
    virtual int Layer() const = 0;
    // Redraws the balls-left count.
    virtual void UpdateLabel() = 0;
    virtual Fibers::Coroutine HighlightBoxAnimation(bool good) = 0;
};

// The level's sound player; the audio side plugs in here.
// Port: filled by the game view's sounds (game/presentation/level/view/GameViewServices.h, IGameViewSounds); stand-in: tests/game/board/turn/AftermathTests.cpp.
class ILevelSounds {
public:
    virtual ~ILevelSounds() = default;
    virtual void Play(const SoundDefinitionRef& sound) = 0;
    // A sequential sound starts again from its first clip.
    virtual void ResetSequence(const SoundDefinitionRef& sound) = 0;
};

// What the aftermath shows and plays through; every entry may be empty (a headless run).
struct AftermathPresentation {
    // Not owned; outlives the coroutines.
    ICannonBallQueueView* ballQueue = nullptr;
    ILevelSounds* sounds = nullptr;
    // None reads as a database without sounds.
    std::shared_ptr<const SoundDatabase> soundDatabase;
};

// Static coroutines only. The session (with its board, turn logic, queue and power cats) must
// outlive every coroutine handed out here; the coroutines may run side by side, and each holds
// one disable on the power cats' charging from its start until it ends, however it ends.
class AfterMath {
public:
    // Seconds over which all the remaining balls leave, whatever their number.
    static constexpr float kLaunchSpan = 2.0f;

    // Every piece on the board falls and scores as an unattached piece.
    static Fibers::Coroutine DetachRemainingPieces(LevelSession* session);
    // Each ball left flies out of the queue slot for 500 points; after a death piece cleared
    // without a shield, the balls are spent as ink splashes without points.
    static Fibers::Coroutine Run(LevelSession* session, AftermathPresentation presentation = {});
    // The ball at a queue position: the queued ball, the second queued ball, then random spawns.
    static PieceId GetQueuedPiece(LevelSession& session, int index);
    static Fibers::Coroutine AnimateFlyingPiece(LevelSession* session, ICannonBallQueueView* ballQueue, FWPiece* piece);
    static Fibers::Coroutine AnimateFlyingPieceInked(LevelSession* session, ICannonBallQueueView* ballQueue, int index);

    // The level-completed flow of a run without a level screen: both coroutines side by side,
    // then the session is set to Completed.
    static Fibers::Coroutine PlayLevelCompleted(LevelSession* session, AftermathPresentation presentation = {});

    // The turn logic's aftermath resolve state (streak back to 1, removals reported as cleared pieces).
    static std::shared_ptr<ResolveState> CreateResolveState(LevelSession& session);
};

}  // namespace board
