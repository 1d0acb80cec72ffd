// Per-tile storage, spawning and despawning of the board's pieces.
#include "game/board/grid/Board.h"

#include "game/board/grid/BubbleTopology.h"
#include "game/board/grid/LevelContext.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>

namespace board {

namespace {

// Stable by layer, top first. An insertion sort: a tile holds a few pieces, and the sort of the
// library takes a buffer from the heap each time.
void SortList(PieceList& list) {
    // Each piece moves towards the front past pieces of a strictly lower layer and stops at an
    // equal one, so equal layers keep their order of arrival: layers 0, 2, 0 become 2, 0, 0.
    for (std::size_t i = 1; i < list.size(); ++i) {
        Piece* moving = list[i];
        std::size_t at = i;
        for (; at > 0 && Board::SortByLayer(*moving, *list[at - 1]) < 0; --at) list[at] = list[at - 1];
        list[at] = moving;
    }
}

}  // namespace

// One counter serves all boards, so two boards never share a stamp either. The first value is 1.
// Relaxed order is enough, as only the uniqueness of the number matters.
std::uint64_t Board::NextChangeStamp() {
    static std::atomic<std::uint64_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed) + 1;
}

Board::~Board() {
    // A board that dies first must not stay the board of all pieces.
    LevelContext& context = LevelContext::Current();
    // The comparison keeps a dying board from clearing another board that has taken its place
    // since.
    if (context.staticBoard == this) context.staticBoard = nullptr;
}

// A negative index means no tile. The old tile is read from piece.tileIndex, which is not written
// here, so this must run while the piece still carries its old index.
void Board::SetPieceTileIndex(Piece& piece, int newIndex) {
    if (piece.tileIndex >= 0) DetachFromTile(piece, piece.tileIndex);
    if (newIndex >= 0) AttachToTile(piece, newIndex);
}

// The front of the list is the piece on the highest layer, because SortList keeps each list top
// first; GetPieceFromTile looks for layer 0 instead.
Piece* Board::GetPieceAtTileIndex(int index) const {
    const PieceList* list = elementsAtIndex.Find(index);
    return list && !list->empty() ? list->front() : nullptr;
}

// The offset is in tiles, not board units, as it is added before scaling: with tile size 2, grid x
// 3 and offset x 0.5, the result is 2 * 3.5 = 7.
engine::Vector3 Board::GetTilePosition(int index) const {
    const engine::Vector2 p = Topology().GetPositionFromTile(index);
    const engine::Vector3 o = TileOffset();
    return {tileSize_ * (p.x + o.x), tileSize_ * (p.y + o.y), 0.0f};
}

// Answers from the board's own copy, then from the thread's shared copy, and only then computes.
// The rows and their two flags are always renewed along with the centres, so they describe the
// same list.
const std::vector<engine::Vector2>& Board::TileCentres() const {
    const ITopology& topology = Topology();
    const engine::Vector3 o = TileOffset();
    const int count = topology.Count();
    const auto matches = [&](const CentresKey& k) {
        return k.count == count && k.tileSize == tileSize_ && k.offset.x == o.x && k.offset.y == o.y && k.offset.z == o.z;
    };
    if (matches(centresKey_)) return tileCentres_;
    // The last centres made for a shared grid, on this thread.
    struct Shared {
        const void* grid = nullptr;
        CentresKey key;
        std::vector<engine::Vector2> centres;
        std::vector<CentreRow> rows;
        bool rowsFall = false;
        bool rowsRise = false;
    };
    thread_local Shared shared;
    const void* grid = SharedGridKey();
    // A null grid key means the grid is not shared, so such a board neither reads nor fills the
    // thread's copy.
    if (grid && shared.grid == grid && matches(shared.key)) {
        // Copied rather than referred to, since another board on this thread may replace the
        // shared entry while callers still hold this board's reference.
        tileCentres_ = shared.centres;
        centreRows_ = shared.rows;
        centreRowsFall_ = shared.rowsFall;
        centreRowsRise_ = shared.rowsRise;
        centresKey_ = shared.key;
        return tileCentres_;
    }
    tileCentres_.clear();
    // A negative count would turn into a huge size_t without the max.
    tileCentres_.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        // GetTilePosition's own arithmetic, so both give the same floats.
        const engine::Vector2 p = topology.GetPositionFromTile(i);
        tileCentres_.emplace_back(tileSize_ * (p.x + o.x), tileSize_ * (p.y + o.y));
    }
    // A row is a run of consecutive tile indexes with exactly the same y, with end one past its
    // last tile: heights 5, 5, 5, 4, 4 give rows 0 to 3 and 3 to 5.
    centreRows_.clear();
    for (int i = 0; i < count; ++i) {
        const float y = tileCentres_[static_cast<std::size_t>(i)].y;
        if (centreRows_.empty() || centreRows_.back().y != y) centreRows_.push_back(CentreRow{y, i, i + 1});
        else centreRows_.back().end = i + 1;
    }
    // True when each row lies strictly below the one before it; the search looks for a pair that
    // breaks this. No rows or a single row also count as falling.
    centreRowsFall_ = std::adjacent_find(centreRows_.begin(), centreRows_.end(),
                                         [](const CentreRow& above, const CentreRow& below) { return !(below.y < above.y); }) == centreRows_.end();
    // True when x strictly increases with the index inside every row; two equal x values in a row
    // make it false.
    centreRowsRise_ = std::all_of(centreRows_.begin(), centreRows_.end(), [&](const CentreRow& row) {
        const auto begin = tileCentres_.begin() + row.first, end = tileCentres_.begin() + row.end;
        const auto notRightOf = [](engine::Vector2 left, engine::Vector2 right) { return !(left.x < right.x); };
        return std::adjacent_find(begin, end, notRightOf) == end;
    });
    centresKey_ = CentresKey{tileSize_, o, count};
    if (grid) shared = Shared{grid, centresKey_, tileCentres_, centreRows_, centreRowsFall_, centreRowsRise_};
    return tileCentres_;
}

const std::vector<Board::CentreRow>& Board::CentreRows() const {
    // Called for its side effect: it brings centreRows_ up to date with the current tile size,
    // offset and count.
    TileCentres();
    return centreRows_;
}

Tile Board::GetTileAt(engine::Vector2 localPos) {
    const engine::Vector3 o = TileOffset();
    // Undoes GetTilePosition: divide first, then take off the offset. With tile size 2 and offset
    // 0.5, x 7 gives 3.5 - 0.5 = 3.
    const engine::Vector2 grid(localPos.x / tileSize_ - o.x, localPos.y / tileSize_ - o.y);
    // Only the concrete grid converts positions back to coordinates.
    const auto* grid12 = dynamic_cast<const BubbleTopology*>(&Topology());
    return Tile(this, grid12 ? grid12->GetTileFromPosition(grid) : -1);
}

void Board::InitializePool(std::shared_ptr<IPiecePool> pool, std::shared_ptr<const PieceDatabase> database) {
    spawnPool_ = std::move(pool);
    database_ = std::move(database);
    // The names are keyed by the address of a PieceInfo, which means nothing once the database is
    // replaced.
    spawnNames_.clear();
    if (spawnPool_ && database_) {
        for (const PieceInfo* info : database_->AllPieces())
            if (info->gamePrefab && info->gamePrefab->prewarmAmount != 0)
                spawnPool_->CreatePrefabPool(*info, info->gamePrefab->prewarmAmount);
    }
    Piece::SetStaticBoard(this);
}

// Builds the scene objects first, since root_ gives spawned pieces their layer and the factory
// needs the pool's object. With no factory the pool is null and SpawnPiece returns null.
void Board::InitializePool(engine::Transform& parent, const PiecePoolFactory& makePool,
                           std::shared_ptr<const PieceDatabase> database) {
    engine::GameObject* boardObject = engine::GameObject::Create("Board");
    boardObject->transform()->SetParent(&parent, false);
    boardObject->transform()->SetLocalPosition(engine::Vector3());
    boardObject->SetLayer(parent.gameObject()->layer());
    root_ = boardObject->transform();

    engine::GameObject* poolObject = engine::GameObject::Create("PiecesPool");
    poolObject->transform()->SetParent(root_, false);
    poolObject->transform()->SetLocalPosition(engine::Vector3(0.0f, 0.0f, -1.0f));
    InitializePool(makePool ? makePool(*poolObject) : nullptr, std::move(database));
}

Piece* Board::GetPieceFromTile(int index) const {
    const PieceList* list = elementsAtIndex.Find(index);
    if (!list) return nullptr;
    for (Piece* piece : *list)
        if (piece->TileLayer() == 0) return piece;
    return nullptr;
}

// Does not look for the piece in the list already, so a piece that moves must be detached first,
// as SetPieceTileIndex does.
void Board::AttachToTile(Piece& piece, int tileIndex) {
    PieceList& list = elementsAtIndex.GetOrAdd(tileIndex);
    list.push_back(&piece);
    SortList(list);
    changeStamp_ = NextChangeStamp();
}

// Throws when the tile has no list at all, but a piece missing from an existing list is passed
// over.
void Board::DetachFromTile(Piece& piece, int tileIndex) {
    PieceList* list = elementsAtIndex.Find(tileIndex);
    if (!list) throw std::logic_error("Tile " + std::to_string(tileIndex) + " holds no pieces to detach from");
    const auto it = std::find(list->begin(), list->end(), &piece);
    if (it != list->end()) list->erase(it);
    SortList(*list);
    // Dropping the emptied entry keeps the occupied tile lists to tiles that hold a piece. The
    // list pointer must not be used after this.
    if (list->empty()) elementsAtIndex.Remove(tileIndex);
    changeStamp_ = NextChangeStamp();
}

int Board::SortByLayer(const Piece& a, const Piece& b) {
    const int la = a.TileLayer();
    const int lb = b.TileLayer();
    if (la > lb) return -1;
    if (la < lb) return 1;
    return 0;
}

Piece* Board::SpawnPiece(const PieceId& type) {
    if (type.IsEmpty() || !database_) return nullptr;
    const PieceInfo* info = database_->GetPiece(type);
    return info ? SpawnPiece(*info) : nullptr;
}

// The piece returned is not on a tile yet; SpawnPieceAt does that step. Null means no pool, no
// prefab or nothing from the pool.
Piece* Board::SpawnPiece(const PieceInfo& pieceInfo) {
    if (!spawnPool_ || !pieceInfo.gamePrefab) return nullptr;
    Piece* piece = spawnPool_->Spawn(pieceInfo);
    if (!piece) return nullptr;
    auto name = spawnNames_.find(&pieceInfo);
    // The name is built once for each PieceInfo and reused by later spawns.
    if (name == spawnNames_.end()) name = spawnNames_.emplace(&pieceInfo, "type=" + pieceInfo.id.ToString()).first;
    PrepareSpawned(*piece, name->second);
    piece->SpawnedByBoard(*this);
    return piece;
}

void Board::PrepareSpawned(Piece& piece, const std::string& name) const {
    engine::GameObject* object = piece.gameObject();
    if (!object) return;
    if (root_) object->SetLayerRecursively(root_->gameObject()->layer());
    object->transform()->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    // A piece placed by SpawnPieceAt carries its coordinates in its name, so a reused one gets the
    // plain name back here.
    if (object->name() != name) object->SetName(name);
}

Piece* Board::SpawnPieceAt(int atTileIndex, const PieceId& type) {
    if (atTileIndex < 0 || TileIndexDisabled(atTileIndex) || !database_) return nullptr;
    const PieceInfo* info = database_->GetPiece(type);
    if (!info || !info->gamePrefab) return nullptr;
    // The layer is read from the prefab, so a tile with that layer taken is refused before a piece
    // leaves the pool.
    const int layer = info->gamePrefab->TileLayer();
    if (const PieceList* list = elementsAtIndex.Find(atTileIndex))
        for (const Piece* standing : *list)
            if (standing->TileLayer() == layer) return nullptr;
    Piece* piece = SpawnPiece(*info);
    if (!piece) return nullptr;
    piece->SetTileIndex(atTileIndex);
    piece->AlignToTile();
    if (engine::GameObject* object = piece->gameObject()) {
        const board::Coord c = Topology().GetCoordFromIndex(atTileIndex);
        object->SetName("type=" + type.ToString() + " @ [" + std::to_string(c.x) + "," + std::to_string(c.y) + "]");
    }
    return piece;
}

// Takes only the layer 0 piece; those on other layers stay on the tile.
void Board::DespawnPieceAt(const Tile& tile) {
    Piece* piece = GetPieceFromTile(tile.Index);
    if (!piece) return;
    DetachFromTile(*piece, tile.Index);
    if (spawnPool_) spawnPool_->Despawn(*piece);
}

// The piece leaves its tile before the pool gets it, so no tile list holds a pooled piece.
void Board::DespawnPiece(Piece& piece) {
    piece.SetTileIndex(-1);
    if (spawnPool_) spawnPool_->Despawn(piece);
}

void Board::RemovePieceWithoutDespawn(Piece& piece) { piece.SetTileIndex(-1); }

std::vector<Tile> Board::GetOccupiedTiles() {
    std::vector<Tile> tiles;
    tiles.reserve(static_cast<std::size_t>(elementsAtIndex.Size()));
    elementsAtIndex.ForEach([&](int index, const PieceList&) { tiles.push_back(Tile(this, index)); });
    return tiles;
}

std::vector<int> Board::GetOccupiedTilesIndexes() const {
    std::vector<int> indexes;
    indexes.reserve(static_cast<std::size_t>(elementsAtIndex.Size()));
    elementsAtIndex.ForEach([&](int index, const PieceList&) { indexes.push_back(index); });
    return indexes;
}

}  // namespace board
