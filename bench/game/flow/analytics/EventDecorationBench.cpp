// 10^5 level events through the three decorators every level event meets (the running session's
// id, the main map's playable levels, and the flow path, configuration version and context) with
// three flows on the flow stack. Goal: under 2 µs an event for the decoration.
#include "game/flow/analytics/LevelEventsLogger.h"
#include "game/screens/flows/PuzzleCoreCommonSystemBuilders.h"
#include "services/analytics/events/ExternalAnalytics.h"

#include "bench/support/Allocations.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace VantrelModules::PuzzleCore::LevelPlaying;
namespace va = VantrelModules::Analytics;

using Information = VantrelModules::PuzzleCore::LevelPlaying::LevelInformation;

// Feeds one prebuilt batch of level events, over and over, through decorators that the game's own
// builders register, and reports time and allocations per event. The builders get the same
// analytics object, which collects decorators and later applies them to each logged event. The
// small classes below implement the interfaces the builders ask for, with constant answers and
// events the benchmark raises by hand. The order counts: builders first, then the flow's creation,
// then its session's start, and only then the timed loop.
constexpr double kGoalMicroseconds = 2.0;
// Size of the batch and divisor of the per-event counters, so both must come from this one
// constant. At the goal of 2 µs an event, one iteration over 100,000 events takes 200 ms.
constexpr int kEvents = 100000;

// Decorates and drops: only the decoration is measured.
class DecoratingAnalytics final : public va::IAnalytics {
public:
    using IAnalytics::LogEvent;
    // Changes the caller's event in place and ignores the two optional arguments. Nothing is
    // queued or sent, so the time of a call is that of walking the registered decorators.
    void LogEvent(va::AnalyticsEvent& event, double = kNoTimestampOverride, std::optional<std::string> = std::nullopt) override {
        decorators.Decorate(event);
    }
    // The builders deliver their decorators through this call, so it has to happen before the
    // first LogEvent, or the events pass through an empty list.
    void RegisterDecorator(std::shared_ptr<va::IEventDecorator> decorator) override { decorators.Register(std::move(decorator)); }
    va::EventDecorators decorators;
};

// Base of the flows on the stack. Run() returns a default-constructed coroutine at once, since
// these flows only need to be present and are not played.
class Flow : public screens::IFlow {
public:
    Fibers::Coroutine Run() override { return Fibers::Coroutine(); }
    void OnExit() override {}
};
// The three classes add no members; they exist so that the stack holds flows of three different
// run-time types and not three of the same one.
class MainMapFlow final : public Flow {};
class MainLevelFlow final : public Flow {};
class LevelPlayingFlow final : public Flow {};

// A flow stack that is full from construction, bottom first: main map, main level, level playing.
// Top() therefore answers the level-playing flow until something is pushed.
class ThreeFlows final : public screens::IFlowStack {
public:
    engine::EventView<const std::shared_ptr<screens::IFlow>&, const std::shared_ptr<screens::IFlow>&> Changed() override { return changed; }
    // Needs at least one flow, because back() on an empty vector is undefined. After
    // TerminateAll() a Push() must come before the next Top().
    const std::shared_ptr<screens::IFlow>& Top() const override { return flows.back(); }
    void Push(std::shared_ptr<screens::IFlow> c) override { flows.push_back(std::move(c)); }
    // Pushes like Push() but does not run the flow; the coroutine handed back has no work in it.
    Fibers::Coroutine PushAndWait(std::shared_ptr<screens::IFlow> c) override {
        Push(std::move(c));
        return Fibers::Coroutine();
    }
    // Hands out the vector itself by reference, so walking the stack adds no copy of its own to
    // the measured allocations.
    const std::vector<std::shared_ptr<screens::IFlow>>& TraverseStack() const override { return flows; }
    void TerminateAll() override { flows.clear(); }
    std::vector<std::shared_ptr<screens::IFlow>> flows{std::make_shared<MainMapFlow>(), std::make_shared<MainLevelFlow>(),
                                                       std::make_shared<LevelPlayingFlow>()};
    engine::Event<const std::shared_ptr<screens::IFlow>&, const std::shared_ptr<screens::IFlow>&> changed;
};

// Configuration with a fixed version and no content. Set() discards its arguments and the
// benchmark never raises `updated`, so the version stays the same throughout the timed loop.
class Configuration final : public VantrelModules::PuzzleGames::Configuration::IConfigurationManager {
public:
    int GetVersion() override { return 42; }
    VantrelModules::Foundation::EventView<> ConfigurationUpdated() override { return updated; }
    core::reflection::Value GetConfig(const core::reflection::TypeInfo*) override { return {}; }
    void Set(VantrelModules::Configuration::ConfigurationVersion, std::shared_ptr<VantrelModules::Configuration::IConfigurationTypeMap>) override {}
    engine::Event<> updated;
};

// Progression with constant answers: 400 available levels, and an invalid proxy for the farthest
// unlocked level.
class Progression final : public IMainProgressionForAnalytics {
public:
    int MaxAvailableLevelHumanNumber() const override { return 400; }
    levels::LevelProxy GetFarthestUnlockedLevelProxy() const override { return levels::LevelProxy::Invalid(); }
};

// One session of one flow, running: only its id and its two events are used.
class Session final : public ILevelSessionRunner {
public:
    const std::string& SessionId() const override { return id; }
    void SetSessionId(std::string value) override { id = std::move(value); }
    const levels::LevelProxy& LevelProxy() const override { return levels::LevelProxy::Invalid(); }
    std::shared_ptr<ILevelStartInfo> LevelStartInfo() const override { return nullptr; }
    PostLevelPlayedAction EndAction() const override { return PostLevelPlayedAction::Exit; }
    std::shared_ptr<IPlayLevel> GameImplementation() const override { return nullptr; }
    std::shared_ptr<ICorePlayFlow> PlayFlow() const override { return nullptr; }
    Information LevelInformation() const override { return {}; }
    Fibers::Coroutine Run(int, Fibers::EnumeratorResult<std::shared_ptr<ILevelAttempt>>, Fibers::EnumeratorResult<bool>) override {
        return Fibers::Coroutine();
    }
    // With 36 characters this is longer than the small-string buffers of the common standard
    // libraries, so each copy into a new std::string allocates and shows in allocs_per_event. A
    // short id would hide that cost.
    std::string id = "0b6f2f1e-3c44-4d0a-9a55-1d2e3f405162";
};

// The play flow that owns the session events. The getters answer with null, invalid or default
// values and the coroutines hold no work; what the benchmark uses is `started`.
class SessionFlow final : public ICorePlayFlow {
public:
    engine::EventView<SessionPtr> LevelSessionStarted() override { return started; }
    engine::EventView<SessionPtr> LevelSessionEnded() override { return ended; }
    engine::EventView<> PlayFlowEnded() override { return flowEnded; }
    StartViewInitializedHookList& StartViewInitializedHook() override { return startView; }
    AttemptHookList& LevelStartedHook() override { return levelStarted; }
    ContinueDismissedHookList& ContinueDismissedHook() override { return dismissed; }
    LevelContinuedHookList& LevelContinuedHook() override { return continued; }
    AttemptHookList& LevelEndedHook() override { return levelEnded; }
    ResultsShownHookList& ResultsShownHook() override { return results; }
    UserDismissedOutOfLivesHookList& UserDismissedOutOfLives() override { return outOfLives; }
    const levels::LevelProxy& LevelProxy() const override { return levels::LevelProxy::Invalid(); }
    PostLevelPlayedAction FinalPostLevelAction() const override { return PostLevelPlayedAction::Exit; }
    AttemptPtr FinalLevelAttempt() const override { return nullptr; }
    bool CancelledAtFirstBoosterSelection() const override { return true; }
    std::shared_ptr<IPlayLevel> GameImplementation() const override { return nullptr; }
    std::shared_ptr<IPlayFlowContext> PlayFlowContext() const override { return nullptr; }
    Fibers::Coroutine EnsureGameScreen() override { return Fibers::Coroutine(); }
    Fibers::Coroutine Run() override { return Fibers::Coroutine(); }
    void OnExit() override {}
    Fibers::Coroutine ScreenAcquired() override { return Fibers::Coroutine(); }
    void ScreenLost() override {}
    void ScreenReady() override {}
    Fibers::Coroutine AttemptStarted(AttemptPtr) override { return Fibers::Coroutine(); }
    Fibers::Coroutine AttemptEnded(AttemptPtr) override { return Fibers::Coroutine(); }
    Fibers::Coroutine AttemptContinued(AttemptPtr, KeepPlayingResult) override { return Fibers::Coroutine(); }
    Fibers::Coroutine ContinueDismissed(AttemptPtr, Fibers::EnumeratorResult<KeepPlayingResult>) override { return Fibers::Coroutine(); }

    // Only `started` is raised, once, before the timing. `ended` stays silent, so the session
    // remains the running one for all the timed events.
    engine::Event<SessionPtr> started, ended;
    engine::Event<> flowEnded;
    screens::HookList<levels::LevelProxy, bool> startView;
    screens::HookList<AttemptPtr> levelStarted, levelEnded;
    screens::BreakableHookList<AttemptPtr> dismissed;
    screens::HookList<AttemptPtr, KeepPlayingResult> continued;
    screens::HookList<std::shared_ptr<ICorePlayFlow>, PostLevelPlayedAction> results;
    screens::HookList<SessionPtr> outOfLives;
};

// Announces new play flows; the benchmark raises `created` itself once the level analytics have
// been built over this object.
class FlowEvents final : public IPlayFlowEvents {
public:
    engine::EventView<std::shared_ptr<ICorePlayFlow>> PlayFlowCreated() override { return created; }
    engine::Event<std::shared_ptr<ICorePlayFlow>> created;
};

// The smallest concrete level event: the base class takes the level information, and the attribute
// is a constant. It must stay copyable, because the batch is filled from one prototype.
class BenchLevelEvent final : public BasicMissionEventBase {
public:
    explicit BenchLevelEvent(const Information& information) : BasicMissionEventBase(information) {}
    va::VantrelAnalytics::EventAttribute Attribute() const override { return {"levelStarted", true}; }
};

// Sets everything up outside the timed loop, then logs the whole batch once per iteration. The
// per-event figures come from dividing by iterations times kEvents.
void BM_DecorateLevelEvents(benchmark::State& state) {
    auto analytics = std::make_shared<DecoratingAnalytics>();
    // Declared before levelAnalytics, which is built over it by reference, so it is destroyed
    // after it.
    FlowEvents events;
    // The result is kept in a local so that what it owns lives through the timed loop.
    auto levelAnalytics = BuildLevelAnalytics(analytics, std::make_shared<Progression>(), events, nullptr, nullptr);
    screens::PuzzleCoreCommonAnalyticsSystemBuilder(std::make_shared<ThreeFlows>(), std::make_shared<Configuration>(), analytics,
                                                    std::make_shared<va::FixedAnalyticsContextProvider>("map/levelStart"))
        .Build();
    auto flow = std::make_shared<SessionFlow>();
    // The flow is announced before its session starts, so that a listener which learns of the flow
    // here can already be subscribed to it when `started` fires.
    events.created(flow);
    flow->started(std::make_shared<Session>());

    Information information;
    information.LevelDatabaseName = "MainLevelDatabase";
    information.LevelFilename = "level-0042";
    information.LevelNumber = 42;
    // Copies one prototype kEvents times, before the timing, so building events costs nothing in
    // the result. The same objects are reused: from the second iteration on they already carry the
    // previous decoration.
    std::vector<BenchLevelEvent> batch(kEvents, BenchLevelEvent(information));
    // Read after the batch and the flows exist, so their allocations stay out of the difference
    // taken below.
    const long before = bench::AllocationCount();
    for (auto _ : state) {
        for (BenchLevelEvent& event : batch) analytics->LogEvent(event);
        benchmark::DoNotOptimize(batch.back().FlowLocation.GetValue());
    }
    // For example, 600,000 allocations over three iterations give 600,000 / 300,000 = 2 an event.
    state.counters["allocs_per_event"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) /
                                                            (static_cast<double>(state.iterations()) * kEvents));
    // Seconds an event, beside the goal in seconds.
    state.counters["s_per_event"] = benchmark::Counter(static_cast<double>(kEvents) * static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // 2.0 µs becomes 2e-6 s, the unit of s_per_event. That counter is an inverted rate: 1,000,000
    // events in 2 s also give 2e-6.
    state.counters["goal_s_per_event"] = kGoalMicroseconds * 1e-6;
}
// The unit applies to the printed time of a whole iteration, which is 100,000 events, not to the
// counters.
BENCHMARK(BM_DecorateLevelEvents)->Unit(benchmark::kMillisecond);

}  // namespace
