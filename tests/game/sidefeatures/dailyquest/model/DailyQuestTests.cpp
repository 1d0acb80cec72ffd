// The daily quest's rules over a fake local clock: the cooldown and expiry after a win, missed
// days, skips, expiry by time and by collection, the head start, the reward consumption and the
// claim, the legacy upgrade and the merges.
#include "tests/game/sidefeatures/dailyquest/DailyQuestFakes.h"

#include "runtime/json/JsonValue.h"
#include "ui/toolkit/elements/camera/UICamera.h"

namespace dailyquest_test {
namespace {

using QS = DQ::QuestState;

// A challenge started at 09:00 on day D whose first quest was won at 16:00 and collected.
class WonQuestTest : public DailyQuestTest {
protected:
    // The reward is still pending when this returns; a test that needs the quest collected calls
    // CheckIn first. A failed assertion here keeps the test body from running.
    void SetUp() override {
        quest = Make();
        ASSERT_TRUE(CheckIn(*quest));
        SetNow(Day(0, 16));
        quest->SubmitCurrentDailyQuestCompletion();
    }
    std::shared_ptr<DQ::DailyQuest> quest;
};

// The win at 16:00 leaves eight hours of cooldown. The next quest then has one full day, so the
// expiry lies 24 hours after the cooldown's end.
TEST_F(WonQuestTest, AWinSetsTheCooldownToMidnightAndTheExpiryToTheMidnightAfter) {
    EXPECT_EQ(State().QuestCooldownEndDateString, Text(Day(1)));
    EXPECT_EQ(State().QuestTimerEndDateString, Text(Day(2)));
    EXPECT_EQ(sync->syncs, 1) << "a win is synchronised at once";
    EXPECT_EQ(quest->GetSecondsLeftInCooldownStr(), "8:00:00");

    // Attention is wanted for two separate reasons: a reward that waits, and a quest that can be
    // played. Collecting removes the first while the cooldown still holds back the second.
    EXPECT_TRUE(quest->WantAttention()) << "the reward waits";
    ASSERT_TRUE(CheckIn(*quest));
    // The delegate notes the quest's index and title.
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"reward 0 q0"}));
    EXPECT_EQ(quest->CurrentQuestIndex(), 1);
    EXPECT_FALSE(quest->WantAttention()) << "collected, the cooldown runs";
    // One second on either side of midnight shows that the cooldown's end alone switches the
    // attention on; no check-in happens in between.
    SetNow(Day(0, 23, 59, 59));
    EXPECT_FALSE(quest->WantAttention());
    SetNow(Day(1, 0, 0, 1));
    EXPECT_TRUE(quest->WantAttention()) << "the next quest opens at midnight";
}

// The texts are kept from one second to the next; each step sets the clock from the step before.
TEST_F(WonQuestTest, TheCooldownAndExpiryTextsFollowTheClockBothWays) {
    struct Case {
        const char* what;
        DateTime now;
        bool cooldownRuns;
        const char* cooldown;  // null: not asked (negative once the cooldown is over)
        const char* expiry;
    };
    // Hours are not wrapped into days: from 16:00 of D to 00:00 of D+2 is "32:00:00". The order of
    // the rows matters, since the repeated second and the steps back are what would show a text
    // kept for too long.
    const Case cases[] = {
        {"the win", Day(0, 16), true, "8:00:00", "32:00:00"},
        {"a second on", Day(0, 16, 0, 1), true, "7:59:59", "31:59:59"},
        {"the same second again", Day(0, 16, 0, 1), true, "7:59:59", "31:59:59"},
        {"the clock set back", Day(0, 16), true, "8:00:00", "32:00:00"},
        {"an hour on", Day(0, 17), true, "7:00:00", "31:00:00"},
        {"the cooldown's last second", Day(0, 23, 59, 59), true, "0:00:01", "24:00:01"},
        {"midnight: the cooldown is over", Day(1), false, "0:00:00", "24:00:00"},
        {"back into the cooldown", Day(0, 23, 59, 59), true, "0:00:01", "24:00:01"},
        {"the expiry", Day(2), false, nullptr, "00:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetNow(c.now);
        EXPECT_EQ(quest->HasQuestCooldown(), c.cooldownRuns);
        // The optional text is empty as soon as the cooldown is over, while the plain text at
        // midnight still reads "0:00:00".
        EXPECT_EQ(quest->QuestCooldownText(), c.cooldownRuns ? std::optional<std::string>(c.cooldown) : std::nullopt);
        if (c.cooldown) {
            EXPECT_EQ(quest->GetSecondsLeftInCooldownStr(), c.cooldown);
        }
        // At the expiry itself the text is the fixed "00:00:00" with two digits for the hours,
        // unlike the cooldown's "0:00:00".
        EXPECT_EQ(quest->GetSecondsLeftTillQuestExpiredStr(), c.expiry);
    }
}

// The stored ends are rewritten in place (a cloud merge, a skip) at the same clock reading: each
// step's seconds come from the text stored now, never from the one read before.
TEST_F(WonQuestTest, TheSecondsLeftFollowTheStoredEndsWhenTheyAreRewritten) {
    struct Case {
        const char* what;
        std::optional<std::string> cooldownEnd;
        std::optional<std::string> expiryEnd;
        long long cooldownSeconds;
        long long expirySeconds;
    };
    // The clock stays at 16:00 of D in all rows, so only the stored texts change: an expiry at
    // 01:00 of D+2 gives 8 + 24 + 1 = 33 hours. The row after the unreadable texts shows that a
    // failed reading is not kept either.
    const Case cases[] = {
        {"as won", Text(Day(1)), Text(Day(2)), 8 * 3600, 32 * 3600},
        {"both an hour later", Text(Day(1, 1)), Text(Day(2, 1)), 9 * 3600, 33 * 3600},
        {"unreadable texts", std::string("soon"), std::string("later"), 0, 0},
        {"back to the won ends", Text(Day(1)), Text(Day(2)), 8 * 3600, 32 * 3600},
        {"no cooldown", std::nullopt, Text(Day(2)), 0, 32 * 3600},
        {"a cooldown again", Text(Day(0, 17)), Text(Day(2)), 3600, 32 * 3600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written straight into the state without telling the model, as a merge would do; the
        // model has to notice the new text by itself.
        State().QuestCooldownEndDateString = c.cooldownEnd;
        State().QuestTimerEndDateString = c.expiryEnd;
        // An unreadable end reads as the year 1: far in the past, so no time is left.
        EXPECT_EQ(std::max(0LL, quest->GetSecondsLeftInCooldown()), c.cooldownSeconds);
        // The clamp to 0 is the test's own: an end in the past gives a negative number of seconds.
        EXPECT_EQ(std::max(0LL, quest->GetSecondsLeftTillQuestExpired()), c.expirySeconds);
        // Whether a cooldown runs follows from the same seconds, so an absent and an unreadable
        // end both count as none.
        EXPECT_EQ(quest->HasQuestCooldown(), c.cooldownSeconds > 0);
    }
}

// A missed day costs a quest at the end of the challenge, not the current one: the completed quest
// 0 keeps its state, and the player goes on with quest 1.
TEST_F(WonQuestTest, DaysWithoutAFinishedQuestTakeTheLastQuestsAway) {
    // Collected first, so that the check-ins in the loop have no reward to present and the
    // delegate's calls hold the missed days alone.
    ASSERT_TRUE(CheckIn(*quest));
    delegate->calls.clear();
    struct Case {
        const char* what;
        DateTime back;
        int missed;
        std::vector<QS> lastStates;  // of quests 4, 5 and 6
    };
    // A started day counts as a whole one: ten hours past the expiry is one missed day, thirty
    // hours are two. Hour 30 of D+2 is 06:00 of D+3.
    const Case cases[] = {
        {"10:00 of D+2: one day", Day(2, 10), 1, {QS::Incomplete, QS::Incomplete, QS::Missed}},
        {"30 hours past the expiry: two days", Day(2, 30), 2, {QS::Incomplete, QS::Missed, QS::Missed}},
    };
    // Both cases start from this copy; without it the second would begin with the day recorded by
    // the first.
    const DQ::PersistableState before = State();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        *settings->state = before;
        delegate->calls.clear();
        SetNow(c.back);
        // Asking only counts. The check-in below is what records the days and tells the delegate.
        EXPECT_EQ(quest->UnrecordedMissedQuests(), c.missed);
        ASSERT_TRUE(CheckIn(*quest));
        // The second number is the index of the last quest, where the crossing out begins.
        EXPECT_EQ(delegate->calls, (std::vector<std::string>{"missed " + std::to_string(c.missed) + " from 6"}));
        EXPECT_EQ(State().MissedQuestCount, c.missed);
        EXPECT_EQ(State().MissedQuests.size(), static_cast<std::size_t>(c.missed));
        // The current quest gets the rest of the day of return: back at 06:00 of D+3, it expires
        // at 00:00 of D+4. The new expiry lies ahead of the clock, which is why nothing is left to
        // record afterwards.
        EXPECT_EQ(State().QuestTimerEndDateString, Text(c.back.Date().AddDays(1)));
        EXPECT_FALSE(State().QuestCooldownEndDateString);
        EXPECT_EQ(quest->UnrecordedMissedQuests(), 0) << "recorded once";
        const auto states = quest->GetCurrentChallengeState().QuestStates;
        ASSERT_EQ(states.size(), 7u);
        EXPECT_EQ(states[0], QS::Completed);
        EXPECT_EQ(std::vector<QS>(states.begin() + 4, states.end()), c.lastStates);
    }
}

// Counted by days alone, more than 360 quests would be missed. The count stops at the quests that
// are left: 7 minus the 1 collected.
TEST_F(WonQuestTest, AnExpiryFarInThePastTakesNoMoreThanTheQuestsLeft) {
    ASSERT_TRUE(CheckIn(*quest));
    // Still within the challenge's seven days, but the stored expiry lies a year back.
    State().QuestTimerEndDateString = Text(Day(-365));
    SetNow(Day(3, 12));
    EXPECT_EQ(quest->UnrecordedMissedQuests(), 6) << "six quests are left after the one collected";
    ASSERT_TRUE(CheckIn(*quest));
    EXPECT_EQ(delegate->calls.back(), "expired") << "every remaining quest gone ends the challenge";
    EXPECT_EQ(State().MissedQuestCount, 0) << "a new challenge";
    // The new challenge starts at the moment of the check-in, not at the midnight before.
    EXPECT_EQ(State().ChallengeStartDateString, Text(Day(3, 12)));
}

TEST_F(DailyQuestTest, SkipsFinishTheQuestOrTheCooldownAndGiveBackAMissedDay) {
    auto quest = Make();
    ASSERT_TRUE(CheckIn(*quest));
    SetNow(Day(0, 14, 30));

    // No cooldown runs here, yet the skip is still noted with its time and the expiry is set. The
    // missed days are already 0, and giving one back must not make the count negative.
    quest->SkipCooldown();
    EXPECT_EQ(State().MissedQuestCount, 0) << "never below 0";
    EXPECT_EQ(State().QuestTimerEndDateString, Text(Day(1))) << "tonight's midnight";
    EXPECT_FALSE(State().QuestCooldownEndDateString);
    EXPECT_EQ(State().SkippedCooldowns, (std::vector<std::string>{Text(Day(0, 14, 30))}));

    // Two missed days, so that the skip below has one to give back: 2 becomes 1.
    State().MissedQuestCount = 2;
    int completed = 0;
    auto token = quest->OnQuestCompleted().Subscribe([&] { ++completed; });
    // A skipped quest goes the way of a won one: a pending reward, the cooldown to midnight and
    // one completed event. The only difference is the mark on the reward.
    quest->SkipCurrentQuest();
    EXPECT_EQ(State().MissedQuestCount, 1);
    ASSERT_TRUE(State().PendingReward);
    EXPECT_EQ(State().PendingReward->QuestIndex, 0);
    EXPECT_TRUE(State().PendingReward->Skipped);
    EXPECT_EQ(State().QuestCooldownEndDateString, Text(Day(1)));
    EXPECT_EQ(completed, 1);
    ASSERT_TRUE(CheckIn(*quest));
    ASSERT_EQ(State().CompletedQuests.size(), 1u);
    // The check-in turns the pending reward into a completed entry and carries the mark over.
    EXPECT_TRUE(State().CompletedQuests[0].Skipped);
}

TEST_F(DailyQuestTest, AChallengeEndsByTimeExactlyItsLengthInDaysAfterItStarted) {
    DQ::PersistableState state;
    // The length runs from the exact start time, not from midnight: started at 15:20 of D, the
    // seven days end at 15:20 of D+7.
    state.Reset(7, Day(0, 15, 20));
    struct Case {
        DateTime now;
        bool expired;
    };
    // The end itself already counts as expired, and one minute earlier does not.
    for (const Case& c : {Case{Day(7, 15, 19), false}, Case{Day(7, 15, 20), true}, Case{Day(6, 23, 59), false}}) {
        SCOPED_TRACE(Text(c.now));
        EXPECT_EQ(state.HasChallengeExpired(c.now), c.expired);
    }
}

// With a head start of 2, one check-in greets the player and then grants quests 0 and 1, one after
// the other. The flag is used up, so a later check-in does not grant them again.
TEST_F(DailyQuestTest, AHeadStartGrantsTheFirstQuestsAsSkippedAndLeavesTheNextPlayable) {
    config->config->HeadStartAmountInDays = 2;
    State().GiveHeadStart = true;
    auto quest = Make();
    ASSERT_TRUE(CheckIn(*quest));
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"welcome", "reward 0 q0", "reward 1 q1"}));
    EXPECT_FALSE(State().GiveHeadStart);
    ASSERT_EQ(State().CompletedQuests.size(), 2u);
    EXPECT_TRUE(State().CompletedQuests[0].Skipped && State().CompletedQuests[1].Skipped);
    EXPECT_EQ(quest->CurrentQuestIndex(), 2);
    // Granted quests set no cooldown, unlike won or skipped ones.
    EXPECT_FALSE(quest->HasQuestCooldown()) << "quest 2 is playable at once";
    EXPECT_TRUE(quest->WantAttention());
    // The state of the input belongs to no single object, so a check-in that left it disabled
    // would block the screens after it.
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());
}

TEST_F(DailyQuestTest, CollectingTheLastQuestResetsTheChallengeAtTheCheckInOrTheClaim) {
    // Three quests make quest 2 the last one.
    config->config->Quests = Quests(3);
    // Both ways of collecting must end the challenge alike, so each runs from a fresh state with
    // the same expectations.
    for (const bool byClaim : {false, true}) {
        SCOPED_TRACE(byClaim ? "claim" : "check-in");
        *settings->state = DQ::PersistableState();
        delegate->calls.clear();
        // The first pass leaves the clock at 18:00, so each pass sets it back before the challenge
        // starts.
        SetNow(Day(0, 9));
        auto quest = Make();
        ASSERT_TRUE(CheckIn(*quest));
        // Two completed entries make quest 2 the current one without playing the first two.
        State().CompletedQuests.assign(2, DQ::QuestStateInfo{Text(Day(0, 9)), true, false});
        SetNow(Day(0, 18));
        quest->SubmitCurrentDailyQuestCompletion();
        int resets = 0;
        auto token = quest->OnChallengeReset().Subscribe([&] { ++resets; });
        // The claim collects the reward without a whole check-in; it too must notice that the last
        // quest is gone.
        ASSERT_TRUE(byClaim ? RunToEnd(quest->ClaimPendingReward()) : CheckIn(*quest));
        EXPECT_EQ(delegate->calls, (std::vector<std::string>{"reward 2 q2 last", "expired"}));
        EXPECT_EQ(resets, 1);
        EXPECT_EQ(quest->CurrentQuestIndex(), 0);
        EXPECT_EQ(State().ChallengeStartDateString, Text(Day(0, 18)));
        // The cooldown of the win at 18:00 outlives the reset. Without it the first quest of the
        // new challenge could be played on the same evening.
        EXPECT_EQ(State().QuestCooldownEndDateString, Text(Day(1))) << "the new challenge opens at midnight";
    }
}

TEST_F(DailyQuestTest, ASecondConsumptionWhileOneRunsChangesNothing) {
    auto quest = Make();
    ASSERT_TRUE(CheckIn(*quest));
    quest->SubmitCurrentDailyQuestCompletion();
    delegate->holdRewards = true;
    // The fiber is stepped by hand, since the held gift keeps this check-in from ending and the
    // CheckIn helper expects it to.
    Fibers::Fiber checkin(quest->Checkin(delegate), Fibers::FiberBucket::Manual);
    for (int i = 0; i < 5; ++i) checkin.Step();
    ASSERT_FALSE(checkin.IsTerminated());
    // A skip bought while the gift shows: its claim must wait for the running consumption.
    State().PendingReward = DQ::PendingReward{1, true};
    // The claim ends at once without touching the reward: the entry stays pending and no second
    // gift is presented.
    EXPECT_TRUE(RunToEnd(quest->ClaimPendingReward()));
    // Quest 0 is already recorded while its gift still shows, so the record comes before the
    // presentation.
    EXPECT_EQ(State().CompletedQuests.size(), 1u);
    EXPECT_TRUE(State().PendingReward);
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"reward 0 q0"}));
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());
    delegate->holdRewards = false;
    // The limit of 20 steps turns a check-in that never ends into a failed test, not an endless
    // loop.
    for (int i = 0; i < 20 && !checkin.IsTerminated(); ++i) checkin.Step();
    EXPECT_TRUE(checkin.IsTerminated());
}

TEST_F(DailyQuestTest, ARunKilledWhileTheGiftShowsDoesNotGrantItAgain) {
    auto quest = Make();
    ASSERT_TRUE(CheckIn(*quest));
    quest->SubmitCurrentDailyQuestCompletion();
    delegate->holdRewards = true;
    // The helper gives up after 20 steps and returns false, which leaves the run in the middle of
    // the gift.
    EXPECT_FALSE(RunToEnd(quest->Checkin(delegate), 20)) << "the gift never ends";
    // What the store wrote is all the next run has.
    const auto descriptor = DQ::PersistableState::Descriptor();
    // Encoding and decoding drops whatever lived only in memory. The decoded object replaces the
    // settings' state before the next model is made, so that model starts from the stored form
    // alone.
    const auto stored = descriptor.encode(*settings->state);
    settings->state = std::dynamic_pointer_cast<DQ::PersistableState>(descriptor.decode(stored));
    ASSERT_TRUE(settings->state);
    delegate->calls.clear();
    delegate->holdRewards = false;
    auto next = Make();
    ASSERT_TRUE(CheckIn(*next));
    EXPECT_EQ(delegate->calls, std::vector<std::string>{});
    // The quest counts as collected although its gift was cut short: a player may miss the
    // presentation but never gets the reward twice.
    EXPECT_EQ(next->CurrentQuestIndex(), 1);
    EXPECT_FALSE(next->HasPendingReward());
}

TEST_F(DailyQuestTest, ARewardBeyondTheConfiguredQuestsIsRecordedWithoutAPresentation) {
    auto quest = Make();
    ASSERT_TRUE(CheckIn(*quest));
    // Four quests are collected and the fifth, index 4, is pending while the section still has
    // enough quests. It shrinks to three only after that, which puts the index out of range.
    State().CompletedQuests.assign(4, DQ::QuestStateInfo{Text(Day(0)), true, false});
    State().PendingReward = DQ::PendingReward{4, false};
    config->config->Quests = Quests(3);  // the section shrank
    ASSERT_TRUE(RunToEnd(quest->ClaimPendingReward()));
    // The error is reported once and the reward is taken off the pending slot all the same; left
    // there, it would come up again at the next claim.
    EXPECT_EQ(errors, (std::vector<std::string>{"DailyQuestRewardOutOfRange"}));
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"expired"})) << "no presentation; the shrunk challenge is over";
    EXPECT_FALSE(quest->HasPendingReward());
}

TEST_F(DailyQuestTest, UnreadableDatesAndIndexesOutsideTheQuests) {
    // Dates are stored month first with a 24-hour time. An impossible or absent date does not
    // throw but reads as the first day of the year 1.
    EXPECT_EQ(DQ::ReadDate(std::string("13/45/2026 99:00")), DateTime(1, 1, 1));
    EXPECT_EQ(DQ::ReadDate(std::nullopt), DateTime(1, 1, 1));
    EXPECT_EQ(DQ::ReadDate(std::string("03/10/2026 16:05")), Day(0, 16, 5));

    // Read as the year 1, the start lies far more than seven days back, so the check-in ends the
    // challenge and starts a new one at 09:00. The other two fields are valid, so the start alone
    // is the cause.
    State().ChallengeStartDateString = "not a date";
    State().QuestTimerEndDateString = Text(Day(1));
    State().MaxDailyQuests = 7;
    auto quest = Make();
    ASSERT_TRUE(CheckIn(*quest));
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"expired"})) << "an unreadable start expires the challenge";
    EXPECT_EQ(State().ChallengeStartDateString, Text(Day(0, 9)));

    // Valid indexes run from 0 to 6 for seven quests; on either side there is no info, and the
    // caller has to check for that.
    EXPECT_FALSE(quest->GetQuestInfo(-1));
    EXPECT_FALSE(quest->GetQuestInfo(7));
    ASSERT_TRUE(quest->GetQuestInfo(6));
    EXPECT_EQ(quest->GetQuestInfo(6)->Title, "q6");
}

// Left as the year 1, the expiry would make the remaining quests look missed. Making the model
// replaces it with the next midnight and saves once.
TEST_F(DailyQuestTest, AnUnreadableQuestExpiryIsMendedAtLoad) {
    State().Reset(7, Day(0, 8));
    State().QuestTimerEndDateString = "garbage";
    auto quest = Make();
    EXPECT_EQ(State().QuestTimerEndDateString, Text(Day(1)));
    EXPECT_EQ(settings->saves, 1);
    EXPECT_EQ(quest->UnrecordedMissedQuests(), 0);
}

TEST_F(DailyQuestTest, ALegacyObjectBecomesARunningChallenge) {
    State().StartDayId = 100;
    State().CompletedQuestNumber = 3;
    State().OldPendingReward = true;
    State().LastNumberOfUnavailableQuests = 2;
    auto quest = Make();
    // The start is the old day id counted from the first of January: January, February and March
    // take 90 of the 100 days, and the other ten lead to the eleventh of April.
    EXPECT_EQ(State().ChallengeStartDateString, "04/11/2014 00:00");
    EXPECT_EQ(State().MaxDailyQuests, 24);
    EXPECT_EQ(State().MissedQuestCount, 2);
    ASSERT_EQ(State().CompletedQuests.size(), 3u);
    // The old form holds only a number of completed quests, no dates, so each of the three entries
    // gets the same fixed text.
    for (const auto& entry : State().CompletedQuests) EXPECT_EQ(entry.DateString, "01/01/2000 00:00");
    ASSERT_TRUE(State().PendingReward);
    // The old pending flag carries no index. The reward belongs to the quest after the completed
    // ones: three are done, so it is index 3.
    EXPECT_EQ(State().PendingReward->QuestIndex, 3);
    EXPECT_EQ(State().QuestTimerEndDateString, Text(Day(1)));
    // The old day id is cleared in the same step, and the upgraded state is saved once.
    EXPECT_EQ(State().StartDayId, 0);
    EXPECT_EQ(settings->saves, 1);
}

TEST_F(DailyQuestTest, MergesKeepARunningChallengeUnlessTheCloudHasMore) {
    // Builds a seven-day challenge with the given start and number of collected quests, the two
    // things that decide a merge.
    auto running = [](int collected, const DateTime& start) {
        DQ::PersistableState state;
        state.Reset(7, start);
        state.CompletedQuests.assign(static_cast<std::size_t>(collected), DQ::QuestStateInfo{"03/10/2026 10:00", true, false});
        return state;
    };
    // Started eight days ago with a length of seven, so it is over.
    const DQ::PersistableState expired = running(1, Day(-8));
    struct Case {
        const char* what;
        DQ::PersistableState local, cloud;
        bool cloudWins;
    };
    // The cloud's starts differ from the local ones by some hours or by a day, so the start text
    // left after the merge tells which side won. The last row shows that more collected quests do
    // not help a cloud challenge that is itself over.
    const Case cases[] = {
        {"cloud with fewer into a running local", running(3, Day(-1)), running(2, Day(-1, 5)), false},
        {"cloud with more into a running local", running(2, Day(-1)), running(3, Day(-1, 5)), true},
        {"any running cloud into an expired local", expired, running(0, Day(-1, 5)), true},
        {"an expired cloud into an expired local", expired, running(2, Day(-9)), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DQ::PersistableState local = c.local;
        // Set on the local side only, so a merge that took over the cloud's whole state would lose
        // it.
        local.GiveHeadStart = true;
        local.MergeFromOther(c.cloud, nullptr);
        EXPECT_EQ(local.ChallengeStartDateString, (c.cloudWins ? c.cloud : c.local).ChallengeStartDateString);
        EXPECT_EQ(local.CompletedQuests.size(), (c.cloudWins ? c.cloud : c.local).CompletedQuests.size());
        EXPECT_TRUE(local.GiveHeadStart) << "stays local";
    }

    // Four collected quests against one, so the cloud wins and its unreadable expiry really comes
    // in.
    DQ::PersistableState unreadable = running(4, Day(-1));
    unreadable.QuestTimerEndDateString = "??";
    DQ::PersistableState local = running(1, Day(-1));
    local.MergeFromOther(unreadable, nullptr);
    EXPECT_EQ(local.QuestTimerEndDateString, Text(Day(1))) << "an unreadable expiry from the cloud is mended";

    // The public number keeps the larger of the two, and both orders are tried so that neither
    // side is simply taken.
    for (const auto& [mine, theirs] : {std::pair{4, 6}, std::pair{6, 4}}) {
        DQ::PublicState state;
        state.CompletedQuestNumber = mine;
        DQ::PublicState other;
        other.CompletedQuestNumber = theirs;
        state.MergeFromOther(other, nullptr);
        EXPECT_EQ(state.CompletedQuestNumber, 6);
    }
}

TEST_F(DailyQuestTest, TheStoredFormKeepsEveryKeyButTheSkippedMarks) {
    DQ::PersistableState state;
    state.Reset(7, Day(0, 9, 41));
    // This mark and the one on the completed quest are set to true here and must read back as
    // false: they live in memory only.
    state.PendingReward = DQ::PendingReward{2, true};
    state.CompletedQuests = {{"03/10/2026 10:00", true, true}};
    state.MissedQuests = {{"03/11/2026 10:00", false, false}};
    state.MissedQuestCount = 1;
    state.SkippedCooldowns = {"03/10/2026 11:00"};
    state.GiveHeadStart = true;
    const auto descriptor = DQ::PersistableState::Descriptor();
    const auto tree = descriptor.encode(state);
    const auto table = tree.tryHashtable();
    ASSERT_TRUE(table);
    // A cooldown that is not set is still written, as a null under its key, and reads back as
    // none.
    EXPECT_TRUE(table->find("qce")->isNull());
    const auto read = std::dynamic_pointer_cast<DQ::PersistableState>(descriptor.decode(tree));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->ChallengeStartDateString, "03/10/2026 09:41");
    EXPECT_EQ(read->QuestTimerEndDateString, Text(Day(1)));
    EXPECT_FALSE(read->QuestCooldownEndDateString);
    ASSERT_TRUE(read->PendingReward);
    EXPECT_EQ(read->PendingReward->QuestIndex, 2);
    EXPECT_FALSE(read->PendingReward->Skipped);
    ASSERT_EQ(read->CompletedQuests.size(), 1u);
    // The entry's completed mark is stored, in contrast to the skipped mark below.
    EXPECT_TRUE(read->CompletedQuests[0].IsCompleted);
    EXPECT_FALSE(read->CompletedQuests[0].Skipped);
    EXPECT_EQ(read->MissedQuests.size(), 1u);
    EXPECT_EQ(read->MissedQuestCount, 1);
    EXPECT_EQ(read->SkippedCooldowns, state.SkippedCooldowns);
    EXPECT_EQ(read->MaxDailyQuests, 7);
    EXPECT_TRUE(read->GiveHeadStart);
}

// Skips and saves during a visit only note that something changed. The checkout sends it once and
// lets go of the delegate; a second checkout finds nothing new. A win is the exception and
// synchronises at once.
TEST_F(DailyQuestTest, AVisitSynchronisesOnceWhenTheMapCloses) {
    auto quest = Make();
    ASSERT_TRUE(CheckIn(*quest));
    quest->SkipCooldown();
    quest->SaveState();
    EXPECT_EQ(sync->syncs, 0);
    quest->Checkout();
    EXPECT_EQ(sync->syncs, 1);
    EXPECT_FALSE(quest->UpdateDelegate);
    quest->Checkout();
    EXPECT_EQ(sync->syncs, 1) << "nothing saved since";
}

TEST_F(DailyQuestTest, TheFeatureIsAvailableFromTheRequiredLevelAndNotBeforeAChallengeStarts) {
    auto quest = Make();
    // One level short of the required 10, so the start below is refused without an error and the
    // getters answer with zeros.
    progression->farthestUnlockedHumanNumber = 9;
    EXPECT_FALSE(quest->IsChallengeAvailable());
    quest->StartChallenge();
    EXPECT_FALSE(State().IsChallengeRunning());
    EXPECT_EQ(quest->DaysLeftInChallenge(), 0);
    EXPECT_EQ(quest->GetSecondsLeftTillQuestExpiredStr(), "00:00:00");
    progression->farthestUnlockedHumanNumber = 10;
    quest->StartChallenge();
    EXPECT_TRUE(State().IsChallengeRunning());
    EXPECT_EQ(quest->DaysLeftInChallenge(), 7);
    // Started at 09:00, the first quest lasts until midnight: fifteen hours.
    EXPECT_EQ(quest->GetSecondsLeftTillQuestExpiredStr(), "15:00:00");
    // The level the model hands out must be recognised as its own.
    EXPECT_TRUE(quest->IsCurrentQuestLevel(quest->CurrentQuestLevel()));
    EXPECT_EQ(quest->CurrentQuestLevel().MapId().ToString(), "Daily");
}

}  // namespace
}  // namespace dailyquest_test
