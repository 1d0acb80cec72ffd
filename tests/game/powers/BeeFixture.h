// A played level for the beehive tests: engine, a session with the real turn logic on a scene pool that also makes honey balls, and recording hive ports.
#pragma once

#include "tests/game/board/HitFixture.h"
#include "tests/game/board/SessionFakes.h"

#include "engine/scene/Engine.h"
#include "game/board/session/LevelSession.h"
#include "game/board/setup/GameBoard.h"
#include "game/board/turn/TurnLogic.h"
#include "game/powers/beehive/BeehivePiece.h"
#include "game/powers/beehive/BeehivePorts.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace powers::beetest {

using board::Coord;
using board::MatchFlag;
using Placement = std::map<std::pair<int, int>, std::string>;

// The hit tests' scene pool for the board's kinds, plus honey balls on their own objects.
class BeePool : public board::IPiecePool {
public:
    // Nothing is made ahead of time; Spawn creates objects on demand.
    void CreatePrefabPool(const board::PieceInfo&, int) override {}
    // Kinds other than honey go to the hit tests' pool. Honey balls are taken from the idle list,
    // the last returned first, and a new object is made when that list is empty.
    board::Piece* Spawn(const board::PieceInfo& info) override {
        if (info.id.TypeName() != BeehivePiece::ClassName) return kinds_.Spawn(info);
        BeehivePiece* piece = nullptr;
        if (!idle_.empty()) {
            piece = idle_.back();
            idle_.pop_back();
            piece->gameObject()->SetActive(true);
        } else {
            engine::GameObject* object = engine::GameObject::Create("honey");
            object->AddComponent<board::ZSorter>();
            piece = object->AddComponent<BeehivePiece>();
        }
        // Runs for new and reused balls alike, so a reused one gets the same spawn handling as a
        // fresh one.
        piece->OnSpawned();
        return piece;
    }
    // Must sort by kind just as Spawn does, or a ball would end up in a pool that did not make it.
    // A honey ball is switched off and kept, not destroyed.
    void Despawn(board::Piece& instance) override {
        if (auto* honey = dynamic_cast<BeehivePiece*>(&instance)) {
            honey->gameObject()->SetActive(false);
            idle_.push_back(honey);
            return;
        }
        kinds_.Despawn(instance);
    }

private:
    board::hittest::HitKindPool kinds_;
    // Pointers to inactive components on scene objects; the list does not own them, so the engine
    // must outlive their use.
    std::vector<BeehivePiece*> idle_;
};

// Normal pieces in five colours, a cloud and the honey ball.
class BeeTemplates {
public:
    // These are templates for the piece database, not pieces on the board; those come from the
    // pool.
    BeeTemplates() {
        for (const MatchFlag& c : {MatchFlag::Red, MatchFlag::Blue, MatchFlag::Green, MatchFlag::Yellow, MatchFlag::Purple}) {
            auto p = std::make_unique<board::NormalPiece>();
            p->matchColor = c;
            pieces_.push_back(std::move(p));
        }
        pieces_.push_back(std::make_unique<board::CloudPiece>());
        pieces_.push_back(std::make_unique<BeehivePiece>());
    }
    // The database is built from plain pointers into pieces_, so this object has to outlive it. In
    // the fixture templates_ is declared before the board and is therefore destroyed after it.
    std::shared_ptr<board::PieceDatabase> MakeDatabase() const {
        auto db = std::make_shared<board::PieceDatabase>();
        std::vector<const board::Piece*> all;
        for (const auto& p : pieces_) all.push_back(p.get());
        db->RebuildFromAssets(all);
        return db;
    }

private:
    std::vector<std::unique_ptr<board::Piece>> pieces_;
};

// The start is kept as created while position follows the moves, so a test can compare the two.
struct BeeRecord {
    std::string beeTemplate;
    engine::Vector3 start;
    bool mirrored = false;
    bool alive = true;
    engine::Vector3 position;
};

class RecordingBees : public IBeePresenter {
public:
    // The handle is the index into bees: the first bee is 0, the second 1. Records are never
    // erased, so a handle stays valid and its data readable after the bee is destroyed.
    int CreateBee(std::string_view beeTemplate, engine::Vector3 worldPosition, int) override {
        bees.push_back(BeeRecord{std::string(beeTemplate), worldPosition, false, true, worldPosition});
        return static_cast<int>(bees.size()) - 1;
    }
    // As in the other accessors here, at() throws on a handle that was never given out instead of
    // reading past the list.
    bool Exists(int bee) const override { return bees.at(static_cast<std::size_t>(bee)).alive; }
    engine::Vector3 LocalPosition(int bee) const override { return bees.at(static_cast<std::size_t>(bee)).position; }
    void SetLocalPosition(int bee, engine::Vector3 p) override { bees.at(static_cast<std::size_t>(bee)).position = p; }
    void SetMirrored(int bee, bool m) override { bees.at(static_cast<std::size_t>(bee)).mirrored = m; }
    // With killOnShow, a bee's object goes as soon as it shows (destroyed by the scene).
    void SetVisible(int bee, bool visible) override {
        if (visible && killOnShow) bees.at(static_cast<std::size_t>(bee)).alive = false;
    }
    // Marks the record as gone and keeps it, because erasing it would shift the handles of later
    // bees.
    void Destroy(int bee) override { bees.at(static_cast<std::size_t>(bee)).alive = false; }
    int Alive() const {
        int n = 0;
        for (const auto& b : bees) n += b.alive ? 1 : 0;
        return n;
    }
    std::vector<BeeRecord> bees;
    bool killOnShow = false;
};

// Takes over whenever asked; every target counts as high on the screen when `high` is set.
class RecordingCamera : public IBeeCamera {
public:
    float TopMiddleDifference() override { return 300.0f; }
    // The same answer for every height: 1.0 while high is set and 0.5 otherwise, so a test picks
    // the camera's branch without placing targets.
    float ScreenFraction(float) override { return high ? 1.0f : 0.5f; }
    void SetManualControl(bool manual) override { log.push_back(manual ? "manual" : "released"); }
    // Finishes without waiting, so a pan takes up no frames of its own; the duration is recorded
    // but not played out.
    Fibers::Coroutine PanTo(engine::Vector3 target, float duration) override {
        log.push_back("pan");
        panTarget = target;
        panDuration = duration;
        co_return;
    }
    Fibers::Coroutine MoveToBottom() override {
        log.push_back("bottom");
        co_return;
    }
    bool high = true;
    // Holds the camera calls in order, so a test can check that control was taken before a pan and
    // released after it.
    std::vector<std::string> log;
    engine::Vector3 panTarget;
    float panDuration = 0.0f;
};

class BeeFixture : public ::testing::Test {
protected:
    static constexpr float kTileSize = 100.0f;
    static constexpr float kFrame = 1.0f / 60.0f;

    // The scopes are set up in the initialiser list, before the body fills the contexts. The
    // members assigned here, such as effects_ and config_, already exist because their own
    // initialisers run before the body.
    BeeFixture() : levelScope_(level_), pieceScope_(pieces_) {
        pieces_.effects = effects_;
        auto visuals = std::make_shared<board::LevelVisuals>();
        visuals->fallingCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        pieces_.levelVisuals = visuals;
        // The floor lies 500 units above the point at -2000 from which FireUp shoots.
        level_.FloorWorldPositionFunction = [] { return engine::Vector3(0.0f, -1500.0f, 0.0f); };
        // Small round values for the tests to count with: a cost of 3, hives from level 5 and no
        // multiplying of bees.
        config_->beehive.BeehiveCost = 3;
        config_->beehive.MinLevelForBeehive = 5;
        config_->beehive.BeeCountMultiplier = 1;
    }

    // Without this call the members would go in reverse order of declaration, the board before its
    // session; EndAttempt gives the opposite order.
    ~BeeFixture() override { EndAttempt(); }
    // As the level screen leaves: the session is torn down before it goes, the board after it.
    void EndAttempt() {
        // Destroy runs while the board is still there, then the session is freed and the board
        // after it. Calling this again, or before any Start, does nothing. Afterwards turn_ and
        // tutorial_ point at freed objects until the next Start sets them.
        if (session_) session_->Destroy();
        session_.reset();
        board_.reset();
    }

    int Index(int x, int y) const { return board_->Topology().GetIndexFromCoord(Coord(x, y)); }
    board::Piece* PieceAt(int x, int y) const { return board_->GetPieceFromTile(Index(x, y)); }
    engine::Vector2 Centre(int x, int y) const {
        const engine::Vector3 p = board_->GetTilePosition(Index(x, y));
        return {p.x, p.y};
    }

    // Builds the level from (column, row) -> piece id and starts the session with the real turn
    // logic; `shots` are the balls the queue hands out first.
    board::LevelSession& Start(const Placement& at, std::vector<std::string> shots, int moves = 20) {
        // A restart drops the old attempt first: the board outlives its session.
        EndAttempt();
        std::map<int, std::string> byIndex;
        // Used just to turn coordinates into indices, so its tile size of 1 has no bearing on the
        // board's own size.
        const board::BubbleTopology grid =
            board::BubbleTopology::CreateFromTotal(board::GameBoard::kColumns, board::GameBoard::kGridTiles, 1.0f);
        // The level's length is the smallest multiple of a two-row block that holds the highest
        // index used. With blocks of N tiles, index N - 1 still fits in N, while index N raises
        // the count to 2N. An empty placement gives a single block.
        int count = board::GameBoard::NUMBER_OF_TILES_FOR_TWO_ROWS;
        for (const auto& [coord, id] : at) {
            const int index = grid.GetIndexFromCoord(Coord(coord.first, coord.second));
            byIndex[index] = id;
            while (count <= index) count += board::GameBoard::NUMBER_OF_TILES_FOR_TWO_ROWS;
        }
        auto level = board::testing::LevelWith(board::testing::SparseTiles(count, byIndex));
        // After the given shots the queue can draw nothing but green normal pieces, so a test that
        // fires more shots still knows their colour.
        level->moves = moves;
        level->firstPieces = std::move(shots);
        level->spawnInfos = board::testing::Spawns({{"NormalPiece:Green", 1.0}});
        level->enabledPowerupColors = std::vector<std::string>{};
        level_asset_ = level;
        proxy_->asset = level;

        board::LevelSessionServices services;
        services.prefs = prefs_;
        services.configuration = config_;
        // One object answers for both the test group and the level progress, so a test sets them
        // in the same place.
        services.beehiveAbTest = progress_;
        services.progression = progress_;
        // A fixed seed makes the session's random choices the same on each run.
        services.logicRandom = std::make_shared<VantrelModules::Random::SeededRandom>(5);
        // Game time is the engine's, so it moves on when FinishTurn or a test steps frames.
        services.gameTime = [] { return engine::Time::time(); };
        services.makeSessionId = [] { return std::string("bee-test"); };
        // The raw pointer is taken before ownership moves to the session, since FinishTurn needs
        // the concrete turn logic to ask about floaters.
        services.makeTurnLogic = [this](board::LevelSession& s) {
            auto t = std::make_unique<board::TurnLogic>(s);
            turn_ = t.get();
            return std::unique_ptr<board::ITurnLogic>(std::move(t));
        };
        if (withTutorial_)
            services.makeTutorial = [this](board::LevelSession&) {
                // Made only if withTutorial_ was set before Start; otherwise the session has no
                // tutorial factory and tutorial_ stays null in a fresh fixture.
                auto t = std::make_unique<board::testing::FakeTutorial>();
                tutorial_ = t.get();
                return std::unique_ptr<board::ISessionTutorial>(std::move(t));
            };
        // The board is built on the session, so the session comes first, but it is initialised
        // last, once the board has its tile size, pool and database. The returned reference is
        // valid until the next Start or EndAttempt.
        session_ = std::make_unique<board::LevelSession>(proxy_, nullptr, nullptr, nullptr, services);
        session_->SetPreGameBoosters({});
        board_ = std::make_unique<board::GameBoard>(*session_);
        board_->SetTileSize(kTileSize);
        board_->InitializePool(pool_, templates_.MakeDatabase());
        session_->Initialize(*board_, cannon_);
        return *session_;
    }

    // Straight up along the column of tile (x, y), from far below the rows.
    void FireUp(int x, int y) {
        // The ray starts at x of the tile's centre and y -2000 and points along (0, 1), so it
        // meets the lowest piece in its way, which need not be the named tile.
        cannon_.Release(board::CannonShot{{board::CannonAim{{Centre(x, y).x, -2000.0f}, {0.0f, 1.0f}}}});
    }
    // The same ray as FireUp, for checks that need the path without releasing a shot.
    std::vector<board::ShotRay> RaysUp(int x, int y) const { return {board::ShotRay{{Centre(x, y).x, -2000.0f}, {0.0f, 1.0f}}}; }

    // Steps frames (calling `each` first) until the turn, its floaters and `busy` are over.
    bool FinishTurn(const std::function<bool()>& busy = nullptr, const std::function<void()>& each = nullptr,
                    int maxFrames = 3000) {
        // At 1/60 second a frame, the default 3000 frames are 50 seconds of game time. The end is
        // tested before each step, so a turn already over returns true without moving the clock,
        // though `each` has run once. False means the limit was reached.
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (each) each();
            if (!session_->IsTurnResolving && !turn_->FloatersAreAnimating() && (!busy || !busy())) return true;
            engine_.Step(kFrame);
        }
        return false;
    }

    // One entry per piece, so a tile holding two pieces appears twice. The sort is by text, which
    // puts an entry for tile 10 before one for tile 9; expected lists must be ordered the same
    // way.
    std::vector<std::string> BoardIds() {
        std::vector<std::string> ids;
        for (const board::Tile& t : board_->GetOccupiedTiles())
            for (board::Piece* p : t.Pieces()) ids.push_back(std::to_string(t.Index) + "=" + p->TypeId().ToString());
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // Counts the pieces on the board that a bee has claimed; a piece that has left the board no
    // longer counts, even if it was claimed.
    int TakenPieces() {
        int n = 0;
        for (board::Piece* p : board_->GetAllPiecesOnBoard()) n += p->targettedByBee ? 1 : 0;
        return n;
    }

    // Declared first and so destroyed last, after the pool, session and board that use its scene
    // objects.
    engine::Engine engine_;
    board::LevelContext level_;
    board::LevelContext::Scope levelScope_;
    board::PieceContext pieces_;
    board::PieceContext::Scope pieceScope_;
    std::shared_ptr<board::hittest::RecordingEffects> effects_ = std::make_shared<board::hittest::RecordingEffects>();
    BeeTemplates templates_;
    std::shared_ptr<BeePool> pool_ = std::make_shared<BeePool>();
    std::shared_ptr<board::testing::FakeProxy> proxy_ = std::make_shared<board::testing::FakeProxy>();
    std::shared_ptr<board::testing::MemoryPrefs> prefs_ = std::make_shared<board::testing::MemoryPrefs>();
    std::shared_ptr<board::testing::FakeConfig> config_ = std::make_shared<board::testing::FakeConfig>();
    std::shared_ptr<board::testing::FakeProgress> progress_ = std::make_shared<board::testing::FakeProgress>();
    std::shared_ptr<levels::LevelAsset> level_asset_;
    // Read by Start, so changing it later has no effect on a running session.
    bool withTutorial_ = false;
    board::testing::FakeTutorial* tutorial_ = nullptr;
    board::testing::FakeCannon cannon_;
    std::unique_ptr<board::LevelSession> session_;
    std::unique_ptr<board::GameBoard> board_;
    // Owned by the session and replaced on each Start.
    board::TurnLogic* turn_ = nullptr;
};

}  // namespace powers::beetest
