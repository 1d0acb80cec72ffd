/*
 * Drives one level attempt through a game object wired to fakes, then tests the pieces around it:
 * level results, lives checks, the quit context and the session factory. An attempt runs in a
 * fixed order: CreateViews starts the session, PlayToEnd steps frames until an end state, Continue
 * may resume play, and DestroyViews tears down. The fakes write to one shared log and a counter
 * tracks the request hold, so tests check order and balance as well as results. Loops call Make
 * again where a case needs a game that no earlier case has played.
 */
#include "tests/game/flow/level/PlayLevelFakes.h"

#include "game/board/session/LevelSessionStats.h"
#include "game/flow/level/LevelSessionFactory.h"
#include "game/flow/level/PlayedLevelResult.h"
#include "game/flow/level/QuitLevelContextController.h"
#include "game/flow/level/SagaLivesChecker.h"
#include "tests/game/levels/LevelDataFakes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace playlevel_test {
namespace {

// Just the id and the selected flag are set; tests tell boosters apart by id.
BoosterInfo Booster(const std::string& id) {
    BoosterInfo info;
    info.id = id;
    info.isSelected = true;
    return info;
}

// Matches whole entries, so "LevelEnded 5" does not count an entry that merely begins with it.
int Count(const Log& log, const std::string& entry) { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }

// The constructor runs Make, so a test body starts with a game but without views or a current
// session; both come with CreateViews.
class PlayLevelTest : public ::testing::Test, public PlayLevelFixture {
protected:
    PlayLevelTest() { Make(); }
    // The start info has to be filled before it goes to the game's CreateViews. The boosters sit
    // in two lists so that a test can check how they are merged.
    void CreateViews() {
        auto info = game->CreateLevelStartInfo();
        info->SelectedRegularPregameBoosters() = {Booster("BoosterA"), Booster("BoosterB")};
        info->SelectedUnlimitedPregameBoosters() = {Booster("BoosterU")};
        game->CreateViews(info);
    }
};

TEST_F(PlayLevelTest, CreateViewsHoldsRequestsMakesTheSessionCurrentAndShowsTheViewWithIt) {
    // Minus one stands for "no event seen", so a missing event fails the check for 1 instead of
    // passing by accident.
    int holdersWhenShown = -1;
    bool currentWhenStarted = false;
    // The session is looked up inside the handler because a look after CreateViews could not tell
    // whether it was made current before or after the event.
    auto started = gameEvents->Subscribe([&](const board::GameEvent& e) {
        if (e.type == board::GameEventType::LevelStarted) currentWhenStarted = current->GetCurrentLevelSession() != nullptr;
    });
    views->shownWith.clear();
    // This handler ignores the event type and overwrites its value, so it keeps the hold count of
    // the last event raised during CreateViews.
    auto watch = gameEvents->Subscribe([&](const board::GameEvent&) { holdersWhenShown = hold->holders; });
    CreateViews();

    ASSERT_NE(current->GetCurrentLevelSession(), nullptr);
    EXPECT_EQ(game->Session(), current->GetCurrentLevelSession());
    EXPECT_TRUE(currentWhenStarted);
    EXPECT_EQ(holdersWhenShown, 1) << "the hold comes before the level starts";
    // The complete log is compared, so an additional entry fails the test just as the reverse
    // order would.
    EXPECT_EQ(log, (Log{"LevelStarted 5", "ShowGameView"}));
    ASSERT_EQ(views->shownWith.size(), 1u);
    EXPECT_EQ(views->shownWith[0], game->Session().get());
    std::vector<std::string> ids;
    for (const auto& b : Session().PregameBoosters) ids.push_back(b.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"BoosterA", "BoosterB", "BoosterU"})) << "regular first, then unlimited";
}

TEST_F(PlayLevelTest, EveryShotRaisesMovesUsedWithTheMovesSoFar) {
    std::vector<int> raised;
    // Subscribing before CreateViews matters: there is no session yet, so the event has to belong
    // to the game and be fed by whichever session starts later. The values are running totals, 1
    // then 2, not one per shot.
    auto sub = game->MovesUsed().Subscribe([&](std::int32_t m) { raised.push_back(m); });
    CreateViews();
    Session().UseShot();
    Session().UseShot();
    EXPECT_EQ(raised, (std::vector<int>{1, 2}));
}

TEST_F(PlayLevelTest, PlayEndsOnlyAtAnEndStateAndMapsIt) {
    struct Case {
        LevelSessionState end;
        LevelEndState expected;
    };
    // Five session states fold into three results: running out of moves, failing and dying all
    // count as Failed.
    const Case cases[] = {
        {LevelSessionState::Completed, LevelEndState::Completed},   {LevelSessionState::NoMoreMoves, LevelEndState::Failed},
        {LevelSessionState::Failed, LevelEndState::Failed},         {LevelSessionState::DeathTriggered, LevelEndState::Failed},
        {LevelSessionState::Abandoned, LevelEndState::Abandoned},
    };
    for (const Case& c : cases) {
        Make();
        // Cleared for each case so that the counts of 1 below refer to this attempt alone.
        log.clear();
        CreateViews();
        // Frame 2 enters the bonus round, which must not end play; frame 5 reaches the end state.
        const LevelEndState state = PlayToEnd([&](int frame) {
            if (frame == 2) Session().SetState(LevelSessionState::ReadyForAftermath);
            // Two frames after the bonus round begins, the play routine has had time to react. A
            // hold count of 0 here would mean that it took the bonus round for an end.
            if (frame == 4) {
                EXPECT_EQ(hold->holders, 1) << "still playing in the bonus round";
            }
            if (frame == 5) Session().SetState(c.end);
        });
        EXPECT_EQ(state, c.expected) << static_cast<int>(c.end);
        EXPECT_EQ(Count(log, "Music none"), 1);
        EXPECT_EQ(Count(log, "LevelEnded 5"), 1);
        // The hold is already back before DestroyViews runs, so the teardown that follows must not
        // release it a second time; the stray release check after the loop covers that.
        EXPECT_EQ(hold->holders, 0);
        game->DestroyViews();
    }
    EXPECT_EQ(hold->strayReleases, 0);
}

TEST_F(PlayLevelTest, TheContinueFlowFollowsTheFailureAndATakenOneResumesTheMusic) {
    // The flow text doubles as the log entry to look for. A taken continue puts the session back
    // to Playing, while a declined one turns either failure into Failed.
    struct Case {
        LevelSessionState failure;
        bool take;
        const char* flow;
        LevelSessionState after;
        int ingameMusic;
    };
    const Case cases[] = {
        {LevelSessionState::NoMoreMoves, true, "OutOfMovesFlow", LevelSessionState::Playing, 1},
        {LevelSessionState::NoMoreMoves, false, "OutOfMovesFlow", LevelSessionState::Failed, 0},
        {LevelSessionState::DeathTriggered, true, "DeathTriggeredFlow", LevelSessionState::Playing, 1},
        {LevelSessionState::DeathTriggered, false, "DeathTriggeredFlow", LevelSessionState::Failed, 0},
    };
    for (const Case& c : cases) {
        Make();
        CreateViews();
        // Cleared once the views are up, so "Music ingame" counts what play and the continue add
        // and not what the start may have logged.
        log.clear();
        // Both failures come back as LevelEndState::Failed, so the end state alone cannot choose
        // between the two flows; the session's own state still tells them apart.
        EXPECT_EQ(PlayToEnd([&](int frame) { if (frame == 1) Session().SetState(c.failure); }), LevelEndState::Failed);
        // The scripted answer has to be in place before Continue runs the flow that asks for it.
        controllers->continues = {c.take ? ScriptedControllers::Take(10) : ScriptedControllers::Decline()};
        const KeepPlayingResult result = Continue();
        EXPECT_EQ(Count(log, c.flow), 1) << c.flow;
        EXPECT_EQ(Session().SessionState, c.after);
        EXPECT_EQ(result.shouldContinue, c.take);
        EXPECT_EQ(Count(log, "Music ingame"), c.ingameMusic);
        game->DestroyViews();
    }
}

TEST_F(PlayLevelTest, OneRequestHoldPerPlaySegmentAcrossContinuesAndAWin) {
    CreateViews();
    // The hold count goes 1 after CreateViews, then 0 and 1 for the first failure and continue, 0
    // and 1 for the second, and 0 after the win. Two rounds show that a resumed segment can itself
    // end and be resumed.
    for (int continueTaken = 0; continueTaken < 2; ++continueTaken) {
        PlayToEnd([&](int frame) { if (frame == 1) Session().SetState(LevelSessionState::NoMoreMoves); });
        EXPECT_EQ(hold->holders, 0);
        controllers->continues = {ScriptedControllers::Take(10)};
        Continue();
        EXPECT_EQ(hold->holders, 1) << "play resumed holds requests again";
    }
    PlayToEnd([&](int frame) { if (frame == 1) Session().SetState(LevelSessionState::Completed); });
    // The win has already returned the hold, so this teardown has nothing left to give back.
    game->DestroyViews();
    EXPECT_EQ(hold->holders, 0);
    EXPECT_EQ(hold->strayReleases, 0);
}

TEST_F(PlayLevelTest, AFlowEndedMidLevelGivesItsHoldBack) {
    CreateViews();
    {
        // The routine gets three steps and is then dropped unfinished. The block also ends the
        // life of its result object before DestroyViews runs, as when the flow that owned it is
        // gone.
        Fibers::EnumeratorResult<LevelEndResult> out;
        EXPECT_FALSE(RunRoutine(game->PlayUntilImmediateEndState(out), 3)) << "terminated while playing";
    }
    // Dropping the routine does not release the hold by itself; DestroyViews has to do it, or
    // requests would stay held after the level.
    EXPECT_EQ(hold->holders, 1);
    game->DestroyViews();
    EXPECT_EQ(hold->holders, 0);
    EXPECT_EQ(Count(log, "CloseLayer"), 1);
    game->DestroyViews();
    EXPECT_EQ(Count(log, "CloseLayer"), 1) << "a second DestroyViews does nothing";

    // An implementation dropped with its views still up gives the hold back too.
    Make();
    CreateViews();
    EXPECT_EQ(hold->holders, 1);
    // No DestroyViews comes first here, so the release has to come from the destruction of the
    // implementation.
    game.reset();
    EXPECT_EQ(hold->holders, 0);
    EXPECT_EQ(hold->strayReleases, 0);
}

TEST_F(PlayLevelTest, APauseOpensOnlyWhilePlayingFreely) {
    struct Case {
        const char* name;
        std::function<void(board::LevelSession&)> arrange;
        bool opens;
    };
    // Each refusing case changes one field of a freshly started session, which proves each
    // condition by itself. The first case changes nothing and shows that the pause does open
    // otherwise.
    const Case cases[] = {
        {"playing", [](board::LevelSession&) {}, true},
        {"turn resolving", [](board::LevelSession& s) { s.IsTurnResolving = true; }, false},
        {"death triggered", [](board::LevelSession& s) { s.IsDeathTriggered = true; }, false},
        {"bonus round", [](board::LevelSession& s) { s.SessionState = LevelSessionState::ReadyForAftermath; }, false},
        {"out of moves", [](board::LevelSession& s) { s.SessionState = LevelSessionState::NoMoreMoves; }, false},
    };
    for (const Case& c : cases) {
        Make();
        CreateViews();
        log.clear();
        c.arrange(Session());
        // The request goes through the callback of the fake view, the same way a view would ask
        // for a pause.
        views->last->pause();
        EXPECT_EQ(Count(log, "PauseFlow"), c.opens ? 1 : 0) << c.name;
        // A refused pause still leaves a fiber that can be asked: it reads as terminated, so code
        // waiting for the pause to end does not wait. While the flow is open it reads as running.
        EXPECT_EQ(game->PauseFlowFiber().IsTerminated(), !c.opens) << c.name;
    }
}

TEST_F(PlayLevelTest, TheOutOfLivesViewMakesANewSessionAndReportsACancel) {
    for (const int closeWith : {0, 1}) {
        noMoreLives->closeWith = closeWith;
        // Holding the old session keeps its address in use, so the new one cannot land there and
        // look equal. In the first pass this is null, as no views were created, which is why a
        // null check comes before the comparison.
        const auto before = current->GetCurrentLevelSession();
        // The result starts as the opposite of what is expected: false when closing with 0 should
        // report a cancel, true when closing with 1 should not. The check passes only if the
        // routine really writes its answer.
        Fibers::EnumeratorResult<bool> cancelled(closeWith == 0 ? false : true);
        EXPECT_TRUE(RunRoutine(game->ShowOutOfLivesView(cancelled)));
        EXPECT_EQ(cancelled.value(), closeWith == 0) << closeWith;
        EXPECT_NE(current->GetCurrentLevelSession(), nullptr);
        EXPECT_NE(current->GetCurrentLevelSession(), before) << "the holder gets the new session";
    }
    // One entry per pass, both for normal lives and not for the tournament.
    EXPECT_EQ(noMoreLives->shownForTournament, (std::vector<bool>{false, false}));
}

TEST_F(PlayLevelTest, StatisticsAreANewSnapshotOnEveryCall) {
    CreateViews();
    // Taken before any shot, this snapshot shows the starting values: zero counts, no goals left
    // over, and an end state that is still undetermined.
    const auto first = game->GetStats();
    EXPECT_EQ(first->MovesUsed(), 0);
    EXPECT_EQ(first->DeadMoves(), 0);
    EXPECT_TRUE(first->GoalAmountsLeft().empty());
    EXPECT_EQ(first->EndState(), LevelEndState::Undetermined);
    EXPECT_EQ(first->GetMovesAddedBySource(ExtraMovesSource::Continue), 0);

    Session().UseShot();
    Session().IncrementDeadMoves();
    // 250 reaches the thresholds 100 and 200 but not 300, hence two stars in the second snapshot.
    Session().Points = 250;
    const auto second = game->GetStats();
    EXPECT_NE(first, second);
    EXPECT_EQ(first->MovesUsed(), 0) << "a snapshot does not follow the session";
    EXPECT_EQ(second->MovesUsed(), 1);
    EXPECT_EQ(second->DeadMoves(), 1);
    EXPECT_EQ(second->Score(), 250);
    EXPECT_EQ(second->Stars(), 2) << "thresholds 100, 200, 300";
    // Concluding the attempt still reports the shot made above, so it does not begin from an empty
    // record.
    EXPECT_EQ(game->ConcludeAttemptAndGetStats()->MovesUsed(), 1);
}

TEST_F(PlayLevelTest, LevelInformationWithoutASessionOrDatabase) {
    // CreateViews was not called and no level data was set up, so the answer has to come from
    // defaults instead of failing.
    const LevelInformation info = game->GetLevelInformation();
    EXPECT_FALSE(info.IsTutorial);
    EXPECT_EQ(info.TotalGoalPieces, 0);
    EXPECT_FALSE(info.IsHard);
}

TEST_F(PlayLevelTest, TheFactoryHandsTheRegisteredBoosterFunctionToLaterImplementations) {
    PlayLevelImplementationFactory factory(services);
    // Made before the registration, this one stays without boosters. An implementation gets its
    // function when the factory creates it, so a caller has to register first.
    auto before = factory.CreatePlayLevelImplementor(levels::LevelProxy());
    factory.RegisterSelectedPregameBoosterCallback([] { return std::vector<BoosterInfo>{Booster("BoosterA")}; });
    auto after = factory.CreatePlayLevelImplementor(levels::LevelProxy());
    EXPECT_TRUE(before->GetBoosterInfo().empty());
    // A fatal check, because the next line indexes the list.
    ASSERT_EQ(after->GetBoosterInfo().size(), 1u);
    EXPECT_EQ(after->GetBoosterInfo()[0].id, "BoosterA");
    EXPECT_NE(before, after);
}

TEST(PlayedLevelResultTest, StarsCountFromEachThresholdReached) {
    struct Case {
        int points;
        std::vector<int> thresholds;
        int stars;
    };
    // A threshold counts as soon as it is equalled: 99 gives no star and 100 gives one. The list
    // also caps the result, so 5000 points with a single threshold give one star, and an empty
    // list gives none.
    const Case cases[] = {
        {0, {100, 200, 300}, 0}, {99, {100, 200, 300}, 0}, {100, {100, 200, 300}, 1},
        {299, {100, 200, 300}, 2}, {300, {100, 200, 300}, 3}, {5000, {100}, 1}, {5, {}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(PlayedLevelResult::StarsForPoints(c.points, c.thresholds), c.stars) << c.points;
}

TEST(PlayedLevelResultTest, MovesAddedByGamePiecesAndContinuesAreRecorded) {
    board::testing::SessionFixture fixture;
    board::LevelSession& session = fixture.Start();
    session.Stats()->MovesAddedByGamePiece = 3;
    session.Stats()->IncrementContinueUsed();
    session.Stats()->IncrementContinueUsed();
    session.Stats()->BonusDropsCollected = 4;
    session.Stats()->FreebieType = "BoosterX";

    PlayedLevelResult result = PlayedLevelResult::FromSession(session, 1);
    EXPECT_EQ(result.GetMovesAddedBySource(ExtraMovesSource::GamePiece), 3);
    // Two continues are recorded as 20 moves, ten for each.
    EXPECT_EQ(result.GetMovesAddedBySource(ExtraMovesSource::Continue), 20);
    // Sources that added nothing read as 0 instead of failing.
    EXPECT_EQ(result.GetMovesAddedBySource(ExtraMovesSource::InGameBooster), 0);
    EXPECT_EQ(result.GetMovesAddedBySource(ExtraMovesSource::PreGameBooster), 0);
    EXPECT_EQ(result.PresentsCollected(), 4);
    EXPECT_EQ(result.FreebieType(), "BoosterX");
    result.SetMovesAddedBySource(ExtraMovesSource::Continue, 5);
    EXPECT_EQ(result.GetMovesAddedBySource(ExtraMovesSource::Continue), 25) << "adds to the entry";
}

// Answers come from public fields that a test sets directly. Using a life does nothing, so a check
// cannot alter what the next one sees.
class FixedLives final : public ILivesManager {
public:
    bool IsOutOfLives() const override { return outOfLives; }
    bool HasUnlimitedLives() const override { return unlimited; }
    int GetTimeLeftForInfiniteLives() const override { return 0; }
    void UseLifeIfNotUnlimited(const std::string&) override {}
    bool outOfLives = true;
    bool unlimited = false;
};

// Knows a single item. Asking for anything else gives 0, so a checker that looked up the wrong
// item would refuse the level.
class FixedAmounts final : public IInventoryAmounts {
public:
    int GetAmount(const std::string& item) const override { return item == TournamentLivesChecker::TournamentLife ? tournamentLives : 0; }
    int tournamentLives = 0;
};

TEST(SagaLivesCheckerTest, ATournamentLevelNeedsATournamentLifeOrUnlimitedLives) {
    levels::testing::LevelDataRun run;
    run.Add(std::make_shared<levels::MapLevelDatabase>("TournamentLevelDatabase", levels::MapIdentifier("Tournament")));
    run.Add(levels::testing::MakeDatabase({levels::LevelStub()}, "Main"));
    EXPECT_TRUE(SagaLivesChecker::IsTournamentLevel(levels::LevelProxy(levels::MapIdentifier("Tournament"), std::vector<int>{0})));
    EXPECT_FALSE(SagaLivesChecker::IsTournamentLevel(levels::LevelProxy(levels::MapIdentifier("Main"), std::vector<int>{0})));
    EXPECT_FALSE(SagaLivesChecker::IsTournamentLevel(levels::LevelProxy(levels::MapIdentifier("Nowhere"), std::vector<int>{0})))
        << "a level without a root database counts as normal";

    struct Case {
        bool unlimited;
        int tournamentLives;
        bool allowed;
    };
    // A tournament count of -1 is refused like 0, so the rule is "more than zero" and not
    // "different from zero". Unlimited lives allow the level even with a count of 0.
    const Case cases[] = {{false, 0, false}, {true, 0, true}, {false, 1, true}, {false, -1, false}};
    for (const Case& c : cases) {
        auto lives = std::make_shared<FixedLives>();
        lives->unlimited = c.unlimited;
        lives->outOfLives = false;  // normal lives do not matter here
        auto amounts = std::make_shared<FixedAmounts>();
        amounts->tournamentLives = c.tournamentLives;
        const SagaLivesChecker checker(lives, amounts);
        EXPECT_EQ(checker.Tournament().HasEnoughLives(), c.allowed) << c.unlimited << " " << c.tournamentLives;
    }
}

TEST_F(PlayLevelTest, LevelInformationReadsTheDatabaseAndMarksHardLevels) {
    levels::testing::LevelDataRun run;
    levels::LevelStub stub;
    stub.humanNumber = 3;
    auto database = run.Add(levels::testing::MakeDatabase({stub, stub}, "Main"));
    // The difficulties run parallel to the levels: index 0 is Normal, index 1 is Hard. Both levels
    // come from the same stub, so this list is the one thing that can tell them apart.
    database->levelDifficultyList = {levels::LevelDifficulty::Normal, levels::LevelDifficulty::Hard};
    for (const int index : {0, 1}) {
        // The same game is initialised again for each index, so level information kept from the
        // first pass would fail the second.
        game->Initialize(levels::LevelProxy(levels::MapIdentifier("Main"), std::vector<int>{index}), nullptr);
        const LevelInformation info = game->GetLevelInformation();
        EXPECT_EQ(info.IsHard, index == 1) << index;
        EXPECT_EQ(info.LevelDatabaseName, "Main");
        EXPECT_EQ(info.LevelCollection, "Main");
    }
}

// Carries the name of the plugin that made it, which lets the view record where a display came
// from. It has no element to draw.
class NamedDisplay final : public ILevelContextDisplay {
public:
    explicit NamedDisplay(std::string name) : name(std::move(name)) {}
    OmbrelUI::UIElement* UIElement() const override { return nullptr; }
    std::string name;
};

// Gives a fixed answer whatever the level is, so the test controls exactly which plugins apply.
class NamedPlugin final : public ILevelContextPlugin {
public:
    NamedPlugin(std::string name, bool applies) : name(std::move(name)), applies(applies) {}
    bool WillShowContextForLevel(const board::ILevelProxy&) const override { return applies; }
    std::shared_ptr<ILevelContextDisplay> CreateContextDisplay(board::LevelSession&) override { return std::make_shared<NamedDisplay>(name); }
    std::string name;
    bool applies;
};

// Acts as its own container, so the displays added and the number of shown calls end up in one
// object.
class ContextView final : public IViewWithLevelContext, public ILevelContextContainer {
public:
    ILevelContextContainer& LevelContextContainer() override { return *this; }
    void HandleLevelContextShown() override { ++shownCalls; }
    void AddLevelContextDisplay(std::shared_ptr<ILevelContextDisplay> display) override {
        // The cast is unchecked. It holds because the plugins registered in this test create
        // nothing but NamedDisplay.
        added.push_back(static_cast<NamedDisplay&>(*display).name);
    }
    std::vector<std::string> added;
    int shownCalls = 0;
};

TEST_F(PlayLevelTest, TheLevelContextComesFromTheNewestPluginThatApplies) {
    // The controller gets the session holder, not a session, so it can be built before the level
    // starts and still see the session that CreateViews sets later.
    QuitLevelContextController controller(current);
    ContextView view;
    controller.Show(view);
    EXPECT_FALSE(controller.WillAnyShowForCurrentLevel()) << "no session yet";

    CreateViews();
    controller.RegisterPlugin(std::make_shared<NamedPlugin>("old", false));
    controller.Show(view);
    EXPECT_FALSE(controller.WillAnyShowForCurrentLevel());
    EXPECT_TRUE(view.added.empty());
    EXPECT_EQ(view.shownCalls, 0) << "none applying leaves the view unchanged";

    // Both new plugins apply, yet a single display is added, from the one registered last. The
    // older plugin that does not apply has no influence.
    controller.RegisterPlugin(std::make_shared<NamedPlugin>("first", true));
    controller.RegisterPlugin(std::make_shared<NamedPlugin>("last", true));
    EXPECT_TRUE(controller.WillAnyShowForCurrentLevel());
    controller.Show(view);
    EXPECT_EQ(view.added, (std::vector<std::string>{"last"}));
    EXPECT_EQ(view.shownCalls, 1);
    ASSERT_NE(controller.ShownDisplay(), nullptr);
}

TEST(LevelSessionFactoryTest, TheSessionCarriesTheRunnersId) {
    struct Case {
        std::function<std::string()> runnerId;
        const char* expected;
    };
    // The runner's id wins when there is one. An empty id and a missing function both fall back to
    // the id made by the session services, so a session does not end up without one.
    const Case cases[] = {
        {[] { return std::string("runner-7"); }, "runner-7"},
        {[] { return std::string(); }, "own-id"},
        {nullptr, "own-id"},
    };
    for (const Case& c : cases) {
        board::LevelSessionServices services;
        services.prefs = std::make_shared<board::testing::MemoryPrefs>();
        services.logicRandom = std::make_shared<VantrelModules::Random::SeededRandom>(1);
        services.makeSessionId = [] { return std::string("own-id"); };
        LevelSessionFactory factory(std::make_shared<board::testing::FakeInventory>(), nullptr, nullptr, services, c.runnerId);
        const auto session = factory.CreateLevelSession(std::make_shared<board::testing::FakeProxy>());
        ASSERT_NE(session, nullptr);
        EXPECT_EQ(session->SessionId.id, c.expected);
    }
}

}  // namespace
}  // namespace playlevel_test
