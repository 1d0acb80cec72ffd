// Test doubles for the board: piece kinds, a recording piece pool and a level board on the 12-wide grid.
#pragma once

#include "game/board/grid/Board.h"
#include "game/board/grid/BubbleTopology.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace board::testing {

// Supplies piece, pool and board doubles that count or log the calls made on them. PieceTemplates
// holds one prototype per kind and passes their addresses to the database; the pool uses that
// address, found in info.gamePrefab, as the key for cloning a prototype or recycling an idle
// clone. The prototypes must therefore outlive the database and any pool that still spawns from
// it.
class FakeNormalPiece : public Piece {
    BOARD_PIECE_CLASS(NormalPiece)
    const board::MatchFlag& MatchFlag() const override { return matchColor; }
    bool IsBasicPiece() const override { return true; }
    void SpawnedByBoard(board::Board&) override { ++spawnedByBoardCalls; }
    board::MatchFlag matchColor;
    // Nothing here resets the count, so an instance the pool reuses carries on from its earlier
    // total.
    int spawnedByBoardCalls = 0;
};

class FakeLockPiece : public Piece {
    BOARD_PIECE_CLASS(LockPiece)
    int TileLayer() const override { return 1; }
    bool IsAttachment() const override { return true; }
    bool IsRotatable() const override { return true; }
};

class FakeInkPiece : public Piece {
    BOARD_PIECE_CLASS(InkPiece)
    int TileLayer() const override { return 2; }
    bool IsAttachment() const override { return true; }
};

class FakeFirePiece : public Piece {
    BOARD_PIECE_CLASS(FirePiece)
};

// Owns every instance; reuses a despawned instance of the same template before making one.
class FakePiecePool : public IPiecePool {
public:
    void CreatePrefabPool(const PieceInfo& info, int preloadAmount) override {
        preloads.push_back(info.id.ToString() + " x" + std::to_string(preloadAmount));
    }

    Piece* Spawn(const PieceInfo& info) override {
        ++spawnCount;
        Piece* piece = nullptr;
        // Indexing creates an empty list for a template seen for the first time, so its first
        // spawn goes to Clone.
        auto& idle = free_[info.gamePrefab];
        if (!idle.empty()) {
            piece = idle.back();
            idle.pop_back();
        } else {
            // The vector holds pointers, so its growth never moves a piece, and the raw pointers
            // in free_ and templateOf_ stay valid.
            owned_.push_back(Clone(*info.gamePrefab));
            piece = owned_.back().get();
        }
        templateOf_[piece] = info.gamePrefab;
        // Runs for new and reused instances alike, after the template is recorded, so the piece
        // can already be despawned from here on.
        piece->OnSpawned();
        return piece;
    }

    void Despawn(Piece& instance) override {
        ++despawnCount;
        // A piece that this pool did not spawn has no entry, and at() throws std::out_of_range.
        free_[templateOf_.at(&instance)].push_back(&instance);
    }

    int spawnCount = 0;
    int despawnCount = 0;
    std::vector<std::string> preloads;

private:
    // The concrete type is found by casting, and whatever matches none of the tests becomes a
    // FakeFirePiece. A new fake kind needs its own branch here.
    static std::unique_ptr<Piece> Clone(const Piece& prefab) {
        if (auto* normal = dynamic_cast<const FakeNormalPiece*>(&prefab)) {
            auto copy = std::make_unique<FakeNormalPiece>();
            copy->matchColor = normal->matchColor;
            copy->tileIndex = 77;  // stale until the spawn notification clears it
            return copy;
        }
        if (dynamic_cast<const FakeLockPiece*>(&prefab)) return std::make_unique<FakeLockPiece>();
        if (dynamic_cast<const FakeInkPiece*>(&prefab)) return std::make_unique<FakeInkPiece>();
        return std::make_unique<FakeFirePiece>();
    }

    std::vector<std::unique_ptr<Piece>> owned_;
    std::map<const Piece*, std::vector<Piece*>> free_;
    std::map<const Piece*, const Piece*> templateOf_;
};

class TestBoard : public Board {
public:
    TestBoard() : topology_(BubbleTopology::CreateFromTotal(12, 1999, 1.0f)) {}

    const ITopology& Topology() const override { return topology_; }
    engine::Vector3 TileOffset() const override { return {-5.5f, -0.5f, 0.0f}; }
    bool TileIndexDisabled(int index) const override { return disabled.count(index) != 0; }
    void BuildLevel() override {}

    // Read afresh on every TileIndexDisabled call, so a test may add or remove indexes at any
    // time.
    std::set<int> disabled;

private:
    BubbleTopology topology_;
};

// Templates: NormalPiece in Red and Blue, LockPiece, InkPiece, FirePiece; tokens "?" and "?0".
struct PieceTemplates {
    PieceTemplates() {
        // Both prototypes are of one class, so the colour must be set before MakeDatabase runs for
        // the two to differ as kinds.
        red.matchColor = MatchFlag::Red;
        blue.matchColor = MatchFlag::Blue;
        red.prewarmAmount = 3;
        lock.prewarmAmount = 1;
    }

    std::shared_ptr<PieceDatabase> MakeDatabase() const {
        auto db = std::make_shared<PieceDatabase>();
        db->specialMatchIds = {"?", "?0"};
        db->RebuildFromAssets({&red, &blue, &lock, &ink, &fire});
        return db;
    }

    FakeNormalPiece red;
    FakeNormalPiece blue;
    FakeLockPiece lock;
    FakeInkPiece ink;
    FakeFirePiece fire;
};

}  // namespace board::testing
