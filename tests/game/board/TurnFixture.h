// A played level for the turn tests: engine, a session with the real turn logic on a scene pool of real piece kinds, and frame stepping.
#pragma once

#include "tests/game/board/HitFixture.h"
#include "tests/game/board/SessionFakes.h"

#include "engine/scene/Engine.h"
#include "game/board/session/LevelSession.h"
#include "game/board/setup/GameBoard.h"
#include "game/board/turn/TurnLogic.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace board::turntest {

using Placement = std::map<std::pair<int, int>, std::string>;

// Records its calls into a shared log, so the order of modules and events can be read together.
class RecordingModule : public LogicModule {
public:
    RecordingModule(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    void Begin(LevelSession&) override { log_.push_back(name_ + ".Begin"); }
    void TurnCompleted(LevelSession&) override { log_.push_back(name_ + ".TurnCompleted"); }
    void End(LevelSession&) override { log_.push_back(name_ + ".End"); }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

class RecordingBeehive : public ITurnBeehive {
public:
    void Reset() override { ++resets; }
    void AddCharge(int amount) override { charge += amount; }
    int resets = 0;
    int charge = 0;
};

class TurnFixture : public ::testing::Test {
protected:
    static constexpr float kTileSize = 100.0f;
    static constexpr float kFrame = 1.0f / 60.0f;

    TurnFixture() : levelScope_(level_), pieceScope_(pieces_) {
        pieces_.effects = effects_;
        auto visuals = std::make_shared<LevelVisuals>();
        visuals->fallingCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        pieces_.levelVisuals = visuals;
        level_.FloorWorldPositionFunction = [] { return engine::Vector3(0.0f, -1500.0f, 0.0f); };
    }

    // The level screen destroys its session when it goes; the modules let go of the queue there.
    ~TurnFixture() override {
        if (session_) session_->Destroy();
    }

    int Index(int x, int y) const { return board_->Topology().GetIndexFromCoord(Coord(x, y)); }
    Tile At(int x, int y) { return board_->GetTile(Index(x, y)); }
    // Board-local centre of a tile, computed before the board exists.
    engine::Vector2 Centre(int x, int y) const {
        const engine::Vector3 p = board_->GetTilePosition(Index(x, y));
        return {p.x, p.y};
    }

    // Builds the level from (column, row) -> piece id and starts the session; `shots` are the
    // balls the queue hands out first.
    LevelSession& Start(const Placement& at, std::vector<std::string> shots, int moves = 20) {
        std::map<int, std::string> byIndex;
        const BubbleTopology grid = BubbleTopology::CreateFromTotal(GameBoard::kColumns, GameBoard::kGridTiles, 1.0f);
        int count = GameBoard::NUMBER_OF_TILES_FOR_TWO_ROWS;
        for (const auto& [coord, id] : at) {
            const int index = grid.GetIndexFromCoord(Coord(coord.first, coord.second));
            byIndex[index] = id;
            while (count <= index) count += GameBoard::NUMBER_OF_TILES_FOR_TWO_ROWS;
        }
        auto level = testing::LevelWith(testing::SparseTiles(count, byIndex));
        level->moves = moves;
        level->firstPieces = std::move(shots);
        level->spawnInfos = testing::Spawns({{"NormalPiece:Green", 1.0}});
        level->enabledPowerupColors = std::vector<std::string>{};
        proxy_->asset = level;

        LevelSessionServices services;
        services.prefs = prefs_;
        services.configuration = config_;
        services.logicRandom = std::make_shared<VantrelModules::Random::SeededRandom>(5);
        services.gameTime = [] { return engine::Time::time(); };
        services.makeSessionId = [] { return std::string("turn-test"); };
        services.makeTurnLogic = [this](LevelSession& s) {
            auto t = std::make_unique<TurnLogic>(s);
            turn_ = t.get();
            return std::unique_ptr<ITurnLogic>(std::move(t));
        };
        session_ = std::make_unique<LevelSession>(proxy_, nullptr, nullptr, nullptr, services);
        session_->SetPreGameBoosters({});
        board_ = std::make_unique<GameBoard>(*session_);
        board_->SetTileSize(kTileSize);
        board_->InitializePool(pool_, templates_.MakeDatabase());
        session_->Initialize(*board_, cannon_);
        return *session_;
    }

    void Fire(engine::Vector2 origin, engine::Vector2 dir) { cannon_.Release(CannonShot{{CannonAim{origin, dir.normalized()}}}); }
    // Straight up along the column of tile (x, y), from far below the rows.
    void FireUp(int x, int y) { Fire({Centre(x, y).x, -2000.0f}, {0.0f, 1.0f}); }

    // Steps frames until the turn and its floaters are over; false after maxFrames.
    bool FinishTurn(int maxFrames = 2000) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (!session_->IsTurnResolving && turn_->IsFibersTerminated()) return true;
            engine_.Step(kFrame);
        }
        return false;
    }

    std::vector<std::string> BoardIds() {
        std::vector<std::string> ids;
        for (const Tile& t : board_->GetOccupiedTiles())
            for (Piece* p : t.Pieces()) ids.push_back(std::to_string(t.Index) + "=" + p->TypeId().ToString());
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    engine::Engine engine_;
    LevelContext level_;
    LevelContext::Scope levelScope_;
    PieceContext pieces_;
    PieceContext::Scope pieceScope_;
    std::shared_ptr<hittest::RecordingEffects> effects_ = std::make_shared<hittest::RecordingEffects>();
    hittest::HitKindTemplates templates_;
    std::shared_ptr<hittest::HitKindPool> pool_ = std::make_shared<hittest::HitKindPool>();
    std::shared_ptr<testing::FakeProxy> proxy_ = std::make_shared<testing::FakeProxy>();
    std::shared_ptr<testing::MemoryPrefs> prefs_ = std::make_shared<testing::MemoryPrefs>();
    std::shared_ptr<testing::FakeConfig> config_ = std::make_shared<testing::FakeConfig>();
    testing::FakeCannon cannon_;
    std::unique_ptr<LevelSession> session_;
    std::unique_ptr<GameBoard> board_;
    TurnLogic* turn_ = nullptr;
};

}  // namespace board::turntest
