// Choosing, moving, swapping, adding and removing the balls of a level.
#include "game/board/session/GameBallQueue.h"

#include "engine/scene/ObjectCast.h"
#include "game/board/setup/GameBoard.h"
#include "game/board/session/LevelSession.h"
#include "game/board/pieces/PieceKinds.h"
#include "game/levels/assets/LevelAsset.h"
#include "game/board/session/WeightedDraw.h"

#include <algorithm>

namespace board {

namespace {

// A beehive piece with a colour flag does not count; only the colourless one is a honey ball.
bool IsHoneyBall(const PieceId& id) { return id.TypeName() == "BeehivePiece" && id.MatchFlag().IsEmpty(); }

}  // namespace

GameBallQueue::GameBallQueue(std::shared_ptr<IRelevantQueuePieces> calculator,
                             std::shared_ptr<IQueueRelevancyChecker> checker)
    : relevantQueuePiecesCalculator(std::move(calculator)), queueRelevancyChecker(std::move(checker)) {}

// Both handlers capture this queue, so they must be disconnected before it goes away.
GameBallQueue::~GameBallQueue() { Unsubscribe(); }

void GameBallQueue::Unsubscribe() {
    pieceClearedSubscription_.Unsubscribe();
    deactivateSubscription_.Unsubscribe();
}

void GameBallQueue::Initialize(int startWithNumberOfBalls, LevelSession& session) {
    // Starting again first drops the old handlers; otherwise a cleared piece would be handled
    // twice, and a pending end of the triple queue could strike the new session.
    Unsubscribe();
    levelSession = &session;
    SetBallsLeft(startWithNumberOfBalls);
    if (ITurnLogic* turn = session.TurnLogic())
        pieceClearedSubscription_ = turn->PieceCleared().Subscribe([this](FWPiece* p, int points, const HitMark& hit) {
            HandlePlusPieces(p, points, hit);
        });
    allMatchFlags = {MatchFlag::Blue, MatchFlag::Green, MatchFlag::Red, MatchFlag::Yellow, MatchFlag::Purple,
                     MatchFlag::NotMatchable};
    spawnChanceModifiers.clear();
    // All colours start with equal weight; AdvanceColorWeights moves them apart as balls are
    // drawn.
    for (const MatchFlag& c : allMatchFlags) spawnChanceModifiers.emplace_back(c, 1.0f);
}

void GameBallQueue::SetBallsLeft(int value) {
    // A piece that takes more balls than are left takes them all, and no more.
    ballsLeft = std::max(0, value);
    // Listeners are told on each call, even when clamping leaves the count the same.
    ballsLeftChanged_();
}

float GameBallQueue::SpawnChanceModifier(const MatchFlag& color) const {
    for (const auto& [c, w] : spawnChanceModifiers)
        if (c == color) return w;
    return 1.0f;
}

// Moves the waiting balls one place towards the cannon. ballsLeft must already exclude the fired
// ball: with a triple queue A, B, C and three balls left, the result is B, C and a new ball; with
// two left it is B, C and an empty slot.
void GameBallQueue::PutInQueue() {
    // While the beehive is active a honey ball stays in the cannon, and the waiting balls keep
    // their places.
    if (levelSession->BeehiveActive && IsHoneyBall(NextPieceToShoot)) return;
    if (ballsLeft <= 0) {
        NextPieceToShoot = PieceId::Empty;
        return;
    }
    NextPieceToShoot = QueuedPiece;
    // The last ball has just moved into the cannon, so none may wait behind it.
    if (ballsLeft == 1) {
        QueuedPiece = PieceId::Empty;
    } else if (!HasTripleQueue) {
        QueuedPiece = ProvideNewBallToQueue();
    } else if (ballsLeft >= 3) {
        QueuedPiece = SecondQueuedPiece;
        SecondQueuedPiece = ProvideNewBallToQueue();
    } else {
        // Two balls left: both waiting balls move up, so none of them is lost or shown twice.
        QueuedPiece = SecondQueuedPiece;
        SecondQueuedPiece = PieceId::Empty;
    }
    // The relevance check comes after the shift, so that it judges the ball now in the cannon.
    ForceQueueToHaveRelevantColors(false);
}

// Takes the level's scripted first shots before anything else, then a colour still on the board if
// the asset asks for it, then a plain random spawn. Each call uses up a scripted shot and shifts
// the colour weights, so it must not be called just to look ahead.
PieceId GameBallQueue::ProvideNewBallToQueue() {
    PieceId ball;
    const levels::LevelAsset* asset = levelSession->Asset();
    if (!levelSession->FirstShots.empty()) {
        const PieceId head = levelSession->FirstShots.front();
        levelSession->FirstShots.pop_front();
        MatchFlag color = head.MatchFlag();
        // A scripted colour may name a group, which the board maps to a real colour. With three
        // groups, index 1 takes the second one, and index 3 gives NotMatchable.
        const int group = levels::LevelAsset::RandomGroupIndex(color.ToString());
        if (group >= 0 && levelSession->Board()) {
            const auto& groups = levelSession->Board()->ColorGroups();
            color = static_cast<std::size_t>(group) < groups.size() ? groups[static_cast<std::size_t>(group)]
                                                                    : MatchFlag::NotMatchable;
        }
        // A fully random entry draws a whole piece id, so the scripted type name is not used.
        if (color.ToString() == levels::LevelAsset::RANDOM_COLOR)
            ball = levelSession->GetRandomSpawnPieceId();
        else
            ball = PieceId(head.typeName, color);
    } else if (asset && asset->spawnExistingColorsOnly) {
        ball = GetRandomIdMatchingExistingPieces();
    }
    // Also catches a draw among existing colours that found nothing, such as when no spawn entry
    // matches the board.
    if (ball.IsEmpty()) ball = levelSession->GetRandomSpawnPieceId();
    AdvanceColorWeights(ball.MatchFlag());
    return ball;
}

// Colours not drawn for a while grow likelier, and the drawn one falls back to 1. The limit is
// tested before multiplying, so a weight can end up to one step above it. A colour not yet tracked
// joins at 1.
void GameBallQueue::AdvanceColorWeights(const MatchFlag& drawn) {
    for (auto& [color, weight] : spawnChanceModifiers)
        if (weight < MAX_CHANCE_FOR_LRU_COLORS) weight *= INCREASING_CHANCE_FOR_LRU_COLORS;
    for (auto& [color, weight] : spawnChanceModifiers) {
        if (color == drawn) {
            weight = 1.0f;
            return;
        }
    }
    spawnChanceModifiers.emplace_back(drawn, 1.0f);
}

PieceId GameBallQueue::GetRandomIdMatchingExistingPieces() {
    const levels::LevelAsset* asset = levelSession->Asset();
    GameBoard* board = levelSession->Board();
    if (!asset || !board) return PieceId::Empty;
    const std::vector<MatchFlag> colors = board->GetColorsAmongPieces(true);
    // Each ticket weighs the level's chance times the colour's modifier: a chance of 20 with a
    // modifier of 1.5 weighs 30. Colours absent from the board get no ticket.
    std::vector<std::pair<PieceId, float>> tickets;
    for (const levels::SpawnInfo& info : asset->spawnInfos) {
        const PieceId id = PieceId::FromString(info.id);
        if (std::find(colors.begin(), colors.end(), id.MatchFlag()) == colors.end()) continue;
        // A colour the queue does not track weighs 1 rather than failing the lookup.
        tickets.emplace_back(id, static_cast<float>(info.chance) * SpawnChanceModifier(id.MatchFlag()));
    }
    return WeightedDraw(tickets, levelSession->LogicRandom());
}

void GameBallQueue::FillQueue() {
    int c = ballsLeft;
    if (c > 1 && NextPieceToShoot.IsEmpty()) {
        NextPieceToShoot = ProvideNewBallToQueue();
        --c;
    }
    if (c > 1 && QueuedPiece.IsEmpty()) {
        QueuedPiece = ProvideNewBallToQueue();
        --c;
    }
    if (c > 1 && SecondQueuedPiece.IsEmpty()) SecondQueuedPiece = ProvideNewBallToQueue();
}

void GameBallQueue::ModifyBallsLeft(int amount, bool waitForResult) {
    // The count is raised before the queue is filled, since FillQueue reads it, and listeners hear
    // of the extra balls only once the slots are set.
    SetBallsLeft(ballsLeft + amount);
    FillQueue();
    extraBallsGiven_(waitForResult);
}

void GameBallQueue::StealBalls(int amount) { SetBallsLeft(ballsLeft - amount); }

void GameBallQueue::ConsumeTopBall() { SetBallsLeft(ballsLeft - 1); }

void GameBallQueue::SwapQueuedPieces() {
    // With one ball or none left there is nothing to trade places with.
    if (!SwappingEnabled.Enabled() || ballsLeft <= 1) return;
    if (!HasTripleQueue) {
        std::swap(NextPieceToShoot, QueuedPiece);
    } else {
        // Three balls rotate rather than swap: A, B, C becomes B, C, A, so repeated swaps bring
        // each one to the cannon. With two left, A and B just change places.
        const PieceId oldCannon = NextPieceToShoot;
        NextPieceToShoot = QueuedPiece;
        if (ballsLeft > 2) {
            QueuedPiece = SecondQueuedPiece;
            SecondQueuedPiece = oldCannon;
        } else {
            QueuedPiece = oldCannon;
        }
    }
    queueSwapped_();
}

void GameBallQueue::ForceQueueToHaveRelevantColors(bool shouldRefreshBalls) {
    if (!relevantQueuePiecesCalculator) return;
    const std::array<PieceId, 3> pieces = relevantQueuePiecesCalculator->GetRelevantPieces();
    // The cannon's ball alone decides: if the calculator agrees with it, the waiting balls stay
    // and no event is raised.
    if (pieces[0] == NextPieceToShoot) return;
    NextPieceToShoot = pieces[0];
    QueuedPiece = pieces[1];
    SecondQueuedPiece = pieces[2];
    nonMatchingBallChanged_(shouldRefreshBalls);
}

void GameBallQueue::ActivateTripleQueue() {
    HasTripleQueue = true;
    if (ballsLeft > 1) SecondQueuedPiece = ProvideNewBallToQueue();
    tripleQueueActivated_();
}

void GameBallQueue::DeactivateTripleQueue() {
    if (deactivateSubscription_.Connected()) return;  // already waiting for the next move
    // The third slot stays in use until the next move is prepared, so it does not vanish during
    // the current one.
    deactivateSubscription_ = levelSession->NextMovePrepared().Subscribe([this] {
        HasTripleQueue = false;
        SecondQueuedPiece = PieceId::Empty;
        // Disconnecting here makes the handler run once and lets a later DeactivateTripleQueue
        // wait again.
        deactivateSubscription_.Unsubscribe();
        tripleQueueDeactivated_();
    });
}

void GameBallQueue::HandlePlusPieces(FWPiece* piece, int, const HitMark& hit) {
    // No balls are added here: FillQueue works from the current ballsLeft. Hits of unknown cause
    // and pieces of other kinds are ignored.
    if (hit.cause != HitCause::Unknown && engine::ObjectCast<PlusPiece>(piece)) FillQueue();
}

}  // namespace board
