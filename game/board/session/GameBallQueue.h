// The balls of a level: how many are left (the moves), the ball in the cannon and the queued ones.
#pragma once

#include "engine/scene/Event.h"
#include "game/board/pieces/MatchFlag.h"
#include "game/board/pieces/PieceId.h"
#include "game/board/session/LevelSessionPorts.h"
#include "game/board/session/NestedEnabler.h"
#include "game/board/turn/HitMark.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace board {

class FWPiece;
class LevelSession;

enum class TripleQueueModification : int { Blink = 0 };

// Owned by its level session, which outlives it. New balls come from the session's scripted
// first shots, then from its spawn table, and finally pass the relevancy calculator.
class GameBallQueue {
public:
    static constexpr float INCREASING_CHANCE_FOR_LRU_COLORS = 1.618034f;
    static constexpr float MAX_CHANCE_FOR_LRU_COLORS = 10000.0f;

    GameBallQueue(std::shared_ptr<IRelevantQueuePieces> relevantQueuePiecesCalculator,
                  std::shared_ptr<IQueueRelevancyChecker> queueRelevancyChecker);
    ~GameBallQueue();
    GameBallQueue(const GameBallQueue&) = delete;
    GameBallQueue& operator=(const GameBallQueue&) = delete;

    // The queue raises its events; others subscribe.
    engine::EventView<> QueueSwapped() { return queueSwapped_; }
    engine::EventView<> TripleQueueActivated() { return tripleQueueActivated_; }
    engine::EventView<> TripleQueueDeactivated() { return tripleQueueDeactivated_; }
    engine::EventView<TripleQueueModification> TripleQueueModified() { return tripleQueueModified_; }
    engine::EventView<bool> ExtraBallsGiven() { return extraBallsGiven_; }
    engine::EventView<> BallsLeftChanged() { return ballsLeftChanged_; }
    engine::EventView<bool> NonMatchingBallChanged() { return nonMatchingBallChanged_; }

    // Subscribes to the session's turn logic, so this queue sees each cleared piece first.
    void Initialize(int startWithNumberOfBalls, LevelSession& session);
    // Moves the queue on by one ball.
    void PutInQueue();
    PieceId ProvideNewBallToQueue();
    PieceId GetRandomIdMatchingExistingPieces();
    // Fills the empty slots that the coming balls need after balls were added.
    void FillQueue();
    void ModifyBallsLeft(int amount, bool waitForResult);
    void StealBalls(int amount);
    void ConsumeTopBall();
    void SwapQueuedPieces();
    void PutInMainSlotOfQueue(const PieceId& piece) { NextPieceToShoot = piece; }
    void ForceQueueToHaveRelevantColors(bool shouldRefreshBalls);
    void ActivateTripleQueue();
    // Switches off once the next move has been prepared; the second ball is dropped.
    void DeactivateTripleQueue();
    void ModifyTripleQueue(TripleQueueModification m) { tripleQueueModified_(m); }
    void HandlePlusPieces(FWPiece* piece, int points, const HitMark& hit);

    int BallsLeft() const { return ballsLeft; }
    void SetBallsLeft(int value);
    // The weight multiplier of a colour; 1 for a colour the queue does not track.
    float SpawnChanceModifier(const MatchFlag& color) const;

    PieceId NextPieceToShoot;
    PieceId QueuedPiece;
    PieceId SecondQueuedPiece;
    bool HasTripleQueue = false;
    NestedEnabler SwappingEnabled;

private:
    void AdvanceColorWeights(const MatchFlag& drawn);
    void Unsubscribe();

    std::shared_ptr<IRelevantQueuePieces> relevantQueuePiecesCalculator;
    std::shared_ptr<IQueueRelevancyChecker> queueRelevancyChecker;
    // Insertion-ordered colour weights.
    std::vector<std::pair<MatchFlag, float>> spawnChanceModifiers;
    LevelSession* levelSession = nullptr;
    int ballsLeft = 0;
    std::vector<MatchFlag> allMatchFlags;
    engine::Event<> queueSwapped_;
    engine::Event<> tripleQueueActivated_;
    engine::Event<> tripleQueueDeactivated_;
    engine::Event<TripleQueueModification> tripleQueueModified_;
    engine::Event<bool> extraBallsGiven_;
    engine::Event<> ballsLeftChanged_;
    engine::Event<bool> nonMatchingBallChanged_;
    engine::Subscription pieceClearedSubscription_;
    engine::Subscription deactivateSubscription_;
};

}  // namespace board
