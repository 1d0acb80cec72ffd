// The bee count shown beside the hive while the player aims the honey ball.
#pragma once

#include "engine/scene/Event.h"
#include "game/board/turn/HitMark.h"
#include "game/powers/beehive/BeehivePorts.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace board {
class AimingState;
class GameBoard;
class GameCannon;
class LevelSession;
class PredictionLogic;
class ResolveState;
}  // namespace board

namespace powers {

// Lives with the level screen; the session, its prediction and the cannon outlive it.
class BeehiveBeeCountPredictor {
public:
    static constexpr std::string_view BEEHIVE_PIECE_NAME = "BeehivePiece";

    BeehiveBeeCountPredictor() = default;
    ~BeehiveBeeCountPredictor();
    BeehiveBeeCountPredictor(const BeehiveBeeCountPredictor&) = delete;
    BeehiveBeeCountPredictor& operator=(const BeehiveBeeCountPredictor&) = delete;

    // Hooks the cannon's aiming; nothing happens without a game cannon or a prediction.
    void Initialize(board::LevelSession& session, std::shared_ptr<IBeeCountLabel> label = nullptr);

    void HandleAimingStarted(board::AimingState& state);
    void HandleAimingEnded(board::AimingState& state);
    void HandlePredictionResult(const std::vector<board::HitMark>& hits, board::ResolveState& state);

    // The bees a shot with these hits sends, found with the bees' own search; every mark the
    // count sets is taken off again, so the board is left as it was.
    static int PredictBeeCount(board::GameBoard& board, const std::vector<board::HitMark>& hits,
                               const board::ResolveState& state, int multiplier);

    // The count last shown; -1 while hidden.
    int ShownCount() const { return shownCount_; }

private:
    void StopListening();
    void Detach();

    board::LevelSession* levelSession = nullptr;
    board::PredictionLogic* predictionLogic = nullptr;
    board::GameCannon* gameCannon = nullptr;
    std::shared_ptr<IBeeCountLabel> beeCountText;
    int shownCount_ = -1;
    engine::Subscription startedSubscription_, endedSubscription_, resultSubscription_;
};

}  // namespace powers
