// The endless board's growth by blocks and its checkpoints.
#include "game/powers/endless/EndlessChallengeGameBoard.h"

#include "engine/scene/Transform.h"
#include "game/board/pieces/Piece.h"
#include "runtime/util/collections/CollectionExtensions.h"

#include <algorithm>

namespace powers {

using board::IGameBoardSession;
using board::IGameBoardView;
using board::LevelSession;
using board::Piece;

using runtime::util::CollectionExtensions;

EndlessChallengeGameBoard::EndlessChallengeGameBoard(IGameBoardSession& session, EndlessBoardServices services,
                                                     IGameBoardView* view)
    : GameBoard(session, view), services_(services) {
    pillarSize_ = services_.levelElementWidth - services_.hudElementWidth;
    const float ratio = services_.screenHeight > 0.0f ? services_.screenWidth / services_.screenHeight : 1.0f;
    aspectRatioScale_ = ratio + ASPECT_RATIO_WIDTH_SCALE_ADDITION;
}

// ShouldSpawnNormalLevelTiles() is false for this board, so its first pieces come from the block
// spawn, which runs here without asking ShouldSpawnEndlessBlocks().
void EndlessChallengeGameBoard::BuildLevel() {
    GameBoard::BuildLevel();
    SpawnEndlessBlocks();
}

bool EndlessChallengeGameBoard::ShouldSpawnEndlessBlocks() {
    if (Root()) return Root()->localPosition().y < ENDLESS_CHALLENGE_SPAWN_THRESHOLD;
    // Without a scene the root would stand about as high as the lowest piece's bottom lies deep.
    const Piece* lowest = GetLowestPiece();
    // Tile positions go negative downwards, so the sign is flipped and half a tile added to reach
    // the piece's bottom edge: a centre at y -1950 with tiles of 100 gives 2000, which no longer
    // counts as below the threshold. An empty board has depth 0 and asks for blocks.
    const float depth = lowest ? -GetTilePosition(lowest->TileIndex()).y + TileSize() * 0.5f : 0.0f;
    return depth < ENDLESS_CHALLENGE_SPAWN_THRESHOLD;
}

void EndlessChallengeGameBoard::SpawnEndlessBlocks() {
    const auto* level = dynamic_cast<const levels::EndlessLevel*>(Session().LevelAssetOfSession());
    if (!level) return;
    // The draw comes before the room check because the check needs the tile count, so a refused
    // spawn has already used the session's logic random.
    const std::vector<levels::TileInfo> tiles = GetNewTilesToAdd(*level);
    if (tiles.empty()) return;
    // Pieces pushed past the grid's last tile would be lost; wait until rows have been cleared.
    int deepest = -1;
    for (const Piece* piece : GetAllPiecesOnBoard()) deepest = std::max(deepest, piece->TileIndex());
    // With 200 grid tiles and 60 new ones, a deepest piece at 139 would land on 199, the last
    // tile, and passes; one at 140 is refused. On an empty board deepest stays -1.
    if (deepest + static_cast<int>(tiles.size()) >= Grid().Count()) {
        ++refusedSpawns;
        return;
    }
    MoveExistingPiecesDown(static_cast<int>(tiles.size()));
    SpawnNewPiecesAboveExistingPieces(tiles);
    // Checkpoints come last, once the old pieces have moved and the new ones are in place.
    UpdateCheckpointPositions();
}

std::vector<levels::TileInfo> EndlessChallengeGameBoard::GetNewTilesToAdd(const levels::EndlessLevel& level) {
    auto& random = Session().LogicRandom();
    std::vector<levels::TileInfo> tiles;
    // The level's list is const and stays in its own order; only the copy is shuffled. All draws
    // share the logic random, so swapping the take calls below changes which blocks a given random
    // state yields, as well as their order from the top.
    const auto take = [&](const std::vector<levels::EndlessLevelBlock>& blocks, std::size_t count) {
        std::vector<levels::EndlessLevelBlock> shuffled = blocks;
        CollectionExtensions::Shuffle(shuffled, random);
        for (std::size_t i = 0; i < std::min(count, shuffled.size()); ++i)
            tiles.insert(tiles.end(), shuffled[i].tiles.begin(), shuffled[i].tiles.end());
    };
    take(level.endlessLevelBlocksHard, 1);
    take(level.endlessLevelBlocksMedium, 1);
    take(level.endlessLevelBlocksEasy, 2);
    return tiles;
}

void EndlessChallengeGameBoard::MoveExistingPiecesDown(int tileIndexIncrement) {
    // Deepest first, so that no piece is moved onto a tile another still has to leave.
    std::vector<Piece*> pieces = GetAllPiecesOnBoard();
    // With an increment of 20, the piece on tile 25 leaves for 45 before the one on tile 5 moves
    // to 25.
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece* a, const Piece* b) { return a->TileIndex() > b->TileIndex(); });
    for (Piece* piece : pieces) {
        piece->SetTileIndex(piece->TileIndex() + tileIndexIncrement);
        piece->AlignToTile();
    }
    if (Root()) Root()->SetLocalPosition(CalculateScrollPosition());
}

// Lines already on the board are realigned first; new ones align themselves while being spawned.
void EndlessChallengeGameBoard::UpdateCheckpointPositions() {
    for (const auto& checkpoint : endlessCheckPoints_) checkpoint->AlignToRow();
    TrySpawnEndlessCheckpoints();
}

std::optional<std::vector<EndlessChallengeCheckpointData>> EndlessChallengeGameBoard::GetCheckPointsData() const {
    if (!services_.handler || !services_.levelInEndlessDatabase) return std::nullopt;
    return services_.handler->GetCheckPointsData();
}

// The counter never wraps, it only picks the entry modulo the list size. With rows 10, 20 and 30
// and a counter of 4, this is the second entry, and GetNumberOfRowsPositionIntervalWasLooped()
// adds one full pass of 30, placing the checkpoint at row 50. The last entry's row is therefore
// the length of a pass, and the list has to be in rising row order.
EndlessChallengeCheckpointData EndlessChallengeGameBoard::NextCheckpointToSpawn() const {
    const auto data = GetCheckPointsData();
    if (!data || data->empty()) return {};
    return (*data)[static_cast<std::size_t>(positionIntervalCounter_) % data->size()];
}

int EndlessChallengeGameBoard::GetNumberOfRowsPositionIntervalWasLooped() const {
    const auto data = GetCheckPointsData();
    if (!data || data->empty()) return 0;
    return data->back().PositionAtRow * (positionIntervalCounter_ / static_cast<int>(data->size()));
}

void EndlessChallengeGameBoard::TrySpawnEndlessCheckpoints() {
    const auto data = GetCheckPointsData();
    if (!data || data->empty()) return;
    // Successive calls scan overlapping rows, yet no row gets its checkpoint twice: the counter
    // persists between calls and has already moved on to a later target. It advances only on a
    // spawn, and the next target is read afresh for each row.
    for (int row = GetNumberOfRowsClearedByPlayer() + 1; row <= TotalRows(); ++row) {
        const EndlessChallengeCheckpointData next = NextCheckpointToSpawn();
        if (row != GetNumberOfRowsPositionIntervalWasLooped() + next.PositionAtRow) continue;
        SpawnEndlessCheckpoint(row, next);
        ++positionIntervalCounter_;
    }
}

// The returned reference survives later growth of the list, since the list holds pointers, but
// ends when CollectAllCheckPoints() erases the checkpoint. Without a view factory the checkpoint
// is built with a null view.
EndlessCheckpoint& EndlessChallengeGameBoard::SpawnEndlessCheckpoint(int row, const EndlessChallengeCheckpointData& data) {
    std::unique_ptr<IEndlessCheckpointView> view;
    if (services_.checkpointViews) view = services_.checkpointViews->Create();
    auto checkpoint = std::make_unique<EndlessCheckpoint>(
        *this, EndlessRewardServices{services_.handler, services_.inventory, services_.boosters}, std::move(view));
    // Row has to be set before AlignToRow() places the line.
    checkpoint->Row = row;
    checkpoint->SetReward(data);
    checkpoint->HandleAspectRatioSizes(pillarSize_, aspectRatioScale_);
    checkpoint->AlignToRow();
    endlessCheckPoints_.push_back(std::move(checkpoint));
    return *endlessCheckPoints_.back();
}

Fibers::Coroutine EndlessChallengeGameBoard::CollectAllCheckPoints(LevelSession&) {
    co_yield CollectAllCheckPoints();
}

Fibers::Coroutine EndlessChallengeGameBoard::CollectAllCheckPoints() {
    const int cleared = GetNumberOfRowsClearedByPlayer();
    std::vector<EndlessCheckpoint*> collected;
    for (const auto& checkpoint : endlessCheckPoints_) {
        // Lines beyond the cleared rows stay for a later call, as do those already marked as
        // collected.
        if (checkpoint->Row > cleared || checkpoint->HasCollectedReward) continue;
        co_yield checkpoint->AnimateCollect(stats_);
        collected.push_back(checkpoint.get());
        stats_.ReachedNewCheckPoint();
    }
    // Erasing waits until the loop is done, because removing an entry inside it would invalidate
    // the iteration.
    std::erase_if(endlessCheckPoints_, [&](const std::unique_ptr<EndlessCheckpoint>& c) {
        return std::find(collected.begin(), collected.end(), c.get()) != collected.end();
    });
}

}  // namespace powers
