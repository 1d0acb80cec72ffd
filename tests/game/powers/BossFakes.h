// Test doubles for boss levels: a boss level built from stage rows and a boss board over it.
#pragma once

#include "tests/game/board/SetupFakes.h"

#include "game/powers/boss/BossLevelBoard.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace board::testing {

using powers::BossCheckpointPiece;
using powers::BossLevelGameBoard;

// A stage from tile words (as Tiles) with checkpoint markers at the given tiles, each with its
// path index.
inline levels::BossLevelStage Stage(std::vector<std::string> words, const std::map<int, int>& checkpoints,
                                    levels::BossPathType path = levels::BossPathType::CIRCLE) {
    for (const auto& [tile, idx] : checkpoints) {
        (void)idx;
        if (words.size() <= static_cast<std::size_t>(tile)) words.resize(static_cast<std::size_t>(tile) + 1, ".");
        words[static_cast<std::size_t>(tile)] = "BossCheckpointPiece";
    }
    levels::BossLevelStage stage;
    stage.tiles = Tiles(words);
    for (const auto& [tile, idx] : checkpoints) stage.tiles[static_cast<std::size_t>(tile)].piece.amount = idx;
    stage.bossPathType = path;
    return stage;
}

inline std::shared_ptr<levels::BossLevel> BossLevelOf(std::vector<levels::BossLevelStage> stages, int moves = 10) {
    auto level = std::make_shared<levels::BossLevel>();
    level->bossLevelStages = std::move(stages);
    level->moves = moves;
    level->starThresholds = {1, 2, 3};
    return level;
}

struct BossBoardFixture {
    explicit BossBoardFixture(std::shared_ptr<levels::BossLevel> level) : scope(context) {
        templates = KindTemplates::Standard();
        templates.AddClass<BossCheckpointPiece>();
        pool = templates.MakePool();
        session.asset = std::move(level);
        board.InitializePool(pool, templates.MakeDatabase());
        board.BuildLevel();
    }
    LevelContext context;
    LevelContext::Scope scope;
    KindTemplates templates;
    std::shared_ptr<KindPool> pool;
    FakeSession session;
    BossLevelGameBoard board{session};
};

}  // namespace board::testing
