// Life-cycle broadcasting: which handler sees which component at which moment.
#include "game/screens/widgets/lifecycle/LifecycleBroadcasting.h"

#include "engine/scene/Engine.h"
#include "game/screens/widgets/animations/BounceAnimation.h"
#include "game/screens/widgets/animations/RotationAnimation.h"
#include "game/screens/widgets/animations/ScalePulsator.h"
#include "game/screens/widgets/animations/StepRotator.h"
#include "tests/game/screens/widgets/WidgetsTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using widgets::ComponentLifecycleHandler;
using widgets::InitializationTiming;
using widgets::LifecycleBroadcaster;
using widgets::LifecycleBroadcasting;

// The name is a plain field that is set after the component is added, so a handler that runs
// earlier sees it empty.
struct Ticket : engine::Component {
    std::string name;
};
// Has the same shape as Ticket but is a separate type, which lets a test show that a handler picks
// components by type.
struct Badge : engine::Component {
    std::string name;
};

// Records "init <name>" and "teardown <name>" for every T it is handed.
template <class T>
class RecordingHandler : public ComponentLifecycleHandler<T> {
public:
    // The timing decides which reports lead to InitializeComponent and TeardownComponent; the two
    // overrides below only write down the calls.
    explicit RecordingHandler(InitializationTiming timing) : ComponentLifecycleHandler<T>(timing) {}
    // Entries stay in call order, so comparing the whole vector checks order and number of calls
    // as well as names.
    std::vector<std::string> log;

protected:
    // The name is read at the moment of the call, so the log shows the component's state as the
    // handler found it.
    void InitializeComponent(T* component) override { log.push_back("init " + component->name); }
    void TeardownComponent(T* component) override { log.push_back("teardown " + component->name); }
};

template <class T>
T* AddNamed(engine::GameObject* go, std::string name) {
    // Adding comes before naming. Anything reported from inside AddComponent would therefore still
    // see an empty name.
    T* component = go->AddComponent<T>();
    component->name = std::move(name);
    return component;
}

// An object with two tickets and a badge, then the broadcaster (its creation is reported when it
// is added, so the components it reports come first).
engine::GameObject* MakeWidget(engine::Engine& engine, std::string name = "widget") {
    // A handler that should see the creation must exist before this function is called, because
    // the report goes out before it returns.
    engine::GameObject* go = engine.CreateGameObject(std::move(name));
    AddNamed<Ticket>(go, "t1");
    AddNamed<Badge>(go, "b1");
    AddNamed<Ticket>(go, "t2");
    go->AddComponent<LifecycleBroadcaster>();
    return go;
}

// Each round is one disabling followed by one enabling, so the object ends active, as it began.
void ToggleThreeTimes(engine::GameObject* go) {
    for (int i = 0; i < 3; ++i) {
        go->SetActive(false);
        go->SetActive(true);
    }
}

// Runs the same life through each timing: creation, first frame, three toggles, destruction. The
// log is never cleared, so each expected list holds everything recorded up to that point.
TEST(ComponentLifecycleHandler, EachTimingInitialisesAndTearsDownAtItsMoments) {
    struct Case {
        InitializationTiming timing;
        std::vector<std::string> afterCreation, afterFirstFrame, afterToggles, afterDestroy;
    };
    const std::vector<std::string> both = {"init t1", "init t2"};
    const std::vector<std::string> teardown = {"teardown t1", "teardown t2"};
    // Takes the first list by value, so extending it leaves the shared lists "both" and "teardown"
    // unchanged.
    auto cat = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    std::vector<std::string> toggles = both;  // the enabling at creation
    // Each round adds two teardowns and two initialisations, so the list grows from 2 entries to 2
    // + 3 * 4 = 14.
    for (int i = 0; i < 3; ++i) toggles = cat(cat(toggles, teardown), both);
    const Case cases[] = {
        {InitializationTiming::Created, both, both, both, cat(both, teardown)},
        {InitializationTiming::Started, {}, both, both, cat(both, teardown)},
        // The destruction disables the object first: one more teardown.
        {InitializationTiming::EnableDisable, both, both, toggles, cat(toggles, teardown)},
    };
    // Every case gets its own engine and handler. The handler is declared after the engine and so
    // is destroyed before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.timing));
        engine::Engine engine;
        RecordingHandler<Ticket> handler(c.timing);
        EXPECT_EQ(handler.timing(), c.timing);
        engine::GameObject* go = MakeWidget(engine);
        // No frame has run yet: Created and EnableDisable have already initialised both tickets
        // inside MakeWidget, while Started has done nothing.
        EXPECT_EQ(handler.log, c.afterCreation);
        engine.Step();
        EXPECT_EQ(handler.log, c.afterFirstFrame);
        ToggleThreeTimes(go);
        engine.Step();
        // Only EnableDisable reacts to the toggles; the other two timings initialise once and keep
        // their components through them.
        EXPECT_EQ(handler.log, c.afterToggles);
        engine.Destroy(go);
        // The destruction is carried out during this step, so the teardowns are checked after it.
        engine.Step();
        EXPECT_EQ(handler.log, c.afterDestroy);
    }
}

TEST(ComponentLifecycleHandler, HandlersOfDifferentTypesSeeOnlyTheirOwnComponentsOfTheReportedObject) {
    engine::Engine engine;
    RecordingHandler<Ticket> tickets(InitializationTiming::Created);
    RecordingHandler<Badge> badges(InitializationTiming::Created);
    // A ticket on a child of the reported object is not the handler's business.
    engine::GameObject* parent = engine.CreateGameObject("parent");
    // The child and its ticket are in place before the parent's broadcaster is added, so the
    // ticket could be found if handlers searched below the reported object.
    engine::GameObject* child = engine.CreateGameObject("child");
    child->transform()->SetParent(parent->transform());
    AddNamed<Ticket>(child, "child ticket");
    AddNamed<Ticket>(parent, "t1");
    AddNamed<Badge>(parent, "b1");
    parent->AddComponent<LifecycleBroadcaster>();
    // An object without a broadcaster is never reported.
    AddNamed<Ticket>(engine.CreateGameObject("silent"), "silent ticket");
    engine.Step();

    EXPECT_EQ(tickets.log, (std::vector<std::string>{"init t1"}));
    EXPECT_EQ(badges.log, (std::vector<std::string>{"init b1"}));
}

// The handler was built before the reset and stays with the old events. The counter subscribes
// afterwards to the current ones, which are those the broadcaster reports to.
TEST(ComponentLifecycleHandler, AfterResetEventsBroadcastersStillReportButNoHandlerRuns) {
    engine::Engine engine;
    RecordingHandler<Ticket> handler(InitializationTiming::EnableDisable);
    LifecycleBroadcasting::ResetEvents();
    int reported = 0;
    engine::Subscription counting =
        LifecycleBroadcasting::Current().SceneObjectEnabled().Subscribe([&](engine::GameObject*) { ++reported; });

    engine::GameObject* go = MakeWidget(engine);
    ToggleThreeTimes(go);
    engine.Step();

    // One enabling when the broadcaster is added plus three from the toggles.
    EXPECT_EQ(reported, 4);
    EXPECT_TRUE(handler.log.empty());
}

TEST(ComponentLifecycleHandler, EachEngineRunHasItsOwnEvents) {
    // Declared outside the block because the handler and its log end with the first engine; the
    // copy is checked after the second has started.
    std::vector<std::string> firstLog;
    {
        engine::Engine first;
        RecordingHandler<Ticket> handler(InitializationTiming::Created);
        MakeWidget(first);
        firstLog = handler.log;
    }
    engine::Engine second;
    EXPECT_TRUE(LifecycleBroadcasting::Current().SceneObjectCreated().empty());
    EXPECT_EQ(firstLog, (std::vector<std::string>{"init t1", "init t2"}));
}

// The object outlives the handler here, so its later reports must find nobody listening.
TEST(ComponentLifecycleHandler, AHandlerGoneBeforeTheObjectIsNotCalled) {
    engine::Engine engine;
    engine::GameObject* go = nullptr;
    {
        RecordingHandler<Ticket> handler(InitializationTiming::EnableDisable);
        go = MakeWidget(engine);
    }
    ToggleThreeTimes(go);  // would reach a destroyed handler if it stayed subscribed
    // The handler was the only subscriber, so an empty event shows that its destruction removed
    // the subscription.
    EXPECT_TRUE(LifecycleBroadcasting::Current().SceneObjectEnabled().empty());
}

}  // namespace

namespace {

// The broadcaster and the idle animations as the game's templates name them, with their fields.
class TemplateComponentsTest : public widgets_test::WidgetsTest {};

TEST_F(TemplateComponentsTest, TemplatesNameTheBroadcasterAndTheAnimationsWithTheirFields) {
    // Ticket belongs to this test, so it has to be registered under the name the template uses
    // before a copy can be made.
    engine.registry().Register<Ticket>("Ticket");
    engine.RegisterTemplate("Widgets/Badge", *engine::AssetValue::Parse(R"({"name": "Badge", "components": [
        {"class": "LifecycleBroadcaster"},
        {"class": "Ticket"},
        {"class": "Widgets.BounceAnimation", "fields": {"endless": false, "delay": 0.5, "axis": [1, 0, 0], "bias": 2}},
        {"class": "Widgets.ScalePulsator", "fields": {"timeDomain": 1, "scaleInfluence": [0.5, 0.5, 0.5]}},
        {"class": "Widgets.StepRotator", "fields": {"steps": 4, "speed": 90}},
        {"class": "Widgets.RotationAnimation", "fields": {"localSpace": true, "zDegreesPerSecond": 0}}]})"));
    // Made before Instantiate, since the creation is reported during that call. The template gives
    // the ticket no name, hence the bare "init " expected below.
    RecordingHandler<Ticket> handler(InitializationTiming::Created);

    engine::GameObject* badge = engine.Instantiate("Widgets/Badge");
    // Stops the test here if no copy was made, since the lines below dereference it.
    ASSERT_NE(badge, nullptr);
    // The broadcaster comes first in the template, yet its creation is reported with the tree whole.
    EXPECT_EQ(handler.log, (std::vector<std::string>{"init "}));
    auto* bounce = badge->GetComponent<widgets::BounceAnimation>();
    EXPECT_FALSE(bounce->endless);
    // Exact comparison works because 0.5 has an exact binary form, like the other fractions in
    // this template.
    EXPECT_EQ(bounce->delay, 0.5f);
    EXPECT_EQ(bounce->axis, engine::Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(bounce->bias, 2.0f);
    auto* pulse = badge->GetComponent<widgets::ScalePulsator>();
    // The template stores the enum as a number: 1 is read as TimeSinceLevelLoaded.
    EXPECT_EQ(pulse->timeDomain, widgets::TimeDomain::TimeSinceLevelLoaded);
    EXPECT_EQ(pulse->scaleInfluence, engine::Vector3(0.5f, 0.5f, 0.5f));
    auto* rotator = badge->GetComponent<widgets::StepRotator>();
    EXPECT_EQ(rotator->steps, 4);
    EXPECT_EQ(rotator->speed, 90.0f);
    auto* rotation = badge->GetComponent<widgets::RotationAnimation>();
    EXPECT_TRUE(rotation->localSpace);
    EXPECT_EQ(rotation->zDegreesPerSecond, 0.0f);
}

}  // namespace
