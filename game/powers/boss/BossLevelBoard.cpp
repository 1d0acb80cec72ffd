// Boss levels on the board: stage placement, stage bookkeeping and the checkpoint path.
#include "game/powers/boss/BossLevelBoard.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/board/pieces/PieceDatabase.h"

#include <algorithm>
#include <cmath>

namespace powers {

using board::Board;
using board::MatchFlag;
using board::Piece;
using board::PieceId;
using board::PieceDatabase;
using board::PieceInfo;

namespace {

// Holds the boss tuning values and lays a boss level out on the board one stage at a time.
// SpawnNextStage places the stage at upcomingStageIdx and makes it current; BossCheckpoints then
// turns the stage's marker pieces into a list of positions and takes the markers off the board.
// GetNextCheckpointPosition walks that list by the current stage's path type.
// ProcessStageCheckpoints has to follow each SpawnNextStage, or the path still holds the previous
// stage's points.
BossLevelDatabase& Installed() {
    static BossLevelDatabase database;
    return database;
}

}  // namespace

engine::Vector3 BoardLocalPosition(const Board& board, Piece& piece) {
    if (engine::Transform* t = piece.cachedTransform()) return t->localPosition();
    return board.GetTilePosition(piece.TileIndex());
}

const BossLevelDatabase& BossLevelDatabase::Database() { return Installed(); }
// Copies the values into the one shared instance, so references already obtained from Database()
// see the new values too.
void BossLevelDatabase::SetDatabase(const BossLevelDatabase& database) { Installed() = database; }

int BossDestructionLevel(int stagesDone, int stageCount) {
    if (stageCount <= 0) return 0;
    // With 5 stages, 0 to 5 done give 0, 0.8, 1.6, 2.4, 3.2 and 4, which end up as levels 0, 1, 2,
    // 2, 3 and 3. An exact half goes to the even side: 1 of 8 is 0.5 and gives 0. Writing 4.0
    // keeps the division from being an integer one.
    const double value = std::nearbyint(4.0 * stagesDone / stageCount);  // default rounding: halves to even
    return std::clamp(static_cast<int>(value), 0, 3);
}

// A negative kittenSlots turns the slot check off. All problems are collected, not just the first.
std::vector<std::string> CheckBossLevel(const levels::BossLevel& level, int kittenSlots) {
    std::vector<std::string> problems;
    const auto& stages = level.bossLevelStages;
    if (stages.empty()) problems.push_back("bossLevelStages: a boss level needs at least one stage");
    if (kittenSlots >= 0 && static_cast<int>(stages.size()) > kittenSlots)
        problems.push_back("bossLevelStages: " + std::to_string(stages.size()) + " stages but only " +
                           std::to_string(kittenSlots) + " kitten slots");
    for (std::size_t s = 0; s < stages.size(); ++s) {
        const bool hasCheckpoint = std::any_of(stages[s].tiles.begin(), stages[s].tiles.end(), [](const levels::TileInfo& t) {
            return PieceId::FromString(t.piece.id).TypeName() == BossCheckpointPiece::ClassName;
        });
        if (!hasCheckpoint)
            problems.push_back("bossLevelStages[" + std::to_string(s) + "].tiles: the stage has no BossCheckpointPiece");
    }
    return problems;
}

// ---------------------------------------------------------------------------------------------

const levels::BossLevel* BossLevelGameBoard::BossLevel() const {
    return dynamic_cast<const levels::BossLevel*>(Session().LevelAssetOfSession());
}

int BossLevelGameBoard::StageCount() const {
    const levels::BossLevel* level = BossLevel();
    return level ? static_cast<int>(level->bossLevelStages.size()) : 0;
}

std::vector<MatchFlag> BossLevelGameBoard::GetColorsAmongPieces(bool withinBoundsOnly) {
    // Before the first stage is placed the board has no pieces to read colours from, so they come
    // from the level data.
    if (IsPreparingLevel()) return GetFirstStageColors();
    return GameBoard::GetColorsAmongPieces(withinBoundsOnly);
}

void BossLevelGameBoard::OnFixedPieceSpawned(Piece& piece, const levels::TileElementInfo& element) {
    if (auto* checkpoint = dynamic_cast<BossCheckpointPiece*>(&piece)) checkpoint->CheckpointIdx = element.amount;
}

bool BossLevelGameBoard::SpawnNextStage() {
    const levels::BossLevel* level = BossLevel();
    // Past the last stage there is nothing to place; an index out of range must not be read.
    if (!level || upcomingStageIdx < 0 || upcomingStageIdx >= StageCount()) return false;
    // The two indexes are equal again from here, which ends IsChangingStages;
    // CurrentStageCompleted sets them apart by moving upcomingStageIdx one ahead.
    bossStageIdx = upcomingStageIdx;
    currentStage_ = &level->bossLevelStages[static_cast<std::size_t>(bossStageIdx)];
    SetupPiecesFromLevel(currentStage_->tiles);
    // The pieces stay hidden until BossLevelController::MovePieceToPosition shows them one by one.
    for (Piece* piece : GetAllPiecesOnBoard())
        if (piece->gameObject()) piece->gameObject()->SetActive(false);
    return true;
}

std::vector<Piece*> BossLevelGameBoard::GetSortedBoardPieces(engine::Vector2 bossPos) const {
    std::vector<Piece*> pieces = GetAllPiecesOnBoard();
    const auto distance = [&](const Piece* p) {
        const engine::Vector2 at = p->gameObject() && p->transform() ? engine::Vector2(p->transform()->position())
                                                                      : engine::Vector2(GetTilePosition(p->TileIndex()));
        return engine::Vector2::Distance(at, bossPos);
    };
    // Farthest from the boss first; the stable sort keeps the board's order among pieces at equal
    // distance.
    std::stable_sort(pieces.begin(), pieces.end(), [&](const Piece* a, const Piece* b) { return distance(a) > distance(b); });
    return pieces;
}

std::vector<MatchFlag> BossLevelGameBoard::GetFirstStageColors() const {
    std::vector<MatchFlag> colors;
    const levels::BossLevel* level = BossLevel();
    const PieceDatabase* db = Database();
    if (!level || level->bossLevelStages.empty() || !db) return colors;
    for (const levels::TileInfo& tile : level->bossLevelStages.front().tiles) {
        if (tile.piece.IsEmpty()) continue;
        const PieceInfo* info = db->GetPiece(PieceId::FromString(tile.piece.id));
        if (!info || !info->gamePrefab) continue;
        // No piece of the stage exists yet, so the colour is read from the prefab.
        const MatchFlag flag = info->gamePrefab->MatchFlag();
        // Colourless pieces add nothing, and each colour is listed once, in order of first
        // appearance.
        if (flag.IsEmpty() || std::find(colors.begin(), colors.end(), flag) != colors.end()) continue;
        colors.push_back(flag);
    }
    return colors;
}

// ---------------------------------------------------------------------------------------------

void BossCheckpoints::ProcessStageCheckpoints() {
    checkpointIdx = 0;
    checkpointDirection = 1;
    positions_.clear();
    const std::vector<BossCheckpointPiece*> pieces = GetCheckpointPieces();
    // Has to come before the despawn, because each position is read from the marker piece itself.
    CacheCheckpointPositions(pieces);
    DespawnCheckpointPieces(pieces);
}

std::vector<BossCheckpointPiece*> BossCheckpoints::GetCheckpointPieces() const {
    std::vector<BossCheckpointPiece*> pieces;
    for (Piece* piece : gameBoard_.GetAllPiecesOnBoard())
        if (auto* checkpoint = dynamic_cast<BossCheckpointPiece*>(piece)) pieces.push_back(checkpoint);
    // Path order is ascending CheckpointIdx; markers with the same index keep the board's order.
    std::stable_sort(pieces.begin(), pieces.end(), [](const BossCheckpointPiece* a, const BossCheckpointPiece* b) { return *a < *b; });
    return pieces;
}

void BossCheckpoints::CacheCheckpointPositions(const std::vector<BossCheckpointPiece*>& pieces) {
    for (BossCheckpointPiece* piece : pieces) positions_.push_back(BoardLocalPosition(gameBoard_, *piece));
}

void BossCheckpoints::DespawnCheckpointPieces(const std::vector<BossCheckpointPiece*>& pieces) {
    for (BossCheckpointPiece* piece : pieces) gameBoard_.DespawnPiece(*piece);
}

engine::Vector3 BossCheckpoints::GetNextCheckpointPosition(engine::Vector3 fallback) {
    const int n = static_cast<int>(positions_.size());
    // A stage without markers keeps the boss where it stands instead of reading past the list.
    if (n == 0) return fallback;
    const levels::BossLevelStage* stage = gameBoard_.CurrentStage();
    // Back and forth turns round at either end: with three points the index runs 0, 1, 2, 1, 0, 1.
    // Other path types keep the direction and wrap: 0, 1, 2, 0. As the index is advanced before it
    // is used, the first target of a stage is point 1, not point 0, unless there is only one
    // point.
    if (stage && stage->bossPathType == levels::BossPathType::BACK_AND_FORTH && (checkpointIdx == 0 || checkpointIdx == n - 1))
        checkpointDirection = checkpointIdx == 0 ? 1 : -1;
    // The remainder of a negative number is negative in C++, so n is added before the second
    // remainder: a step from 0 to -1 with n = 3 gives 2.
    checkpointIdx = ((checkpointIdx + checkpointDirection) % n + n) % n;
    return positions_[static_cast<std::size_t>(checkpointIdx)];
}

}  // namespace powers
