/*
 * Checks when a run asks for a review, what each answer leads to and what stays in the preference
 * store. A test builds a manager with Make, takes it through whole runs with MarkRunOnce, then
 * reads the stored entries and the recorded views and URLs. The store belongs to the current
 * engine and not to the manager, so managers made one after another share a record, and the table
 * tests put a fresh engine under each case.
 */
#include "tests/game/sidefeatures/review/ReviewFakes.h"

#include <string>

namespace review_test {
namespace {

class ReviewRunsTest : public ::testing::Test, public ReviewFixture {};

// Each step: seconds the clock moves before the run, whether that run asks and the count after it.
struct Step {
    double advanceSeconds;
    bool asks;
    int countAfter;
};

TEST_F(ReviewRunsTest, RunsAskEveryNthTimeOnceTheIntervalHasPassed) {
    struct Case {
        const char* what;
        int everyNthRun;
        int minIntervalSeconds;
        std::vector<Step> steps;
    };
    // In the second case, counted from its start, the ask comes at 2 s. The runs at 12, 22 and 32
    // s raise the count to 3, past N = 2, but at most 30 s have gone by. The run at 103 s comes
    // 101 s after the ask, more than 100, so it asks and resets the count.
    const Case cases[] = {
        {"a fresh install asks on the third run and starts counting again", 3, 0, {{1, false, 1}, {1, false, 2}, {1, true, 0}, {1, false, 1}}},
        {"within the interval the count grows on; the first run after it asks",
         2,
         100,
         {{1, false, 1}, {1, true, 0}, {10, false, 1}, {10, false, 2}, {10, false, 3}, {71, true, 0}}},
        {"the interval must be strictly exceeded", 1, 60, {{1, true, 0}, {60, false, 1}, {0.001, true, 0}}},
        {"N = 0 qualifies on the count alone", 0, 0, {{1, true, 0}, {1, true, 0}}},
    };
    for (const Case& c : cases) {
        // Without this the next case would start with the last one's count and ask time. The clock
        // runs on between cases, which does not matter because the steps are relative.
        engine::Engine fresh;
        auto manager = Make(c.everyNthRun, c.minIntervalSeconds);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            clock->AdvanceSeconds(c.steps[i].advanceSeconds);
            EXPECT_EQ(MarkRunOnce(*manager), c.steps[i].asks) << c.what << ", run " << i + 1;
            EXPECT_EQ(RunsCount(), c.steps[i].countAfter) << c.what << ", run " << i + 1;
        }
    }
}

TEST_F(ReviewRunsTest, ANegativeNNeverAsksAndLeavesTheStoredCount) {
    VantrelPrefStore::SetInt(ReviewManagerBase::PREFS_PERSISTED_RUNS_COUNT, 5);
    auto manager = Make(-1, 0);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(MarkRunOnce(*manager));
    // Runs with a negative N are not counted, and building a manager with no version stored left
    // the 5 alone too.
    EXPECT_EQ(RunsCount(), 5);
    EXPECT_TRUE(manager->shown.empty());
    // The kept 5 plus this run makes 6, which reaches the new N at once.
    manager->UpdateConfig(6, 0);
    EXPECT_TRUE(MarkRunOnce(*manager)) << "a configuration update turns it back on";
}

TEST_F(ReviewRunsTest, AskingStoresTheUtcTimeInItsPackedForm) {
    EXPECT_EQ(ReviewManagerBase::LastAskTime().Ticks(), 0) << "a missing entry reads as packed 0";
    auto manager = Make(1, 0);
    ASSERT_TRUE(MarkRunOnce(*manager));
    const std::string stored = VantrelPrefStore::GetString(ReviewManagerBase::PREFS_LAST_ASK_TIME);
    // The ticks fit in the low 62 bits and bit 62 marks the time as UTC, so the stored text is
    // 639079200000000000 + 4611686018427387904 = 5250765218427387904. Reading it back has to strip
    // that bit to give kStart again.
    EXPECT_EQ(stored, std::to_string(kStart | (std::int64_t{1} << 62)));
    EXPECT_EQ(ReviewManagerBase::LastAskTime().Ticks(), kStart);
    EXPECT_EQ(ReviewManagerBase::LastAskTime().Kind(), runtime::util::DateTimeKind::Utc);
    VantrelPrefStore::SetString(ReviewManagerBase::PREFS_LAST_ASK_TIME, "soon");
    EXPECT_EQ(ReviewManagerBase::LastAskTime().Ticks(), 0) << "unreadable text reads as packed 0";
}

TEST_F(ReviewRunsTest, ANewVersionCodeRestartsTheCountAndAsksAgain) {
    auto first = Make(3, 0, "7");
    MarkRunOnce(*first);
    MarkRunOnce(*first);
    first->NeverReview();
    ASSERT_EQ(RunsCount(), 2);
    // The manager is dropped at once: construction alone does the version check.
    Make(3, 0, "7");
    EXPECT_EQ(RunsCount(), 2) << "the same version keeps the record";
    EXPECT_FALSE(ShouldAskAgain());
    Make(3, 0, "8");
    EXPECT_EQ(RunsCount(), 0);
    EXPECT_TRUE(ShouldAskAgain());
    EXPECT_EQ(VantrelPrefStore::GetInt(ReviewManagerBase::PREFS_LAST_VERSION), 8);
    EXPECT_TRUE(errors.empty());
}

TEST_F(ReviewRunsTest, AnUnreadableVersionKeepsTheStoredEntriesAndReportsAClientError) {
    auto first = Make(3, 0, "7");
    MarkRunOnce(*first);
    first->NeverReview();
    // Empty, with a dot, not digits, and a number beyond the 32-bit maximum 2147483647: none gives
    // a version code.
    for (const char* version : {"", "7.1", "seven", "99999999999"}) {
        errors.clear();
        auto manager = Make(3, 0, version);
        EXPECT_EQ(errors, std::vector<std::string>{std::string(ReviewManagerBase::kUnreadableVersionError)}) << version;
        EXPECT_EQ(RunsCount(), 1) << version;
        EXPECT_FALSE(ShouldAskAgain()) << version;
        // 7 stays stored, so a later readable 7 still counts as the same version.
        EXPECT_EQ(VantrelPrefStore::GetInt(ReviewManagerBase::PREFS_LAST_VERSION), 7) << version;
    }
}

class ReviewSequenceTest : public ::testing::Test, public ReviewFixture {};

TEST_F(ReviewSequenceTest, EachAnswerLeadsToItsViewsAndItsStoredChoice) {
    struct Case {
        const char* what;
        Script script;
        std::vector<std::string> shown;
        bool storeOpened;
        bool shouldAskAgain;
        int countAfter;  // the ask itself set it to 0
    };
    // Only a close without the box and Not now leave asking on. Choosing to tell us turns it off
    // even when the keyboard is then cancelled.
    const Case cases[] = {
        {"five stars: the store, then the reward", {Ask::FIVE_STARS}, {"ask", "reward"}, true, false, 0},
        {"five stars with don't-ask-again ticked still opens the store", {Ask::FIVE_STARS, true}, {"ask", "reward"}, true, false, 0},
        {"closed without the box: may ask again", {Ask::EXIT, false}, {"ask"}, false, true, 0},
        {"closed with the box: not asked again", {Ask::EXIT, true}, {"ask"}, false, false, 0},
        {"four or fewer, not now", {Ask::FOUR_OR_LESS, false, Feedback::NOT_NOW}, {"ask", "feedback"}, false, true, 0},
        {"four or fewer, never", {Ask::FOUR_OR_LESS, false, Feedback::NEVER}, {"ask", "feedback"}, false, false, 0},
        {"four or fewer, tell us, cancelled",
         {Ask::FOUR_OR_LESS, false, Feedback::NOW, Keyboard::CANCELLED},
         {"ask", "feedback", "keyboard"},
         false,
         false,
         0},
    };
    for (const Case& c : cases) {
        engine::Engine fresh;
        // The list lives in the fixture, so the fresh engine does not empty it.
        opened.clear();
        auto manager = Make(1, 0);
        manager->script = c.script;
        EXPECT_TRUE(MarkRunOnce(*manager)) << c.what;
        EXPECT_EQ(manager->shown, c.shown) << c.what;
        EXPECT_EQ(opened, c.storeOpened ? std::vector<std::string>{"market://details?id=com.example.fablewick"} : std::vector<std::string>{})
            << c.what;
        EXPECT_EQ(ShouldAskAgain(), c.shouldAskAgain) << c.what;
        EXPECT_EQ(RunsCount(), c.countAfter) << c.what;
    }
}

TEST_F(ReviewSequenceTest, NotNowRestartsTheCount) {
    auto manager = Make(2, 0);
    manager->script = {Ask::FOUR_OR_LESS, false, Feedback::NOT_NOW};
    MarkRunOnce(*manager);
    VantrelPrefStore::SetInt(ReviewManagerBase::PREFS_PERSISTED_RUNS_COUNT, 1);
    // The first run counted 1 of 2 and did not ask; this one reaches 2, asks and resets, so the
    // next counts 1 and stays quiet.
    ASSERT_TRUE(MarkRunOnce(*manager));
    EXPECT_EQ(RunsCount(), 0);
    EXPECT_FALSE(MarkRunOnce(*manager)) << "the count starts again from 0";
}

TEST_F(ReviewSequenceTest, EnteredFeedbackWithoutAServiceIsNotThankedFor) {
    auto manager = Make(1, 0);
    manager->script = {Ask::FOUR_OR_LESS, false, Feedback::NOW, Keyboard::ENTERED, "More levels"};
    ASSERT_TRUE(MarkRunOnce(*manager));
    EXPECT_EQ(manager->shown, (std::vector<std::string>{"ask", "feedback", "keyboard", "failed"}));
    // The choice is stored even though nothing was sent.
    EXPECT_FALSE(ShouldAskAgain());
}

}  // namespace
}  // namespace review_test
