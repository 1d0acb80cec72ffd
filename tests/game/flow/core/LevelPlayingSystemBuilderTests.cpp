// The play-flow module's builder: what its system offers, what it refuses, and that the module's
// own listeners join every flow before the level analytics do.
#include "game/flow/core/LevelPlayingSystemBuilder.h"

#include "game/flow/analytics/RegisterGameFlowAnalyticsTypes.h"
#include "game/flow/api/RegisterGameFlowApiTypes.h"
#include "game/flow/level/PlayLevelSystemBuilders.h"
#include "game/levels/attempts/RegisterLevelAttemptsTypes.h"
#include "runtime/json/JsonSerializer.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/economy/ports/InMemoryInventory.h"
#include "tests/game/flow/PlayFlowFakes.h"
#include "tests/runtime/config/TestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace flow_test;
namespace va = VantrelModules::Analytics;

// Writes the name of each decorated analytics event into the fixture's log, where the test's own
// subscriber writes too, so the order between the two can be read from one list. The event itself
// is left unchanged.
class NotingDecorator final : public va::IEventDecoratorOf<va::BasicEvent> {
public:
    explicit NotingDecorator(Log* log) : log(log) {}
    void Decorate(va::BasicEvent& event) override { log->push_back("event " + std::string(event.Attribute().EventName)); }
    Log* log;
};

class LevelPlayingSystemBuilderTest : public ::testing::Test {
protected:
    // The serializer is reset before the types are registered and again in the destructor, because
    // its state is static and would otherwise pass from one test to the next. Skipping the start
    // view lets a flow reach play without a view being scripted.
    LevelPlayingSystemBuilderTest() {
        JsonSerializer::Reset();
        VantrelModules::PuzzleCore::LevelPlaying::RegisterGameFlowApiTypes(registry.Get());
        RegisterLevelAttemptsTypes(registry.Get());
        device.Start();
        context->skipStartView = true;
    }
    ~LevelPlayingSystemBuilderTest() override { JsonSerializer::Reset(); }

    // Makes a fresh builder on each call over the fixture's shared fakes. The lives checker wraps
    // the same lives manager that the builder gets, so both see one count of lives.
    LevelPlayingSystemBuilder Builder() {
        return LevelPlayingSystemBuilder(lives, screens, std::make_shared<ScriptedPlayLevelFactory>(game), presenter, lifeCycle,
                                         std::make_shared<FixedCrashReporter>(), std::make_shared<FixedDeviceTier>(),
                                         std::make_shared<NormalLivesChecker>(lives));
    }
    // Drives the flow by hand in a manual fiber, moving the fake environment on one frame before
    // each step. The cap of 1000 frames turns a flow that never ends into a failed assertion
    // instead of a hang. That assertion returns only from this helper, so the calling test goes
    // on.
    void Run(const std::shared_ptr<ICorePlayFlow>& flow) {
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(std::static_pointer_cast<Fibers::IFiberRunnable>(flow));
        for (int frame = 0; frame < 1000 && !fiber.IsTerminated(); ++frame) {
            environment.NextFrame();
            fiber.Step();
        }
        ASSERT_TRUE(fiber.IsTerminated());
    }

    core::reflection::ScopedRegistry registry;
    config_test::Device device;
    Fibers::testing::FakeEnvironment environment;
    // Declared ahead of the fakes that keep its address, so it is built before them and destroyed
    // after them. The clock below likewise has to come before the scoped clock and the scripted
    // game that use it.
    Log log;
    std::shared_ptr<runtime::util::ManualDeviceClock> clock = std::make_shared<runtime::util::ManualDeviceClock>();
    runtime::util::ScopedDeviceClock scopedClock{clock};
    std::shared_ptr<ScriptedPlayLevel> game = std::make_shared<ScriptedPlayLevel>(&log, clock.get());
    std::shared_ptr<ScriptedContext> context = std::make_shared<ScriptedContext>(&log);
    std::shared_ptr<RecordingLivesManager> lives = std::make_shared<RecordingLivesManager>(&log);
    std::shared_ptr<NotingFullScreenManager> screens = std::make_shared<NotingFullScreenManager>(&log);
    std::shared_ptr<NoViews> presenter = std::make_shared<NoViews>();
    std::shared_ptr<config_test::FakeLifeCycle> lifeCycle = std::make_shared<config_test::FakeLifeCycle>();
};

TEST_F(LevelPlayingSystemBuilderTest, AFlowMadeRightAfterStartUpHasTheRecordsHooksBeforeTheAnalytics) {
    auto system = std::dynamic_pointer_cast<LevelPlayingSystem>(Builder().Build());
    ASSERT_TRUE(system);
    ASSERT_TRUE(system->playFlowFactory && system->playFlowEvents && system->uncompletedLevelAttempts && system->playFlowContextGetter);
    // The record was initialised on a device that never had one.
    EXPECT_TRUE(system->uncompletedLevelAttempts->Data().isInitialized);
    EXPECT_TRUE(system->uncompletedLevelAttempts->Data().levelAttemptEnded);

    auto analytics = std::make_shared<va::RecordingAnalytics>();
    // The analytics are attached to the play-flow events only after Build has returned, and still
    // before any flow exists. The hooks of the attempts record are therefore already in place when
    // the analytics add theirs.
    auto levelAnalytics = LevelPlayingSystemBuilder::BuildAnalytics(analytics, nullptr, *system->playFlowEvents, nullptr,
                                                                     std::make_shared<economy::InMemoryInventory>());
    analytics->RegisterDecorator(std::make_shared<NotingDecorator>(&log));
    engine::Subscription ended = system->uncompletedLevelAttempts->LevelAttemptEnded().Subscribe(
        [this](std::int32_t count) { log.push_back("attempt ended " + std::to_string(count)); });

    game->attempts = {Ends(LevelEndState::Failed)};
    auto flow = system->playFlowFactory->CreateCorePlayFlow(levels::LevelProxy(levels::MapIdentifier("Main"), std::vector<int>{0}), context);
    // Creating the flow is enough to publish its context, since nothing has run yet. The last
    // expectation of the test shows that the getter is empty again once the flow has ended.
    EXPECT_EQ(system->playFlowContextGetter->GetContext(), context);
    Run(flow);
    Log kept;
    // The scripted game, lives and screens write to the same log, so only the two kinds of entry
    // under test are kept. Searching backwards from position 0 can match only at the start, which
    // makes it a prefix test.
    for (const std::string& entry : log)
        if (entry.rfind("event ", 0) == 0 || entry.rfind("attempt ended", 0) == 0) kept.push_back(entry);
    // The one scripted failure raises the count to 1 before levelFailed is sent, so analytics that
    // read the record at that moment find the attempt already counted.
    EXPECT_THAT(kept, ::testing::ElementsAre("event levelSessionCreated", "event levelStarted", "attempt ended 1", "event levelFailed"));
    EXPECT_FALSE(system->playFlowContextGetter->HasContext());
}

TEST_F(LevelPlayingSystemBuilderTest, RefusesToBuildWithoutTheServicesItCannotDoWithout) {
    const auto tier = std::make_shared<FixedDeviceTier>();
    const auto checker = std::make_shared<NormalLivesChecker>(lives);
    const auto factory = std::make_shared<ScriptedPlayLevelFactory>(game);
    // The crash reporter is null in all four throwing calls, and the last call shows that this
    // alone is accepted. Each exception therefore comes from the one other argument that is null:
    // screens, factory, presenter or life cycle.
    EXPECT_THROW(LevelPlayingSystemBuilder(lives, nullptr, factory, presenter, lifeCycle, nullptr, tier, checker).Build(), std::invalid_argument);
    EXPECT_THROW(LevelPlayingSystemBuilder(lives, screens, nullptr, presenter, lifeCycle, nullptr, tier, checker).Build(), std::invalid_argument);
    EXPECT_THROW(LevelPlayingSystemBuilder(lives, screens, factory, nullptr, lifeCycle, nullptr, tier, checker).Build(), std::invalid_argument);
    EXPECT_THROW(LevelPlayingSystemBuilder(lives, screens, factory, presenter, nullptr, nullptr, tier, checker).Build(), std::invalid_argument);
    // No crash reporter: no previous run counts as crashed.
    EXPECT_TRUE(LevelPlayingSystemBuilder(lives, screens, factory, presenter, lifeCycle, nullptr, tier, checker).Build());
}

TEST(LevelPlayingRegistrationTest, TheModulesTypesAreRegisteredOnceBesideThePlayLevelOnes) {
    // A plain local registry, separate from the fixture's scoped one, so the lookups below find
    // only what these four calls register.
    core::reflection::Registry registry;
    RegisterLevelAttemptsTypes(registry);
    RegisterGameFlowAnalyticsTypes(registry);
    RegisterGameFlowCoreTypes(registry);
    RegisterGameFlowLevelTypes(registry);
    const core::reflection::TypeInfo* builder = registry.FindByFullName("VantrelModules.PuzzleCore.LevelPlaying.LevelPlayingSystemBuilder");
    ASSERT_NE(builder, nullptr);
    EXPECT_EQ(builder->constructors.size(), 1u);
    // The types are looked up by their dotted full names, so renaming one or moving it to another
    // namespace fails here, and the streamed name tells which.
    for (const char* name : {"VantrelModules.PuzzleCore.LevelPlaying.LevelPlayingSystem", "VantrelModules.PuzzleCore.LevelPlaying.IPlayFlowFactory",
                             "VantrelModules.PuzzleCore.LevelPlaying.IPlayFlowEvents", "VantrelModules.PuzzleCore.LevelPlaying.IUncompletedLevelAttempts",
                             "VantrelModules.PuzzleCore.LevelPlaying.IPlayFlowContextGetter",
                             "VantrelModules.PuzzleCore.LevelPlaying.UncompletedLevelAttemptData",
                             "VantrelModules.PuzzleCore.LevelPlaying.MissionStartedEvent", "VantrelModules.PuzzleCore.LevelPlaying.LevelContinuedEvent"})
        EXPECT_NE(registry.FindByFullName(name), nullptr) << name;
}

}  // namespace
