// Tests of the named timers: storage across restarts, expiry from the update fiber, clock calibration,
// the legacy conversion and damaged records.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/config/timers/LegacyTimers.h"
#include "runtime/config/timers/TimeTrackingSystemBuilder.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "tests/runtime/config/TestSupport.h"

using namespace VantrelModules;
using namespace VantrelModules::TimeTracking;
using runtime::util::DateTime;
using runtime::util::DateTimeKind;

namespace {

// The tests drive the timer system through a simulated device whose clock moves only when told to.
// Start plays a process start and replaces the tracker, Boot completes the boot, and Advance moves
// the clock and runs a frame, which gives the expiry check its turn. Timers hold a start time and
// a duration in whole seconds and are written to one signed JSON entry, so tests compare both the
// live tracker and the stored text. Time that passes between two starts counts as well.
constexpr std::int64_t k2024 = 1704067200;  // 2024-01-01 00:00:00 UTC
constexpr const char* kTimersEntry = "TimingTimers";

class TimeTrackingTest : public ::testing::Test {
protected:
    // Releases the tracker and the system while the device and the subscriptions still exist.
    void TearDown() override {
        tracker.reset();
        system.reset();
    }
    // One process start; the clock keeps its time across starts.
    ITimeTracker& Start() {
        // The fixture gives up the old tracker here, so a reference returned by an earlier Start
        // must not be used after the next one.
        tracker.reset();
        system.reset();
        device.Start();
        lifeCycle = std::make_shared<config_test::FakeLifeCycle>();
        system = std::static_pointer_cast<TimeTrackingSystem>(TimeTrackingSystemBuilder(lifeCycle).Build());
        tracker = system->TimeTracker;
        return *tracker;
    }
    void Boot() {
        lifeCycle->BootWasCompleted();
        // Runs one frame without moving the clock, so no second has passed when Boot returns.
        device.running->Step();
    }
    // Moves the device clock on and runs a frame.
    void Advance(double seconds) {
        device.clock->AdvanceSeconds(seconds);
        device.running->Step();
    }
    std::vector<std::string> Expiries() {
        // The handler shares ownership of the list, so the list stays valid for as long as the
        // subscription does.
        auto names = std::make_shared<std::vector<std::string>>();
        // The subscription belongs to the current tracker; after another Start this method has to
        // be called again to hear of expiries.
        subscriptions_ +=
            tracker->TimerExpired().Subscribe([names](std::shared_ptr<ITimer> t) { names->push_back(t->GetIdentifier()); });
        // Later expiries show up in this member. The returned copy is taken at once and is still
        // empty, so tests read the member instead.
        expiries = names;
        return *names;
    }
    // The stored value without its 64-digit signature.
    std::string StoredTimers() {
        std::string raw = device.Raw(kTimersEntry);
        // A text of 64 characters or fewer, such as the marker for an absent entry, has no
        // signature to cut off and is returned whole.
        return raw.size() > 64 ? raw.substr(0, raw.size() - 64) : raw;
    }

    config_test::Device device;
    std::shared_ptr<config_test::FakeLifeCycle> lifeCycle;
    std::shared_ptr<TimeTrackingSystem> system;
    std::shared_ptr<ITimeTracker> tracker;
    std::shared_ptr<std::vector<std::string>> expiries = std::make_shared<std::vector<std::string>>();
    engine::Subscriptions subscriptions_;
};

TEST_F(TimeTrackingTest, TimersAreStoredInTheirJsonFormAndSurviveARestart) {
    Start().AddTimer("lives", 600);
    tracker->AddTimer("stopwatch", 2147483647);
    EXPECT_EQ(StoredTimers(), R"({"timers":[{"id":"lives","ts":1704067200,"du":600},)"
                              R"({"id":"stopwatch","ts":1704067200,"du":2147483647}]})");

    // The clock moves with no tracker call in between, so the 100 seconds passed and 500 left come
    // from the stored start time alone.
    device.clock->AdvanceSeconds(100);
    ITimeTracker& again = Start();
    ASSERT_TRUE(again.HasTimer("lives"));
    EXPECT_FALSE(again.HasTimer("Lives")) << "identifiers are case-sensitive";
    EXPECT_EQ(again.GetTimer("lives")->GetTimeStarted(), k2024);
    EXPECT_EQ(again.GetTimer("lives")->GetTimePassedInSeconds(), 100);
    EXPECT_EQ(again.GetTimer("lives")->GetTimeLeftInSeconds(), 500);
    EXPECT_EQ(again.GetTimer("stopwatch")->GetTimePassedInSeconds(), 100);
}

TEST_F(TimeTrackingTest, AddingAnExistingIdentifierReplacesItAtTheEnd) {
    Start().AddTimer("a", 10);
    tracker->AddTimer("b", 20);
    device.clock->AdvanceSeconds(5);
    tracker->AddTimer("a", 30);
    // "a" was added first but now stands behind "b", with a start five seconds later, 1704067205,
    // and the new duration; nothing of the old timer is kept.
    EXPECT_EQ(StoredTimers(), R"({"timers":[{"id":"b","ts":1704067200,"du":20},{"id":"a","ts":1704067205,"du":30}]})");
    EXPECT_EQ(tracker->GetTimer("a")->GetTimeLeftInSeconds(), 30);
}

TEST_F(TimeTrackingTest, ExpiryNeedsLessThanOneSecondLeft) {
    Start();
    struct Case {
        std::int64_t duration;
        double elapsed;
        std::int64_t left;
        bool expired;
    };
    // After 9.9 of 10 seconds only 9 whole seconds have passed, so 1 is left and the timer still
    // runs; at 10 it has expired. Past the end, and for a negative duration, the time left stays
    // at 0. The last case leaves 2147483647 - 31536000 = 2115947647 seconds.
    for (Case c : {Case{10, 9, 1, false}, Case{10, 9.9, 1, false}, Case{10, 10, 0, true}, Case{10, 50, 0, true},
                   Case{0, 0, 0, true}, Case{-5, 0, 0, true}, Case{2147483647, 86400.0 * 365, 2147483647 - 86400LL * 365, false}}) {
        // Each case begins at the same moment, and adding "t" again replaces the timer of the case
        // before. Boot is not called, so an expired timer is still there to be asked.
        device.SetUtc(DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc));
        tracker->AddTimer("t", c.duration);
        device.clock->AdvanceSeconds(c.elapsed);
        auto timer = tracker->GetTimer("t");
        EXPECT_EQ(timer->GetTimeLeftInSeconds(), c.left) << c.duration << " after " << c.elapsed;
        EXPECT_EQ(timer->HasExpired(), c.expired) << c.duration << " after " << c.elapsed;
    }
}

TEST_F(TimeTrackingTest, ExpiryIsAnnouncedOnceAFullSecondAfterBootAndTheTimerIsGone) {
    // A duration of 0 has expired from the start, but the announcement still has to wait for a
    // check.
    Start().AddTimer("done", 0);
    tracker->AddTimer("later", 3);
    Expiries();
    Advance(0);
    EXPECT_TRUE(expiries->empty()) << "nothing before boot";
    Boot();
    // Frames alone do not bring the check about: the clock stands still through all five.
    device.running->StepFrames(5);
    EXPECT_TRUE(expiries->empty()) << "the first check waits for the clock to move on a second";

    Advance(1);
    EXPECT_EQ(*expiries, std::vector<std::string>{"done"});
    EXPECT_FALSE(tracker->HasTimer("done"));
    // The steps are uneven on purpose: the clock reads 1.4, 1.8 and then 4.0 seconds, so "later",
    // which ends at 3, is found on the last of them.
    Advance(0.4);
    Advance(0.4);
    Advance(2.2);
    EXPECT_EQ(*expiries, (std::vector<std::string>{"done", "later"}));
    Advance(5);
    // Expired timers are not announced a second time, however long the clock runs on.
    EXPECT_EQ(expiries->size(), 2u);

    // A new start reads the store, which shows that expiry removed the timers there too.
    Start();
    EXPECT_FALSE(tracker->HasTimer("done"));
    EXPECT_FALSE(tracker->HasTimer("later"));
}

TEST_F(TimeTrackingTest, HandlerThatRestartsTheExpiredIdentifierKeepsTheNewTimer) {
    Start().AddTimer("regen", 1);
    int expired = 0;
    const engine::Subscription onTimerExpired = tracker->TimerExpired().Subscribe([&](std::shared_ptr<ITimer> timer) {
        ++expired;
        // Adds a timer under the same identifier while the expiry is still being announced.
        // Removing by identifier after the handlers had run would delete this new timer.
        tracker->AddTimer(timer->GetIdentifier(), 60);
    });
    Boot();
    Advance(1);
    EXPECT_EQ(expired, 1);
    ASSERT_TRUE(tracker->HasTimer("regen"));
    EXPECT_EQ(tracker->GetTimer("regen")->GetDuration(), 60);
    // The restarted timer must be in the store as well, not just in the old tracker's memory.
    Start();
    EXPECT_TRUE(tracker->HasTimer("regen"));
}

TEST_F(TimeTrackingTest, RemovedTimerStaysRemovedAfterARestart) {
    Start().AddTimer("gone", 100);
    tracker->AddTimer("kept", 100);
    tracker->RemoveTimer(tracker->GetTimer("gone"));
    // The check is made on a new tracker, so a removal that was not saved would bring "gone" back.
    Start();
    EXPECT_FALSE(tracker->HasTimer("gone"));
    EXPECT_TRUE(tracker->HasTimer("kept"));
}

TEST_F(TimeTrackingTest, ClockSetBackRestartsFutureTimersAtTheNextForegroundOrBoot) {
    Start().AddTimer("early", 7200);  // started at 00:00
    device.clock->AdvanceSeconds(1800);
    tracker->AddTimer("recent", 7200);  // started at 00:30
    device.clock->AdvanceSeconds(1800);  // 01:00
    // The change is -3000 seconds: from 3600 after midnight back to 600.
    device.clock->AdvanceSeconds(-3600 + 600);  // set back an hour: 00:10

    auto recent = tracker->GetTimer("recent");
    // The timer started at 1800 and the clock reads 600, which would make -1200 seconds passed;
    // the count is held at 0, so the full duration is left.
    EXPECT_EQ(recent->GetTimePassedInSeconds(), 0);
    EXPECT_EQ(recent->GetTimeLeftInSeconds(), 7200);
    EXPECT_EQ(tracker->GetTimer("early")->GetTimePassedInSeconds(), 600);

    lifeCycle->EnterForeground();
    // The timer object obtained earlier shows the new start, so calibration changes it in place
    // and does not swap in another one.
    EXPECT_EQ(recent->GetTimeStarted(), k2024 + 600);
    EXPECT_EQ(tracker->GetTimer("early")->GetTimeStarted(), k2024) << "a start in the past stays";

    // The next start calibrates at build time, before anything reads the timers.
    device.clock->AdvanceSeconds(-300);
    Start();
    EXPECT_EQ(tracker->GetTimer("recent")->GetTimeStarted(), k2024 + 300);
    // 1704067200 + 300 = 1704067500: the calibrated start is saved, too.
    EXPECT_NE(StoredTimers().find(R"({"id":"recent","ts":1704067500,"du":7200})"), std::string::npos);
}

TEST_F(TimeTrackingTest, LegacyTimersAreTakenOverOnceAndDamagedEntriesAreDropped) {
    device.Start();
    Start().AddTimer("lives", 50);
    // Written after the tracker above was built, so it is the next Start that finds and converts
    // this record.
    VantrelPrefStore::SetSecuredString(
        "PersistedTimeStampManager",
        R"({"timeStamps":{"lives":{"ts":"2023-12-31 23:00:00","du":10,"do":false,"sp":0},)"
        R"("bonus":{"ts":"2023-12-31 23:59:00","du":120,"do":false,"sp":1.5},)"
        R"("broken":{"ts":"yesterday","du":5},"noDuration":{"ts":"2023-12-31 23:59:00"}}})");

    Start();
    auto bonus = tracker->GetTimer("bonus");
    ASSERT_NE(bonus, nullptr);
    // 23:59:00 is 60 seconds before the clock's midnight, so half of the 120 seconds has already
    // gone.
    EXPECT_EQ(bonus->GetTimeStarted(), k2024 - 60);
    EXPECT_EQ(bonus->GetTimeLeftInSeconds(), 60);
    EXPECT_EQ(tracker->GetTimer("lives")->GetDuration(), 50) << "a held identifier is not overwritten";
    // One entry has a start that is no date and the other lacks its duration; neither keeps
    // "bonus" from being converted.
    EXPECT_FALSE(tracker->HasTimer("broken"));
    EXPECT_FALSE(tracker->HasTimer("noDuration"));
    // The old record is left with an empty map, so a later start has nothing to convert and cannot
    // bring back a timer removed since.
    EXPECT_EQ(VantrelPrefStore::GetSecuredString("PersistedTimeStampManager", "<missing>"), R"({"timeStamps":{}})");
    EXPECT_EQ(StoredTimers(), R"({"timers":[{"id":"lives","ts":1704067200,"du":50},{"id":"bonus","ts":1704067140,"du":120}]})");
}

TEST_F(TimeTrackingTest, DamagedTimerRecordsKeepWhatStillReads) {
    device.Start();
    // Four entries, of which one reads: the others have a number as identifier, text as start
    // time, or are no object at all.
    VantrelPrefStore::SetSignedString(
        kTimersEntry, R"({"timers":[{"id":"ok","ts":1704067200,"du":9},{"id":7,"ts":1,"du":1},{"id":"x","ts":"soon","du":1},5]})");
    Start();
    EXPECT_TRUE(tracker->HasTimer("ok"));
    EXPECT_EQ(tracker->GetTimer("ok")->GetDuration(), 9);
    EXPECT_FALSE(tracker->HasTimer("x"));
    EXPECT_EQ(StoredTimers(), R"({"timers":[{"id":"ok","ts":1704067200,"du":9}]})") << "the next save drops them";

    // The JSON is well formed but its signature does not match, so here the whole record is
    // refused, not single entries.
    device.Tamper(kTimersEntry, R"({"timers":[{"id":"forged","ts":0,"du":1}]})" + std::string(64, '0'));
    Start();
    EXPECT_FALSE(tracker->HasTimer("forged"));
    EXPECT_FALSE(tracker->HasTimer("ok"));
}

TEST_F(TimeTrackingTest, TimesPastJanuary2038Count) {
    // This is 2147483640 seconds since 1970, 7 short of the largest signed 32-bit value; 120
    // seconds later the clock is past it, and the difference must still come out as 120.
    device.SetUtc(DateTime(2038, 1, 19, 3, 14, 0, DateTimeKind::Utc));
    Start().AddTimer("long", 3600);
    device.clock->AdvanceSeconds(120);  // past 2^31 seconds since 1970
    Start();
    auto timer = tracker->GetTimer("long");
    EXPECT_EQ(timer->GetTimeStarted(), 2147483640);
    EXPECT_EQ(timer->GetTimePassedInSeconds(), 120);
    EXPECT_EQ(timer->GetTimeLeftInSeconds(), 3480);
}

}  // namespace
