// The common system's builders and the decorator that stamps every event with the flows on the
// stack, the configuration version and the analytics context.
#include "core/reflection/Registry.h"
#include "game/screens/flows/DipToBlackFullScreenTransition.h"
#include "game/screens/flows/GlentsUISystemBuilder.h"
#include "game/screens/flows/PuzzleCoreCommonSystemBuilders.h"
#include "services/analytics/events/ClientErrorEvent.h"
#include "services/analytics/events/ExternalAnalytics.h"
#include "services/analytics/events/RecordingAnalytics.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using VantrelModules::Analytics::ClientErrorEvent;
using VantrelModules::Analytics::FixedAnalyticsContextProvider;
using VantrelModules::Analytics::RecordingAnalytics;
using namespace screens;

// The builders are put together by hand over small test doubles for the flow stack, the
// configuration and the analytics. After Build on the analytics builder, events logged on the same
// recorder carry the flow path, the configuration version and the context, which the tests read
// back. The path is made from the names of the flow classes, so the class names declared here are
// part of the expected values. The remaining tests cover the common system's choice of transition
// and the registration of the types.
class MainMapFlow : public IFlow {
public:
    Fibers::Coroutine Run() override { return Fibers::Coroutine(); }
    void OnExit() override {}
};
// Derives from MainMapFlow yet must appear under its own name, so the path has to go by the
// object's actual class.
class MainLevelFlow : public MainMapFlow {};
// Pushed as FeatureFlow<int> and expected as plain FeatureFlow: the template argument stays out of
// the path.
template <class T>
class FeatureFlow : public MainMapFlow {};
class NamedFlow : public MainMapFlow, public INamedFlow {
public:
    // A flow that names itself is listed under this text and not under its class name, NamedFlow.
    std::string_view FlowName() const override { return "DailyQuestFlow"; }
};

// Holds a fixed list; fails the walk when asked to.
class ListedFlowStack final : public IFlowStack {
public:
    engine::EventView<const std::shared_ptr<IFlow>&, const std::shared_ptr<IFlow>&> Changed() override { return changed; }
    // Needs at least one flow in the list, since back() has no meaning on an empty vector.
    const std::shared_ptr<IFlow>& Top() const override { return flows.back(); }
    void Push(std::shared_ptr<IFlow> c) override { flows.push_back(std::move(c)); }
    Fibers::Coroutine PushAndWait(std::shared_ptr<IFlow> c) override {
        Push(std::move(c));
        return Fibers::Coroutine();
    }
    const std::vector<std::shared_ptr<IFlow>>& TraverseStack() const override {
        // Thrown on each walk while fail is set, even with flows listed. The error must not stop
        // an event from being logged: the failing case still expects both of its events.
        if (fail) throw std::runtime_error("Collection was modified");
        return flows;
    }
    void TerminateAll() override { flows.clear(); }

    std::vector<std::shared_ptr<IFlow>> flows;
    bool fail = false;
    engine::Event<const std::shared_ptr<IFlow>&, const std::shared_ptr<IFlow>&> changed;
};

class FixedConfiguration final : public VantrelModules::PuzzleGames::Configuration::IConfigurationManager {
public:
    int GetVersion() override { return version; }
    VantrelModules::Foundation::EventView<> ConfigurationUpdated() override { return updated; }
    core::reflection::Value GetConfig(const core::reflection::TypeInfo*) override { return {}; }
    // Takes over the version number alone. The type map is ignored and updated is not raised.
    void Set(VantrelModules::Configuration::ConfigurationVersion v, std::shared_ptr<VantrelModules::Configuration::IConfigurationTypeMap>) override {
        version = v.Version;
    }
    int version = 0;
    // Not raised by any test here, so a new version can be noticed just by calling GetVersion.
    engine::Event<> updated;
};

class StillTransition final : public IFullScreenTransition {
public:
    Fibers::Coroutine TransitionOut() override { return Fibers::Coroutine(); }
    Fibers::Coroutine TransitionIn() override { return Fibers::Coroutine(); }
    void FullyOut() override {}
};

struct PathCase {
    const char* name;
    std::vector<std::shared_ptr<IFlow>> flows;
    bool failWalk;
    const char* expected;
};

TEST(PuzzleCoreCommonAnalytics, EveryEventGetsTheFlowPathTheConfigurationVersionAndTheContext) {
    // Paths read from the bottom of the stack upwards, joined by slashes. A null entry leaves no
    // empty segment behind: the four entries of the third case give the three names
    // MainMapFlow/FeatureFlow/DailyQuestFlow.
    const PathCase cases[] = {
        {"no flow", {}, false, ""},
        {"map under level", {std::make_shared<MainMapFlow>(), std::make_shared<MainLevelFlow>()}, false, "MainMapFlow/MainLevelFlow"},
        {"three flows, empty entries skipped",
         {std::make_shared<MainMapFlow>(), nullptr, std::make_shared<FeatureFlow<int>>(), std::make_shared<NamedFlow>()},
         false,
         "MainMapFlow/FeatureFlow/DailyQuestFlow"},
        {"an error on the way", {std::make_shared<MainMapFlow>(), std::make_shared<MainLevelFlow>()}, true, ""},
    };
    for (const PathCase& c : cases) {
        // Adds the case name to any failure, as all the cases share the same check lines.
        SCOPED_TRACE(c.name);
        auto stack = std::make_shared<ListedFlowStack>();
        stack->flows = c.flows;
        stack->fail = c.failWalk;
        auto configuration = std::make_shared<FixedConfiguration>();
        configuration->version = 17;
        auto analytics = std::make_shared<RecordingAnalytics>();
        PuzzleCoreCommonAnalyticsSystemBuilder builder(stack, configuration, analytics,
                                                       std::make_shared<FixedAnalyticsContextProvider>("master/sub"));
        ASSERT_TRUE(builder.Build());
        analytics->LogEvent(ClientErrorEvent("Broken", "at here"));
        // Changed after Build and between two events. The second event must carry 18 where the
        // first has 17, so the version is read anew for each event and not kept from the build.
        configuration->version = 18;
        analytics->LogEvent(ClientErrorEvent("Broken", "at here"));

        ASSERT_EQ(analytics->events.size(), 2u);
        EXPECT_EQ(analytics->events[0].Param("FlowLocation"), c.expected);
        // The same path is expected a second time, so whatever is remembered about a flow class
        // after the first event must not alter its name.
        EXPECT_EQ(analytics->events[1].Param("FlowLocation"), c.expected) << "with the flow classes already met";
        EXPECT_EQ(analytics->events[0].Param("ConfigVersion"), "17");
        EXPECT_EQ(analytics->events[1].Param("ConfigVersion"), "18");
        EXPECT_EQ(analytics->events[0].Param("Context"), "master/sub");
    }
}

TEST(PuzzleCoreCommonAnalytics, WithoutAContextProviderTheContextIsEmpty) {
    auto analytics = std::make_shared<RecordingAnalytics>();
    // The builder is a temporary and its result is dropped, so both the stamping and what it reads
    // must stay alive without them.
    PuzzleCoreCommonAnalyticsSystemBuilder(std::make_shared<ListedFlowStack>(), std::make_shared<FixedConfiguration>(), analytics, nullptr)
        .Build();
    analytics->LogEvent(ClientErrorEvent("Broken", "at here"));
    EXPECT_EQ(analytics->events.at(0).Param("Context"), "");
    // The version a FixedConfiguration starts with, logged as text.
    EXPECT_EQ(analytics->events.at(0).Param("ConfigVersion"), "0");

    // A null flow stack is refused, while the null context provider in the same position as above
    // is accepted.
    EXPECT_THROW(PuzzleCoreCommonAnalyticsSystemBuilder(nullptr, std::make_shared<FixedConfiguration>(), analytics, nullptr).Build(),
                 std::invalid_argument);
}

TEST(PuzzleCoreCommonSystem, MakesADipToBlackTransitionWhenGivenNoneAndUsesAGivenOneUnchanged) {
    PuzzleCoreCommonSystemBuilder withoutTransition(nullptr);
    // Build returns a more general pointer. The cast gives null for any other class, which the
    // ASSERT catches before the members are read.
    auto system = std::dynamic_pointer_cast<PuzzleCoreCommonSystem>(withoutTransition.Build());
    ASSERT_TRUE(system);
    EXPECT_TRUE(system->flowStack);
    EXPECT_TRUE(system->fullScreenManager);
    // Checks the class of the transition that was made, since the cast gives null for any other
    // kind.
    EXPECT_TRUE(std::dynamic_pointer_cast<DipToBlackFullScreenTransition>(withoutTransition.Transition()));

    auto given = std::make_shared<StillTransition>();
    PuzzleCoreCommonSystemBuilder withTransition(given);
    ASSERT_TRUE(withTransition.Build());
    // Compares addresses, so a copy or a wrapper around the given transition would fail.
    EXPECT_EQ(withTransition.Transition(), std::static_pointer_cast<IFullScreenTransition>(given));
}

TEST(PuzzleCoreCommonRegistration, BothBuildersAreRegisteredBesideTheScreenFlows) {
    // A registry of its own, filled by the two calls below alone, so the result does not depend on
    // what other tests registered.
    core::reflection::Registry registry;
    RegisterScreenFlowsTypes(registry);
    RegisterPuzzleCoreCommonTypes(registry);
    // The types are looked up by their registered text names, so a renamed registration fails here
    // even though the C++ code still compiles.
    for (const char* name : {"VantrelModules.PuzzleGames.GameCore.PuzzleCoreCommonSystemBuilder",
                             "VantrelModules.PuzzleGames.GameCore.PuzzleCoreCommonAnalyticsSystemBuilder"}) {
        const core::reflection::TypeInfo* builder = registry.FindByFullName(name);
        ASSERT_NE(builder, nullptr) << name;
        // A single constructor leaves no choice to be made when the builder is created through
        // reflection.
        EXPECT_EQ(builder->constructors.size(), 1u) << name;
    }
    EXPECT_NE(registry.FindByFullName("VantrelModules.PuzzleGames.GameCore.PuzzleCoreCommonSystem"), nullptr);
}

}  // namespace
