// Test doubles for the endless board: a feature handler with checkpoint data, a recording
// inventory, booster runner and checkpoint views, and a board on a scene built from blocks.
#pragma once

#include "tests/game/board/SetupFakes.h"

#include "core/fibers/Fiber.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/powers/endless/EndlessChallengeGameBoard.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace board::testing {

using powers::EndlessBoardServices;
using powers::EndlessChallengeBonusInfo;
using powers::EndlessChallengeBonusType;
using powers::EndlessChallengeCheckpointData;
using powers::EndlessChallengeGameBoard;
using powers::EndlessChallengeSessionStats;
using powers::EndlessCheckpointLayout;
using powers::IEndlessBoosterRunner;
using powers::IEndlessChallengeHandler;
using powers::IEndlessCheckpointView;
using powers::IEndlessCheckpointViewFactory;
using powers::IEndlessInventory;
using powers::ItemAmount;

// Runs a routine to its end, frame by frame.
inline void RunToEnd(Fibers::Coroutine routine) {
    // The routine is moved into a local fiber, so its coroutine frame belongs to this call and is
    // gone on return; the caller cannot step it again afterwards.
    Fibers::Fiber fiber(std::move(routine), Fibers::FiberBucket::Manual);
    fiber.StepUntilTerminated();
}

// Answers come from public fields that a test may change at any time, and calls are written as
// text to this class's own `log`. That log is separate from the shared EventLog, so the order
// between a handler call and an inventory or booster call cannot be read from either.
class FakeEndlessHandler : public IEndlessChallengeHandler {
public:
    FakeEndlessHandler() {
        // The type appears twice, as map key and inside the info. GetBonusInfo looks at the key
        // alone, so the two must be kept equal by hand.
        bonusInfos[EndlessChallengeBonusType::VariableExtraMoves] = {EndlessChallengeBonusType::VariableExtraMoves, "ExtraMovesLogic", "moves", 0};
        bonusInfos[EndlessChallengeBonusType::PindleJarSmall] = {EndlessChallengeBonusType::PindleJarSmall, "JarSmallLogic", "jar", 0};
        bonusInfos[EndlessChallengeBonusType::PindleJarFillUp] = {EndlessChallengeBonusType::PindleJarFillUp, "JarFillLogic", "jarFill", 0};
    }
    // Hands out a copy, so a change to `checkpoints` shows up in the next call and not in a list
    // that was returned before.
    std::vector<EndlessChallengeCheckpointData> GetCheckPointsData() const override { return checkpoints; }
    std::optional<EndlessChallengeBonusInfo> GetBonusInfo(EndlessChallengeBonusType type) const override {
        const auto found = bonusInfos.find(type);
        // A type with no entry gives nullopt; a test can erase an entry to get that answer for a
        // type the constructor filled in.
        if (found == bonusInfos.end()) return std::nullopt;
        return found->second;
    }
    void TrySetHighestRow(int rows) override { log.push_back("highest " + std::to_string(rows)); }
    bool ShouldDeactivateFeature() const override { return deactivate; }
    Fibers::Coroutine TryShowLeaderboard() override {
        log.push_back("leaderboard");
        // The yield splits the two log entries, so "leaderboard closed" appears only if the caller
        // keeps stepping the routine instead of dropping it after its first step.
        co_yield nullptr;
        log.push_back("leaderboard closed");
    }
    Fibers::Coroutine SubmitAndUpdateAfterPlayedLevel(std::string sessionId, EndlessChallengeSessionStats stats, int rows,
                                                      powers::EndlessAttemptFigures figures) override {
        log.push_back("submit " + sessionId + " " + std::to_string(rows) + " checkpoints " + std::to_string(stats.CheckpointsReached()) +
                      " good moves " + std::to_string(figures.goodMoves));
        // With no yield in the body, this statement is what makes the function a coroutine; the
        // routine ends without waiting a frame.
        co_return;
    }

    std::vector<EndlessChallengeCheckpointData> checkpoints;
    std::map<EndlessChallengeBonusType, EndlessChallengeBonusInfo> bonusInfos;
    bool deactivate = false;
    std::vector<std::string> log;
};

// One log for inventory, boosters and checkpoint views, so tests see their order.
using EventLog = std::vector<std::string>;

class RecordingInventory : public IEndlessInventory {
public:
    explicit RecordingInventory(EventLog& log) : log_(log) {}
    void AddItem(const std::string& item, int amount, const std::string& tag) override {
        // AddItem("coin", 5, "endless") is logged as "add coin 5 [endless]".
        log_.push_back("add " + item + " " + std::to_string(amount) + " [" + tag + "]");
    }

private:
    EventLog& log_;
};

class RecordingBoosters : public IEndlessBoosterRunner {
public:
    explicit RecordingBoosters(EventLog& log) : log_(log) {}
    Fibers::Coroutine ResolveBooster(EndlessChallengeBonusInfo booster) override {
        // The suffix is added only for a non-zero amount: "ExtraMovesLogic" with 3 extra moves
        // reads "ExtraMovesLogic+3", with 0 plain "ExtraMovesLogic". The name is built before the
        // yield so that the start and done entries match.
        const std::string name = booster.logicPrefab + (booster.variableExtraMoves ? "+" + std::to_string(booster.variableExtraMoves) : "");
        log_.push_back("booster " + name);
        co_yield nullptr;  // takes a frame, as a real booster does
        log_.push_back("booster done " + name);
    }

private:
    EventLog& log_;
};

class RecordingCheckpointView : public IEndlessCheckpointView {
public:
    RecordingCheckpointView(EventLog& log, int id) : log_(log), id_(std::to_string(id)) {}
    // Destruction is logged, so a test can tell when the owner let go of a view and where that
    // falls among the rewards. The log must therefore outlive every view.
    ~RecordingCheckpointView() override { log_.push_back("destroy " + id_); }
    float Width() const override { return 100.0f; }
    void SetRowLabel(const std::string& text) override { label = text; }
    void SetLocalPosition(engine::Vector3 p) override { position = p; }
    void ShowInventoryRewards(const std::vector<ItemAmount>& items) override { shownInventory = items.size(); }
    int AddIngameRewardItem(const std::string& sprite, const std::string& amount) override {
        items.push_back(sprite + " " + amount);
        // The handle is the item's index. Hiding an item does not erase it from `items`, so
        // handles given out earlier keep pointing at the same entry.
        return static_cast<int>(items.size()) - 1;
    }
    // at() throws std::out_of_range for a handle that was never given out; a negative one becomes
    // a huge index in the cast and throws as well.
    void HideIngameRewardItem(int handle) override { log_.push_back("hide " + id_ + " " + items.at(static_cast<std::size_t>(handle))); }
    engine::Vector2 RewardGridPivotSize() const override { return pivotSize; }
    void SetRewardGridPivotSize(engine::Vector2 size) override { pivotSize = size; }
    void ApplyLayout(const EndlessCheckpointLayout& l) override { layout = l; }
    Fibers::Coroutine AnimateRewardGrid() override {
        log_.push_back("grid " + id_);
        co_return;
    }

    std::string label;
    engine::Vector3 position;
    std::size_t shownInventory = 0;
    std::vector<std::string> items;
    engine::Vector2 pivotSize{50.0f, 20.0f};
    EndlessCheckpointLayout layout;

private:
    EventLog& log_;
    std::string id_;
};

class RecordingCheckpointViews : public IEndlessCheckpointViewFactory {
public:
    explicit RecordingCheckpointViews(EventLog& log) : log_(log) {}
    std::unique_ptr<IEndlessCheckpointView> Create() override {
        // The id is the number of views created so far, so the first view is "0" and the second
        // "1". It has to be read before the push_back below.
        auto view = std::make_unique<RecordingCheckpointView>(log_, static_cast<int>(created.size()));
        created.push_back(view.get());
        return view;
    }
    std::vector<RecordingCheckpointView*> created;  // not owned; destroyed views stay listed

private:
    EventLog& log_;
};

// A block of 46 tiles (four rows) all of one piece id.
inline levels::EndlessLevelBlock Block(const std::string& id) {
    return levels::EndlessLevelBlock{Tiles(std::vector<std::string>(46, id))};
}

// Hard red, medium blue, easy green and yellow: each block's colour tells where it landed.
inline std::shared_ptr<levels::EndlessLevel> ColouredEndlessLevel() {
    auto level = std::make_shared<levels::EndlessLevel>();
    level->endlessLevelBlocksHard = {Block("R")};
    level->endlessLevelBlocksMedium = {Block("B")};
    level->endlessLevelBlocksEasy = {Block("G"), Block("Y")};
    level->moves = 30;
    level->starThresholds = {1, 2, 3};
    return level;
}

// An endless board on a scene, with every service recording into one log.
struct EndlessBoardFixture {
    explicit EndlessBoardFixture(std::shared_ptr<levels::EndlessLevel> level = ColouredEndlessLevel(), bool inDatabase = true)
        : scope(context) {
        // The asset is in the session before the board is constructed and its pool initialized.
        session.asset = std::move(level);
        EndlessBoardServices services;
        // The services hold plain pointers to fixture members. Those members are declared above
        // `board`, so they are destroyed after it and the pointers hold for the board's whole
        // life.
        services.handler = &handler;
        services.levelInEndlessDatabase = inDatabase;
        services.checkpointViews = &views;
        services.inventory = &inventory;
        services.boosters = &boosters;
        services.levelElementWidth = 140.0f;
        services.hudElementWidth = 100.0f;
        services.screenWidth = 1.0f;
        services.screenHeight = 2.0f;
        board = std::make_unique<EndlessChallengeGameBoard>(session, services);
        parent = engine::GameObject::Create("GameView");
        // The callback ignores the object it is given and returns the fixture's one pool, so
        // pieces from any request share it.
        board->InitializePool(*parent->transform(), [this](engine::GameObject&) { return pool; }, templates.MakeDatabase());
    }

    // Removes every piece below the given number of rows from the top, as if the player had
    // cleared the rest.
    void KeepTopRows(int rows) {
        // Row y counts from 0 at the top, so rows = 2 keeps y 0 and 1 and despawns the rest, while
        // rows = 0 clears the board.
        for (Piece* piece : board->GetAllPiecesOnBoard())
            if (board->Grid().GetCoordFromIndex(piece->TileIndex()).y >= rows) board->DespawnPiece(*piece);
    }

    // Declared first, so the engine is up before the board and the scene object are made and is
    // torn down after all the other members.
    engine::Engine engine;
    LevelContext context;
    LevelContext::Scope scope;
    KindTemplates templates = KindTemplates::Standard();
    // Built from `templates`, which must stay declared above it because members are initialized in
    // declaration order.
    std::shared_ptr<KindPool> pool = templates.MakePool();
    FakeSession session;
    FakeEndlessHandler handler;
    // The recorders below bind to this log by reference, and checkpoint views still write
    // "destroy" entries when they go, so it has to stay above them and above `board`.
    EventLog log;
    RecordingInventory inventory{log};
    RecordingBoosters boosters{log};
    RecordingCheckpointViews views{log};
    std::unique_ptr<EndlessChallengeGameBoard> board;
    engine::GameObject* parent = nullptr;
};

}  // namespace board::testing
