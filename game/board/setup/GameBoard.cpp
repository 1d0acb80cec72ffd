// Level set-up, trimming, fitting, panning and the board queries of a played level.
#include "game/board/setup/GameBoard.h"

#include "core/fibers/FiberAnimation.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "runtime/util/collections/CollectionExtensions.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_set>
#include <utility>

namespace board {

namespace {

using runtime::util::CollectionExtensions;
using runtime::util::ListExtensions;

// Activity is taken over the whole parent chain, so a piece under a hidden parent counts as hidden
// as well. The range and target queries use this to pass over such pieces.
bool IsActive(const Piece& piece) {
    // Pieces without a scene object (headless set-ups) count as shown.
    const engine::GameObject* object = piece.gameObject();
    return !object || object->activeInHierarchy();
}

bool Contains(const std::vector<MatchFlag>& list, const MatchFlag& flag) {
    return std::find(list.begin(), list.end(), flag) != list.end();
}

float RootScaleY(const engine::Transform* root) { return root ? root->localScale().y : 1.0f; }

// Every board has the same grid, in grid units whatever its tile size: made once and copied, as
// making one works out each tile's six neighbours.
const BubbleTopology& StandardGrid() {
    // The function-local static is built on the first call and lives until the program ends, so
    // its address can serve as a key for as long as any board exists.
    static const BubbleTopology grid = BubbleTopology::CreateFromTotal(GameBoard::kColumns, GameBoard::kGridTiles, 1.0f);
    return grid;
}

}  // namespace

GameBoard::GameBoard(IGameBoardSession& session, IGameBoardView* view)
    : session_(session), view_(view), topology_(StandardGrid()) {}

// The key is the address of the one shared grid, not of this board's copy in topology_, so two
// boards give equal keys.
const void* GameBoard::SharedGridKey() const { return &StandardGrid(); }

// The order matters: the tile size must be set before size_ is worked out from it, and the tiles
// must be placed before the top line, which needs the trimmed top row.
void GameBoard::BuildLevel() {
    // The cast gives null when the session has no asset or one of another type; the tiles are then
    // skipped, but the size and the top line are still set up.
    level_ = dynamic_cast<const levels::LevelAsset*>(session_.LevelAssetOfSession());
    // A template without a width leaves the tile size as it was set.
    if (view_ && Database())
        if (const PieceInfo* blue = Database()->GetPiece("NormalPiece", MatchFlag::Blue))
            if (const float width = view_->PieceTemplateWidth(*blue); width > 0.0f) SetTileSize(width);
    // The grid is the one the board was made with: a tile size scales it, it does not change it.
    size_ = engine::Vector2(TileSize() * topology_.TotalWidth(), TileSize() * topology_.TotalHeight());

    // A session without a level asset has no tiles to place.
    if (ShouldSpawnNormalLevelTiles() && level_) SetupPiecesFromLevel(level_->tiles);
    if (ShouldAddTopLine() && view_ && Root()) view_->AddTopLine(*Root(), size_.x, GetTrimmedTop());
}

// Works in three steps: pieces with a fixed colour and all their attachments, then a colour for
// each group, then the pieces whose colour is random or a group's. The shuffles and the colour
// picks share the session's logic stream, so adding, dropping or reordering a draw changes the
// board that a given random state produces.
void GameBoard::SetupPiecesFromLevel(const std::vector<levels::TileInfo>& tiles) {
    const PieceDatabase* db = Database();
    // A main piece whose flag is in this list is held back from the first pass, because its text
    // stands for a colour that is not chosen yet.
    const auto isSpecial = [db](const MatchFlag& flag) {
        return db && std::find(db->specialMatchIds.begin(), db->specialMatchIds.end(), flag.ToString()) !=
                         db->specialMatchIds.end();
    };
    const auto problem = [this](int index, const std::string& what) {
        setupProblems.push_back("tile " + std::to_string(index) + ": " + what);
    };
    // A failed spawn is recorded and returned as null, and the set-up goes on with the next
    // element.
    const auto spawnFixed = [&](int index, const levels::TileElementInfo& element) -> Piece* {
        Piece* piece = SpawnPieceAt(index, PieceId::FromString(element.id));
        if (!piece) problem(index, "\"" + element.id + "\" cannot be spawned");
        else piece->SetDirection(element.direction);
        return piece;
    };

    const int count = static_cast<int>(tiles.size());
    std::vector<std::string> usedGroups;
    for (int i = 0; i < count; ++i) {
        const levels::TileInfo& entry = tiles[static_cast<std::size_t>(i)];
        // A tile without a main piece is passed over whole, its attachments included.
        if (entry.piece.IsEmpty()) continue;
        const PieceId id = PieceId::FromString(entry.piece.id);
        const std::string color = id.MatchFlag().ToString();
        // The hook runs after the direction is set and only for main pieces; attachments go
        // through spawnFixed without it.
        if (!isSpecial(id.MatchFlag()))
            if (Piece* piece = spawnFixed(i, entry.piece)) OnFixedPieceSpawned(*piece, entry.piece);
        // Each group is noted once, in the order in which the tiles first use it. That order
        // decides who is served first when there are fewer power colours than groups.
        if (id.TypeName() == "FillPowerPiece" && levels::LevelAsset::RandomGroupIndex(color) >= 0 &&
            std::find(usedGroups.begin(), usedGroups.end(), color) == usedGroups.end())
            usedGroups.push_back(color);
        for (const levels::TileElementInfo& attachment : entry.attachments) spawnFixed(i, attachment);
    }

    // Colour groups: tokens used by fill-power pieces get power colours first.
    auto& random = session_.LogicRandom();
    const std::vector<MatchFlag> spawnColors = session_.GetSpawnColors({});
    // With no fill-power piece tied to a group, no group needs a power colour, and group k takes
    // the k-th shuffled spawn colour.
    if (usedGroups.empty()) {
        colorGroups_ = spawnColors;
        CollectionExtensions::Shuffle(colorGroups_, random);
    } else {
        std::vector<MatchFlag> powers = session_.AdjustedEnabledPowerupColors();
        CollectionExtensions::Shuffle(powers, random);
        std::vector<MatchFlag> others;
        // Power colours are kept out of this list, so that a colour handed out from one list
        // cannot come up again from the other.
        for (const MatchFlag& c : spawnColors)
            if (!Contains(powers, c)) others.push_back(c);
        CollectionExtensions::Shuffle(others, random);
        // The empty flag marks a group as not yet given a colour; the last loop below looks for
        // it.
        colorGroups_.assign(spawnColors.size(), MatchFlag::NotMatchable);
        // Say the spawn colours are red, blue, green and yellow, the only power colour is blue,
        // and the tokens in use are groups 2 and 0, in that order. Group 2 gets blue, group 0 then
        // takes the first of the other three, and the two left over go to groups 1 and 3.
        for (const std::string& token : usedGroups) {
            const auto k = static_cast<std::size_t>(levels::LevelAsset::RandomGroupIndex(token));
            // A token beyond the number of spawn colours is skipped here; the last pass reports
            // its pieces as a problem.
            if (k >= colorGroups_.size()) continue;
            std::vector<MatchFlag>& from = !powers.empty() ? powers : others;
            if (from.empty()) continue;
            colorGroups_[k] = from.front();
            from.erase(from.begin());
        }
        // Power colours that no fill-power group took go back among the rest. The new shuffle
        // keeps them from sitting at the end, where the groups filled first would never get them.
        if (!powers.empty()) {
            others.insert(others.end(), powers.begin(), powers.end());
            CollectionExtensions::Shuffle(others, random);
        }
        // Gaps are filled in index order. If the colours run out, the remaining groups stay empty.
        for (MatchFlag& group : colorGroups_) {
            if (!group.IsEmpty() || others.empty()) continue;
            group = others.front();
            others.erase(others.begin());
        }
    }

    std::vector<int> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    CollectionExtensions::Shuffle(order, random);
    const std::vector<MatchFlag> powerColors = session_.AdjustedEnabledPowerupColors();
    for (int i : order) {
        const levels::TileInfo& entry = tiles[static_cast<std::size_t>(i)];
        if (entry.piece.IsEmpty()) continue;
        const PieceId id = PieceId::FromString(entry.piece.id);
        const std::string type = id.TypeName();
        const std::string color = id.MatchFlag().ToString();
        if (color == levels::LevelAsset::RANDOM_COLOR) {
            // A fill-power piece may only draw a power colour. Without a level the restriction is
            // off and every spawn colour is open to it.
            const bool fillPower = level_ && type == "FillPowerPiece";
            const std::vector<MatchFlag> choices =
                session_.GetSpawnColors([&](const MatchFlag& c) { return !fillPower || Contains(powerColors, c); });
            // No colour passes the filter: the piece is asked for without one (and stays away).
            SpawnPieceAt(i, PieceId(type, ListExtensions::GetRandom(choices, random)));
        } else if (const int k = levels::LevelAsset::RandomGroupIndex(color); k >= 0) {
            // Level data may only use groups below the number of spawn colours.
            if (static_cast<std::size_t>(k) < colorGroups_.size()) SpawnPieceAt(i, PieceId(type, colorGroups_[static_cast<std::size_t>(k)]));
            else problem(i, "colour group " + color + " has no colour (the level spawns " +
                                std::to_string(colorGroups_.size()) + " colours)");
        }
    }

    // Must come after the last spawn, since the top row is the smallest row that holds a piece.
    CalculateTrimmedTop();
    // Every 23 tiles make two rows and the division drops a remainder: 1000 tiles give 43 pairs,
    // so 86 rows. The result is added to the total, so a further tile list extends the count.
    totalRows_ += (count / NUMBER_OF_TILES_FOR_TWO_ROWS) * 2;
}

// Besides finding the top row, this aligns every piece and calls its after-setup hook, so each
// call repeats both for all pieces on the board.
void GameBoard::CalculateTrimmedTop() {
    trimmedTopRow = std::numeric_limits<int>::max();
    // Alignment may not move pieces between tiles; walk a copy of the storage order.
    for (const Tile& tile : GetOccupiedTiles()) {
        const PieceList pieces = tile.Pieces();
        for (Piece* piece : pieces) {
            trimmedTopRow = std::min(trimmedTopRow, tile.Coord().y);
            piece->AlignToTile();
            piece->AfterBoardSetup(*this);
        }
    }
    // An empty board has no highest row: keep every row.
    if (trimmedTopRow == std::numeric_limits<int>::max()) trimmedTopRow = 0;
    // TileIndexDisabled turns off every index below this one, the first of the top row, which
    // relies on indices growing row by row. For an empty board it is the index of the first tile
    // in row 0.
    trimmedTopIndex = topology_.GetIndexFromCoord(Coord(0, trimmedTopRow));
}

bool GameBoard::TileIndexIsAtTop(int tileIndex) const {
    return topology_.GetCoordFromIndex(tileIndex).y == trimmedTopRow;
}

// Rows lie LINE_DIST_FACTOR tile sizes apart, not a full tile, so a row number has to be scaled by
// both to give a depth.
float GameBoard::GetTrimmedTop() const {
    return TileSize() * static_cast<float>(trimmedTopRow) * BubbleTopology::LINE_DIST_FACTOR;
}

// Scales the board to the element's width: a board 960 wide in an element 720 wide gets 0.75.
// Parent and scale must be set before the position, because the scroll calculation reads both. The
// element is kept by pointer and must stay alive while the board scrolls by it.
void GameBoard::FitToEnclosingElement(IEnclosingElement& element) {
    enclosingElement = &element;
    engine::Transform* root = Root();
    if (!root) return;
    root->SetParent(&element.ElementTransform(), false);
    const float s = size_.x > 0 ? element.Size().x / size_.x : 1.0f;
    root->SetLocalScale(engine::Vector3(s, s, 1.0f));
    root->SetLocalPosition(CalculateScrollPosition());
    sharedBoardScale = root->localScale();
}

// Needs an enclosing element, which CalculateScrollPosition checks for before calling. The height
// of the trimmed rows is added to the top edge, so that a board placed there shows its first
// occupied row at the element's top and not the empty rows above it.
engine::Vector2 GameBoard::GetParentSpaceEdges() const {
    const engine::Transform* root = Root();
    const engine::Rect rect = enclosingElement->GetRectInWorldPos();
    const engine::Transform* parent = root ? root->parent() : nullptr;
    const auto toParent = [parent](float worldY) {
        return parent ? parent->InverseTransformPoint(engine::Vector3(0.0f, worldY, 0.0f)).y : worldY;
    };
    const float rowsAbove = RootScaleY(root) * TileSize() * static_cast<float>(trimmedTopRow) * BubbleTopology::LINE_DIST_FACTOR;
    return {toParent(rect.yMin()), toParent(rect.yMax() + rowsAbove)};
}

// The larger of two positions wins: the one that puts the lowest piece's underside on the bottom
// edge, and the one that puts the top row at the top edge. With edges -400 and 500, an underside
// at -1200 gives 800, while one at -600 gives 200 and so yields to 500: a short board hangs from
// the top.
engine::Vector3 GameBoard::CalculateScrollPosition() {
    if (!enclosingElement) return engine::Vector3::zero();
    const float scaleY = RootScaleY(Root());
    // On an empty board this huge value stays, which makes the bottom candidate hugely negative
    // and lets the top edge win.
    float c = std::numeric_limits<float>::max();
    if (const Piece* lowest = GetLowestPiece())
        c = GetTilePosition(lowest->TileIndex()).y * scaleY - scaleY * TileSize() * 0.5f;
    const engine::Vector2 edges = GetParentSpaceEdges();
    return {0.0f, std::max(edges.x - c, edges.y), 0.0f};
}

// The target is worked out once, so pieces that vanish during the pan do not change where it ends.
Fibers::Coroutine GameBoard::AnimatePanToBottom() {
    co_yield AnimatePanTo(CalculateScrollPosition().y);
}

Fibers::Coroutine GameBoard::AnimatePanTo(float targetY) {
    engine::Transform* root = Root();
    if (!root) co_return;
    const engine::Vector3 from = root->localPosition();
    const engine::Vector3 to(from.x, targetY, from.z);
    // A board already in place finishes at once, without waiting for permission to pan.
    if (engine::Mathf::Approximately(from.y, targetY)) co_return;
    while (allowedToPanFunction && !allowedToPanFunction()) co_yield nullptr;
    // The last argument grows with the distance, so long and short pans move at the same average
    // pace: 250 units give 0.5.
    co_yield Fibers::FiberAnimation::MoveLocalTransform(engine::Ref<engine::Transform>(root), from, to,
                                                        engine::AnimationCurve::EaseInOut(0, 0, 1, 1),
                                                        std::fabs(from.y - targetY) / 500.0f);
}

// The strict comparison keeps the first tile visited in the lowest row. Starting from -1 lets row
// 0 count; an empty board gives null.
Piece* GameBoard::GetLowestPiece() {
    int lowestIndex = -1;
    int lowestRow = -1;
    ForEachOccupiedTile([&](int index, const PieceList&) {
        const int row = topology_.GetCoordFromIndex(index).y;
        if (row > lowestRow) {
            lowestRow = row;
            lowestIndex = index;
        }
    });
    return lowestIndex < 0 ? nullptr : GetPieceFromTile(lowestIndex);
}

// An empty board gives 0, the same as a board whose lowest piece is in the top row of the grid.
int GameBoard::GetLowestRowIndex() {
    const Piece* lowest = GetLowestPiece();
    return lowest ? topology_.GetCoordFromIndex(lowest->TileIndex()).y : 0;
}

// With 20 rows in total and the lowest piece in row 14, rows 15 to 19 are clear and the result is
// 5. A lowest row at or beyond the total gives 0, never a negative count.
int GameBoard::GetNumberOfRowsClearedByPlayer() {
    const int lowest = GetLowestRowIndex();
    return lowest < totalRows_ ? totalRows_ - 1 - lowest : 0;
}

// The row is counted upwards from the lowest occupied one: with the lowest at 20 and row 5, pieces
// in row 16 and below pass and row 15 does not.
bool GameBoard::IsPieceBelowRow(const Piece& piece, int row) {
    return GetLowestRowIndex() - row < topology_.GetCoordFromIndex(piece.TileIndex()).y;
}

// A positive length scaled by the root alone, not a position; GetBoardRowNrWorldPosition gives the
// point, with the root's full transform applied.
float GameBoard::GetBoardRowNrInWorldSpace(int row) const {
    return RootScaleY(Root()) * TileSize() * static_cast<float>(row) * BubbleTopology::LINE_DIST_FACTOR;
}

engine::Vector3 GameBoard::GetBoardRowNrWorldPosition(int row) const {
    const engine::Vector3 local(0.0f, -TileSize() * static_cast<float>(row) * BubbleTopology::LINE_DIST_FACTOR, 0.0f);
    return Root() ? Root()->TransformPoint(local) : local;
}

float GameBoard::TileSizeInParentSpace() const { return RootScaleY(Root()) * TileSize(); }

// With the lowest piece in row 20, rows 11 and below are close and row 10 is not. Without a lowest
// piece there is nothing to measure from and every tile passes.
bool GameBoard::PieceIsCloseToBottom(const Tile& pieceTile, const Piece* lowest) const {
    return !lowest || topology_.GetCoordFromIndex(lowest->TileIndex()).y - pieceTile.Coord().y < 10;
}

bool GameBoard::PieceIsVeryCloseToBottom(const Tile& pieceTile, const Piece* lowest) const {
    return !lowest ||
           topology_.GetCoordFromIndex(lowest->TileIndex()).y - pieceTile.Coord().y < session_.QueueRandomizerBottomHeight();
}

// Lists each colour once, in the order the tiles are visited. Without the bounds limit the
// distance test is skipped, so veryClose then makes no difference.
std::vector<MatchFlag> GameBoard::CollectColors(bool withinBoundsOnly, bool veryClose) {
    const Piece* lowest = withinBoundsOnly ? GetLowestPiece() : nullptr;
    std::vector<MatchFlag> colors;
    ForEachOccupiedTile([&](int index, const PieceList&) {
        const Piece* piece = GetPieceFromTile(index);
        if (!piece) return;
        const MatchFlag& flag = piece->MatchFlag();
        if (flag.IsEmpty()) return;
        const Tile tile(this, index);
        if (withinBoundsOnly && !(veryClose ? PieceIsVeryCloseToBottom(tile, lowest) : PieceIsCloseToBottom(tile, lowest)))
            return;
        if (!Contains(colors, flag)) colors.push_back(flag);
    });
    return colors;
}

std::vector<MatchFlag> GameBoard::GetColorsAmongPieces(bool withinBoundsOnly) { return CollectColors(withinBoundsOnly, false); }

std::vector<MatchFlag> GameBoard::GetColorsAmongVeryClosePieces(bool withinBoundsOnly) {
    return CollectColors(withinBoundsOnly, true);
}

std::vector<Piece*> GameBoard::GetBottomPieces() {
    const Piece* lowest = GetLowestPiece();
    std::vector<Piece*> pieces;
    ForEachOccupiedTile([&](int index, const PieceList&) {
        Piece* piece = GetPieceFromTile(index);
        if (!piece || piece->MatchFlag().IsEmpty() || !PieceIsVeryCloseToBottom(Tile(this, index), lowest)) return;
        // A piece reported by more than one tile is listed only once.
        if (std::find(pieces.begin(), pieces.end(), piece) == pieces.end()) pieces.push_back(piece);
    });
    return pieces;
}

// Takes the full list of every occupied tile, attachments included, where most other queries look
// at one piece per tile.
std::vector<Piece*> GameBoard::GetAllPiecesOnBoard() const {
    std::vector<Piece*> pieces;
    ForEachOccupiedTile([&](int, const PieceList& list) { pieces.insert(pieces.end(), list.begin(), list.end()); });
    return pieces;
}

// A flood fill from the tile under pos, measured to tile centres. Empty tiles are included and
// walked through. The result follows the walk, not the distance, and is empty when pos is off the
// grid or the first tile's centre is not within range.
std::vector<int> GameBoard::GetTilesInRange(engine::Vector2 pos, float range) {
    std::vector<int> result;
    const int start = GetTileAt(pos).Index;
    if (start < 0 || start >= topology_.Count()) return result;
    std::vector<int> stack{start};
    std::unordered_set<int> visited;
    while (!stack.empty()) {
        const int index = stack.back();
        stack.pop_back();
        // A tile can be pushed by several neighbours before it is first taken off the stack, so
        // repeats are dropped here.
        if (!visited.insert(index).second) continue;
        const engine::Vector3 p = GetTilePosition(index);
        if (engine::Vector2::Distance(engine::Vector2(p.x, p.y), pos) < range) {
            result.push_back(index);
            for (int n : topology_.AllValidNeighbours(index))
                if (!visited.count(n)) stack.push_back(n);
        }
    }
    return result;
}

std::vector<Piece*> GameBoard::GetPiecesInRange(engine::Vector2 pos, float range) {
    std::vector<Piece*> pieces;
    for (int index : GetTilesInRange(pos, range)) {
        Piece* piece = GetPieceFromTile(index);
        if (piece && IsActive(*piece)) pieces.push_back(piece);
    }
    return pieces;
}

// Requires the piece to be alone on its tile, so one with an attachment is never picked as a
// target.
bool GameBoard::IsUntargettedBasicNormal(int tileIndex) const {
    const PieceList* list = GetPiecesAtTileIndex(tileIndex);
    if (!list || list->size() != 1) return false;
    const Piece* piece = GetPieceFromTile(tileIndex);
    return piece && IsActive(*piece) && !piece->targettedByBee && piece->IsBasicPiece() && piece->TypeName() == "NormalPiece";
}

std::vector<Piece*> GameBoard::GetUntargettedPiecesInRange(engine::Vector2 pos, float range) {
    std::vector<Piece*> pieces;
    for (int index : GetTilesInRange(pos, range))
        if (IsUntargettedBasicNormal(index)) pieces.push_back(GetPieceFromTile(index));
    return pieces;
}

Piece* GameBoard::GetUntargettedPieceByColorInRange(const MatchFlag& flag, engine::Vector2 position, float range) {
    std::vector<Piece*> pieces = GetUntargettedPiecesInRange(position, range);
    // Widens by 100 up to six times, so a range of 50 ends at 650, but only while no candidate of
    // any colour is found. The colour is checked afterwards, so candidates of other colours alone
    // stop the widening and give null.
    for (int widen = 1; pieces.empty() && widen <= 6; ++widen)
        pieces = GetUntargettedPiecesInRange(position, range + 100.0f * static_cast<float>(widen));
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it)
        if ((*it)->MatchFlag() == flag) return *it;
    return nullptr;
}

Piece* GameBoard::GetClosestPieceByColor(const MatchFlag& flag, engine::Vector2 position, float preferableDistance) {
    Piece* chosen = nullptr;
    ForEachOccupiedTile([&](int index, const PieceList&) {
        if (chosen || !IsUntargettedBasicNormal(index)) return;
        // No null check is needed: the test above has already found a piece on this tile.
        Piece* piece = GetPieceFromTile(index);
        if (piece->MatchFlag() != flag) return;
        const engine::Vector3 p = GetTilePosition(index);
        const float d = engine::Vector2::Distance(engine::Vector2(p.x, p.y), position);
        if (std::fabs(0.0f - preferableDistance) > std::fabs(d - preferableDistance)) chosen = piece;
    });
    return chosen;
}

// The range of 1 means that pos must lie almost exactly on the centre of the piece's tile; the
// piece must also be shown and be the one its tile reports.
bool GameBoard::IsPieceScoreable(engine::Vector2 pos, const Piece* myPiece) {
    for (const Piece* piece : GetPiecesInRange(pos, 1.0f))
        if (piece == myPiece) return true;
    return false;
}

}  // namespace board
