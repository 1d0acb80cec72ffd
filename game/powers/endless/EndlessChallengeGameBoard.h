// The board of an endless level: built from blocks of rows, grown on top as rows are cleared,
// with reward checkpoints at configured row counts.
#pragma once

#include "game/board/session/LevelSessionPorts.h"
#include "game/board/setup/GameBoard.h"
#include "game/powers/endless/EndlessChallengePorts.h"
#include "game/powers/endless/EndlessChallengeSessionStats.h"
#include "game/powers/endless/EndlessCheckpoint.h"

#include <memory>
#include <optional>
#include <vector>

namespace powers {

// What the level screen hands the endless board; every part may be missing in a headless run.
struct EndlessBoardServices {
    const IEndlessChallengeHandler* handler = nullptr;
    // The session's level lives in the endless challenge's level database.
    bool levelInEndlessDatabase = false;
    IEndlessCheckpointViewFactory* checkpointViews = nullptr;
    IEndlessInventory* inventory = nullptr;
    IEndlessBoosterRunner* boosters = nullptr;
    // Widths of the level screen's element and its HUD, and the screen size.
    float levelElementWidth = 0.0f;
    float hudElementWidth = 0.0f;
    float screenWidth = 1.0f;
    float screenHeight = 1.0f;
};

class EndlessChallengeGameBoard : public board::GameBoard, public board::IEndlessBoard {
public:
    static constexpr float ENDLESS_CHALLENGE_SPAWN_THRESHOLD = 2000.0f;
    static constexpr int NUMBER_OF_ENDLESS_GROUPS_TO_SPAWN = 1;
    static constexpr float ASPECT_RATIO_WIDTH_SCALE_ADDITION = 0.2f;

    EndlessChallengeGameBoard(board::IGameBoardSession& session, EndlessBoardServices services, board::IGameBoardView* view = nullptr);

    bool ShouldSpawnNormalLevelTiles() const override { return false; }
    void BuildLevel() override;
    IEndlessBoard* AsEndlessBoard() override { return this; }

    // IEndlessBoard: the session runs these after each pan to the bottom.
    bool ShouldSpawnEndlessBlocks() override;
    void SpawnEndlessBlocks() override;
    Fibers::Coroutine CollectAllCheckPoints(board::LevelSession& session) override;
    Fibers::Coroutine CollectAllCheckPoints();

    // One hard, one medium and two easy blocks, from the top, each drawn from a shuffled copy of
    // its list; a list with too few blocks gives what it has.
    std::vector<levels::TileInfo> GetNewTilesToAdd(const levels::EndlessLevel& level);
    void MoveExistingPiecesDown(int tileIndexIncrement);
    void SpawnNewPiecesAboveExistingPieces(const std::vector<levels::TileInfo>& tiles) { SetupPiecesFromLevel(tiles); }
    void UpdateCheckpointPositions();
    void TrySpawnEndlessCheckpoints();
    EndlessCheckpoint& SpawnEndlessCheckpoint(int row, const EndlessChallengeCheckpointData& data);

    // None outside the endless challenge's level database.
    std::optional<std::vector<EndlessChallengeCheckpointData>> GetCheckPointsData() const;
    EndlessChallengeCheckpointData NextCheckpointToSpawn() const;
    int GetNumberOfRowsPositionIntervalWasLooped() const;

    const std::vector<std::unique_ptr<EndlessCheckpoint>>& endlessCheckPoints() const { return endlessCheckPoints_; }
    EndlessChallengeSessionStats& EndlessChallengeStats() { return stats_; }
    float pillarSize() const { return pillarSize_; }
    float aspectRatioScale() const { return aspectRatioScale_; }
    int positionIntervalCounter() const { return positionIntervalCounter_; }
    // Spawns refused because the grid has no room below for the pieces on it.
    int refusedSpawns = 0;

private:
    EndlessBoardServices services_;
    EndlessChallengeSessionStats stats_;
    std::vector<std::unique_ptr<EndlessCheckpoint>> endlessCheckPoints_;
    float pillarSize_ = 0.0f;
    float aspectRatioScale_ = 1.0f;
    int positionIntervalCounter_ = 0;
};

}  // namespace powers
