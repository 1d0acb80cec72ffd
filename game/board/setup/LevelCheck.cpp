// Level checks: piece ids, templates, layers, colour groups and power colours.
#include "game/board/setup/LevelCheck.h"

#include "game/board/setup/GameBoard.h"

#include "game/board/pieces/Piece.h"
#include "game/board/pieces/PieceDatabase.h"
#include "game/levels/assets/LevelAssetJson.h"
#include "game/powers/boss/BossLevelBoard.h"

#include <algorithm>
#include <set>

namespace board {

namespace {

// Checks a loaded level against the piece database and gathers its problems as text instead of
// stopping at the first one. LevelCheck::Check finds the kind of level by cast and drives one
// Checker, whose methods append to the caller's list. Spawn entries go first, because the number
// of distinct colours they yield must be set before tiles that use colour groups are judged.
// LoadCheckedLevel reads a file, runs the check and hands the asset out only when the list stayed
// empty.
const std::set<std::string> kPowerColors = {"Yellow", "Red", "Blue", "Green"};

// Keeps references to the database and the problem list, so both must outlive it; Check uses it as
// a local beside them.
class Checker {
public:
    Checker(const PieceDatabase& db, std::vector<std::string>& problems) : db_(db), problems_(problems) {}

    void Problem(const std::string& where, const std::string& what) { problems_.push_back(where + ": " + what); }

    // The template deciding the kind's layer; none when the entry cannot be placed.
    const Piece* Placeable(const std::string& where, const std::string& text, bool tokenAllowed) {
        const PieceId id = PieceId::FromString(text);
        const PieceTypeInfo* type = db_.GetPieceType(id.TypeName());
        if (!type) {
            Problem(where, "unknown piece kind \"" + id.TypeName() + "\" in \"" + text + "\"");
            return nullptr;
        }
        // A known kind that lacks the colour is reported apart from an unknown kind, so the
        // message tells which half of the id is wrong.
        const PieceInfo* info = db_.GetPiece(id);
        if (!info) {
            Problem(where, "unknown piece id \"" + text + "\" (the kind has no colour \"" + id.MatchFlag().ToString() + "\")");
            return nullptr;
        }
        // Tiles may carry a token-only flag, while spawn entries and first pieces pass
        // tokenAllowed as false and must name a real colour.
        if (db_.MatchFlagIsTokenOnly(id.MatchFlag())) {
            if (!tokenAllowed) {
                Problem(where, "\"" + text + "\" needs a real colour here");
                return nullptr;
            }
            // Groups count from 0, so group 2 with two spawn colours is reported as needing 3. A
            // negative index means the token is no colour group and skips the test. The method
            // carries on after this report, so the tile's layers are still compared.
            const int group = levels::LevelAsset::RandomGroupIndex(id.MatchFlag().ToString());
            if (group >= 0 && group >= spawnColorCount_)
                Problem(where, "colour group " + id.MatchFlag().ToString() + " needs " + std::to_string(group + 1) +
                                   " spawn colours, the level has " + std::to_string(spawnColorCount_));
            // Any template of the kind tells its layer.
            for (const PieceInfo& other : type->infoPerColor)
                if (other.gamePrefab) return other.gamePrefab;
            Problem(where, "\"" + text + "\" has no template of its kind to be made from");
            return nullptr;
        }
        // A real colour needs the template of its own entry; another colour's template is accepted
        // only for the tokens handled above.
        if (!info->gamePrefab) {
            Problem(where, "\"" + text + "\" cannot be spawned: its template \"" + info->prefab + "\" is missing");
            return nullptr;
        }
        return info->gamePrefab;
    }

    void Tiles(const std::vector<levels::TileInfo>& tiles, const std::string& where) {
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            const levels::TileInfo& tile = tiles[i];
            if (tile.piece.IsEmpty()) continue;  // attachments of an empty tile are never placed
            const std::string here = where + "[" + std::to_string(i) + "]";
            // The set is new for each tile, because a layer may be used again by other tiles but
            // only once within one.
            std::set<int> layers;
            const auto place = [&](const levels::TileElementInfo& e, const std::string& at) {
                // A null result has already been reported by Placeable, so the entry takes no
                // layer and causes no second message.
                const Piece* prefab = Placeable(at, e.id, true);
                if (prefab && !layers.insert(prefab->TileLayer()).second)
                    Problem(at, "\"" + e.id + "\" needs layer " + std::to_string(prefab->TileLayer()) +
                                    ", which another piece of the tile takes");
            };
            // The main piece claims its layer before the attachments, so a clash between them is
            // reported at the attachment.
            place(tile.piece, here + ".piece");
            for (std::size_t a = 0; a < tile.attachments.size(); ++a)
                place(tile.attachments[a], here + ".attachments[" + std::to_string(a) + "]");
        }
    }

    // A shot lands on the free tile where its flight ends, below the piece it hit: below the
    // grid's last row there is none, so a piece there would swallow shots for nothing.
    void LastRowEmpty(const std::vector<levels::TileInfo>& tiles, const std::string& where) {
        // Only the conversion from index to coordinate is used here, so a tile size of 1 is
        // enough. The grid is the same for all levels and is built once.
        static const BubbleTopology grid = BubbleTopology::CreateFromTotal(GameBoard::kColumns, GameBoard::kGridTiles, 1.0f);
        const int lastRow = grid.NumY() - 1;
        std::vector<int> columns;
        for (std::size_t i = 0; i < tiles.size(); ++i)
            if (!tiles[i].piece.IsEmpty()) {
                const Coord at = grid.GetCoordFromIndex(static_cast<int>(i));
                if (at.y == lastRow) columns.push_back(at.x);
            }
        if (columns.empty()) return;
        std::string list;
        for (int c : columns) list += (list.empty() ? "" : ", ") + std::to_string(c);
        Problem(where, "row " + std::to_string(lastRow) + " is the grid's last and must stay empty: a shot that reaches a piece there (" +
                           (columns.size() == 1 ? "column " : "columns ") + list + ") has no tile to land on");
    }

    // The limit itself is allowed: 999 passes and 1000 is reported.
    void Moves(int moves, const std::string& where) {
        if (moves > LevelCheck::kMaxMoves)
            Problem(where, std::to_string(moves) + " is more than the " + std::to_string(LevelCheck::kMaxMoves) +
                               " moves a level may give");
    }

    // Names are compared exactly, so "yellow" in lower case is reported although "Yellow" is
    // accepted.
    void PowerColors(const std::vector<std::string>& colors, const std::string& where) {
        for (std::size_t i = 0; i < colors.size(); ++i)
            if (!kPowerColors.count(colors[i]))
                Problem(where + "[" + std::to_string(i) + "]", "\"" + colors[i] + "\" is not a power colour");
    }

    // The count starts at 0, which would make any colour group look out of range, so this must be
    // called before Tiles.
    void SetSpawnColorCount(int count) { spawnColorCount_ = count; }

private:
    const PieceDatabase& db_;
    std::vector<std::string>& problems_;
    int spawnColorCount_ = 0;
};

}  // namespace

std::vector<std::string> LevelCheck::Check(const levels::LevelAssetBase& asset, const PieceDatabase& database) {
    std::vector<std::string> problems;
    const auto* level = dynamic_cast<const levels::LevelAsset*>(&asset);
    // An asset that is not a LevelAsset gives an empty list, which LoadCheckedLevel takes as
    // passed.
    if (!level) return problems;
    Checker check(database, problems);

    std::vector<std::string> spawnColors;
    for (std::size_t i = 0; i < level->spawnInfos.size(); ++i) {
        const std::string& id = level->spawnInfos[i].id;
        // A refused entry adds no colour, so it can't raise the number of groups the tiles may
        // use. Tokens are refused here too, which is why the count isn't needed yet.
        if (!check.Placeable("spawnInfos[" + std::to_string(i) + "]", id, false)) continue;
        const std::string color = PieceId::FromString(id).MatchFlag().ToString();
        // Colours count once however many entries share them: Red, Blue, Red gives 2, which allows
        // groups 0 and 1.
        if (!color.empty() && std::find(spawnColors.begin(), spawnColors.end(), color) == spawnColors.end())
            spawnColors.push_back(color);
    }
    check.SetSpawnColorCount(static_cast<int>(spawnColors.size()));

    check.Moves(level->moves, "moves");
    check.Moves(level->hardLevelParameters.moves, "hardLevelParameters.moves");

    // The two special kinds are tried before the plain case, as they are LevelAssets as well. For
    // them the tiles of their stages or blocks are checked, not level->tiles, and no goal piece is
    // asked for.
    if (const auto* boss = dynamic_cast<const levels::BossLevel*>(level)) {
        for (std::size_t s = 0; s < boss->bossLevelStages.size(); ++s) {
            const std::string where = "bossLevelStages[" + std::to_string(s) + "].tiles";
            check.Tiles(boss->bossLevelStages[s].tiles, where);
            check.LastRowEmpty(boss->bossLevelStages[s].tiles, where);
        }
        for (const std::string& problem : powers::CheckBossLevel(*boss, powers::kBossKittenSlots)) problems.push_back(problem);
    } else if (const auto* endless = dynamic_cast<const levels::EndlessLevel*>(level)) {
        const std::pair<const char*, const std::vector<levels::EndlessLevelBlock>*> groups[] = {
            {"endlessLevelBlocksEasy", &endless->endlessLevelBlocksEasy},
            {"endlessLevelBlocksMedium", &endless->endlessLevelBlocksMedium},
            {"endlessLevelBlocksHard", &endless->endlessLevelBlocksHard}};
        // Each growth of the board takes two easy blocks, one medium and one hard.
        const std::size_t needed[] = {2, 1, 1};
        // groups and needed are read with the same index, so their entries must stay in the same
        // order.
        for (std::size_t g = 0; g < 3; ++g) {
            const auto& [name, blocks] = groups[g];
            if (blocks->size() < needed[g])
                check.Problem(name, "needs at least " + std::to_string(needed[g]) + " block(s), has " +
                                        std::to_string(blocks->size()));
            for (std::size_t b = 0; b < blocks->size(); ++b) {
                const std::string where = std::string(name) + "[" + std::to_string(b) + "].tiles";
                // Blocks get no last-row check, unlike boss stages and plain levels.
                check.Tiles((*blocks)[b].tiles, where);
                // Moving the pieces by a block's length keeps their columns only for whole row pairs.
                if ((*blocks)[b].tiles.size() % GameBoard::NUMBER_OF_TILES_FOR_TWO_ROWS != 0)
                    check.Problem(where, std::to_string((*blocks)[b].tiles.size()) +
                                             " tiles is not a whole number of row pairs (23 tiles each)");
            }
        }
    } else {
        check.Tiles(level->tiles, "tiles");
        check.LastRowEmpty(level->tiles, "tiles");
        // A plain level is won once no goal piece is left.
        const bool hasGoal = std::any_of(level->tiles.begin(), level->tiles.end(), [](const levels::TileInfo& t) {
            return PieceId::FromString(t.piece.id).TypeName() == "GoalPiece";
        });
        if (!hasGoal) check.Problem("tiles", "no GoalPiece: the level would be won before the first shot");
    }

    // The list of first pieces is optional, and a level without one skips this check.
    if (level->firstPieces)
        for (std::size_t i = 0; i < level->firstPieces->size(); ++i)
            check.Placeable("firstPieces[" + std::to_string(i) + "]", (*level->firstPieces)[i], false);
    if (level->enabledPowerupColors) check.PowerColors(*level->enabledPowerupColors, "enabledPowerupColors");
    check.PowerColors(level->hardLevelParameters.enabledPowerupColors, "hardLevelParameters.enabledPowerupColors");
    return problems;
}

CheckedLevel LoadCheckedLevel(const std::string& path, const PieceDatabase& database) {
    CheckedLevel result;
    levels::LevelAssetLoad load = levels::LoadLevelAssetFile(path);
    if (!load) {
        // The loader's error is passed on as it is, while problems from the check get the path put
        // in front.
        result.problems.push_back(load.error);
        return result;
    }
    for (const std::string& problem : LevelCheck::Check(*load.asset, database)) result.problems.push_back(path + ": " + problem);
    // The asset moves to the result only after the check has finished reading it; otherwise the
    // result's pointer stays null.
    if (result.problems.empty()) result.asset = std::move(load.asset);
    return result;
}

}  // namespace board
