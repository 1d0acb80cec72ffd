// Tests of the turn modules: morph cycles, the bonus drop and its collection, booster-piece spawns
// and the one-turn boosters' life, and the modules' running order.
#include "tests/game/board/SessionFakes.h"

#include "core/fibers/FiberCtrl.h"
#include "engine/scene/Engine.h"
#include "game/board/modules/TurnModuleContext.h"
#include "game/board/modules/TurnModules.h"
#include "game/board/setup/GameBoard.h"
#include "tests/core/fibers/FiberTestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace board {
namespace {

using testing::SessionFixture;

// Each test lays out a small board, drives one module by hand through Begin, TurnCompleted and
// End, and checks the pieces, session flags and recorded calls that result. The fixture hands the
// modules a context holding two fakes: one counts the bonus-drop calls, the other keeps every
// effect unfinished until a test releases it. Clears are reported through the turn logic after
// Begin, because the collecting modules act on those reports and then settle boosters at the
// turn's end. A booster collected in one turn is therefore switched on by the first TurnCompleted
// and off by the next.
template <class Base, int C>
struct Colored : Base {
    // C picks the colour by position, 0 Red, 1 Blue, 2 Green, 3 Purple, and must stay within 0 to
    // 3. The member is reached through this-> because it lives in a dependent base, where a bare
    // name would not be found.
    Colored() { this->matchColor = std::array{MatchFlag::Red, MatchFlag::Blue, MatchFlag::Green, MatchFlag::Purple}[C]; }
};

template <class T>
void AddAllColours(testing::KindTemplates& t) {
    // AddClass has to return something that can be chained. From the second call on, that result
    // depends on T, so the template keyword is needed to parse the angle brackets.
    t.AddClass<Colored<T, 0>>().template AddClass<Colored<T, 1>>().template AddClass<Colored<T, 2>>().template AddClass<Colored<T, 3>>();
}

class FakeBonusDrop : public IBonusDropManager {
public:
    // The one answer a test can steer; the other overrides only count calls or return fixed or
    // counted values.
    bool CanSpawnItem() const override { return canSpawn; }
    void ResetMoves() override { ++resets; }
    void MarkMove() override { ++moves; }
    void CollectDrop() override { ++collected; }
    int DropsCollected() const override { return collected; }
    int DropsRequiredForPrize() const override { return 10; }
    bool canSpawn = true;
    int resets = 0, moves = 0, collected = 0;
};

class HeldEffects : public IModuleEffects {
public:
    // Holding the callback instead of running it lets a test look at the state while an effect is
    // still playing.
    void Spawn(const ModuleEffect& effect, std::function<void()> finished) override {
        spawned.push_back(effect);
        pending.push_back(std::move(finished));
    }
    void FinishAll() {
        // The list is moved out before the callbacks run, so a callback that spawns another effect
        // adds to a fresh list instead of growing the one being walked, and no callback runs
        // twice.
        auto all = std::move(pending);
        for (auto& f : all) f();
    }
    std::vector<ModuleEffect> spawned;
    std::vector<std::function<void()>> pending;
};

class TurnModulesTest : public ::testing::Test {
protected:
    // The scope takes the context before its fields are filled, and one test sets resolveBooster
    // later still, so the modules have to see the live object and not a snapshot.
    TurnModulesTest() : scope_(context_) {
        context_.bonusDrop = bonusDrop_;
        context_.effects = effects_;
        // Starts from an empty set, so the board knows just these five kinds in four colours,
        // twenty templates in all.
        fx_.templates_ = testing::KindTemplates();
        AddAllColours<NormalPiece>(fx_.templates_);
        AddAllColours<MorphPiece>(fx_.templates_);
        AddAllColours<BonusPiece>(fx_.templates_);
        AddAllColours<ShieldBoosterPiece>(fx_.templates_);
        AddAllColours<SuperqueueBoosterPiece>(fx_.templates_);
        fx_.scriptedTurns = true;
        // Purple has templates but no spawn entry, which makes it the colour outside the morph
        // cycle.
        fx_.level->spawnInfos = testing::Spawns({{"NormalPiece:Red", 1.0}, {"NormalPiece:Blue", 1.0}, {"NormalPiece:Green", 1.0}});
    }

    LevelSession& Start(const std::map<int, std::string>& at) {
        // The tiles must be in the level before the session starts from it.
        fx_.level->tiles = testing::SparseTiles(23, at);
        return fx_.Start();
    }
    Piece* At(int index) { return fx_.board->GetPieceFromTile(index); }
    // An empty tile reads as "-", so a failed comparison prints text instead of dereferencing
    // null.
    std::string IdAt(int index) { return At(index) ? At(index)->TypeId().ToString() : "-"; }
    void Clear(int index, HitCause cause = HitCause::DirectHit) {
        HitMark hit;
        hit.cause = cause;
        // Cause is the only field of the mark set here, as the collecting modules tell real clears
        // from others by it. An empty tile passes a null piece on.
        fx_.turns->ReportPieceCleared(dynamic_cast<FWPiece*>(At(index)), 10, hit);
    }
    void Frame() {
        // Time moves first, then the Update fibers run once, so one call equals one frame for a
        // waiting booster script.
        env_.NextFrame();
        Fibers::FiberCtrl::instance().StepBucket(Fibers::FiberBucket::Update);
    }

    // Members are built in this order and destroyed in reverse: the scope needs the context before
    // it, and the session fixture goes first while the engine and fiber environment still exist.
    engine::Engine engine_;
    Fibers::testing::FakeEnvironment env_;
    TurnModuleContext context_;
    TurnModuleContext::Scope scope_;
    std::shared_ptr<FakeBonusDrop> bonusDrop_ = std::make_shared<FakeBonusDrop>();
    std::shared_ptr<HeldEffects> effects_ = std::make_shared<HeldEffects>();
    SessionFixture fx_;
};

TEST_F(TurnModulesTest, MorphPiecesWalkOneFixedShuffledCycleOfTheSpawnColours) {
    LevelSession& session = Start({{0, "MorphPiece:Red"}, {1, "MorphPiece:Purple"}, {2, "NormalPiece:Red"}});
    MorphModule morph;
    std::vector<std::string> seen;
    std::string purpleFirst;
    // Six turns are two laps of a three-colour cycle.
    for (int turn = 0; turn < 6; ++turn) {
        morph.TurnCompleted(session);
        seen.push_back(IdAt(0));
        if (turn == 0) purpleFirst = IdAt(1);
    }
    // Three distinct colours, then the same three again in the same order.
    EXPECT_EQ(std::set<std::string>(seen.begin(), seen.begin() + 3),
              (std::set<std::string>{"MorphPiece:Red", "MorphPiece:Blue", "MorphPiece:Green"}));
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 3), std::vector<std::string>(seen.begin() + 3, seen.end()));
    // Holds for any shuffle, since the piece starts on Red and three steps lead back to it: with
    // Blue, Red, Green it shows Green, Blue, Red.
    EXPECT_EQ(seen[2], "MorphPiece:Red");
    // A colour outside the cycle takes the cycle's first entry.
    const auto& cycle = morph.cyclesForPieces.at(fx_.board->GetTile(1).Index);
    EXPECT_EQ(purpleFirst, "MorphPiece:" + cycle.front().ToString());
    EXPECT_EQ(IdAt(2), "NormalPiece:Red");
}

TEST_F(TurnModulesTest, MorphWithoutSpawnColoursLeavesThePiece) {
    fx_.level->spawnInfos.clear();
    LevelSession& session = Start({{0, "MorphPiece:Red"}});
    MorphModule morph;
    morph.TurnCompleted(session);
    EXPECT_EQ(IdAt(0), "MorphPiece:Red");
}

TEST_F(TurnModulesTest, BonusDropReplacesOneBasicBubbleInItsColourAndCountsEveryTurn) {
    LevelSession& session = Start({{0, "NormalPiece:Blue"}, {1, "MorphPiece:Red"}});
    BonusDropModule drop;
    drop.Begin(session);
    // Tile 0 holds the only basic bubble, so the random choice has one possible result.
    EXPECT_EQ(IdAt(0), "BonusPiece:Blue");
    EXPECT_EQ(IdAt(1), "MorphPiece:Red");
    EXPECT_EQ(bonusDrop_->resets, 1);
    drop.TurnCompleted(session);
    drop.TurnCompleted(session);
    EXPECT_EQ(bonusDrop_->moves, 2);
}

TEST_F(TurnModulesTest, NoBonusDropOnTutorialLevelsOrWhenTheFeatureCannotSpawn) {
    struct Case {
        bool tutorial, canSpawn;
    };
    // Each case fails exactly one of the two conditions, so each is shown to stop the drop alone.
    for (const Case& c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.tutorial);
        // The level is shared by both passes, so the second must clear the first one's steps with
        // null.
        fx_.level->tutorialSteps =
            c.tutorial ? VantrelModules::JSON::ArrayList::Make({VantrelModules::JSON::JsonValue::NewHashtable()}) : nullptr;
        bonusDrop_->canSpawn = c.canSpawn;
        LevelSession& session = Start({{0, "NormalPiece:Blue"}});
        BonusDropModule drop;
        drop.Begin(session);
        EXPECT_EQ(IdAt(0), "NormalPiece:Blue");
        EXPECT_EQ(bonusDrop_->resets, 0);
        drop.TurnCompleted(session);
    }
    // The moves still count on those levels.
    EXPECT_EQ(bonusDrop_->moves, 2);
}

TEST_F(TurnModulesTest, CollectingTheBonusBlocksAimAndSwapUntilItsEffectEndsAndCountsOnceAfterTwoBegins) {
    LevelSession& session = Start({{0, "BonusPiece:Green"}, {1, "NormalPiece:Red"}});
    BonusCollectModule collect;
    collect.Begin(session);
    collect.Begin(session);  // a boss stage begins again without an end
    Clear(1);
    EXPECT_EQ(bonusDrop_->collected, 0);
    Clear(0, HitCause::Cluster);
    // Had the second Begin subscribed again, this would be 2 and two effects would have spawned.
    EXPECT_EQ(bonusDrop_->collected, 1);
    EXPECT_EQ(session.Stats()->BonusDropsCollected, 1);
    ASSERT_EQ(effects_->spawned.size(), 1u);
    EXPECT_EQ(effects_->spawned[0].name, "BonusPieceCollectedEffect");
    EXPECT_EQ(effects_->spawned[0].color, MatchFlag::Green);
    // Both stay blocked from the collection until the effect's finished callback runs.
    EXPECT_FALSE(fx_.cannon.input.Enabled());
    EXPECT_FALSE(fx_.Queue().SwappingEnabled.Enabled());
    effects_->FinishAll();
    EXPECT_TRUE(fx_.cannon.input.Enabled());
    EXPECT_TRUE(fx_.Queue().SwappingEnabled.Enabled());
    // End stops the listening, so the next clear leaves the count at 1.
    collect.End(session);
    Clear(0);
    EXPECT_EQ(bonusDrop_->collected, 1);
}

TEST_F(TurnModulesTest, BoosterPieceSpawnTurnsBasicBubblesIntoEnabledKinds) {
    struct Case {
        int amount;
        bool shield, superqueue;
        int expectShield, expectQueue;
    };
    // The amount is capped by the four basic bubbles, so 9 gives 4 shields. Zero gives none even
    // with both kinds enabled, and 4 gives none with both disabled.
    for (const Case& c : std::vector<Case>{{3, true, false, 3, 0}, {9, true, false, 4, 0}, {0, true, true, 0, 0},
                                           {4, false, false, 0, 0}, {4, false, true, 0, 4}}) {
        SCOPED_TRACE(c.amount);
        fx_.level->amountOfOneTurnBoosters = c.amount;
        fx_.level->enableOneTurnBoosterShield = c.shield;
        fx_.level->enableOneTurnBoosterSuperqueue = c.superqueue;
        LevelSession& session = Start({{0, "NormalPiece:Red"}, {1, "NormalPiece:Blue"}, {2, "NormalPiece:Green"},
                                       {3, "NormalPiece:Red"}, {4, "MorphPiece:Red"}});
        BoosterPieceSpawnModule spawn;
        spawn.Begin(session);
        int shields = 0, queues = 0;
        for (int i = 0; i < 4; ++i) {
            const std::string id = IdAt(i);
            // Keeps the colon and what follows, so "ShieldBoosterPiece:Blue" gives ":Blue". An
            // empty tile's "-" has no colon and substr would throw.
            const std::string colour = id.substr(id.find(':'));
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test; the bool adds 0 or 1.
            shields += id.rfind("ShieldBoosterPiece", 0) == 0;
            queues += id.rfind("SuperqueueBoosterPiece", 0) == 0;
            EXPECT_EQ(colour, std::vector<std::string>({":Red", ":Blue", ":Green", ":Red"})[static_cast<std::size_t>(i)]);
        }
        EXPECT_EQ(shields, c.expectShield);
        EXPECT_EQ(queues, c.expectQueue);
        EXPECT_EQ(IdAt(4), "MorphPiece:Red");
    }
}

class OneTurnBoosterTest : public TurnModulesTest {
protected:
    LevelSession& StartWithBoosters() {
        LevelSession& s = Start({{0, "ShieldBoosterPiece:Red"}, {1, "ShieldBoosterPiece:Blue"},
                                 {2, "SuperqueueBoosterPiece:Green"}, {3, "NormalPiece:Red"}});
        // Begin has to come before any Clear, or the module would miss the report.
        collect_.Begin(s);
        return s;
    }
    BoosterPieceCollectModule collect_;
};

TEST_F(OneTurnBoosterTest, ABoosterPieceClearedInTurnNServesTurnNPlusOneOnly) {
    LevelSession& session = StartWithBoosters();
    collect_.Begin(session);  // begun twice: still one booster per piece
    std::vector<ShieldModification> blinks;
    const engine::Subscription onShieldModified =
        session.ShieldModified().Subscribe([&](ShieldModification m) { blinks.push_back(m); });
    Clear(0);
    Clear(1);  // a second piece of the same kind gives nothing more
    // This is the only queue piece, so ignoring it is why no triple queue appears below.
    Clear(2, HitCause::Unknown);  // not a real clearing
    EXPECT_FALSE(session.ShieldActive);
    collect_.TurnCompleted(session);  // end of turn n
    EXPECT_TRUE(session.ShieldActive);
    EXPECT_FALSE(fx_.Queue().HasTripleQueue);
    // One event for two shield pieces shows the booster was switched on once.
    EXPECT_EQ(blinks.size(), 1u);
    ASSERT_EQ(effects_->spawned.size(), 1u);
    EXPECT_EQ(effects_->spawned[0].name, "OneTurnBoosterStampEffect");
    collect_.TurnCompleted(session);  // end of turn n + 1
    EXPECT_FALSE(session.ShieldActive);
    EXPECT_TRUE(collect_.activeOneTurnBoosters.empty());
}

TEST_F(OneTurnBoosterTest, BoughtBoostersAreNeverGivenNorSwitchedOff) {
    LevelSession& session = StartWithBoosters();
    // The shield is already on when its piece is cleared, so the module takes no charge of it and
    // two turn ends leave it on.
    session.ActivateShield();
    Clear(0);
    collect_.TurnCompleted(session);
    collect_.TurnCompleted(session);
    EXPECT_TRUE(session.ShieldActive);

    // A one-turn queue booster that is then bought lasts.
    Clear(2);
    collect_.TurnCompleted(session);
    EXPECT_TRUE(fx_.Queue().HasTripleQueue);
    // Activating it while the one-turn copy runs makes it lasting, so the next turn end must not
    // switch it off.
    fx_.Queue().ActivateTripleQueue();
    collect_.TurnCompleted(session);
    EXPECT_TRUE(fx_.Queue().HasTripleQueue);
}

TEST_F(OneTurnBoosterTest, TheBoosterScriptSwitchesItOnAndIsWaitedFor) {
    std::vector<InventoryItem> resolved;
    bool release = false;
    context_.resolveBooster = [&](const InventoryItem& item, LevelSession& s) -> Fibers::Coroutine {
        resolved.push_back(item);
        // The inner lambda captures nothing and takes its state as parameters: captures would die
        // with the temporary closure at the return, while these references point to objects that
        // outlive the coroutine.
        return [](LevelSession& session, bool& go) -> Fibers::Coroutine {
            while (!go) co_yield nullptr;
            session.ActivateShield();
        }(s, release);
    };
    LevelSession& session = StartWithBoosters();
    Clear(0);
    // Runs the script up to its first yield, so the item is recorded at once but the shield is not
    // yet on.
    collect_.TurnCompleted(session);
    EXPECT_EQ(resolved, std::vector<InventoryItem>{"BoosterShield"});
    EXPECT_FALSE(session.ShieldActive);
    EXPECT_EQ(collect_.giveOneTurnBoosters.size(), 1u) << "still giving";
    release = true;
    // One frame is enough for the script to see the flag, activate the shield and finish, which
    // empties the give list.
    Frame();
    EXPECT_TRUE(session.ShieldActive);
    EXPECT_TRUE(collect_.giveOneTurnBoosters.empty());
    collect_.TurnCompleted(session);
    EXPECT_FALSE(session.ShieldActive);
}

TEST(TurnModuleOrder, TheSevenModulesComeInTheirFixedOrder) {
    const auto modules = MakeTurnModules();
    // Stops the test before the indexing below if the list is short.
    ASSERT_EQ(modules.size(), 7u);
    EXPECT_NE(dynamic_cast<MorphModule*>(modules[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<BonusDropModule*>(modules[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<BonusCollectModule*>(modules[2].get()), nullptr);
    EXPECT_NE(dynamic_cast<BoosterPieceSpawnModule*>(modules[3].get()), nullptr);
    EXPECT_NE(dynamic_cast<BoosterPieceCollectModule*>(modules[4].get()), nullptr);
}

}  // namespace
}  // namespace board
