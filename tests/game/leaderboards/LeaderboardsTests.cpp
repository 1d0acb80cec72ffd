// The per-level leaderboards over a recording request runner: what a new score stores and sends,
// the submission loop's one-at-a-time sending and its failures, the refresh of a level's cached
// list, the queries, a change of cloud user, and the stored forms, tampered ones included.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/fibers/Fiber.h"
#include "core/reflection/Registry.h"
#include "engine/scene/Engine.h"
#include "game/leaderboards/scores/Leaderboards.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "runtime/prefs/VantrelPrefsExtensions.h"
#include "services/web/api/RequestFactory.h"
#include "services/web/records/RegisterWebRecordsTypes.h"
#include "tests/game/leaderboards/LeaderboardsFakes.h"

namespace {

using namespace leaderboards_test;
using VantrelModules::PuzzleCloud::Leaderboards;

namespace Api = VantrelModules::VantrelCloud::Api;

// Each test drives a real Leaderboards through scripted answers and then looks at three sides of
// it: the request bodies sent, the texts stored in the preferences, and what the queries return.
// Answers are queued before the call that uses them, and an endpoint without one succeeds.
// Submissions advance with the engine's frames, through `Frames`, while a coroutine a test starts
// itself is stepped by `Run`. The preferences outlive a Leaderboards object, so a second one made
// in the same test starts from what the first stored.
constexpr const char* kSubmit = "/game/v1/leaderboards/submit";
constexpr const char* kGet = "/game/v1/leaderboards/get";

std::string SubmitAnswer(int leaderboard, int score, const std::string& user) {
    // Gives the fields inside "score" in a successful envelope, such as
    // "score":{"score":700,"userId":"me","leaderboard":57}.
    return Answer(R"("score":{"score":)" + std::to_string(score) + R"(,"userId":")" + user + R"(","leaderboard":)" + std::to_string(leaderboard) + "}");
}

// Builds the "scores" field, a table from the leaderboard's number to its rows, without outer
// braces because `Answer` adds them. The rows keep the order given, so a test can send them
// unsorted.
std::string Rows(int leaderboard, const std::vector<std::pair<std::string, int>>& rows) {
    std::string list;
    for (const auto& [user, score] : rows)
        list += std::string(list.empty() ? "" : ",") + R"({"score":)" + std::to_string(score) + R"(,"userId":")" + user +
                R"(","leaderboard":)" + std::to_string(leaderboard) + "}";
    return R"("scores":{")" + std::to_string(leaderboard) + R"(":[)" + list + "]}";
}

class LeaderboardsTest : public ::testing::Test {
protected:
    LeaderboardsTest() {
        // The store, the secret source and the serializer are reached through static calls and so
        // are shared by the tests of one process; each test sets them anew so that nothing carries
        // over.
        VantrelPrefStore::ResetForNewRun();
        VantrelPrefsExtensions::SetGameSecretSource([] { return std::string("01234567-89ab-cdef-0123-456789abcdef"); });
        JsonSerializer::Reset();
        // Comes after the serializer's reset and uses this fixture's own registry.
        Api::RegisterWebRecordsTypes(registry.Get());
    }
    ~LeaderboardsTest() override {
        VantrelPrefsExtensions::SetGameSecretSource({});
        VantrelPrefStore::ResetForNewRun();
    }

    // Boards made in one test share the account and the runner, so requests of all of them land in
    // one record.
    std::shared_ptr<Leaderboards> Make() { return std::make_shared<Leaderboards>(account, std::make_shared<Api::RequestFactory>(runner)); }
    // Answers are decoded on the engine's workers. Each frame waits for them, so that an answer
    // decoded in one frame is in by the next however busy the machine is (a fixed pause a frame
    // was too short on a loaded one).
    void Frames(int count = 40) {
        for (int i = 0; i < count; ++i) {
            engine.Step();
            engine.workers().WaitIdle();
        }
    }
    // Steps the fiber by hand and does not step the engine. The bound turns a coroutine that does
    // not end into a failed test instead of a hang.
    void Run(Fibers::Coroutine code) {
        Fibers::Fiber fiber(std::move(code), Fibers::FiberBucket::Manual);
        for (int i = 0; i < 5000 && !fiber.IsTerminated(); ++i) {
            fiber.Step();
            engine.workers().WaitIdle();
        }
        // A failed assertion here leaves `Run` alone; the test that called it goes on.
        ASSERT_TRUE(fiber.IsTerminated());
    }
    // The default tells a key without a value from one stored as an empty string, a difference the
    // sign-out test relies on.
    static std::string Stored(const char* name) { return VantrelPrefStore::GetSecuredString(name, "<none>"); }
    std::size_t Sent(const char* endpoint) const { return runner->Bodies(endpoint).size(); }
    void Cache(const std::shared_ptr<Leaderboards>& boards, int leaderboard, const std::vector<std::pair<std::string, int>>& rows) {
        // The answer is queued just before the fetch that takes it. An older unused answer for
        // this endpoint would be taken first.
        runner->answers[kGet].push_back(Answer(Rows(leaderboard, rows)));
        Run(boards->UpdateCachedCloudScoresCr(leaderboard));
    }

    core::reflection::ScopedRegistry registry;
    engine::Engine engine;
    std::shared_ptr<RecordingAccount> account = std::make_shared<RecordingAccount>("me");
    std::shared_ptr<ScriptedRunner> runner = std::make_shared<ScriptedRunner>();
};

TEST_F(LeaderboardsTest, AFirstBestIsStoredSentOnceAndMarkedSubmitted) {
    auto boards = Make();
    runner->answers[kSubmit].push_back(SubmitAnswer(57, 700, "me"));
    boards->SubmitScore(700, 57);
    Frames();
    // The body has the score and its level but no user id: the user is not among the fields the
    // leaderboards send.
    EXPECT_EQ(runner->Bodies(kSubmit), (std::vector<std::string>{R"({"score":{"score":700,"leaderboard":57}})"}));
    // "sc" is true here and false in the signed-out test below, so this text also shows that the
    // accepted answer was written back to the preferences.
    EXPECT_EQ(Stored(Leaderboards::kLocalScoresKey), R"({"57":{"l":57,"s":700,"v":0,"sc":true}})");
    // The cached list gets the player's row from the submission alone, as no list has been
    // fetched.
    EXPECT_EQ(Stored(Leaderboards::kCachedCloudScoresKey), R"({"57":[{"leaderboard":57,"score":700,"videoId":0,"userId":"me"}]})");
    EXPECT_EQ(boards->GetBestScore(57), 700);
    EXPECT_EQ(boards->GetPlacement(57), 1);
}

TEST_F(LeaderboardsTest, AScoreThatIsNoBetterChangesNothing) {
    struct Case {
        const char* what;
        int local;
        std::vector<std::pair<std::string, int>> cached;
        int score;
    };
    // In the second case 700 beats the local 500 but not the 900 fetched for the same user, so the
    // better of the two is the one to beat.
    const Case cases[] = {
        {"equal to the stored best", 700, {}, 700},
        {"below the own cached score from another device", 500, {{"me", 900}, {"rival", 800}}, 700},
    };
    int level = 3;
    for (const Case& c : cases) {
        // A fresh level for each case, since the bests stored by the case before are read again by
        // the next `Make`.
        ++level;
        auto boards = Make();
        boards->SubmitScore(c.local, level);
        Frames();
        // Fetched after the local score is in, so the player's 900 comes from the service and not
        // from this device.
        if (!c.cached.empty()) Cache(boards, level, c.cached);
        const std::string local = Stored(Leaderboards::kLocalScoresKey);
        const std::string cached = Stored(Leaderboards::kCachedCloudScoresKey);
        // Counts the calls to both endpoints, so a needless fetch would be noticed as well as a
        // submission.
        const std::size_t sent = runner->calls.size();
        boards->SubmitScore(c.score, level);
        Frames();
        EXPECT_EQ(runner->calls.size(), sent) << c.what;
        EXPECT_EQ(Stored(Leaderboards::kLocalScoresKey), local) << c.what;
        EXPECT_EQ(Stored(Leaderboards::kCachedCloudScoresKey), cached) << c.what;
        // The local best stays at 500 in the second case: the fetched 900 is not copied into it.
        EXPECT_EQ(boards->LocalScores().at(level).Score, c.local) << c.what;
    }
}

TEST_F(LeaderboardsTest, ABestMadeSignedOutIsKeptAndSentAfterASignIn) {
    // Clears the id directly, with no event, as the player is signed out before the leaderboards
    // are made.
    account->cloudId.clear();
    auto boards = Make();
    boards->SubmitScore(400, 2);
    Frames();
    EXPECT_EQ(runner->calls.size(), 0u);
    EXPECT_EQ(Stored(Leaderboards::kLocalScoresKey), R"({"2":{"l":2,"s":400,"v":0,"sc":false}})");
    Run(boards->SubmitLocalScoresCr());  // signed out: nothing to send it with
    EXPECT_EQ(runner->calls.size(), 0u);
    // The event alone sets off the sending; the test makes no further submission.
    account->SwitchTo("me");
    Frames();
    EXPECT_EQ(runner->Bodies(kSubmit), (std::vector<std::string>{R"({"score":{"score":400,"leaderboard":2}})"}));
    EXPECT_TRUE(boards->LocalScores().at(2).SubmittedToCloud);
}

TEST_F(LeaderboardsTest, ABetterScoreDuringItsSubmissionIsSentNextAndOneLoopRunsAtATime) {
    auto boards = Make();
    // Keeps the first answer back, so the better score arrives while its predecessor is still on
    // its way.
    runner->hold = true;
    boards->SubmitScore(500, 4);
    Frames(2);
    ASSERT_EQ(Sent(kSubmit), 1u);
    boards->SubmitScore(650, 4);  // a second loop would send at once
    // `Run` checks that the coroutine ends, so a call made while a loop is busy has to return and
    // not wait for the held answer.
    Run(boards->SubmitLocalScoresCr());
    Frames(2);
    EXPECT_EQ(Sent(kSubmit), 1u);
    runner->hold = false;
    Frames();
    // The answer to 500 must not mark the level as submitted, for the best is 650 by then; it goes
    // out as a second request.
    EXPECT_EQ(runner->Bodies(kSubmit), (std::vector<std::string>{R"({"score":{"score":500,"leaderboard":4}})",
                                                                 R"({"score":{"score":650,"leaderboard":4}})"}));
    EXPECT_TRUE(boards->LocalScores().at(4).SubmittedToCloud);
}

// A failed answer used to mark the best as submitted, so it never reached the service.
TEST_F(LeaderboardsTest, AFailedSubmissionKeepsTheBestForTheNextTriggerWithoutRetrying) {
    auto boards = Make();
    // One refusal. The requests after it find the queue empty and succeed.
    runner->answers[kSubmit].push_back(Answer({}, -1));
    boards->SubmitScore(800, 6);
    // Far more frames than one submission needs, to give a loop that retried by itself time to
    // show a second request.
    Frames(30);
    EXPECT_EQ(Sent(kSubmit), 1u);  // no retry spin
    EXPECT_FALSE(boards->LocalScores().at(6).SubmittedToCloud);
    // The next submission of any level takes every unsubmitted best.
    boards->SubmitScore(100, 9);
    Frames();
    // Level 6 appears twice, the refused try and the accepted one, and goes out before level 9.
    EXPECT_EQ(runner->Bodies(kSubmit), (std::vector<std::string>{R"({"score":{"score":800,"leaderboard":6}})",
                                                                 R"({"score":{"score":800,"leaderboard":6}})",
                                                                 R"({"score":{"score":100,"leaderboard":9}})"}));
    EXPECT_TRUE(boards->LocalScores().at(6).SubmittedToCloud);
    EXPECT_TRUE(boards->LocalScores().at(9).SubmittedToCloud);
}

// A switch of cloud user used to send the previous user's unsent bests under the new one.
TEST_F(LeaderboardsTest, AnotherUsersUnsentBestIsNotSentUnderTheNewUser) {
    auto boards = Make();
    // The refusal leaves a best of "me" unsent, which is the state the switch of user has to cope
    // with.
    runner->answers[kSubmit].push_back(Answer({}, -1));
    boards->SubmitScore(800, 6);
    Frames();
    account->SwitchTo("other");
    Frames();
    // Still the one refused request: the switch to "other" sent nothing.
    EXPECT_EQ(Sent(kSubmit), 1u);
    boards->SubmitScore(300, 7);
    Frames();
    EXPECT_EQ(runner->Bodies(kSubmit).back(), R"({"score":{"score":300,"leaderboard":7}})");
    EXPECT_EQ(Sent(kSubmit), 2u);
    // It stays marked as unsent while "other" plays, so it can still go out under its own user.
    EXPECT_FALSE(boards->LocalScores().at(6).SubmittedToCloud);
    // Coming back is enough to send the 800; no new score is needed.
    account->SwitchTo("me");
    Frames();
    EXPECT_EQ(runner->Bodies(kSubmit).back(), R"({"score":{"score":800,"leaderboard":6}})");
    EXPECT_TRUE(boards->LocalScores().at(6).SubmittedToCloud);
}

TEST_F(LeaderboardsTest, AFetchedListReplacesTheCacheSortedWithAnUnsentBestInserted) {
    auto boards = Make();
    // With the submission refused, the 750 is known to this device alone and is missing from the
    // list fetched next.
    runner->answers[kSubmit].push_back(Answer({}, -1));
    boards->SubmitScore(750, 1);
    Frames();
    int changes = 0;
    // Subscribed after the submission, so the count covers the fetch and nothing earlier.
    auto counted = boards->CachedCloudScoresChanged().Subscribe([&changes] { ++changes; });
    Cache(boards, 1, {{"ana", 900}, {"bo", 700}, {"cy", 700}, {"di", 500}});
    // Replacing the list and inserting the player's own row are told to listeners as one change.
    EXPECT_EQ(changes, 1);
    std::vector<std::pair<std::string, int>> shown;
    for (const auto& s : boards->GetCachedCloudScores(1)) shown.emplace_back(*s.UserId, s.Score);
    // The 750 goes between 900 and 700, which makes the player second, and the two rows of 700
    // stay ordered by user id.
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, int>>{{"ana", 900}, {"me", 750}, {"bo", 700}, {"cy", 700}, {"di", 500}}));
    EXPECT_EQ(boards->GetPlacement(1), 2);
    EXPECT_EQ(boards->GetPlacement(5), -1);  // never fetched
    ASSERT_TRUE(boards->GetFirstFriendScoreBetterThan(750, 1));
    // The nearest score above 750 is ana's 900. The comparison is strict, so asking with 900 finds
    // nobody in the next check.
    EXPECT_EQ(*boards->GetFirstFriendScoreBetterThan(750, 1)->UserId, "ana");
    EXPECT_FALSE(boards->GetFirstFriendScoreBetterThan(900, 1));
    // Leaderboard 0 has had no score and no fetch here, so the 1 is not a count of its rows, nor
    // of the five rows of level 1.
    EXPECT_EQ(boards->GetNumberOfScores(0), 1);
}

TEST_F(LeaderboardsTest, AFailedFetchLeavesTheCacheAndRaisesNothing) {
    auto boards = Make();
    Cache(boards, 1, {{"ana", 900}});
    const std::string before = Stored(Leaderboards::kCachedCloudScoresKey);
    int changes = 0;
    auto counted = boards->CachedCloudScoresChanged().Subscribe([&changes] { ++changes; });
    // Three kinds of failure: a service error code, a body that is no JSON, and an empty body.
    // Each must leave the stored text and the list in memory alone.
    for (const std::string& bad : {Answer({}, -1), std::string("not json"), std::string()}) {
        runner->answers[kGet].push_back(bad);
        Run(boards->UpdateCachedCloudScoresCr(1));
    }
    // Listeners hear nothing, so a view is not redrawn for a list that stayed the same.
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(Stored(Leaderboards::kCachedCloudScoresKey), before);
    EXPECT_EQ(boards->GetCachedCloudScores(1).size(), 1u);
}

TEST_F(LeaderboardsTest, ASignOutEmptiesTheCacheAndKeepsTheLocalBests) {
    auto boards = Make();
    boards->SubmitScore(700, 57);
    Frames();
    // Puts another player's row into the cache, so emptying it covers more than the own row.
    Cache(boards, 57, {{"ana", 900}, {"me", 700}});
    // No frames follow: the cache is emptied within the event itself, before `SwitchTo` returns.
    account->SwitchTo("");
    EXPECT_EQ(Stored(Leaderboards::kCachedCloudScoresKey), "");
    EXPECT_EQ(Stored(Leaderboards::kLocalScoresKey), R"({"57":{"l":57,"s":700,"v":0,"sc":true}})");
    EXPECT_TRUE(boards->GetCachedCloudScores(57).empty());
    // Still answered with an empty cache, because the local best is a source of its own.
    EXPECT_EQ(boards->GetBestScore(57), 700);
}

TEST_F(LeaderboardsTest, StoredFormsSurviveARestartAndTamperedOnesReadAsEmpty) {
    {
        // The block ends this object's life before the next is made, so the checks after it depend
        // on what was stored.
        auto boards = Make();
        boards->SubmitScore(700, 57);
        Frames();
    }
    EXPECT_EQ(Make()->GetBestScore(57), 700);
    // The placement needs the cached list, so this shows that the second stored form was read back
    // too.
    EXPECT_EQ(Make()->GetPlacement(57), 1);

    // A text that is not JSON, and one whose signature does not match.
    VantrelPrefStore::SetSecuredString(Leaderboards::kLocalScoresKey, "{not json");
    // Written under the hashed name straight into the preferences, going round the secured setter
    // and its signature.
    engine.prefs().SetString(VantrelPrefStore::HashName(Leaderboards::kCachedCloudScoresKey), "tampered");
    auto boards = Make();
    EXPECT_EQ(boards->GetBestScore(57), 0);
    EXPECT_TRUE(boards->GetCachedCloudScores(57).empty());
    // Unreadable texts must not block later writes: level 8 is stored and sent as usual, and level
    // 57 is gone from both forms.
    boards->SubmitScore(10, 8);
    Frames();
    EXPECT_EQ(Stored(Leaderboards::kLocalScoresKey), R"({"8":{"l":8,"s":10,"v":0,"sc":true}})");
    EXPECT_EQ(Stored(Leaderboards::kCachedCloudScoresKey), R"({"8":[{"leaderboard":8,"score":10,"videoId":0,"userId":"me"}]})");
}

TEST_F(LeaderboardsTest, AVideoIdAttachesOnlyToTheStandingBestAndIsNeverSent) {
    auto boards = Make();
    boards->SubmitScore(600, 3);
    Frames();
    // The score has to match the standing best of 600 for the video to attach.
    boards->SubmitVideoIdForScore(500, 3, 42);  // not the best
    EXPECT_EQ(boards->LocalScores().at(3).VideoId, 0);
    boards->SubmitVideoIdForScore(600, 3, 42);
    Frames();
    EXPECT_EQ(boards->LocalScores().at(3).VideoId, 42);
    // The request after the video was attached has the same fields as the first one; the video id
    // stays in the local record.
    EXPECT_EQ(runner->Bodies(kSubmit).back(), R"({"score":{"score":600,"leaderboard":3}})");
    // Attaching a video sends the best once more, hence two submissions; the rejected 500 caused
    // none.
    EXPECT_EQ(Sent(kSubmit), 2u);
}

}  // namespace
