#include "game/presentation/boss/BossLevelSetup.h"

#include "game/board/setup/TuningAssetsJson.h"
#include "game/powers/boss/BossLevelBoard.h"
#include "game/powers/boss/BossLevelController.h"

namespace bosspresentation {

gameview::GameView::BossFactory MakeBossFactory(std::string dataDir, std::shared_ptr<board::GameEventBus> gameEvents) {
    return [dataDir = std::move(dataDir), gameEvents = std::move(gameEvents)](
               board::LevelSession& session, powers::BossLevelGameBoard& bossBoard, board::TurnLogic* turn) {
        powers::BossLevelDatabase::SetDatabase(board::LoadTuningAsset<powers::BossLevelDatabase>(dataDir).asset);
        powers::BossLevelController::Services boss;
        boss.gameEvents = gameEvents;
        // The boss enters at the top centre of the board.
        boss.introStart = engine::Vector3(0.0f, 0.0f, 0.0f);
        return std::make_unique<powers::BossLevelController>(session, bossBoard, turn, boss);
    };
}

}  // namespace bosspresentation
