// Test doubles for level set-up, searches and aiming: one configurable piece kind, a pool that
// clones it, a scripted session and a board view.
#pragma once

#include "game/board/pieces/FWPiece.h"
#include "game/board/setup/GameBoard.h"
#include "game/board/grid/LevelContext.h"
#include "game/board/pieces/IPiecePool.h"
#include "game/board/pieces/PieceDatabase.h"
#include "game/levels/assets/LevelAsset.h"
#include "runtime/util/random/SeededRandom.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace board::testing {

// Any plain piece kind: its kind name, colour, layer and clustering flags are data, so a test
// names the kinds it needs.
class KindPiece : public FWPiece {
public:
    std::string_view TypeName() const override { return kind; }
    const board::MatchFlag& MatchFlag() const override { return color; }
    int TileLayer() const override { return layer; }
    bool IsBasicPiece() const override { return basic; }
    void AfterBoardSetup(board::Board&) override { ++afterSetupCalls; }
    bool PreventClustering() const override { return preventClustering; }
    bool PreventFurtherClustering() const override { return preventFurtherClustering; }

    std::string kind = "NormalPiece";
    board::MatchFlag color = board::MatchFlag::NotMatchable;
    int layer = 0;
    bool basic = false;
    bool preventClustering = false;
    bool preventFurtherClustering = false;
    int afterSetupCalls = 0;

    // A fresh instance of the same kind (pieces are engine objects and do not copy).
    std::unique_ptr<KindPiece> Twin() const {
        auto twin = std::make_unique<KindPiece>();
        twin->kind = kind;
        twin->color = color;
        twin->layer = layer;
        twin->basic = basic;
        twin->preventClustering = preventClustering;
        twin->preventFurtherClustering = preventFurtherClustering;
        return twin;
    }
};

// Makes the instances of one template.
using PieceMaker = std::function<std::unique_ptr<Piece>()>;
using PieceMakers = std::map<const Piece*, PieceMaker>;

// Makes instances through the templates' makers; owns every instance.
class KindPool : public IPiecePool {
public:
    explicit KindPool(std::shared_ptr<const PieceMakers> makers) : makers_(std::move(makers)) {}
    void CreatePrefabPool(const PieceInfo&, int) override {}
    Piece* Spawn(const PieceInfo& info) override {
        const auto found = makers_->find(info.gamePrefab);
        if (found == makers_->end()) return nullptr;
        owned_.push_back(found->second());
        owned_.back()->OnSpawned();
        return owned_.back().get();
    }
    void Despawn(Piece&) override {}

private:
    std::shared_ptr<const PieceMakers> makers_;
    std::vector<std::unique_ptr<Piece>> owned_;
};

// Templates for every (kind, colour) a test names; the database gets the usual colour tokens.
class KindTemplates {
public:
    KindTemplates& Add(const std::string& kind, const MatchFlag& color, int layer = 0, bool basic = true,
                       bool preventClustering = false, bool preventFurtherClustering = false) {
        auto piece = std::make_unique<KindPiece>();
        piece->kind = kind;
        piece->color = color;
        piece->layer = layer;
        piece->basic = basic;
        piece->preventClustering = preventClustering;
        piece->preventFurtherClustering = preventFurtherClustering;
        (*makers_)[piece.get()] = [prototype = piece.get()] { return std::unique_ptr<Piece>(prototype->Twin()); };
        templates_.push_back(std::move(piece));
        return *this;
    }
    // A template of one of the game's own piece classes.
    template <typename T>
    KindTemplates& AddClass() {
        auto piece = std::make_unique<T>();
        (*makers_)[piece.get()] = [] { return std::unique_ptr<Piece>(std::make_unique<T>()); };
        templates_.push_back(std::move(piece));
        return *this;
    }
    std::shared_ptr<KindPool> MakePool() const { return std::make_shared<KindPool>(makers_); }
    // NormalPiece in five colours, FillPowerPiece in four, a lock attachment and a colourless rock.
    static KindTemplates Standard() {
        KindTemplates t;
        for (const MatchFlag& c : {MatchFlag::Red, MatchFlag::Blue, MatchFlag::Green, MatchFlag::Yellow, MatchFlag::Purple})
            t.Add("NormalPiece", c);
        for (const MatchFlag& c : {MatchFlag::Red, MatchFlag::Blue, MatchFlag::Green, MatchFlag::Yellow})
            t.Add("FillPowerPiece", c);
        t.Add("LockPiece", MatchFlag::NotMatchable, 1, false);
        t.Add("RockPiece", MatchFlag::NotMatchable, 0, false);
        return t;
    }
    std::shared_ptr<PieceDatabase> MakeDatabase() const {
        auto db = std::make_shared<PieceDatabase>();
        db->specialMatchIds = {"?", "?0", "?1", "?2", "?3", "?4"};
        std::vector<const Piece*> pieces;
        for (const auto& t : templates_) pieces.push_back(t.get());
        db->RebuildFromAssets(pieces);
        return db;
    }

private:
    std::vector<std::unique_ptr<Piece>> templates_;
    std::shared_ptr<PieceMakers> makers_ = std::make_shared<PieceMakers>();
};

// Makers for every template of a database: instances mirror their template's kind, colour and layer.
inline std::shared_ptr<PieceMakers> MirroringMakers(const PieceDatabase& db) {
    auto makers = std::make_shared<PieceMakers>();
    for (const PieceInfo* info : db.AllPieces()) {
        if (!info->gamePrefab) continue;
        const Piece* prefab = info->gamePrefab;
        (*makers)[prefab] = [prefab] {
            auto piece = std::make_unique<KindPiece>();
            piece->kind = std::string(prefab->TypeName());
            piece->color = prefab->MatchFlag();
            piece->layer = prefab->TileLayer();
            return std::unique_ptr<Piece>(std::move(piece));
        };
    }
    return makers;
}

class FakeSession : public IGameBoardSession {
public:
    explicit FakeSession(int seed = 7) : random(seed) {}

    const levels::LevelAssetBase* LevelAssetOfSession() const override { return asset.get(); }
    std::vector<MatchFlag> GetSpawnColors(const std::function<bool(const MatchFlag&)>& filter) const override {
        std::vector<MatchFlag> out;
        for (const MatchFlag& c : spawnColors)
            if (!filter || filter(c)) out.push_back(c);
        return out;
    }
    std::vector<MatchFlag> AdjustedEnabledPowerupColors() const override { return powerColors; }
    int QueueRandomizerBottomHeight() const override { return bottomHeight; }
    VantrelModules::Random::IRandom& LogicRandom() override { return random; }

    std::shared_ptr<levels::LevelAssetBase> asset;
    std::vector<MatchFlag> spawnColors{MatchFlag::Red, MatchFlag::Blue, MatchFlag::Green};
    std::vector<MatchFlag> powerColors;
    int bottomHeight = 4;
    VantrelModules::Random::SeededRandom random;
};

// Tile lists written row by row: "R" NormalPiece:Red, "B", "G", "Y", "P"; "." empty; any other
// word is taken as a piece id ("NormalPiece:?1", "RockPiece").
inline std::vector<levels::TileInfo> Tiles(const std::vector<std::string>& ids) {
    static const std::map<std::string, std::string> shortNames = {
        {"R", "NormalPiece:Red"}, {"B", "NormalPiece:Blue"}, {"G", "NormalPiece:Green"},
        {"Y", "NormalPiece:Yellow"}, {"P", "NormalPiece:Purple"}, {".", ""}};
    std::vector<levels::TileInfo> tiles;
    for (const std::string& id : ids) {
        const auto found = shortNames.find(id);
        tiles.push_back(levels::TileInfo{{found != shortNames.end() ? found->second : id, 0, 0}, {}});
    }
    return tiles;
}

// A tile list of `count` empty tiles with the given ids at the given indexes.
inline std::vector<levels::TileInfo> SparseTiles(int count, const std::map<int, std::string>& at) {
    std::vector<std::string> ids(static_cast<std::size_t>(count), ".");
    for (const auto& [index, id] : at) ids[static_cast<std::size_t>(index)] = id;
    return Tiles(ids);
}

inline std::shared_ptr<levels::LevelAsset> LevelWith(std::vector<levels::TileInfo> tiles) {
    auto level = std::make_shared<levels::LevelAsset>();
    level->tiles = std::move(tiles);
    level->moves = 20;
    level->starThresholds = {1, 2, 3};
    return level;
}

// A game board with its own level context, set up from a tile list through the templates.
struct LevelBoard {
    explicit LevelBoard(const KindTemplates& kinds) : scope(context), templates(kinds), pool(kinds.MakePool()) {}

    void Build(std::vector<levels::TileInfo> tiles) {
        session.asset = LevelWith(std::move(tiles));
        board.InitializePool(pool, templates.MakeDatabase());
        board.BuildLevel();
    }

    LevelContext context;
    LevelContext::Scope scope;
    const KindTemplates& templates;
    std::shared_ptr<KindPool> pool;
    FakeSession session;
    GameBoard board{session};
};

}  // namespace board::testing
