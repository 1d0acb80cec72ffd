// A small level for the hit tests: engine, board on a scene pool of real piece kinds, recorded effects, and a fiber driver.
#pragma once

#include "tests/game/board/BoardFakes.h"

#include "core/fibers/Fiber.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/board/grid/LevelContext.h"
#include "game/board/grid/ZSorter.h"
#include "game/board/modules/SquidPiece.h"
#include "game/board/pieces/ChainPieces.h"
#include "game/board/pieces/PieceContext.h"
#include "game/board/pieces/PieceKinds.h"
#include "game/board/pieces/PiecePresentation.h"
#include "game/board/setup/LevelVisuals.h"
#include "game/board/turn/ResolveState.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace board::hittest {

using testing::TestBoard;

// Lets a test place real piece classes on a board, run coroutines against a stepping engine and
// read back the effects they spawned. HitFixture puts the level and piece contexts in scope and
// gives the board a HitKindPool and a database made from HitKindTemplates. Place asks the board
// for a piece by id, and the pool builds it by kind name on a new scene object or reuses an idle
// one. Templates only describe kinds and never stand on the board, so a new kind needs both a
// template and an entry in the maker table.
struct EffectRecord {
    std::string name;
    engine::Vector3 position;
    int layer;
};

// Records every effect and hands out a scene object for it, as the level screen's pool would.
class RecordingEffects : public IEffectPool {
public:
    engine::Transform* SpawnEffect(std::string_view name, engine::Vector3 position, int layer) override {
        // The name is copied because a string_view may not outlive the call. The record keeps the
        // spawn position even if the returned transform is moved later.
        spawned.push_back(EffectRecord{std::string(name), position, layer});
        engine::GameObject* object = engine::GameObject::Create(std::string(name));
        object->transform()->SetPosition(position);
        return object->transform();
    }
    // Lists the names in spawn order with repeats kept, so a test can compare both order and
    // number.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : spawned) names.push_back(e.name);
        return names;
    }
    std::vector<EffectRecord> spawned;
};

// Makes each kind's instance on its own scene object (with a depth sorter), reuses despawned
// instances of the same kind and colour, and copies the template's colour.
class HitKindPool : public IPiecePool {
public:
    void CreatePrefabPool(const PieceInfo&, int) override {}
    Piece* Spawn(const PieceInfo& info) override {
        // The key is the whole id, colour included, so red and blue pieces of a kind have separate
        // idle lists. That is why the colour is copied only when an instance is made.
        const std::string key = info.id.ToString();
        auto& idle = free_[key];
        Piece* piece = nullptr;
        if (!idle.empty()) {
            piece = idle.back();
            idle.pop_back();
            // Undoes the deactivation done by Despawn, and does so before OnSpawned runs on the
            // piece.
            piece->gameObject()->SetActive(true);
        } else {
            engine::GameObject* object = engine::GameObject::Create("piece");
            object->AddComponent<ZSorter>();
            // The maker is chosen by kind name alone; the colour follows from the template just
            // below.
            piece = Make(info.id.TypeName(), *object);
            if (auto* colored = dynamic_cast<ColoredPiece*>(piece)) {
                colored->matchColor = info.gamePrefab->MatchFlag();
                // A morph piece has a default colour besides its current one, and both must start
                // as the template's.
                if (auto* morph = dynamic_cast<MorphPiece*>(piece)) morph->defaultMatchColor = colored->matchColor;
            }
        }
        kindOf_[piece] = key;
        ++spawned;
        piece->OnSpawned();
        return piece;
    }
    void Despawn(Piece& instance) override {
        // Only deactivated, not destroyed, so pointers a test still holds to the piece stay usable
        // until it is spawned again.
        instance.gameObject()->SetActive(false);
        // The key comes from the last spawn; at() throws for a piece this pool never handed out.
        free_[kindOf_.at(&instance)].push_back(&instance);
        ++despawned;
    }

    int spawned = 0;
    int despawned = 0;

private:
    static Piece* Make(const std::string& kind, engine::GameObject& object) {
        // Built once, on the first call, and shared by all pools. The keys must equal the type
        // names found in the piece ids.
        static const std::map<std::string, std::function<Piece*(engine::GameObject&)>> makers = {
            {"NormalPiece", [](engine::GameObject& o) -> Piece* { return o.AddComponent<NormalPiece>(); }},
            {"GoalPiece", [](engine::GameObject& o) -> Piece* { return o.AddComponent<GoalPiece>(); }},
            {"PlusPiece", [](engine::GameObject& o) -> Piece* { return o.AddComponent<PlusPiece>(); }},
            {"MorphPiece", [](engine::GameObject& o) -> Piece* { return o.AddComponent<MorphPiece>(); }},
            {"RainbowPiece", [](engine::GameObject& o) -> Piece* { return o.AddComponent<RainbowPiece>(); }},
            {"CloudPiece", [](engine::GameObject& o) -> Piece* { return o.AddComponent<CloudPiece>(); }},
            {"DeathPiece", [](engine::GameObject& o) -> Piece* { return o.AddComponent<DeathPiece>(); }},
            {"FrozenPiece", [](engine::GameObject& o) -> Piece* { return o.AddComponent<FrozenPiece>(); }},
            {"MetalPiece", [](engine::GameObject& o) -> Piece* { return o.AddComponent<MetalPiece>(); }},
            {"BumperPiece", [](engine::GameObject& o) -> Piece* { return o.AddComponent<BumperPiece>(); }},
            {"SpikePiece", [](engine::GameObject& o) -> Piece* { return o.AddComponent<SpikePiece>(); }},
            {"ChainPiece", [](engine::GameObject& o) -> Piece* { return o.AddComponent<ChainPiece>(); }},
            {"LockPiece", [](engine::GameObject& o) -> Piece* { return o.AddComponent<LockPiece>(); }},
            {"InkPiece", [](engine::GameObject& o) -> Piece* { return o.AddComponent<InkPiece>(); }},
            {"PropellerPiece", [](engine::GameObject& o) -> Piece* { return o.AddComponent<PropellerPiece>(); }},
            {"SquidPiece", [](engine::GameObject& o) -> Piece* { return o.AddComponent<SquidPiece>(); }},
        };
        // A kind without an entry throws std::out_of_range here, so a forgotten maker shows up at
        // the first spawn.
        return makers.at(kind)(object);
    }

    std::map<std::string, std::vector<Piece*>> free_;
    std::map<Piece*, std::string> kindOf_;
};

// Templates of every kind the tests place; coloured kinds in the five colours.
class HitKindTemplates {
public:
    HitKindTemplates() {
        // Three classes in five colours give 15 templates; with the red goal and the 12 plain
        // kinds below, the database receives 28.
        for (const MatchFlag& color : {MatchFlag::Red, MatchFlag::Blue, MatchFlag::Green, MatchFlag::Yellow, MatchFlag::Purple}) {
            Colored<NormalPiece>(color);
            Colored<PlusPiece>(color);
            Colored<MorphPiece>(color);
        }
        // Red is the only goal colour with a template here.
        Colored<GoalPiece>(MatchFlag::Red);
        Plain<RainbowPiece>();
        Plain<CloudPiece>();
        Plain<DeathPiece>();
        Plain<FrozenPiece>();
        Plain<MetalPiece>();
        Plain<BumperPiece>();
        Plain<SpikePiece>();
        Plain<ChainPiece>();
        Plain<LockPiece>();
        Plain<InkPiece>();
        Plain<PropellerPiece>();
        Plain<SquidPiece>();
    }
    std::shared_ptr<PieceDatabase> MakeDatabase() const {
        auto db = std::make_shared<PieceDatabase>();
        std::vector<const Piece*> all;
        // The database gets raw pointers while pieces_ keeps ownership, so this object must
        // outlive the database's use of them.
        for (const auto& p : pieces_) all.push_back(p.get());
        db->RebuildFromAssets(all);
        return db;
    }

private:
    template <class T>
    void Colored(const MatchFlag& color) {
        auto p = std::make_unique<T>();
        p->matchColor = color;
        pieces_.push_back(std::move(p));
    }
    template <class T>
    void Plain() { pieces_.push_back(std::make_unique<T>()); }

    std::vector<std::unique_ptr<Piece>> pieces_;
};

class HitFixture : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so both contexts exist before their scopes,
    // and templates, pool and board are ready when the body runs.
    HitFixture() : levelScope_(level_), pieceScope_(pieces_) {
        pieces_.effects = effects_;
        board_.InitializePool(pool_, templates_.MakeDatabase());
    }

    // The piece placed at (x, y); fails the test when the board refuses it.
    template <class T = FWPiece>
    T* Place(int x, int y, const std::string& id, int direction = 0) {
        const int index = board_.Topology().GetIndexFromCoord(Coord(x, y));
        Piece* piece = board_.SpawnPieceAt(index, PieceId::FromString(id));
        // EXPECT_NE records the failure and carries on, which is why the next line tests for null
        // again.
        EXPECT_NE(piece, nullptr) << id << " at " << x << "," << y;
        // Direction 0 means no call at all, so the piece keeps the direction it was spawned with.
        if (piece && direction != 0) {
            piece->SetDirection(direction);
        }
        // Also null when the piece was placed but is not a T; that case adds no test failure of
        // its own, so callers asking for a narrower type should check.
        return dynamic_cast<T*>(piece);
    }
    Tile At(int x, int y) { return board_.GetTile(board_.Topology().GetIndexFromCoord(Coord(x, y))); }

    // Steps a fiber running `code` and the engine, frame by frame, until it ends; the seconds of
    // engine time it took. Fails after maxFrames.
    float Run(Fibers::Coroutine code, float dt = 1.0f / 120.0f, int maxFrames = 2000) {
        const float start = engine::Time::time();
        Fibers::Fiber fiber(std::move(code), Fibers::FiberBucket::Manual);
        int frames = 0;
        // The fiber steps before the engine, so a coroutine that ends on its first step takes zero
        // engine time.
        while (fiber.Step()) {
            // With maxFrames at 2000, the engine steps 2000 times and the failure comes when the
            // fiber is still running at its 2001st step. At the default dt that is about 16.7
            // seconds of steps.
            if (++frames > maxFrames) {
                ADD_FAILURE() << "coroutine still running after " << maxFrames << " frames";
                break;
            }
            engine_.Step(dt);
        }
        return engine::Time::time() - start;
    }

    // Declared first so that it is destroyed last, after the board, the pool and the contexts that
    // work with its scene objects.
    engine::Engine engine_;
    LevelContext level_;
    LevelContext::Scope levelScope_;
    PieceContext pieces_;
    PieceContext::Scope pieceScope_;
    std::shared_ptr<RecordingEffects> effects_ = std::make_shared<RecordingEffects>();
    HitKindTemplates templates_;
    // Shared with the board, so a test can read the spawned and despawned counts while the board
    // uses the pool.
    std::shared_ptr<HitKindPool> pool_ = std::make_shared<HitKindPool>();
    TestBoard board_;
};

}  // namespace board::hittest
