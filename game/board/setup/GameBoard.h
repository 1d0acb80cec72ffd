// The board of a played level: set up from the level asset, trimmed at its top, fitted to the
// screen and panned to its lowest piece; the boss and endless boards override its set-up hooks.
#pragma once

#include "core/fibers/Coroutine.h"
#include "game/board/grid/Board.h"
#include "game/board/grid/BubbleTopology.h"
#include "game/board/setup/IGameBoardSession.h"
#include "game/board/setup/IGameBoardView.h"
#include "game/levels/assets/LevelAsset.h"

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace board {

class IBossStages;
class IEndlessBoard;

// Lives for one level attempt; the session that owns it outlives it, and the view, when set,
// outlives it too.
class GameBoard : public Board {
public:
    static constexpr int NUMBER_OF_TILES_FOR_TWO_ROWS = 23;
    static constexpr int kColumns = 12;
    static constexpr int kGridTiles = 1999;

    explicit GameBoard(IGameBoardSession& session, IGameBoardView* view = nullptr);

    // Final: the board's grid is the standard one, which its shared grid key stands for.
    const ITopology& Topology() const final { return topology_; }
    engine::Vector3 TileOffset() const override { return {-5.5f, -0.5f, 0.0f}; }
    bool TileIndexDisabled(int index) const override { return index < trimmedTopIndex; }
    void BuildLevel() override;

    virtual bool ShouldAddTopLine() const { return true; }
    virtual bool ShouldSpawnNormalLevelTiles() const { return true; }
    virtual bool TileIndexIsAtTop(int tileIndex) const;
    virtual void CalculateTrimmedTop();
    virtual std::vector<board::MatchFlag> GetColorsAmongPieces(bool withinBoundsOnly);
    // After a fixed main piece of the tile list is placed and turned: the boss board gives its
    // checkpoints their amount here.
    virtual void OnFixedPieceSpawned(board::Piece& piece, const levels::TileElementInfo& element) {
        (void)piece;
        (void)element;
    }
    // The stages of a boss level's board and the blocks of an endless level's board; none on a plain board.
    virtual const IBossStages* AsBossStages() const { return nullptr; }
    virtual IEndlessBoard* AsEndlessBoard() { return nullptr; }

    // Spawns a tile list: fixed pieces and attachments first, then the random colours in a
    // shuffled tile order. A piece that cannot be spawned is left out and named in setupProblems.
    void SetupPiecesFromLevel(const std::vector<levels::TileInfo>& tiles);

    // Board-local depth of the trimmed top below y = 0.
    float GetTrimmedTop() const;

    void FitToEnclosingElement(IEnclosingElement& element);
    engine::Vector3 CalculateScrollPosition();
    // (bottom, top) in the space of the root's parent.
    engine::Vector2 GetParentSpaceEdges() const;
    Fibers::Coroutine AnimatePanToBottom();
    Fibers::Coroutine AnimatePanTo(float targetY);

    board::Piece* GetLowestPiece();
    int GetLowestRowIndex();
    int GetNumberOfRowsClearedByPlayer();
    bool IsPieceBelowRow(const board::Piece& piece, int row);
    float GetBoardRowNrInWorldSpace(int row) const;
    engine::Vector3 GetBoardRowNrWorldPosition(int row) const;
    float TileSizeInParentSpace() const;
    bool PieceIsCloseToBottom(const Tile& pieceTile, const board::Piece* lowest) const;
    bool PieceIsVeryCloseToBottom(const Tile& pieceTile, const board::Piece* lowest) const;
    std::vector<board::MatchFlag> GetColorsAmongVeryClosePieces(bool withinBoundsOnly);
    std::vector<board::Piece*> GetBottomPieces();
    std::vector<board::Piece*> GetAllPiecesOnBoard() const;

    // Tiles within range of pos that connect to the tile under pos through tiles within range.
    std::vector<int> GetTilesInRange(engine::Vector2 pos, float range);
    std::vector<board::Piece*> GetPiecesInRange(engine::Vector2 pos, float range);
    std::vector<board::Piece*> GetUntargettedPiecesInRange(engine::Vector2 pos, float range);
    board::Piece* GetUntargettedPieceByColorInRange(const board::MatchFlag& flag, engine::Vector2 position, float range);
    board::Piece* GetClosestPieceByColor(const board::MatchFlag& flag, engine::Vector2 position, float preferableDistance);
    bool IsPieceScoreable(engine::Vector2 pos, const board::Piece* myPiece);

    engine::Vector2 Size() const { return size_; }
    const std::vector<board::MatchFlag>& ColorGroups() const { return colorGroups_; }
    int TotalRows() const { return totalRows_; }
    void SetTotalRows(int rows) { totalRows_ = rows; }
    const levels::LevelAsset* Level() const { return level_; }
    void SetLevel(const levels::LevelAsset* level) { level_ = level; }
    IGameBoardSession& Session() const { return session_; }
    const BubbleTopology& Grid() const { return topology_; }

    int trimmedTopRow = 0;
    int trimmedTopIndex = 0;
    IEnclosingElement* enclosingElement = nullptr;
    // Asked before a pan starts; the pan waits a frame at a time while it answers false.
    std::function<bool()> allowedToPanFunction;
    // What the last set-up could not place, one line each ("tile 14: ...").
    std::vector<std::string> setupProblems;
    // The root scale of the last fit, read by the power effects.
    engine::Vector3 sharedBoardScale = engine::Vector3::one();

protected:
    std::vector<board::MatchFlag> colorGroups_;
    int totalRows_ = 0;

    // Every game board has the standard grid.
    const void* SharedGridKey() const override;

private:
    std::vector<board::MatchFlag> CollectColors(bool withinBoundsOnly, bool veryClose);
    bool IsUntargettedBasicNormal(int tileIndex) const;

    IGameBoardSession& session_;
    IGameBoardView* view_;
    const levels::LevelAsset* level_ = nullptr;
    BubbleTopology topology_;
    engine::Vector2 size_;
};

}  // namespace board
