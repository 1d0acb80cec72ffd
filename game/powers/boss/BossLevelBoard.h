// Boss levels on the board: the tuning values, the checkpoint marker piece, the board that places
// one stage at a time and the boss's path read from a stage's markers.
#pragma once

#include "engine/math/Math.h"
#include "game/board/pieces/FWPiece.h"
#include "game/board/session/LevelSessionPorts.h"
#include "game/board/setup/GameBoard.h"
#include "game/levels/assets/LevelAsset.h"

#include <string>
#include <vector>

namespace powers {

// Values of the boss tuning asset; distances in board units (a tile is 100 wide), times in seconds.
struct BossLevelDatabase {
    static constexpr const char* ResourcePath = "BossLevelDatabase";
    int maxRowsCount = 14;
    float delayBetweenStages = 0.5f;
    std::string bossVisuals = "Boss/BossVisuals";
    float bossStageIntroSpeed = 1200.0f;
    float bossStageMoveSpeed = 200.0f;
    float flyingPieceRange = 120.0f;
    float bossDestroyPieceRange = 100.0f;
    float pathBubblePopDelayMultiplier = 0.0005f;
    float levelIntroCameraSize = 8.0f;
    float railingYOffset = 0.5f;
    float allKittensSuckUpDuration = 2.0f;
    float singleKittenSuckUpFullDuration = 0.8f;
    float singleKittenSuckUpMoveDuration = 0.6f;
    float singleKittenSuckUpFadeOutDelay = 0.4f;
    float singleKittenSuckedUpScale = 0.2f;
    float introKittenSurpriseDelay = 0.3f;
    float introKittenSurpriseDelaySoundDelay = 0.1f;
    float spawnedBubblesStartScale = 0.3f;
    float spawnedBubblesStartMoveDistance = 50.0f;
    float spawnedBubbleMoveToPositionSpeed = 3000.0f;
    float spawnBubblesDuration = 0.6f;
    float spawnBubblesDelay = 0.2f;
    float openDoorParticlesDelay = 0.3f;
    float bossHitSpawnKittenDelay = 0.5f;

    // The shipped values; the defaults above until SetDatabase installs others.
    static const BossLevelDatabase& Database();
    static void SetDatabase(const BossLevelDatabase& database);
};

// Marks a point of the boss's path; its place on the path comes from the tile entry's amount.
class BossCheckpointPiece : public board::FWPiece {
    BOARD_PIECE_CLASS(BossCheckpointPiece)
    int CheckpointIdx = 0;
    bool operator<(const BossCheckpointPiece& other) const { return CheckpointIdx < other.CheckpointIdx; }
};

// The board-local position of a piece: its transform's when it has one, else its tile's.
engine::Vector3 BoardLocalPosition(const board::Board& board, board::Piece& piece);

// Kitten slots of the boss level screen: one stolen kitten per stage.
inline constexpr int kBossKittenSlots = 5;

// Problems that make a boss level unplayable (no stage, a stage without checkpoint, more stages
// than kitten slots), one line each; empty when it can be played.
std::vector<std::string> CheckBossLevel(const levels::BossLevel& level, int kittenSlots);

// 4 x done / stages, halves to even, clamped to 0..3; 0 without stages.
int BossDestructionLevel(int stagesDone, int stageCount);

// The board of a boss level: empty at build, one stage placed at a time.
class BossLevelGameBoard : public board::GameBoard, public board::IBossStages {
public:
    explicit BossLevelGameBoard(board::IGameBoardSession& session, board::IGameBoardView* view = nullptr) : board::GameBoard(session, view) {}

    bool ShouldAddTopLine() const override { return false; }
    bool ShouldSpawnNormalLevelTiles() const override { return false; }
    bool TileIndexIsAtTop(int) const override { return false; }
    void CalculateTrimmedTop() override {}
    std::vector<board::MatchFlag> GetColorsAmongPieces(bool withinBoundsOnly) override;
    void OnFixedPieceSpawned(board::Piece& piece, const levels::TileElementInfo& element) override;
    const board::IBossStages* AsBossStages() const override { return this; }

    bool IsPreparingLevel() const { return bossStageIdx == -1; }
    bool IsChangingStages() const override { return bossStageIdx != upcomingStageIdx; }
    int BossStagesLeft() const override { return StageCount() - upcomingStageIdx; }
    bool IsLastStage() const { return StageCount() == bossStageIdx + 1; }
    void CurrentStageCompleted() { upcomingStageIdx = bossStageIdx + 1; }
    // Places the next stage with its pieces hidden; false (and nothing placed) when no stage is left.
    bool SpawnNextStage();
    std::vector<board::Piece*> GetSortedBoardPieces(engine::Vector2 bossPos) const;
    int GetBossDestructionLevel() const { return BossDestructionLevel(upcomingStageIdx, StageCount()); }
    std::vector<board::MatchFlag> GetFirstStageColors() const;

    // None when the session's level is not a boss level.
    const levels::BossLevel* BossLevel() const;
    const levels::BossLevelStage* CurrentStage() const { return currentStage_; }
    int StageCount() const;

    int bossStageIdx = -1;
    int upcomingStageIdx = 0;

private:
    const levels::BossLevelStage* currentStage_ = nullptr;
};

// The boss's path through the current stage's checkpoints.
class BossCheckpoints {
public:
    explicit BossCheckpoints(BossLevelGameBoard& gameBoard) : gameBoard_(gameBoard) {}

    void ProcessStageCheckpoints();
    // Advances along the path; the boss's own position when the stage has no checkpoint.
    engine::Vector3 GetNextCheckpointPosition(engine::Vector3 fallback = {});

    std::vector<BossCheckpointPiece*> GetCheckpointPieces() const;
    void CacheCheckpointPositions(const std::vector<BossCheckpointPiece*>& pieces);
    void DespawnCheckpointPieces(const std::vector<BossCheckpointPiece*>& pieces);

    const std::vector<engine::Vector3>& checkpointPositions() const { return positions_; }
    int checkpointIdx = 0;
    int checkpointDirection = 1;

private:
    BossLevelGameBoard& gameBoard_;
    std::vector<engine::Vector3> positions_;
};

}  // namespace powers
