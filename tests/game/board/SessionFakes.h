// Test doubles for the level session: a level proxy, a recording cannon, stored preferences in
// memory, configuration, tutorial and progression ports, and a fixture that builds a session.
#pragma once

#include "tests/game/board/SetupFakes.h"

#include "game/board/grid/LevelContext.h"
#include "game/board/pieces/PieceKinds.h"
#include "game/board/session/GameBallQueue.h"
#include "game/board/session/LevelSession.h"
#include "game/board/session/LevelSessionStats.h"
#include "runtime/util/random/SeededRandom.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace board::testing {

// Runs a real LevelSession on a real GameBoard while in-memory doubles stand in for its other
// ports. A test adjusts the level, the proxy, the ports and the two flags, then calls Start, which
// fills in the services, builds the session, builds the board on top of it and initialises the one
// with the other. After that the test plays the player through the cannon's Release and Swap and,
// with scriptedTurns set, ends each turn by calling Complete. The doubles answer from public
// fields at the time of each call, so changes made after Start are seen by later queries.
class FakeProxy : public ILevelProxy {
public:
    const levels::LevelAssetBase* LevelAsset() const override { return asset.get(); }
    int Index() const override { return index; }
    bool IsCompleted() const override { return completed; }
    LevelDifficulty Difficulty() const override { return difficulty; }
    bool IsMainLevel() const override { return mainLevel; }
    std::vector<int> StarThresholds() const override { return thresholds; }

    std::shared_ptr<levels::LevelAssetBase> asset;
    int index = 5;
    bool completed = false;
    LevelDifficulty difficulty = LevelDifficulty::Normal;
    bool mainLevel = true;
    std::vector<int> thresholds{100, 200, 300};
};

class FakeCannon : public ISessionCannon {
public:
    NestedEnabler& InputEnabled() override { return input; }
    // The session's aim check is only stored. Release and Fire do not consult it, so a test that
    // cares about it calls aimTest itself.
    void Initialize(GameBoard&, std::function<bool(const CannonShot&)> test) override { aimTest = std::move(test); }
    void ClearAimingState() override { ++clears; }
    void AddAim(float degrees) override { addedAims.push_back(degrees); }

    // Releases an aim straight up (or along dir).
    void Fire(engine::Vector2 dir = {0.0f, 1.0f}) { Release(CannonShot{{CannonAim{{0.0f, -20.0f}, dir}}}); }
    // What the player does to the port: release an aim, tap to swap.
    void Release(const CannonShot& shot) { shoot_(shot); }
    void Swap() { swapped_(); }

    NestedEnabler input;
    std::function<bool(const CannonShot&)> aimTest;
    int clears = 0;
    std::vector<float> addedAims;
};

class MemoryPrefs : public ISessionPrefs {
public:
    int GetInt(const std::string& name, int defaultValue) override {
        // A missing name yields the default without storing it, so values holds just what SetInt
        // or the test put there.
        const auto found = values.find(name);
        return found == values.end() ? defaultValue : found->second;
    }
    void SetInt(const std::string& name, int value) override { values[name] = value; }
    std::map<std::string, int> values;
};

class FakeConfig : public ISessionConfiguration {
public:
    LevelImprovementConfig GetLevelImprovementConfig() const override { return improvement; }
    powers::BeehiveConfig GetBeehiveConfig() const override { return beehive; }
    LevelImprovementConfig improvement;
    powers::BeehiveConfig beehive;
};

// One object fills three ports: Start passes it as progression, as beehive test and as
// reengagement manager.
class FakeProgress : public IMainProgression, public IBeehiveAbTest, public IReengagementRewardManager {
public:
    int GetFarthestUnlockedLevelIndex() const override { return farthest; }
    bool BeehiveEnabled() const override { return beehive; }
    bool IsActiveOnLevel(int levelIndex) const override { return reengagedLevel == levelIndex; }
    int farthest = 50;
    bool beehive = true;
    // The default of -1 matches no level index from 0 upwards, so no such level counts as
    // reengaged until a test names one.
    int reengagedLevel = -1;
};

class FakeTutorial : public ISessionTutorial {
public:
    // Points into the optional, so the result is valid only while step holds a value; an empty
    // step gives null.
    const TutorialStepState* CurrentStep() const override { return step ? &*step : nullptr; }
    std::optional<TutorialStepState> step;
};

class FakeInventory : public IInventoryEvents, public IBoostersForSaga {
public:
    engine::EventView<const ItemChangeInfo&> InventoryChanged() override { return changed; }
    // rfind with position 0 can match only at the start, which makes this a prefix test:
    // "BoosterX" passes and "MyBooster" does not.
    bool IsInventoryItemABooster(const InventoryItem& item) const override { return item.rfind("Booster", 0) == 0; }
    bool IsBoosterUnlocked(const InventoryItem& item, int at) const override {
        const auto found = unlockAt.find(item);
        // An item without an entry is locked at every level. With an entry of 10, level 9 gives
        // false and level 10 gives true.
        return found != unlockAt.end() && at >= found->second;
    }
    engine::Event<const ItemChangeInfo&> changed;
    std::map<InventoryItem, int> unlockAt;
};

// The three balls the relevancy pass proposes; by default it keeps whatever the queue holds.
class FakeRelevant : public IRelevantQueuePieces {
public:
    // Without a proposal this reads the session's queue, so session must be set by then; Start
    // does that before it initialises the session.
    std::array<PieceId, 3> GetRelevantPieces() override {
        ++calls;
        if (proposal) return *proposal;
        const GameBallQueue& queue = *session->BallQueue();
        return {queue.NextPieceToShoot, queue.QueuedPiece, queue.SecondQueuedPiece};
    }
    LevelSession* session = nullptr;
    std::optional<std::array<PieceId, 3>> proposal;
    int calls = 0;
};

// A turn that waits for the test: Shoot uses the shot, Complete ends the turn.
class ScriptedTurnLogic : public ITurnLogic {
public:
    explicit ScriptedTurnLogic(LevelSession& session) : session_(session) {}
    int StreakMultiplier() const override { return streak; }
    void SetBoard(GameBoard*) override {}
    void Shoot(std::vector<ShotRay> shotRays, std::function<void()> done) override {
        ++shots;
        rays = std::move(shotRays);
        // The callback is kept rather than called, which holds the turn open until Complete.
        finished = std::move(done);
        // Comes last, so the rays and the callback are already stored if using the shot leads back
        // to this object.
        session_.UseShot();
    }
    void Complete() {
        // Listeners hear of the completed turn before the shooter's own callback runs.
        turnCompleted_();
        auto done = std::move(finished);
        // Cleared before the call, so a callback that shoots again can store its successor without
        // losing it. A second Complete with no new shot then only raises the event.
        finished = nullptr;
        if (done) done();
    }
    void Initialize() override { ++initialized; }
    void Destroy() override { ++destroyed; }
    bool FloatersAreAnimating() const override { return false; }

    int streak = 1;
    int shots = 0;
    int initialized = 0;
    int destroyed = 0;
    std::vector<ShotRay> rays;
    std::function<void()> finished;

private:
    LevelSession& session_;
};

// A goal piece in a colour, so that the database can key it like the level names it.
struct RedGoal : GoalPiece {
    RedGoal() { matchColor = MatchFlag::Red; }
};
// Gets its colour by overriding the getter, where RedGoal sets a field.
struct RedDeath : DeathPiece {
    const board::MatchFlag& MatchFlag() const override { return MatchFlag::Red; }
};

// Spawn table entries in the level's text form.
inline std::vector<levels::SpawnInfo> Spawns(const std::vector<std::pair<std::string, double>>& entries) {
    std::vector<levels::SpawnInfo> out;
    // Chances are copied as given and not normalised: three entries of 1.0 stay 1.0 each.
    for (const auto& [id, chance] : entries) out.push_back({id, chance, 0});
    return out;
}

// One session on a real game board. Configure `level`, `proxy` and the ports, then Start().
class SessionFixture {
public:
    SessionFixture() : scope_(context_) {
        // The standard templates hold neither a goal nor a death piece, so both are added before
        // Start builds the pool and database from them.
        templates_.AddClass<RedGoal>().AddClass<RedDeath>();
        // Of the 23 tiles, indexes 0 to 2 hold a red goal, a red and a blue piece; the other 20
        // are empty.
        level = LevelWith(SparseTiles(23, {{0, "GoalPiece:Red"}, {1, "R"}, {2, "B"}}));
        level->spawnInfos = Spawns({{"NormalPiece:Red", 1.0}, {"NormalPiece:Blue", 1.0}, {"NormalPiece:Green", 1.0}});
        level->enabledPowerupColors = std::vector<std::string>{"Yellow", "Red", "Blue", "Green"};
        proxy->asset = level;
    }

    LevelSession& Start() {
        // Repeated from the constructor because a test may have pointed level at another asset
        // since. An asset set only on the proxy is overwritten here.
        proxy->asset = level;
        LevelSessionServices services;
        services.prefs = prefs;
        services.configuration = config;
        services.progression = progress;
        services.beehiveAbTest = progress;
        services.reengagement = progress;
        services.inventory = inventory;
        services.logicRandom = random;
        // Reads now at each call, so a test moves the session's clock by assigning the field. The
        // captured pointer ties the session to this fixture's lifetime.
        services.gameTime = [this] { return now; };
        services.makeSessionId = [] { return std::string("session-1"); };
        services.dailyQuest = dailyQuest;
        // Both flags are read only during Start. While one is false its factory stays unset and
        // the matching raw pointer stays null.
        if (scriptedTurns)
            services.makeTurnLogic = [this](LevelSession& s) {
                auto t = std::make_unique<ScriptedTurnLogic>(s);
                // Ownership goes to the caller of the factory, so this pointer is good only for as
                // long as that owner keeps the turn logic.
                turns = t.get();
                return std::unique_ptr<ITurnLogic>(std::move(t));
            };
        if (withTutorial)
            services.makeTutorial = [this](LevelSession&) {
                auto t = std::make_unique<FakeTutorial>();
                tutorial = t.get();
                return std::unique_ptr<ISessionTutorial>(std::move(t));
            };
        session = std::make_unique<LevelSession>(proxy, inventory, relevant, nullptr, services);
        // The double exists before the session it reads from, so the link can be made only now,
        // ahead of Initialize.
        relevant->session = session.get();
        session->SetPreGameBoosters({});
        // The board refers to the session, so the session has to be built first.
        board = std::make_unique<GameBoard>(*session);
        // Both come from the same templates: the pool finds a maker by the prefab address that the
        // database supplies, and would return null for a prefab from another set.
        board->InitializePool(templates_.MakePool(), templates_.MakeDatabase());
        session->Initialize(*board, cannon);
        return *session;
    }

    // Valid only after Start, since it follows the session pointer unchecked.
    GameBallQueue& Queue() { return *session->BallQueue(); }
    // Takes the first piece of the class off the board, as a turn would.
    template <typename T>
    T* Clear() {
        // Takes one piece per call and returns at once, so the loop never goes on after the board
        // has changed. Null means that no piece of the class was left.
        for (Piece* p : board->GetAllPiecesOnBoard())
            if (auto* found = dynamic_cast<T*>(p)) {
                board->DespawnPiece(*found);
                // KindPool does nothing on Despawn and keeps owning the instance, so the caller
                // can still read the removed piece.
                return found;
            }
        return nullptr;
    }

    LevelContext context_;
    LevelContext::Scope scope_;
    KindTemplates templates_ = KindTemplates::Standard();
    std::shared_ptr<levels::LevelAsset> level;
    std::shared_ptr<FakeProxy> proxy = std::make_shared<FakeProxy>();
    std::shared_ptr<MemoryPrefs> prefs = std::make_shared<MemoryPrefs>();
    std::shared_ptr<FakeConfig> config = std::make_shared<FakeConfig>();
    std::shared_ptr<FakeProgress> progress = std::make_shared<FakeProgress>();
    std::shared_ptr<FakeInventory> inventory = std::make_shared<FakeInventory>();
    std::shared_ptr<FakeRelevant> relevant = std::make_shared<FakeRelevant>();
    // The fixed seed makes the random sequence the same in each run.
    std::shared_ptr<VantrelModules::Random::SeededRandom> random = std::make_shared<VantrelModules::Random::SeededRandom>(3);
    float now = 10.0f;
    bool withTutorial = false;
    bool scriptedTurns = false;
    // The daily quest the session asks whether its level is the current one; none by default.
    std::shared_ptr<IDailyQuest> dailyQuest;
    ScriptedTurnLogic* turns = nullptr;
    FakeTutorial* tutorial = nullptr;
    FakeCannon cannon;
    // Declared after the cannon and the ports and before the board, so on destruction the board
    // goes first, then the session, then what the session uses.
    std::unique_ptr<LevelSession> session;
    std::unique_ptr<GameBoard> board;
};

}  // namespace board::testing
