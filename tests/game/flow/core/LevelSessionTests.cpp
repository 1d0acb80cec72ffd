// Sessions and attempts: the start view's skip, the lives check and the out-of-lives view, the
// life charged for a failure, the booster selection written into the start info, the continues
// counted by type, the breakable continue-dismissed hook and the attempt's duration.
#include "tests/game/flow/PlayFlowFakes.h"

#include "game/flow/core/LevelSessionRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace flow_test {
namespace {

// One row gives the lives situation before the flow starts and what the player should then meet.
// The answers are used up one for each out-of-lives view, so a row that shows no view leaves its
// answer unread.
struct LivesCase {
    const char* name;
    bool consumesLives;
    int lives;
    std::deque<bool> outOfLivesAnswers;  // true cancels
    bool plays;
    int outOfLivesViews;
    int dismissedHooks;
};

class LivesTable : public PlayFlowTest, public ::testing::WithParamInterface<LivesCase> {};

TEST_P(LivesTable, ThePlayerPlaysOnlyWithLives) {
    const LivesCase& c = GetParam();
    context->consumesLives = c.consumesLives;
    lives->lives = c.lives;
    game->outOfLivesCancels = c.outOfLivesAnswers;
    // The scripted view only gives an answer; the lives themselves come from this callback. In
    // NoLivesAndRefilled the count goes from 0 to 5 while the view is up, and the check made
    // afterwards lets the attempt start.
    game->onRefill = [this] { lives->lives = 5; };
    game->attempts = {Ends(LevelEndState::Failed)};
    RunFlow();
    EXPECT_EQ(Count("StartAttempt"), c.plays ? 1 : 0);
    EXPECT_EQ(Count("ShowOutOfLivesView"), c.outOfLivesViews);
    EXPECT_EQ(Count("UserDismissedOutOfLives"), c.dismissedHooks);
    EXPECT_EQ(flow->CancelledAtFirstBoosterSelection(), !c.plays);
    // A failure with a move costs a life only where lives are consumed.
    EXPECT_EQ(lives->tags.size(), c.plays && c.consumesLives ? 1u : 0u);
}

// ContextWithoutLives has 0 lives and a cancelling answer queued, yet it plays: no view appears,
// and the failed attempt takes no life. NoLivesAndCancelled has the same lives and answer but
// consumes lives, so it ends with one view, one dismissed hook and no attempt.
INSTANTIATE_TEST_SUITE_P(Sessions, LivesTable,
                         ::testing::Values(LivesCase{"WithLives", true, 3, {}, true, 0, 0},
                                           LivesCase{"NoLivesAndCancelled", true, 0, {true}, false, 1, 1},
                                           LivesCase{"NoLivesAndRefilled", true, 0, {false}, true, 1, 0},
                                           LivesCase{"ContextWithoutLives", false, 0, {true}, true, 0, 0}),
                         [](const ::testing::TestParamInfo<LivesCase>& info) { return std::string(info.param.name); });

// The lives are checked again after the view closes, so an answer that does not cancel is not
// enough to play. With the count still at 0 the session ends through the same dismissed hook as a
// cancel.
TEST_F(PlayFlowTest, LeavingTheOutOfLivesViewWithoutLivesEndsTheSession) {
    lives->lives = 0;
    game->outOfLivesCancels = {false};  // not cancelled, but no lives came
    RunFlow();
    EXPECT_EQ(Count("StartAttempt"), 0);
    EXPECT_EQ(Count("UserDismissedOutOfLives"), 1);
}

TEST_F(PlayFlowTest, UnlimitedLivesLetAPlayerWithoutLivesPlay) {
    lives->lives = 0;
    // Unlimited time stands in for lives: with 0 lives and 600 seconds left no view is shown, and
    // the same 600 is handed to the game in the start info.
    lives->unlimitedSeconds = 600;
    RunFlow();
    EXPECT_EQ(Count("ShowOutOfLivesView"), 0);
    EXPECT_EQ(game->startInfos[0]->UnlimitedLivesTimeLeft(), 600);
}

TEST_F(PlayFlowTest, SkippingTheStartViewPlaysAtOnceAndLeavesTheStartInfoAsTheGameMadeIt) {
    context->skipStartView = true;
    // The game's 77 and the lives manager's 5 differ on purpose, so the value read back shows who
    // wrote it. Without a start view nothing is copied over the start info, and the booster on
    // offer is not even asked for.
    game->startInfoUnlimitedSeconds = 77;
    lives->unlimitedSeconds = 5;
    game->boosters = {BoosterInfo{"BoosterShield", false, false, true, true, 3}};
    RunFlow();
    EXPECT_EQ(std::count(log.begin(), log.end(), "StartView"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "GetBoosterInfo"), 0);
    ASSERT_EQ(game->startInfos.size(), 1u);
    LevelStartInfo& info = *game->startInfos[0];
    EXPECT_EQ(info.UnlimitedLivesTimeLeft(), 77);
    EXPECT_TRUE(info.SelectedRegularPregameBoosters().empty());
    EXPECT_TRUE(info.BoosterInventory().empty());
    EXPECT_EQ(Count("StartAttempt"), 1);
}

struct ChargeCase {
    const char* name;
    LevelEndState end;
    int moves;
    bool charged;
};

class ChargeTable : public PlayFlowTest, public ::testing::WithParamInterface<ChargeCase> {};

// Checks the order as well as the charge: the end hook runs first, then the life is used, then the
// session ends. A listener on the end hook therefore still sees the lives as they were before the
// failure was paid for.
TEST_P(ChargeTable, AFailureWithAMoveIsChargedOneLifeAfterItsEndHook) {
    const ChargeCase& c = GetParam();
    game->attempts = {Ends(c.end, c.moves)};
    RunFlow();
    ASSERT_EQ(lives->tags.size(), c.charged ? 1u : 0u);
    // Rows without a charge stop here, because the checks below read the first tag and there is
    // none.
    if (!c.charged) return;
    EXPECT_EQ(lives->tags[0], "");
    // Gives the position of the first matching entry. An entry that is absent gives the size of
    // the log, which lies behind every real position.
    const auto at = [&](const std::string& e) { return std::find(log.begin(), log.end(), e) - log.begin(); };
    EXPECT_LT(at(std::string("LevelEnded ") + ToString(c.end)), at("UseLife ''"));
    EXPECT_LT(at("UseLife ''"), at("SessionEnded"));
    EXPECT_TRUE(flow->FinalLevelAttempt()->DidPlayAndFail());
}

// Moves matter only for an attempt that was not won: abandoning after 1 move costs a life,
// abandoning after 0 moves is free, and completing with 9 moves is free too.
INSTANTIATE_TEST_SUITE_P(Sessions, ChargeTable,
                         ::testing::Values(ChargeCase{"FailedWithAMove", LevelEndState::Failed, 4, true},
                                           ChargeCase{"AbandonedWithAMove", LevelEndState::Abandoned, 1, true},
                                           ChargeCase{"AbandonedBeforeTheFirstMove", LevelEndState::Abandoned, 0, false},
                                           ChargeCase{"Completed", LevelEndState::Completed, 9, false}),
                         [](const ::testing::TestParamInfo<ChargeCase>& info) { return std::string(info.param.name); });

TEST_F(PlayFlowTest, ACompletedAttemptIsNeverChargedAndShowsTheVictoryScreenAfterItsEndHook) {
    game->attempts = {Ends(LevelEndState::Completed, 3)};
    RunFlow();
    EXPECT_TRUE(lives->tags.empty());
    const auto at = [&](const std::string& e) { return std::find(log.begin(), log.end(), e) - log.begin(); };
    EXPECT_LT(at("LevelEnded Completed"), at("Victory"));
    EXPECT_TRUE(flow->FinalLevelAttempt()->WasCompletedForTheFirstTime());
}

TEST(SelectedBoosters, AreListedByKindAndTheInventoryCountsWhatStartingSpends) {
    LevelStartInfo info;
    info.BoosterInventory().emplace_back("Kept", 9);  // the list is appended to, not cleared
    // A leftover from an earlier selection. It must be gone afterwards, because the selected lists
    // are replaced while the inventory list is only added to.
    info.SelectedRegularPregameBoosters().push_back(BoosterInfo{"Stale", false, false, true, true, 1});
    // After the name, the second flag marks an unlimited booster, the third a selected one and the
    // fourth a pre-game one; the number is the amount held.
    const std::vector<BoosterInfo> boosters = {
        {"BoosterSuperAim", false, false, true, true, 3},    // selected regular pre-game: one is spent
        {"BoosterSuperQueue", false, true, true, true, 4},   // selected unlimited: nothing is spent
        {"BoosterShield", false, false, false, true, 2},     // not selected
        {"BoosterHammer", false, false, true, false, 5},     // selected, not pre-game
    };
    LevelSessionRunner::WriteSelectedBoosters(info, boosters);
    // The hammer is listed among the regular selected boosters although it is not a pre-game one.
    // Being selected and not unlimited decides the list; the pre-game flag matters only for the
    // amount below.
    EXPECT_EQ(info.SelectedRegularPregameBoosters(), (std::vector<BoosterInfo>{boosters[0], boosters[3]}));
    EXPECT_EQ(info.SelectedUnlimitedPregameBoosters(), (std::vector<BoosterInfo>{boosters[1]}));
    // Only a booster that is selected, regular and pre-game loses one, so the super aim goes from
    // 3 to 2. The super queue stays at 4 as unlimited, the shield at 2 as unselected and the
    // hammer at 5 as not pre-game.
    EXPECT_EQ(info.BoosterInventory(), (std::vector<BoosterAmount>{{"Kept", 9},
                                                                     {"BoosterSuperAim", 2},
                                                                     {"BoosterSuperQueue", 4},
                                                                     {"BoosterShield", 2},
                                                                     {"BoosterHammer", 5}}));
}

TEST_F(PlayFlowTest, TheStartViewsSelectionReachesTheStartInfoTheGameGetsItsViewsWith) {
    game->boosters = {BoosterInfo{"BoosterShield", false, false, true, true, 3}};
    lives->unlimitedSeconds = 42;
    controllers->presses = {"PlayWithExtraMoves"};
    RunFlow();
    // The session can still be read after the flow has ended, but only through the concrete flow
    // class, hence the cast.
    auto session = std::static_pointer_cast<CorePlayFlow>(flow)->CurrentSession();
    ASSERT_NE(session->LevelStartInfo(), nullptr);
    auto& info = *session->LevelStartInfo();
    EXPECT_TRUE(info.RequestExtraMoves());
    EXPECT_EQ(info.UnlimitedLivesTimeLeft(), 42);
    ASSERT_EQ(info.SelectedRegularPregameBoosters().size(), 1u);
    // The shield was offered as selected with 3 in hand, so the amount written for the game is
    // already 2 when play starts.
    EXPECT_EQ(info.BoosterInventory(), (std::vector<BoosterAmount>{{"BoosterShield", 2}}));
    EXPECT_EQ(Count("CreateViews #0"), 1);
}

// Continues.

KeepPlayingResult Took(const char* type, int moves = 10) { return KeepPlayingResult(moves, true, type); }

TEST_F(PlayFlowTest, ContinuesAreCountedByTypeAndEachAttemptCountsItsOwn) {
    context->allowRetries = true;
    AttemptScript first;
    // Four failures meet four offers: three are taken and the default result declines the last.
    // The first attempt thus ends as failed after its fourth play, and the allowed retry starts
    // the second one.
    first.plays = {LevelEndResult(LevelEndState::Failed, false), LevelEndResult(LevelEndState::Failed, false),
                   LevelEndResult(LevelEndState::Failed, false), LevelEndResult(LevelEndState::Failed, false)};
    first.continues = {Took("Coins"), Took("Purchase"), Took("Coins"), KeepPlayingResult()};
    game->attempts = {first, Ends(LevelEndState::Completed)};
    std::vector<AttemptPtr> attempts;
    // The flow has to exist before RunFlow so that hooks can be registered on it.
    Create();
    (void)flow->LevelEndedHook().Register([&](AttemptPtr a) {
        attempts.push_back(a);
        return Coroutine();
    });
    RunFlow();
    // The end hook runs once per attempt and not once per failed play: five plays in all give two
    // entries.
    ASSERT_EQ(attempts.size(), 2u);
    EXPECT_EQ(attempts[0]->GetNumberOfContinuesUsedByContext("Coins"), 2);
    EXPECT_EQ(attempts[0]->GetNumberOfContinuesUsedByContext("Purchase"), 1);
    EXPECT_EQ(attempts[0]->GetNumberOfContinuesUsedByContext("ContinueAds"), 0);
    EXPECT_EQ(attempts[1]->GetNumberOfContinuesUsedByContext("Coins"), 0);
    EXPECT_EQ(Count("LevelContinued Coins"), 2);
    EXPECT_EQ(Count("LevelContinued Purchase"), 1);
    // Each continue taken refreshes the statistics before its hook and before play resumes.
    Log continued;
    // Takes the two entries that follow each statistics refresh. Adding 2 to the index, instead of
    // subtracting it from the size, keeps the bound from wrapping when the log is short.
    for (std::size_t i = 0; i + 2 < log.size(); ++i)
        if (log[i] == "GetStats") continued.push_back(log[i + 1] + " > " + log[i + 2]);
    EXPECT_EQ(continued, (Log{"LevelContinued Coins > Play", "LevelContinued Purchase > Play", "LevelContinued Coins > Play"}));
}

TEST_F(PlayFlowTest, AFailureUnableToContinueOffersNoContinue) {
    AttemptScript script;
    // The second argument marks the failure as one that cannot be continued. The attempt then ends
    // at once, with neither an offer nor a dismissed hook.
    script.plays = {LevelEndResult(LevelEndState::Failed, true)};
    game->attempts = {script};
    RunFlow();
    EXPECT_EQ(Count("RunContinueFlow"), 0);
    EXPECT_EQ(Count("ContinueDismissed"), 0);
    EXPECT_EQ(flow->FinalLevelAttempt()->FinalEndState(), LevelEndState::Failed);
}

TEST_F(PlayFlowTest, AContinueDismissedHookThatBreaksOutKeepsTheAttemptAliveWritingOnlyShouldContinue) {
    AttemptScript script;
    script.plays = {LevelEndResult(LevelEndState::Failed, false), LevelEndResult(LevelEndState::Completed, false)};
    script.continues = {KeepPlayingResult(7, false, "Offer")};  // declined, with what the offer left
    game->attempts = {script};
    Create();
    int later = 0;
    (void)flow->ContinueDismissedHook().Register([](AttemptPtr, EnumeratorResult<bool> breakOut) {
        // The result object is passed by value, yet setting it reaches the flow, which then stops
        // calling further callbacks and resumes play.
        breakOut.Set(true);
        return Coroutine();
    });
    (void)flow->ContinueDismissedHook().Register([&](AttemptPtr, EnumeratorResult<bool>) {
        ++later;
        return Coroutine();
    });
    std::vector<KeepPlayingResult> continued;
    (void)flow->LevelContinuedHook().Register([&](AttemptPtr, KeepPlayingResult k) {
        continued.push_back(k);
        return Coroutine();
    });
    RunFlow();
    EXPECT_EQ(later, 0) << "the callbacks behind the one that broke out do not run";
    ASSERT_EQ(continued.size(), 1u);
    // The offer was declined with 7 moves and the type "Offer". Breaking out turns only the
    // decision to true, so play resumes with those same 7 moves and the second scripted play
    // completes the level.
    EXPECT_TRUE(continued[0].shouldContinue);
    EXPECT_EQ(continued[0].moves, 7);
    EXPECT_EQ(continued[0].continueType, "Offer");
    EXPECT_EQ(flow->FinalLevelAttempt()->FinalEndState(), LevelEndState::Completed);
}

TEST_F(PlayFlowTest, SecondsPlayedRunOnTheDeviceClockAndIncludeTheContinueOffers) {
    game->secondsPerPlay = 30;
    game->secondsPerContinueOffer = 12.5;
    AttemptScript script;
    script.plays = {LevelEndResult(LevelEndState::Failed, false), LevelEndResult(LevelEndState::Failed, false)};
    script.continues = {Took("Coins"), KeepPlayingResult()};
    game->attempts = {script};
    Create();
    // Starts at a value no real duration can have, so a hook that never ran would not pass for
    // zero seconds played.
    double secondsAtEndHook = -1;
    (void)flow->LevelEndedHook().Register([&](AttemptPtr a) {
        secondsAtEndHook = a->SecondsPlayed();
        return Coroutine();
    });
    RunFlow();
    // Two plays of 30 seconds and two offers of 12.5 make 85. The declined offer counts as much as
    // the one taken, and the total is already complete when the end hook runs.
    EXPECT_DOUBLE_EQ(secondsAtEndHook, 2 * 30 + 2 * 12.5);
    EXPECT_EQ(flow->FinalLevelAttempt()->LevelSeed(), 1);
}

TEST(SessionIds, AreLowerCaseGuidsFromASeededSource) {
    SeededSessionIdSource a(7), b(7), c(8);
    const std::string first = a.NewSessionId();
    EXPECT_EQ(first.size(), 36u);
    EXPECT_TRUE(std::all_of(first.begin(), first.end(), [](char ch) { return ch == '-' || (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f'); }))
        << first;
    // Behind 8 digits, a hyphen, 4 digits and another hyphen, index 14 is the version digit of a
    // GUID, and 4 stands for a random one.
    EXPECT_EQ(first[14], '4');
    // Both sources are asked for their first id here. The sequence moves on with each call, so the
    // next id from the first source differs.
    EXPECT_EQ(first, b.NewSessionId()) << "the same seed gives the same ids";
    EXPECT_NE(a.NewSessionId(), first);
    EXPECT_NE(c.NewSessionId(), first);
}

TEST(NormalLivesCheck, AsksTheContextThenTheLivesThenTheUnlimitedTime) {
    Log log;
    auto lives = std::make_shared<RecordingLivesManager>(&log);
    NormalLivesChecker checker(lives);
    struct Case {
        bool consumes;
        int lives;
        int unlimited;
        bool enough;
    };
    // With lives consumed, either 1 life or 1 second of unlimited time is enough, and only 0 of
    // both refuses. The last row has neither but still passes, because its context consumes no
    // lives.
    for (const Case c : {Case{true, 0, 0, false}, Case{true, 1, 0, true}, Case{true, 0, 1, true}, Case{false, 0, 0, true}}) {
        auto ctx = std::make_shared<ScriptedContext>(&log);
        ctx->consumesLives = c.consumes;
        lives->lives = c.lives;
        lives->unlimitedSeconds = c.unlimited;
        // This flow is never run; it only carries the context to the checker, so its other
        // collaborators can be null.
        auto flow = std::make_shared<CorePlayFlow>(nullptr, nullptr, levels::LevelProxy(), ctx, nullptr);
        EXPECT_EQ(checker.HasEnoughLivesForPlayFlow(*flow), c.enough) << c.consumes << c.lives << c.unlimited;
    }
}

}  // namespace
}  // namespace flow_test
