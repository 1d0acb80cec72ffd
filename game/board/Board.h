// The pieces of one level per tile, sorted by layer, spawned and despawned through the piece pool.
#pragma once

#include "game/board/IBoardTileAccess.h"
#include "game/board/IPiecePool.h"
#include "game/board/ITopology.h"
#include "game/board/PieceDatabase.h"
#include "game/board/Piece.h"
#include "game/board/Tile.h"
#include "game/board/TileSlotMap.h"

#include <memory>
#include <vector>

namespace board {

// Abstract: the level board supplies the grid, the grid's offset, the disabled tiles and the
// building of the level. The board does not own its pieces (the pool does); it must outlive
// every piece standing on it.
class Board : public IBoardTileAccess {
public:
    Board() = default;
    ~Board() override;
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    // Detaches the piece from its current tile (when it stands on one) and attaches it to
    // newIndex (when that is 0 or more). The piece stores the new index itself afterwards.
    void SetPieceTileIndex(board::Piece& piece, int newIndex) override;
    board::Piece* GetPieceAtTileIndex(int index) const override;
    bool TileIndexDisabled(int index) const override { (void)index; return false; }
    const PieceList* GetPiecesAtTileIndex(int index) const override;

    virtual const ITopology& Topology() const = 0;
    virtual void BuildLevel() = 0;

    // Prewarms a template pool for every database template with a prewarm amount, in
    // database order, and makes this board the board of all pieces.
    void InitializePool(std::shared_ptr<IPiecePool> pool, std::shared_ptr<const PieceDatabase> database);

    Tile GetTile(int index) { return Tile(this, index); }
    board::Piece* GetPieceFromTile(int index) const;
    bool IsTileOccupied(int index) const { return GetPiecesAtTileIndex(index) != nullptr; }

    void AttachToTile(board::Piece& piece, int tileIndex);
    // Throws std::logic_error when the tile holds nothing.
    void DetachFromTile(board::Piece& piece, int tileIndex);
    // -1 when a lies on a higher layer than b, +1 when lower, 0 when equal.
    static int SortByLayer(const board::Piece& a, const board::Piece& b);

    // None for an empty id, an id the database does not hold, or an entry without template.
    board::Piece* SpawnPiece(const PieceId& type);
    board::Piece* SpawnPiece(const PieceInfo& pieceInfo);
    // None for a negative index, a disabled tile, an unknown id or a layer already taken.
    board::Piece* SpawnPieceAt(int atTileIndex, const PieceId& type);

    // Takes the main piece off the tile and returns it to the pool; its own index goes stale
    // until the pool hands it out again.
    void DespawnPieceAt(const Tile& tile);
    void DespawnPiece(board::Piece& piece);
    void RemovePieceWithoutDespawn(board::Piece& piece);

    // In storage order: a new tile entry takes the slot of the most recently emptied one.
    std::vector<Tile> GetOccupiedTiles();
    std::vector<int> GetOccupiedTilesIndexes() const;
    // Calls fn(tileIndex, pieces) for every occupied tile in storage order, without allocating.
    template <typename Fn>
    void ForEachOccupiedTile(Fn&& fn) const { elementsAtIndex.ForEach(std::forward<Fn>(fn)); }

    // Occupied tiles whose main piece is of class T (attachments never count).
    template <typename T>
    std::vector<Tile> FindAllWithPieceClass() {
        std::vector<Tile> found;
        elementsAtIndex.ForEach([&](int index, const PieceList&) {
            if (dynamic_cast<T*>(GetPieceFromTile(index))) found.push_back(Tile(this, index));
        });
        return found;
    }
    template <typename T>
    int CountAllPiecesWithClass() const {
        int count = 0;
        elementsAtIndex.ForEach([&](int index, const PieceList&) {
            if (dynamic_cast<T*>(GetPieceFromTile(index))) ++count;
        });
        return count;
    }

    IPiecePool* SpawnPool() const { return spawnPool_.get(); }
    const PieceDatabase* Database() const { return database_.get(); }
    float TileSize() const { return tileSize_; }
    void SetTileSize(float size) { tileSize_ = size; }

protected:
    TileSlotMap elementsAtIndex;

private:
    std::shared_ptr<IPiecePool> spawnPool_;
    std::shared_ptr<const PieceDatabase> database_;
    float tileSize_ = 1.0f;
};

}  // namespace board
