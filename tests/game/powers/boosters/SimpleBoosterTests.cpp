// The booster framework and the simple boosters: timing, effects, input gating and bad content.
#include "tests/game/powers/BoosterFakes.h"

#include "game/board/pieces/PieceKinds.h"
#include "game/board/session/GameBallQueue.h"
#include "game/powers/cats/GamePowers.h"

#include <functional>
#include <typeinfo>

namespace powers::testing {
namespace {

using board::LevelSession;
using board::LevelSessionState;

using BoosterTest = BoosterFixture;

struct SimpleCase {
    const char* item;
    // Reads what the booster changes; compared before and after the 0.6 s wait.
    std::function<std::string(BoosterFixture&)> observe;
    std::string after;
};

TEST_F(BoosterTest, EachSimpleBoosterActsOnceAfterItsWaitWithUiInputHeldMeanwhile) {
    const std::vector<SimpleCase> cases = {
        {"BoosterExtraMoves", [](BoosterFixture& f) { return std::to_string(f.Queue().BallsLeft()); }, "30"},
        {"VariableExtraMoves", [](BoosterFixture& f) { return std::to_string(f.Queue().BallsLeft()); }, "21"},
        {"BoosterShield", [](BoosterFixture& f) { return std::string(f.session->ShieldActive ? "on" : "off"); }, "on"},
        {"BoosterSuperAim", [](BoosterFixture& f) { return std::to_string(f.view.superAims); }, "1"},
        {"BoosterSuperQueue", [](BoosterFixture& f) { return std::string(f.Queue().HasTripleQueue ? "on" : "off"); }, "on"},
        {"BoosterFinalPower", [](BoosterFixture& f) { return f.session->SpecialPieceToShoot.ToString(); }, "ComboPowerPiece"},
        {"BoosterRainbow", [](BoosterFixture& f) { return f.session->SpecialPieceToShoot.ToString(); }, "RainbowPiece"},
    };
    for (const SimpleCase& c : cases) {
        SCOPED_TRACE(c.item);
        // A new session per case keeps one booster's effect from showing in the next. The move
        // counts build on its 20 balls: 20 + 10 = 30 and 20 + 1 = 21.
        LevelSession& s = Start();
        const std::string before = c.observe(*this);
        // Guards the table itself: if the expected value were already there, the case would pass
        // without the booster doing anything.
        ASSERT_NE(before, c.after);
        const int movesUsed = s.MovesUsed;
        Begin(BoosterLogic::ResolveBooster(c.item, s, &view, env));
        Frame();  // the logic's first step runs within the caller's step
        EXPECT_EQ(view.uiInput.Disables(), 1);
        // Together with the first frame this stays below 0.6 s, so the observed value must still
        // be the old one.
        Advance(0.4f);
        EXPECT_EQ(c.observe(*this), before) << "acted before its 0.6 s";
        RunToEnd();
        EXPECT_EQ(c.observe(*this), c.after);
        EXPECT_EQ(view.uiInput.Disables(), 0);
        EXPECT_EQ(s.MovesUsed, movesUsed) << "a booster costs no move";
        EXPECT_EQ(view.placed, 1);
        // The view belongs to the fixture and lives through all cases, unlike the session, so its
        // counters are put back by hand.
        view.placed = 0;
        view.superAims = 0;
    }
}

TEST_F(BoosterTest, ExtraMovesTakeASessionOutOfMovesBackToPlay) {
    struct Case {
        const char* templateName;
        LevelSessionState from;
        int added;
    };
    const Case cases[] = {
        {"ExtraMovesLogic", LevelSessionState::NoMoreMoves, 10},
        {"ExtraMovesLogic", LevelSessionState::Playing, 10},
        {"FreebieExtraMovesLogic", LevelSessionState::NoMoreMoves, 2},
        {"VariableExtraMovesLogic", LevelSessionState::NoMoreMoves, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.templateName) + (c.from == LevelSessionState::Playing ? " playing" : " out of moves"));
        LevelSession& s = Start();
        // The state is forced without using up any balls; the case that starts in Playing checks
        // that adding moves leaves a running session running.
        s.SessionState = c.from;
        const int balls = Queue().BallsLeft();
        Begin(BoosterLogic::ResolveBoosterTemplate(c.templateName, s, &view, env));
        RunToEnd();
        EXPECT_EQ(Queue().BallsLeft(), balls + c.added);
        EXPECT_EQ(s.SessionState, LevelSessionState::Playing);
    }
}

TEST_F(BoosterTest, VariableExtraMovesShowAndAddTheirAmount) {
    LevelSession& s = Start();
    auto logic = std::make_unique<VariableExtraMovesLogic>();
    // The logic is owned by the run after the move below, so its text is read after the first
    // frame and before RunToEnd.
    auto* raw = logic.get();
    Begin(BoosterLogic::ResolveBooster(std::move(logic), s, &view));
    Frame();
    EXPECT_EQ(raw->movesAmount, "+1");  // shown from the press on
    RunToEnd();

    const int balls = Queue().BallsLeft();
    // The given amount replaces the logic's own default of 1 seen above.
    Begin(BoosterLogic::ResolveExtraMoves("VariableExtraMoves", s, &view, env, 5));
    RunToEnd();
    EXPECT_EQ(Queue().BallsLeft(), balls + 5);

    // A null view ends the run in its first step, before any moves are added.
    Begin(BoosterLogic::ResolveExtraMoves("VariableExtraMoves", s, nullptr, env, 5));
    EXPECT_EQ(RunToEnd(), 1);
    EXPECT_EQ(Queue().BallsLeft(), balls + 5) << "without a game view nothing happens";

    catalog.AddMetaData("NotVariable", FWBoosterMetaData{"ExtraMovesLogic"});
    Begin(BoosterLogic::ResolveExtraMoves("NotVariable", s, &view, env, 5));
    // The template exists but is not the variable kind, so the cast fails. The exception comes
    // from the first step and not from Begin, because the coroutine's body does not run until
    // then.
    EXPECT_THROW(Frame(), std::bad_cast);
}

TEST_F(BoosterTest, BadMetadataIsFoundAtLoadAndAtRunTimeTheItemComesBack) {
    catalog.AddMetaData("BoosterGhost", FWBoosterMetaData{"GhostLogic"});
    catalog.AddMetaData("BoosterBlank", FWBoosterMetaData{});
    const std::vector<std::string> problems = catalog.Check();
    ASSERT_EQ(problems.size(), 2u);
    // The blank entry was added second yet is reported first, so the problems do not follow the
    // order of insertion.
    EXPECT_EQ(problems[0], "BoosterBlank: no booster template");
    EXPECT_EQ(problems[1], "BoosterGhost: booster template \"GhostLogic\" does not exist");

    LevelSession& s = Start();
    // Two different failures with the same result: the first item has metadata that names a
    // missing template, the second has no metadata at all.
    for (const char* item : {"BoosterGhost", "BoosterUnknown"}) {
        SCOPED_TRACE(item);
        // Cleared for each item so that the size of 1 below counts this item's refund alone.
        refund.given.clear();
        Begin(BoosterLogic::ResolveBooster(item, s, &view, env));
        EXPECT_EQ(RunToEnd(), 1);
        ASSERT_EQ(refund.given.size(), 1u);
        EXPECT_EQ(refund.given[0], std::make_pair(std::string(item), std::string("BoosterBar")));
        // The failed run never holds the input and places nothing, so the refund is its one
        // visible effect.
        EXPECT_EQ(view.uiInput.Disables(), 0);
        EXPECT_EQ(view.placed, 0);
    }
}

TEST_F(BoosterTest, ShippedMetadataNamesOnlyExistingTemplates) { EXPECT_TRUE(catalog.Check().empty()); }

TEST_F(BoosterTest, FinalPowerClearsTheCatsActivationAndOverridesTheCombination) {
    LevelSession& s = Start();
    GamePowers& powers = *s.Powers();
    auto* red = powers[board::MatchFlag::Red];
    ASSERT_NE(red, nullptr);
    // Activates a cat first so that the booster has something to clear.
    red->IsActivated = true;
    Begin(BoosterLogic::ResolveBooster("BoosterFinalPower", s, &view, env));
    RunToEnd();
    EXPECT_FALSE(red->IsActivated);
    // The combination is All although no cat is active any more, so it comes from the booster's
    // override and not from the activated cats.
    EXPECT_EQ(powers.CurrentCombination(), PowerCombination::All);
    EXPECT_EQ(s.GetNextPieceToShoot(), GamePowers::ComboPowerPieceId());
}

TEST_F(BoosterTest, TwoBoostersOverlapAndTheInputCounterNests) {
    LevelSession& s = Start();
    // In the manual bucket the fiber moves only when the test steps it, which lets both boosters
    // advance side by side with the caller.
    Fibers::Fiber second{Fibers::FiberBucket::Manual};
    Begin(BoosterLogic::ResolveBooster("BoosterShield", s, &view, env));
    Frame();
    second.Start(BoosterLogic::ResolveBooster("BoosterSuperQueue", s, &view, env));
    second.Step();
    // Two holds at once. With a plain on/off flag, the first booster to finish would release the
    // input while the second still waits.
    EXPECT_EQ(view.uiInput.Disables(), 2);
    // Steps both until the slower one is done, as the second booster started a frame later.
    while (!caller.IsTerminated() || !second.IsTerminated()) {
        Frame();
        second.Step();
    }
    EXPECT_EQ(view.uiInput.Disables(), 0);
    EXPECT_TRUE(s.ShieldActive);
    EXPECT_TRUE(Queue().HasTripleQueue);
}

}  // namespace
}  // namespace powers::testing
