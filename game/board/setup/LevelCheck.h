// The check of a level asset against the piece database: every piece it names can be placed.
#pragma once

#include "game/levels/assets/LevelAsset.h"

#include <memory>
#include <string>
#include <vector>

namespace board {

class PieceDatabase;

struct LevelCheck {
    // The most moves a level may give: every ball left at a win flies out in the bonus round.
    static constexpr int kMaxMoves = 999;

    // Each problem as "<where>: <what>", in file order; empty for a level the board can set up.
    // Checks the kinds and colours of every tile piece, attachment, spawn entry and first piece,
    // that fixed pieces have templates, that no tile takes a layer twice, that colour groups stay
    // below the number of spawn colours, that power colours are power colours, that a plain
    // level holds a goal piece, that no piece stands in the grid's last row (a shot that reaches
    // it has no tile to land on) and that the moves stay at or below kMaxMoves.
    static std::vector<std::string> Check(const levels::LevelAssetBase& asset, const PieceDatabase& database);
};

struct CheckedLevel {
    // None when the file was refused.
    std::shared_ptr<levels::LevelAssetBase> asset;
    // Each "<file>: <problem>".
    std::vector<std::string> problems;
};

// Loads a level file and checks it; a level with problems comes back without its asset.
CheckedLevel LoadCheckedLevel(const std::string& path, const PieceDatabase& database);

}  // namespace board
