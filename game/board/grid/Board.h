// The pieces of one level per tile, sorted by layer, spawned and despawned through the piece pool.
#pragma once

#include "engine/scene/ObjectCast.h"
#include "game/board/grid/IBoardTileAccess.h"
#include "game/board/pieces/IPiecePool.h"
#include "game/board/grid/ITopology.h"
#include "game/board/pieces/PieceDatabase.h"
#include "game/board/pieces/Piece.h"
#include "game/board/grid/Tile.h"
#include "game/board/grid/TileSlotMap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace board {

// Makes the pool "pieces" on the given owner object (the pools library plugs in here).
using PiecePoolFactory = std::function<std::shared_ptr<IPiecePool>(engine::GameObject& owner)>;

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
    // Final and inline: tiles ask this for every neighbour they test.
    const PieceList* GetPiecesAtTileIndex(int index) const final { return elementsAtIndex.Find(index); }
    // TileSize * (grid position + TileOffset), z = 0.
    engine::Vector3 GetTilePosition(int index) const final;
    // x and y of GetTilePosition for every tile of the grid, by index; made again when the tile
    // size, the offset or the grid's size changed. Main thread only; valid until the next call.
    const std::vector<engine::Vector2>& TileCentres() const;
    // The runs of consecutive tiles whose centres share one height, in index order, made with
    // TileCentres: a search near a point reads the runs, not every tile.
    struct CentreRow {
        float y;
        int first;
        int end;
    };
    const std::vector<CentreRow>& CentreRows() const;
    // Whether those rows' heights fall from the first row on.
    bool CentreRowsFall() const {
        TileCentres();
        return centreRowsFall_;
    }

    virtual const ITopology& Topology() const = 0;
    // Grid-unit offset added to every grid position before scaling.
    virtual engine::Vector3 TileOffset() const = 0;
    virtual void BuildLevel() = 0;

    // Prewarms a template pool for every database template with a prewarm amount, in
    // database order, and makes this board the board of all pieces.
    void InitializePool(std::shared_ptr<IPiecePool> pool, std::shared_ptr<const PieceDatabase> database);
    // The level screen's form: creates "Board" under parent (at zero, on parent's render layer)
    // as Root, "PiecesPool" under it at (0, 0, -1) as the pool's owner, then the above.
    void InitializePool(engine::Transform& parent, const PiecePoolFactory& makePool,
                        std::shared_ptr<const PieceDatabase> database);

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
            if (engine::ObjectCast<T>(GetPieceFromTile(index))) found.push_back(Tile(this, index));
        });
        return found;
    }
    template <typename T>
    int CountAllPiecesWithClass() const {
        int count = 0;
        elementsAtIndex.ForEach([&](int index, const PieceList&) {
            if (engine::ObjectCast<T>(GetPieceFromTile(index))) ++count;
        });
        return count;
    }

    // The tile under a board-local point; not validated, so off-grid points give off-grid
    // (possibly negative) indexes.
    Tile GetTileAt(engine::Vector2 localPos);

    // The nearest enabled tile closer than radius that the filter accepts, or Tile::Invalid;
    // ties keep the lower index. Occupancy plays no part unless the filter looks at it. The
    // filter must only read: it is asked about the tiles near enough to win, nearest last.
    template <typename Filter>
    Tile GetClosest(engine::Vector2 localPos, float radius, Filter&& filter) {
        float best = std::numeric_limits<float>::max();
        Tile result = Tile::Invalid;
        const std::vector<engine::Vector2>& centres = TileCentres();
        // A distance is never below its vertical or its horizontal part, so rows that far off,
        // and tiles that far aside in a row, are passed over before the exact test (for any
        // radius whose square does not underflow).
        const bool skipRows = radius > 1e-18f;
        // Centres rising in x along each row: those a radius or more to the left are passed by
        // halving, and the first a radius or more to the right ends the row.
        const bool skipAside = skipRows && centreRowsRise_;
        // Made with the centres just checked.
        const std::vector<CentreRow>& rows = centreRows_;
        // Rows falling in y: those a radius or more above come first (passed by halving), those a
        // radius or more below last (the first of them ends the walk).
        const bool skipFallingRows = skipRows && centreRowsFall_;
        auto first = rows.begin();
        if (skipFallingRows)
            first = std::partition_point(rows.begin(), rows.end(), [&](const CentreRow& row) { return row.y - localPos.y >= radius; });
        for (auto at = first; at != rows.end(); ++at) {
            const CentreRow& row = *at;
            if (skipFallingRows && localPos.y - row.y >= radius) break;
            if (skipRows && std::fabs(row.y - localPos.y) >= radius) continue;
            auto begin = centres.begin() + row.first;
            const auto end = centres.begin() + row.end;
            if (skipAside)
                begin = std::partition_point(begin, end, [&](engine::Vector2 centre) { return localPos.x - centre.x >= radius; });
            for (int i = static_cast<int>(begin - centres.begin()); i < row.end; ++i) {
                const engine::Vector2 centre = centres[static_cast<std::size_t>(i)];
                if (skipAside && centre.x - localPos.x >= radius) break;
                const float d = engine::Vector2::Distance(localPos, centre);
                if (!(d < radius && d < best) || TileIndexDisabled(i)) continue;
                const Tile tile(this, i);
                if (!filter(tile)) continue;
                best = d;
                result = tile;
            }
        }
        return result;
    }
    Tile GetClosest(engine::Vector2 localPos, float radius) {
        return GetClosest(localPos, radius, [](const Tile&) { return true; });
    }

    // Changes whenever a piece is attached to a tile or detached from one, and no two states of
    // any boards share one: what is derived from where the pieces stand (the shot path's
    // obstacles) is rebuilt only when it changes.
    std::uint64_t ChangeStamp() const { return changeStamp_; }

    IPiecePool* SpawnPool() const { return spawnPool_.get(); }
    // Every board-local position is relative to it; none before the pool is set up on a scene.
    engine::Transform* Root() const { return root_; }
    const PieceDatabase* Database() const { return database_.get(); }
    float TileSize() const { return tileSize_; }
    void SetTileSize(float size) { tileSize_ = size; }

protected:
    // Changed only through AttachToTile and DetachFromTile, which keep the change stamp.
    TileSlotMap elementsAtIndex;
    // Boards whose topologies give the same positions for every tile may answer one key, a
    // pointer that outlives them: the tile centres made for one then serve the next at the same
    // tile size and offset (a level's board is made anew for each level). None: made per board.
    virtual const void* SharedGridKey() const { return nullptr; }

private:
    static std::uint64_t NextChangeStamp();
    void PrepareSpawned(board::Piece& piece, const std::string& name) const;

    std::shared_ptr<IPiecePool> spawnPool_;
    engine::Transform* root_ = nullptr;
    std::shared_ptr<const PieceDatabase> database_;
    // "type=" and the piece's id, made once per kind: pooled pieces are spawned again and again.
    std::unordered_map<const PieceInfo*, std::string> spawnNames_;
    float tileSize_ = 1.0f;
    std::uint64_t changeStamp_ = NextChangeStamp();
    struct CentresKey {
        float tileSize = 0.0f;
        engine::Vector3 offset;
        int count = -1;
    };
    mutable CentresKey centresKey_;
    mutable std::vector<engine::Vector2> tileCentres_;
    mutable std::vector<CentreRow> centreRows_;
    // Each row's y below the one before (the grid's rows run down): a search finds its rows by halving.
    mutable bool centreRowsFall_ = false;
    // Each centre of a row right of the one before it: a search stops along a row once past a point.
    mutable bool centreRowsRise_ = false;
};

}  // namespace board
