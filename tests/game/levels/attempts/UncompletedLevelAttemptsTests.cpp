// The uncompleted-attempt record over one device's stored preferences, through real play flows:
// each "run" is a new process (a new record over the same preference file).
#include "game/levels/attempts/RegisterLevelAttemptsTypes.h"
#include "game/levels/attempts/UncompletedLevelAttempts.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/prefs/SignedPrefString.h"
#include "tests/game/flow/PlayFlowFakes.h"
#include "tests/game/levels/LevelDataFakes.h"
#include "tests/runtime/config/TestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace flow_test;
using VantrelModules::VantrelPrefs::FlushPolicy;
using VantrelModules::VantrelPrefs::LocalStorageJSONObject;
using VantrelModules::VantrelPrefs::SignedPrefString;

class RecordingObserver final : public IUncompletedLevelAttemptsObserver {
public:
    void HandleUncompletedLevelAttempt(const UncompletedLevelAttempt& attempt) override { received.push_back(attempt); }
    std::vector<UncompletedLevelAttempt> received;
};

const std::string kStoredName = "UncompletedLevelAttemptsUncompletedLevelAttempt";

class AttemptRecordTest : public PlayFlowTest {
protected:
    AttemptRecordTest() {
        JsonSerializer::Reset();
        RegisterLevelAttemptsTypes(registry.Get());
        levels.Add(levels::testing::MakeDatabase({levels::testing::LevelEntryStub("Assets/Levels/level.asset", 12)}));
    }
    ~AttemptRecordTest() override {
        // A killed flow never left the screen stack, which holds it while the flow holds the
        // stack's manager: take it off, as the next process starts with an empty stack.
        killed.clear();
        while (screens->Top()) screens->PopInstantly();
        record.reset();
        JsonSerializer::Reset();
    }

    // A new process on the same device; the previous one ended in a crash when asked.
    void StartRun(bool previousRunCrashed = false) {
        record.reset();
        device.Start();
        crashReporter = std::make_shared<flow_test::FixedCrashReporter>();
        crashReporter->crashedLastSession = previousRunCrashed;
        auto prefString = std::make_shared<SignedPrefString>(std::string(UncompletedLevelAttempts::Section),
                                                             std::string(UncompletedLevelAttempts::Key), FlushPolicy::Immediate);
        record = std::make_shared<UncompletedLevelAttempts>(std::make_shared<LocalStorageJSONObject<UncompletedLevelAttemptData>>(prefString),
                                                            *events, lifeCycle, crashReporter);
        record->Initialize();
        record->Register(observer);
        endedSubscription = record->LevelAttemptEnded().Subscribe([this](std::int32_t count) { ended.push_back(count); });
    }
    void Boot() { lifeCycle.boot.Invoke(); }
    // One visit to the level, played to its end.
    void Play(std::vector<AttemptScript> attempts, bool retries = false) {
        Script(std::move(attempts), retries);
        RunFlow();
    }
    // The process dies once the record holds a pending attempt; the flow is never stepped again.
    void Kill(std::vector<AttemptScript> attempts) {
        Script(std::move(attempts), false);
        const std::int32_t before = record->Data().levelAttemptCount;
        const auto pending = [&] { return !record->Data().levelAttemptEnded && record->Data().levelAttemptCount != before; };
        auto fiber = std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual);
        fiber->Start(std::static_pointer_cast<Fibers::IFiberRunnable>(flow));
        for (int frame = 0; frame < 100 && !pending(); ++frame) {
            environment.NextFrame();
            fiber->Step();
        }
        ASSERT_TRUE(pending()) << "no attempt became pending";
        killed.push_back(std::move(fiber));
    }
    void Script(std::vector<AttemptScript> attempts, bool retries) {
        game->attempts.assign(attempts.begin(), attempts.end());
        context->allowRetries = retries;
        Create();
    }
    // The stored text as a fresh process reads it (empty when missing or tampered).
    std::string StoredJson() { return SignedPrefString(std::string(UncompletedLevelAttempts::Section), std::string(UncompletedLevelAttempts::Key)).Load(); }

    core::reflection::ScopedRegistry registry;
    levels::testing::LevelDataRun levels;
    config_test::Device device;
    config_test::FakeLifeCycle lifeCycle;
    std::shared_ptr<flow_test::FixedCrashReporter> crashReporter;
    std::shared_ptr<RecordingObserver> observer = std::make_shared<RecordingObserver>();
    std::shared_ptr<UncompletedLevelAttempts> record;
    std::vector<std::int32_t> ended;
    engine::Subscription endedSubscription;
    std::vector<std::unique_ptr<Fibers::Fiber>> killed;
};

AttemptScript Failed() { return Ends(LevelEndState::Failed); }
AttemptScript Won(int moves = 1) { return Ends(LevelEndState::Completed, moves); }
AttemptScript AbandonedBeforeAMove() { return Ends(LevelEndState::Abandoned, 0); }

TEST_F(AttemptRecordTest, FirstRunStoresARecordWithNothingPendingAndReportsNothing) {
    StartRun();
    Boot();
    EXPECT_EQ(StoredJson(),
              "{\"isInitialized\":true,\"levelAttemptEnded\":true,\"consumesNormalLives\":false,\"levelSessionId\":\"\","
              "\"levelHumanNumber\":0,\"levelAttemptTimeStamp\":\"01/01/0001 00:00:00\",\"levelAttemptCount\":0}");
    EXPECT_TRUE(observer->received.empty());
    EXPECT_TRUE(ended.empty());
}

// Each step of a case is a new run, a boot, a whole visit or a visit cut short by a kill.
struct Step {
    enum Kind { Run, CrashedRun, Boot, Play, PlayWithRetries, Kill, Tamper, SignedBadDate } kind;
    std::vector<AttemptScript> attempts = {};
};

struct RestartCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::int32_t> ended;  // LevelAttemptEnded over all runs
    int reported;                     // attempts the observer received
    bool storedEnded;
    std::int32_t storedCount;
};

const RestartCase kRestartCases[] = {
    {"ThreeFailuresAndAWin", {{Step::Run}, {Step::Boot}, {Step::PlayWithRetries, {Failed(), Failed(), Failed(), Won()}}},
     {1, 2, 3, 4}, 0, true, 0},
    {"AWinWithoutAMoveCountsOneThenReturnsToZero", {{Step::Run}, {Step::Play, {Failed()}}, {Step::Play, {Won(0)}}}, {1, 2}, 0, true, 0},
    {"AnEndBeforeAnyMoveClearsAnOlderPendingAttempt",
     {{Step::Run}, {Step::Kill, {Failed()}}, {Step::CrashedRun}, {Step::Boot}, {Step::Play, {AbandonedBeforeAMove()}}},
     {1}, 0, true, 1},
    {"AKillAfterTheFirstMoveIsReportedOnceAfterTheNextBoot",
     {{Step::Run}, {Step::Kill, {Failed()}}, {Step::Run}, {Step::Boot}, {Step::Run}, {Step::Boot}}, {1}, 1, true, 1},
    {"AfterACrashedRunNothingIsReportedAndItStaysPending", {{Step::Run}, {Step::Kill, {Failed()}}, {Step::CrashedRun}, {Step::Boot}},
     {}, 0, false, 1},
    {"ItIsReportedAtALaterStartAfterARunWithoutACrash",
     {{Step::Run}, {Step::Kill, {Failed()}}, {Step::CrashedRun}, {Step::Boot}, {Step::Run}, {Step::Boot}}, {1}, 1, true, 1},
    {"ANewerAttemptOverwritesAPendingOneAndAddsToItsCount",
     {{Step::Run}, {Step::Kill, {Failed()}}, {Step::CrashedRun}, {Step::Kill, {Failed()}}, {Step::Run}, {Step::Boot}}, {2}, 1, true, 2},
    {"ATamperedEntryReadsAsNew", {{Step::Run}, {Step::Kill, {Failed()}}, {Step::Tamper}, {Step::Run}, {Step::Boot}}, {}, 0, true, 0},
    {"ASignedEntryThatDoesNotDecodeReadsAsNew", {{Step::Run}, {Step::Kill, {Failed()}}, {Step::SignedBadDate}, {Step::Run}, {Step::Boot}},
     {}, 0, true, 0},
    // An attempt abandoned before its first move must not leave a listener behind: the next
    // attempt's first move counts once.
    {"AnAttemptAbandonedBeforeItsFirstMoveLeavesNoListener",
     {{Step::Run}, {Step::Play, {AbandonedBeforeAMove()}}, {Step::Play, {Failed()}}, {Step::Play, {Failed()}}}, {0, 1, 2}, 0, true, 2},
};

TEST_F(AttemptRecordTest, RestartsOverOnePreferenceFile) {
    for (const RestartCase& c : kRestartCases) {
        SCOPED_TRACE(c.name);
        ended.clear();
        observer->received.clear();
        lives->lives = 100;
        device.prefs->DeleteAll();
        for (const Step& step : c.steps) {
            switch (step.kind) {
                case Step::Run: StartRun(false); break;
                case Step::CrashedRun: StartRun(true); break;
                case Step::Boot: Boot(); break;
                case Step::Play: Play(step.attempts); break;
                case Step::PlayWithRetries: Play(step.attempts, true); break;
                case Step::Kill: Kill(step.attempts); break;
                case Step::Tamper: device.Tamper(kStoredName, "{\"levelAttemptCount\":7}"); break;
                case Step::SignedBadDate:
                    SignedPrefString(std::string(UncompletedLevelAttempts::Section), std::string(UncompletedLevelAttempts::Key))
                        .Save("{\"isInitialized\":true,\"levelAttemptEnded\":false,\"levelAttemptTimeStamp\":\"not a date\",\"levelAttemptCount\":7}");
                    break;
            }
        }
        EXPECT_EQ(ended, c.ended);
        EXPECT_EQ(static_cast<int>(observer->received.size()), c.reported);
        // What the next process reads.
        StartRun();
        EXPECT_EQ(record->Data().levelAttemptEnded, c.storedEnded);
        EXPECT_EQ(record->Data().levelAttemptCount, c.storedCount);
        EXPECT_TRUE(record->Data().isInitialized);
    }
}

TEST_F(AttemptRecordTest, ThePendingAttemptCarriesItsFirstMoveAndIsHandedToEachObserverOnce) {
    auto second = std::make_shared<RecordingObserver>();
    StartRun();
    clock->SetUtcTicks(runtime::util::DateTime(2026, 3, 4, 5, 6, 7, runtime::util::DateTimeKind::Utc).Ticks());
    game->secondsPerPlay = 30;
    AttemptScript continued;
    continued.plays = {LevelEndResult(LevelEndState::Failed, false), LevelEndResult(LevelEndState::Failed, false)};
    continued.continues = {KeepPlayingResult(5, true, "Coins")};
    Play({Failed()}, false);  // session-1, ended with count 1
    // Killed during the next visit's second play: the second report of the moves changes nothing.
    Script({continued}, false);
    auto fiber = std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual);
    fiber->Start(std::static_pointer_cast<Fibers::IFiberRunnable>(flow));
    for (int frame = 0; frame < 100 && Count("GetStats") == 0; ++frame) {
        environment.NextFrame();
        fiber->Step();
    }
    ASSERT_EQ(Count("GetStats"), 1) << "the continue was not taken";
    const std::string afterFirstMove = StoredJson();
    for (int frame = 0; frame < 3; ++frame) {
        environment.NextFrame();
        fiber->Step();
    }
    ASSERT_GE(Count("Play"), 3);
    EXPECT_EQ(StoredJson(), afterFirstMove);
    killed.push_back(std::move(fiber));

    StartRun();
    record->Register(second);
    record->Register(second);
    Boot();
    Boot();  // the life cycle raises it once per process; a second raise finds nothing pending
    const UncompletedLevelAttempt expected{true, "session-2", 12, runtime::util::DateTime(2026, 3, 4, 5, 7, 7, runtime::util::DateTimeKind::Utc),
                                           2};
    EXPECT_THAT(observer->received, ::testing::ElementsAre(expected));
    EXPECT_THAT(second->received, ::testing::ElementsAre(expected));
    EXPECT_THAT(ended, ::testing::ElementsAre(1, 2));
    EXPECT_THAT(StoredJson(), ::testing::HasSubstr("\"levelAttemptEnded\":true"));
    EXPECT_THAT(StoredJson(), ::testing::HasSubstr("\"levelAttemptTimeStamp\":\"03/04/2026 05:07:07\""));
}

TEST_F(AttemptRecordTest, TheLivesFlagIsTheFlowContexts) {
    StartRun();
    context->consumesLives = false;
    Kill({Failed()});
    EXPECT_FALSE(record->Data().consumesNormalLives);
    EXPECT_EQ(record->Data().levelSessionId, "session-1");
}

}  // namespace
