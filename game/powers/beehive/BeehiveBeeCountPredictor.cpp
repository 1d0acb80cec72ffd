// Runs the bees' target search on the predicted shot and shows the count.
#include "game/powers/beehive/BeehiveBeeCountPredictor.h"

#include "game/board/aim/AimInfo.h"
#include "game/board/aim/GameCannon.h"
#include "game/board/pieces/FWPiece.h"
#include "game/board/session/LevelSession.h"
#include "game/board/setup/GameBoard.h"
#include "game/board/turn/PredictionLogic.h"
#include "game/powers/beehive/BeehiveEffectOnPieces.h"

namespace powers {

// The handlers capture this object, so they must be off the cannon and the prediction before it
// goes.
BeehiveBeeCountPredictor::~BeehiveBeeCountPredictor() { Detach(); }

void BeehiveBeeCountPredictor::Detach() {
    StopListening();
    startedSubscription_.Unsubscribe();
    endedSubscription_.Unsubscribe();
}

// May be called again for another session: the old subscriptions go first, so no aim is handled
// twice. Without a game cannon it ends with the label hidden and nothing hooked.
void BeehiveBeeCountPredictor::Initialize(board::LevelSession& session, std::shared_ptr<IBeeCountLabel> label) {
    Detach();
    levelSession = &session;
    beeCountText = std::move(label);
    predictionLogic = session.Prediction();
    gameCannon = session.Cannon() ? session.Cannon()->AimingCannon() : nullptr;
    if (beeCountText) beeCountText->Hide();
    if (!gameCannon) return;
    startedSubscription_ = gameCannon->AimingStarted().Subscribe([this](board::AimingState& s) { HandleAimingStarted(s); });
    endedSubscription_ = gameCannon->AimingEnded().Subscribe([this](board::AimingState& s) { HandleAimingEnded(s); });
}

void BeehiveBeeCountPredictor::StopListening() {
    resultSubscription_.Unsubscribe();
}

// Listens to predictions only while a hive piece is being aimed; other pieces leave the label
// hidden.
void BeehiveBeeCountPredictor::HandleAimingStarted(board::AimingState&) {
    if (!levelSession || !predictionLogic) return;
    if (levelSession->GetNextPieceToShoot().TypeName() != BEEHIVE_PIECE_NAME) return;
    StopListening();
    resultSubscription_ = predictionLogic->PredictionRecalculated().Subscribe(
        [this](const std::vector<board::HitMark>& hits, board::ResolveState& state) { HandlePredictionResult(hits, state); });
    // Requested after subscribing, so that the handler is in place for the result and the count
    // need not wait for the next change of aim.
    predictionLogic->ForceRequestPrediction();
}

void BeehiveBeeCountPredictor::HandleAimingEnded(board::AimingState&) {
    StopListening();
    shownCount_ = -1;
    if (beeCountText) beeCountText->Hide();
}

// The label is optional: the count is stored for ShownCount either way.
void BeehiveBeeCountPredictor::HandlePredictionResult(const std::vector<board::HitMark>& hits, board::ResolveState& state) {
    if (!levelSession || !levelSession->Board()) return;
    const int multiplier = levelSession->GetBeehiveConfig().GetSafeBeeCountMultiplier();
    shownCount_ = PredictBeeCount(*levelSession->Board(), hits, state, multiplier);
    if (beeCountText) beeCountText->Show("x" + std::to_string(shownCount_));
}

// Plays the attack's choice of targets without the flights. With 2 removed pieces and a multiplier
// of 1 there are 3 searches, the first piece having an extra one; if one of them finds nothing,
// the result is 2.
int BeehiveBeeCountPredictor::PredictBeeCount(board::GameBoard& board, const std::vector<board::HitMark>& hits,
                                              const board::ResolveState& state, int multiplier) {
    const std::vector<board::FWPiece*> pieces = BeeTargetSearch::RemovedPieces(hits, state);
    if (pieces.empty()) return 0;
    // Taken as the attack takes them, so that the count is what the shot then sends.
    std::vector<board::Piece*> marked;
    auto take = [&marked](board::Piece* p) {
        if (p->targettedByBee) return;
        p->targettedByBee = true;
        marked.push_back(p);
    };
    // Removed pieces are marked before the falling ones, which skips them there, so no piece is
    // listed twice.
    for (board::FWPiece* p : pieces) take(p);
    for (board::Piece* p : BeeTargetSearch::MarkFallingPieces(board)) marked.push_back(p);
    int count = 0;
    for (board::FWPiece* source : BeeTargetSearch::BeeSources(pieces, multiplier)) {
        if (board::Piece* target = BeeTargetSearch::FindTarget(board, *source)) {
            // Marked before the next search, as in the attack.
            take(target);
            ++count;
        }
    }
    // Clears just the marks set in this call; a piece that was already marked on entry was never
    // listed and keeps its mark.
    for (board::Piece* p : marked) p->targettedByBee = false;
    return count;
}

}  // namespace powers
