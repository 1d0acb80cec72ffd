// Frame order of behaviour calls, deferred destruction, activation and exceptions in the frame loop.
#include "engine/scene/Engine.h"
#include "engine/console/StackTrace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

using Log = std::vector<std::string>;

// Records every life-cycle call as "<name>.<call>".
class Recorder : public Behaviour {
public:
    Log* log = nullptr;
    std::string tag;
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onDestroy;

protected:
    void Note(const char* call) {
        if (log) log->push_back(tag + "." + call);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnGUI() override { Note("OnGUI"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override {
        Note("OnDestroy");
        if (onDestroy) onDestroy(*this);
    }
    void OnApplicationPause(bool p) override { Note(p ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationFocus(bool f) override { Note(f ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationQuit() override { Note("Quit"); }
};

class Early : public Recorder {
public:
    int ExecutionOrder() const override { return -100; }
};

Recorder* AddRecorder(GameObject* go, Log& log, std::string tag) {
    auto* r = go->AddComponent<Recorder>();
    r->log = &log;
    r->tag = std::move(tag);
    return r;
}

TEST(LifeCycle, CallsArriveInFrameOrderAcrossFrames) {
    Log log;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    // Awake/OnEnable are missed by AddComponent before the fields are set, so record from here.
    auto* a = AddRecorder(engine.CreateGameObject("a"), log, "a");
    engine.Step();
    engine.Step();
    EXPECT_EQ(log, (Log{"a.Start", "a.Update", "a.LateUpdate", "a.OnGUI", "a.Update", "a.LateUpdate", "a.OnGUI"}));
    (void)a;
}

TEST(LifeCycle, AwakeAndOnEnableRunAtOnceOnActiveObject) {
    Engine engine;
    static Log log;
    log.clear();
    struct Eager : Behaviour {
        void Awake() override { log.push_back("Awake"); }
        void OnEnable() override { log.push_back("OnEnable"); }
        void Start() override { log.push_back("Start"); }
    };
    engine.CreateGameObject("g")->AddComponent<Eager>();
    EXPECT_EQ(log, (Log{"Awake", "OnEnable"}));
    engine.Step();
    EXPECT_EQ(log, (Log{"Awake", "OnEnable", "Start"}));
}

TEST(LifeCycle, BehaviourAddedDuringUpdateStartsNextFrame) {
    Log log;
    Engine engine;
    auto* spawner = AddRecorder(engine.CreateGameObject("spawner"), log, "s");
    spawner->onUpdate = [&](Recorder& self) {
        AddRecorder(engine.CreateGameObject("late"), log, "n");
        self.onUpdate = nullptr;
    };
    engine.Step();
    EXPECT_EQ(log, (Log{"s.Start", "s.Update", "s.LateUpdate", "s.OnGUI"}));
    log.clear();
    engine.Step();
    EXPECT_EQ(log, (Log{"n.Start", "s.Update", "n.Update", "s.LateUpdate", "n.LateUpdate", "s.OnGUI", "n.OnGUI"}));
}

TEST(LifeCycle, ExecutionOrderThenCreationOrder) {
    Log log;
    Engine engine;
    AddRecorder(engine.CreateGameObject("1"), log, "first");
    auto* early = engine.CreateGameObject("2")->AddComponent<Early>();
    early->log = &log;
    early->tag = "early";
    AddRecorder(engine.CreateGameObject("3"), log, "third");
    engine.Step();
    Log updates;
    for (auto& line : log)
        if (line.ends_with(".Update")) updates.push_back(line);
    EXPECT_EQ(updates, (Log{"early.Update", "first.Update", "third.Update"}));
}

// The passes keep their lists between frames: behaviours that come (a few, or a hundred at once)
// and go (at the frame's end, at once between frames, at once during a pass) change the lists
// with them, and every frame's updates follow execution order, then creation.
TEST(LifeCycle, PassesFollowBehavioursThatComeAndGoFrameAfterFrame) {
    Log log;
    Engine engine;
    struct Made {
        Recorder* behaviour;
        bool early;
        int serial;
    };
    std::vector<Made> alive;
    int serial = 0;
    const auto add = [&](bool early) {
        GameObject* go = engine.CreateGameObject("b");
        Recorder* r = early ? go->AddComponent<Early>() : go->AddComponent<Recorder>();
        r->log = &log;
        r->tag = "b" + std::to_string(serial);
        alive.push_back(Made{r, early, serial++});
        return r;
    };
    const auto forget = [&](Recorder* r) { std::erase_if(alive, [r](const Made& m) { return m.behaviour == r; }); };
    const auto expected = [&] {
        std::vector<Made> order = alive;
        std::stable_sort(order.begin(), order.end(), [](const Made& a, const Made& b) { return a.early && !b.early; });
        Log updates;
        for (const Made& m : order) updates.push_back("b" + std::to_string(m.serial) + ".Update");
        return updates;
    };
    const auto stepAndCheck = [&](const char* what) {
        log.clear();
        engine.Step();
        Log updates;
        for (const std::string& line : log)
            if (line.ends_with(".Update")) updates.push_back(line);
        EXPECT_EQ(updates, expected()) << what;
    };

    for (int i = 0; i < 6; ++i) add(i % 3 == 1);
    stepAndCheck("a few added");
    for (int i = 0; i < 100; ++i) add(i % 4 == 0);
    stepAndCheck("a hundred added at once");
    for (int k : {3, 50, 90}) {
        Object::Destroy(alive[static_cast<std::size_t>(k)].behaviour->gameObject());
    }
    stepAndCheck("three destroyed at the end of a frame: still updated in it");
    for (int k : {90, 50, 3}) forget(alive[static_cast<std::size_t>(k)].behaviour);
    add(false);
    add(true);
    stepAndCheck("gone after the frame, two more added");
    Recorder* now = alive[10].behaviour;
    Object::DestroyImmediate(now->gameObject());
    forget(now);
    add(false);
    stepAndCheck("one destroyed at once between frames");

    // An early behaviour destroys every later one at once during the update pass: so many that the
    // engine sweeps its lists while the pass runs.
    Recorder* killer = add(true);
    std::vector<Recorder*> victims;
    for (const Made& m : alive)
        if (!m.early) victims.push_back(m.behaviour);
    killer->onUpdate = [&](Recorder&) {
        for (Recorder* v : victims) Object::DestroyImmediate(v->gameObject());
        victims.clear();
    };
    const std::vector<Recorder*> doomed = victims;
    for (Recorder* v : doomed) forget(v);
    ASSERT_GT(victims.size(), 70u);
    stepAndCheck("the later ones destroyed at once during the pass");
    add(false);
    stepAndCheck("after the sweep during a pass");
}

TEST(LifeCycle, DestroyTakesEffectAtFrameEndAndHandlesReadGone) {
    Log log;
    Engine engine;
    GameObject* victim = engine.CreateGameObject("victim");
    GameObject* child = engine.CreateGameObject("child");
    child->transform()->SetParent(victim->transform());
    auto* recorder = AddRecorder(victim, log, "v");
    AddRecorder(child, log, "c");
    Ref<GameObject> handle = victim;
    Ref<Recorder> componentHandle = recorder;
    Ref<GameObject> childHandle = child;

    auto* killer = AddRecorder(engine.CreateGameObject("killer"), log, "k");
    killer->onUpdate = [&](Recorder&) {
        Object::Destroy(victim);
        // Still there for the rest of the frame.
        EXPECT_TRUE(handle);
        EXPECT_TRUE(victim->IsDestroyPending());
    };
    engine.Step();
    EXPECT_FALSE(handle);
    EXPECT_FALSE(componentHandle);
    EXPECT_FALSE(childHandle);
    EXPECT_TRUE(handle.IsGone());
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_EQ(engine.Find("victim"), nullptr);
    // Both took part in the whole frame, then went away in the destroy step.
    Log tail(log.end() - 4, log.end());
    EXPECT_EQ(tail, (Log{"v.OnDisable", "c.OnDisable", "v.OnDestroy", "c.OnDestroy"}));
    EXPECT_NE(std::find(log.begin(), log.end(), "v.OnGUI"), log.end());
}

TEST(LifeCycle, DelayedDestroyWaitsForScaledTime) {
    Engine engine;
    Ref<GameObject> handle = engine.CreateGameObject("timed");
    Object::Destroy(handle.Get(), 0.05f);
    engine.Step(0.02f);
    engine.Step(0.02f);
    EXPECT_TRUE(handle);
    engine.Step(0.02f);
    EXPECT_FALSE(handle);
}

// Delayed destroys wait in one queue: each takes effect at the end of the first frame whose time
// reaches it, those due together in the order they were asked for, while the rest wait on.
TEST(LifeCycle, EachDelayedDestroyTakesEffectAtTheEndOfTheFrameItFallsDue) {
    struct Ask {
        const char* tag;
        float delay;
        int afterFrame;  // asked once this many frames of a tenth of a second have run
    };
    const Ask asks[] = {{"a", 0.35f, 0}, {"b", 0.05f, 0}, {"e", 0.55f, 0}, {"d", 0.25f, 1}, {"c", 0.0f, 2}, {"f", 0.15f, 2}};
    Log log;
    Engine engine;
    std::vector<std::pair<const Ask*, GameObject*>> objects;
    for (const Ask& ask : asks) objects.emplace_back(&ask, AddRecorder(engine.CreateGameObject(ask.tag), log, ask.tag)->gameObject());
    for (int frame = 0; frame < 6; ++frame) {
        for (const auto& [ask, go] : objects)
            if (ask->afterFrame == frame) Object::Destroy(go, ask->delay);
        engine.Step(0.1f);
        log.push_back("end " + std::to_string(frame + 1));
    }
    Log destroys;
    for (const std::string& line : log)
        if (line.ends_with(".OnDestroy") || line.starts_with("end ")) destroys.push_back(line);
    EXPECT_EQ(destroys, (Log{"b.OnDestroy", "end 1", "end 2", "c.OnDestroy", "end 3", "a.OnDestroy", "d.OnDestroy", "f.OnDestroy", "end 4",
                             "end 5", "e.OnDestroy", "end 6"}));
}

// A destroy asked from OnDestroy, while the frame's due ones are taken, waits for its own time as
// one asked anywhere else: without a delay it is taken in the same frame, with one in the frame it
// falls due, though nothing else is left queued by then.
TEST(LifeCycle, DestroysAskedFromOnDestroyTakeEffectWhenDue) {
    Log log;
    Engine engine;
    Recorder* owner = AddRecorder(engine.CreateGameObject("owner"), log, "owner");
    GameObject* now = AddRecorder(engine.CreateGameObject("now"), log, "now")->gameObject();
    GameObject* later = AddRecorder(engine.CreateGameObject("later"), log, "later")->gameObject();
    owner->onDestroy = [&](Recorder&) {
        Object::Destroy(later, 0.25f);
        Object::Destroy(now);
    };
    Object::Destroy(owner->gameObject(), 0.15f);
    for (int frame = 0; frame < 5; ++frame) {
        engine.Step(0.1f);
        log.push_back("end " + std::to_string(frame + 1));
    }
    Log destroys;
    for (const std::string& line : log)
        if (line.ends_with(".OnDestroy") || line.starts_with("end ")) destroys.push_back(line);
    EXPECT_EQ(destroys, (Log{"end 1", "owner.OnDestroy", "now.OnDestroy", "end 2", "end 3", "end 4", "later.OnDestroy", "end 5"}));
}

TEST(LifeCycle, DestroyImmediateDuringUpdateIsSafe) {
    Log log;
    Engine engine;
    auto* self = AddRecorder(engine.CreateGameObject("self"), log, "x");
    Ref<Recorder> handle = self;
    self->onUpdate = [](Recorder& r) { Object::DestroyImmediate(r.gameObject()); };
    engine.Step();
    EXPECT_FALSE(handle);
    engine.Step();  // must not touch the freed behaviour
    EXPECT_EQ(std::count(log.begin(), log.end(), "x.Update"), 1);
}

TEST(LifeCycle, DeactivationAndReactivationFollowTheHierarchy) {
    Log log;
    Engine engine;
    GameObject* parent = engine.CreateGameObject("parent");
    GameObject* child = engine.CreateGameObject("child");
    child->transform()->SetParent(parent->transform());
    auto* r = AddRecorder(child, log, "c");
    engine.Step();
    log.clear();

    parent->SetActive(false);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_FALSE(r->isActiveAndEnabled());
    engine.Step();
    parent->SetActive(true);
    EXPECT_EQ(log, (Log{"c.OnDisable", "c.OnEnable"}));

    log.clear();
    r->SetEnabled(false);
    engine.Step();
    EXPECT_EQ(log, (Log{"c.OnDisable"}));
}

// Activation calls the behaviours the object had when it changed, in component order, between
// components of other kinds; one destroyed by an earlier call is passed over and one added meanwhile
// is called by its own AddComponent, once.
TEST(LifeCycle, ActivationReachesTheBehavioursItFoundWhateverTheirHandlersChange) {
    Log log;
    Engine engine;
    struct Plain : Component {};
    static Log* addedLog;
    addedLog = &log;
    struct Added : Recorder {
        Added() {
            log = addedLog;
            tag = "added";
        }
    };
    struct Meddler : Recorder {
        Component* victim = nullptr;
        Component* plainVictim = nullptr;
        GameObject* target = nullptr;
        void OnEnable() override {
            Recorder::OnEnable();
            if (!target) return;
            engine().DestroyImmediate(std::exchange(plainVictim, nullptr));
            engine().DestroyImmediate(std::exchange(victim, nullptr));
            std::exchange(target, nullptr)->AddComponent<Added>();
        }
    };
    GameObject* go = engine.CreateGameObject("go");
    go->SetActive(false);
    go->AddComponent<Plain>();
    auto* first = AddRecorder(go, log, "first");
    auto* meddler = go->AddComponent<Meddler>();
    meddler->log = &log;
    meddler->tag = "meddler";
    meddler->plainVictim = go->AddComponent<Plain>();
    meddler->victim = AddRecorder(go, log, "victim");
    AddRecorder(go, log, "last");
    meddler->target = go;
    go->SetActive(true);
    EXPECT_EQ(log, (Log{"first.Awake", "first.OnEnable", "meddler.Awake", "meddler.OnEnable", "added.Awake", "added.OnEnable",
                        "last.Awake", "last.OnEnable"}));
    EXPECT_TRUE(first->isActiveAndEnabled());

    log.clear();
    go->SetActive(false);
    EXPECT_EQ(log, (Log{"first.OnDisable", "meddler.OnDisable", "last.OnDisable", "added.OnDisable"}));
}

TEST(LifeCycle, AwakeWaitsForFirstActivation) {
    Engine engine;
    static Log log;
    log.clear();
    struct Lazy : Behaviour {
        void Awake() override { log.push_back("Awake"); }
        void Start() override { log.push_back("Start"); }
    };
    GameObject* go = engine.CreateGameObject("inactive");
    go->SetActive(false);
    go->AddComponent<Lazy>();
    engine.Step();
    EXPECT_TRUE(log.empty());
    go->SetActive(true);
    EXPECT_EQ(log, (Log{"Awake"}));
    engine.Step();
    EXPECT_EQ(log, (Log{"Awake", "Start"}));
}

TEST(LifeCycle, ExceptionInOneUpdateDoesNotStopOthersAndReachesListeners) {
    Log log;
    Engine engine;
    std::vector<std::pair<std::string, LogType>> heard;
    std::string heardStack;
    const engine::Subscription hearing = engine.console().logMessageReceived().Subscribe(
        [&](const std::string& text, const std::string& stack, LogType type) {
            heard.emplace_back(text, type);
            heardStack = stack;
        });
    auto* bad = AddRecorder(engine.CreateGameObject("bad"), log, "bad");
    bad->onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
    AddRecorder(engine.CreateGameObject("good"), log, "good");
    engine.Step();
    engine.Step();
    EXPECT_EQ(std::count(log.begin(), log.end(), "good.Update"), 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "good.LateUpdate"), 2);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].first, "std::runtime_error: boom");
    EXPECT_EQ(heard[0].second, LogType::Exception);
    EXPECT_STREQ(LogTypeName(heard[0].second), "exception");
    EXPECT_FALSE(heardStack.empty());
}

TEST(LifeCycle, ApplicationEventsArriveAtNextQueueStep) {
    Log log;
    Engine engine;
    AddRecorder(engine.CreateGameObject("app"), log, "a");
    engine.Step();
    log.clear();
    engine.SetApplicationPause(true);
    engine.SetApplicationFocus(false);
    Application::Quit();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(engine.quitRequested());
    engine.Step();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(Log(log.begin(), log.begin() + 3), (Log{"a.Pause(true)", "a.Focus(false)", "a.Quit"}));
    EXPECT_TRUE(engine.application().isPaused);
    EXPECT_FALSE(Application::isFocused());
    engine.RequestQuit();
    log.clear();
    engine.Step();
    EXPECT_EQ(std::count(log.begin(), log.end(), "a.Quit"), 0);  // only once per run
}

// What escapes a hook, a posted action or a before-first-frame action is announced as unhandled
// before it is logged; a behaviour's own exception is only logged. Quitting is announced once.
TEST(LifeCycle, EscapesOutsideBehavioursAreAnnouncedAndQuittingOnce) {
    Log log;
    Engine engine;
    Log heard;
    const engine::Subscription unhandled = engine.unhandledException().Subscribe([&](const std::exception_ptr& error) {
        heard.push_back("unhandled " + DescribeException(error) + " logged " + std::to_string(engine.console().count(LogType::Exception)));
    });
    int quitting = 0;
    const engine::Subscription quits = engine.quitting().Subscribe([&] { ++quitting; });
    engine.AddBeforeFirstFrame([] { throw std::runtime_error("set-up"); });
    engine.AddFrameHook(FramePhase::Update, [] { throw std::logic_error("hook"); });
    engine.Post([] { throw std::out_of_range("posted"); });
    auto* bad = AddRecorder(engine.CreateGameObject("bad"), log, "bad");
    bad->onUpdate = [](Recorder&) { throw std::runtime_error("behaviour"); };
    engine.Step();
    EXPECT_EQ(heard, (Log{"unhandled std::runtime_error: set-up logged 0", "unhandled std::out_of_range: posted logged 1",
                          "unhandled std::logic_error: hook logged 3"}));
    EXPECT_EQ(engine.console().count(LogType::Exception), 4u);  // all four are logged
    engine.RequestQuit();
    engine.RequestQuit();
    EXPECT_EQ(quitting, 0);  // at the next queue step
    engine.StepFrames(2);
    EXPECT_EQ(quitting, 1);
}

TEST(LifeCycle, PersistentObjectsSurviveSceneLoads) {
    Engine engine;
    Ref<GameObject> kept = engine.CreateGameObject("kept");
    GameObject* keptChild = engine.CreateGameObject("keptChild");
    keptChild->transform()->SetParent(kept->transform());
    Object::DontDestroyOnLoad(keptChild);  // marks its root
    Ref<GameObject> dropped = engine.CreateGameObject("dropped");
    engine.Step(0.5f);
    engine.LoadScene("Map");
    EXPECT_TRUE(kept);
    EXPECT_FALSE(dropped);
    EXPECT_EQ(engine.activeSceneName(), "Map");
    EXPECT_FLOAT_EQ(Time::timeSinceLevelLoad(), 0.0f);
}

TEST(LifeCycle, EngineTeardownRunsOnDestroyAndRestoresPreviousEngine) {
    Log log;
    Engine outer;
    {
        Engine inner;
        EXPECT_EQ(&Engine::Current(), &inner);
        AddRecorder(inner.CreateGameObject("x"), log, "x");
    }
    EXPECT_EQ(log, (Log{"x.OnDisable", "x.OnDestroy"}));
    EXPECT_EQ(&Engine::Current(), &outer);
}

// The Time facade reads the clock of whichever engine is current: a nested engine's while it
// lives, the stepped engine's during its frame, the outer one's again once the nested one is gone.
TEST(LifeCycle, TimeReadsTheCurrentEnginesClock) {
    if (!Engine::TryCurrent()) {
        EXPECT_THROW(Time::deltaTime(), std::logic_error);
    }
    Engine outer;
    outer.Step(0.5f);
    EXPECT_FLOAT_EQ(Time::time(), 0.5f);
    {
        Engine inner;
        EXPECT_FLOAT_EQ(Time::time(), 0.0f);
        inner.Step(0.25f);
        float seenInOuterFrame = -1.0f;
        const auto hook = outer.AddFrameHook(FramePhase::Update, [&] { seenInOuterFrame = Time::time(); });
        outer.Step(0.125f);
        outer.RemoveFrameHook(hook);
        EXPECT_FLOAT_EQ(seenInOuterFrame, 0.625f);
        EXPECT_FLOAT_EQ(Time::time(), 0.25f);
        EXPECT_FLOAT_EQ(Time::deltaTime(), 0.25f);
        EXPECT_EQ(Time::frameCount(), 1);
    }
    EXPECT_FLOAT_EQ(Time::time(), 0.625f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.125f);
    EXPECT_EQ(Time::frameCount(), 2);
}

TEST(LifeCycle, PostedActionsRunOnMainThreadNextFrame) {
    Engine engine;
    int ran = 0;
    std::thread([&] { engine.Post([&] { ++ran; }); }).join();
    EXPECT_EQ(ran, 0);
    engine.Step();
    EXPECT_EQ(ran, 1);
    // A frame with nothing posted runs nothing; what an action posts waits for the frame after.
    engine.Step();
    EXPECT_EQ(ran, 1);
    engine.Post([&] {
        ++ran;
        engine.Post([&] { ran += 10; });
    });
    engine.Step();
    EXPECT_EQ(ran, 2);
    engine.Step();
    EXPECT_EQ(ran, 12);
    engine.Step();
    EXPECT_EQ(ran, 12);
}

TEST(LifeCycle, FrameHooksRunInTheirPhase) {
    Log log;
    Engine engine;
    AddRecorder(engine.CreateGameObject("b"), log, "b");
    engine.AddFrameHook(FramePhase::Coroutines, [&] { log.push_back("coroutines"); });
    auto token = engine.AddFrameHook(FramePhase::EndOfFrame, [&] { log.push_back("end"); });
    engine.Step();
    EXPECT_EQ(log, (Log{"b.Start", "b.Update", "coroutines", "b.LateUpdate", "b.OnGUI", "end"}));
    engine.RemoveFrameHook(token);
    log.clear();
    engine.Step();
    EXPECT_EQ(log.back(), "b.OnGUI");
    // A phase whose hook goes keeps its other hooks.
    auto second = engine.AddFrameHook(FramePhase::EndOfFrame, [&] { log.push_back("second"); });
    engine.AddFrameHook(FramePhase::EndOfFrame, [&] { log.push_back("third"); });
    engine.RemoveFrameHook(second);
    log.clear();
    engine.Step();
    EXPECT_EQ(log.back(), "third");
    EXPECT_EQ(std::count(log.begin(), log.end(), "second"), 0);
}

// A hook that adds or removes hooks while its phase runs: the phase calls the hooks listed as it
// began, less those removed meanwhile; a removed hook's closure goes at once (the running one's
// when it returns), and the next frame sees the list as it was left.
TEST(LifeCycle, FrameHooksChangedWhileTheirPhaseRuns) {
    enum class Change { RemoveSelf, RemoveLater, RemoveEarlier, AddMany };
    struct Case {
        const char* name;
        Change change;
        Log firstFrame;
        Log secondFrame;  // then `added` times "added"
        int added = 0;
    };
    const Case cases[] = {
        {"removes itself", Change::RemoveSelf, {"a", "a after", "b", "c"}, {"b", "c"}},
        {"removes a later one", Change::RemoveLater, {"a", "a after", "b"}, {"a", "b"}},
        {"removes an earlier one", Change::RemoveEarlier, {"a", "b", "c"}, {"b", "c"}},
        {"adds hooks of its phase", Change::AddMany, {"a", "a after", "b", "c"}, {"a", "b", "c"}, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log log;
        Engine engine;
        Engine::HookToken a = 0, b = 0, cToken = 0;
        bool changed = false;
        auto aLife = std::make_shared<std::string>("a after");
        auto cLife = std::make_shared<std::string>("c");
        const std::weak_ptr<std::string> aWatch = aLife, cWatch = cLife;
        bool cGoneAtOnce = false;
        a = engine.AddFrameHook(FramePhase::EndOfFrame, [&, after = std::move(aLife)] {
            log.push_back("a");
            if (changed || c.change == Change::RemoveEarlier) return;
            changed = true;
            if (c.change == Change::RemoveSelf) engine.RemoveFrameHook(a);
            if (c.change == Change::RemoveLater) {
                engine.RemoveFrameHook(cToken);
                cGoneAtOnce = cWatch.expired();
            }
            if (c.change == Change::AddMany) {
                for (int i = 0; i < c.added; ++i)
                    engine.AddFrameHook(FramePhase::EndOfFrame, [&] { log.push_back("added"); });
            }
            log.push_back(*after);  // its closure outlives what it did
        });
        b = engine.AddFrameHook(FramePhase::EndOfFrame, [&] { log.push_back("b"); });
        cToken = engine.AddFrameHook(FramePhase::EndOfFrame, [&, name = std::move(cLife)] {
            log.push_back(*name);
            if (c.change == Change::RemoveEarlier && !changed) {
                changed = true;
                engine.RemoveFrameHook(a);
            }
        });
        engine.Step();
        EXPECT_EQ(log, c.firstFrame);
        EXPECT_EQ(cGoneAtOnce, c.change == Change::RemoveLater);
        EXPECT_EQ(aWatch.expired(), c.change == Change::RemoveSelf || c.change == Change::RemoveEarlier);
        log.clear();
        engine.Step();
        Log second = c.secondFrame;
        second.insert(second.end(), static_cast<std::size_t>(c.added), "added");
        EXPECT_EQ(log, second);
        engine.RemoveFrameHook(b);
        log.clear();
        engine.Step();
        EXPECT_EQ(std::count(log.begin(), log.end(), "b"), 0);
    }
}

// The frame steps visit a behaviour only for the calls its class overrides; the answer is found
// from the class, through classes between it and Behaviour, whatever the override's access.
struct NoCalls : Behaviour {};
struct PublicUpdate : Behaviour {
    void Update() override {}
};
struct PrivateLateAndGui : Behaviour {
private:
    void LateUpdate() override {}
    void OnGUI() override {}
};
struct InheritsUpdate : PublicUpdate {};
static_assert(Behaviour::FrameCallsOf<NoCalls>() == 0);
static_assert(Behaviour::FrameCallsOf<PublicUpdate>() == Behaviour::kUpdate);
static_assert(Behaviour::FrameCallsOf<PrivateLateAndGui>() == (Behaviour::kLateUpdate | Behaviour::kOnGUI));
static_assert(Behaviour::FrameCallsOf<InheritsUpdate>() == Behaviour::kUpdate);
static_assert(Behaviour::FrameCallsOf<Recorder>() == (Behaviour::kUpdate | Behaviour::kLateUpdate | Behaviour::kOnGUI));

// Rests from the update pass after each update, until woken (or, watching, until it moves).
class Sleeper : public Behaviour {
public:
    bool watchesMoves = false;
    std::vector<int> updatedIn;  // frame numbers

protected:
    void Update() override {
        updatedIn.push_back(Engine::Current().time().frameCount);
        if (watchesMoves) RestUntilMoved(kUpdate);
        else Rest(kUpdate);
    }
};

// Calls `act` in its update of one frame; before the sleepers in the pass, or after them.
class Waker : public Behaviour {
public:
    int frame = 0;
    std::function<void()> act;

protected:
    void Update() override {
        if (Engine::Current().time().frameCount == frame && act) act();
    }
};
class EarlyWaker : public Waker {
public:
    int ExecutionOrder() const override { return -100; }
};
class LateWaker : public Waker {
public:
    int ExecutionOrder() const override { return 100; }
};

// A resting behaviour costs the passes nothing, yet whatever wakes it must bring it back on the
// frame it would have seen the change: in the same pass when the change comes earlier in it, in
// the next when later. Among many others (the passes keep a bit per entry), while the lists change.
TEST(LifeCycle, ARestingBehaviourIsVisitedAgainFromTheFrameItIsWoken) {
    enum class Way { WakeCall, OwnMove, ParentMove, EnabledAgain, MoveUnwatched };
    struct Case {
        const char* name;
        Way way;
        bool early;  // the waker comes before the sleepers in the update pass
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"woken earlier in the pass", Way::WakeCall, true, {1, 5}},
        {"woken later in the pass", Way::WakeCall, false, {1, 6}},
        {"its transform moved earlier in the pass", Way::OwnMove, true, {1, 5}},
        {"its transform moved later in the pass", Way::OwnMove, false, {1, 6}},
        {"a parent's transform moved", Way::ParentMove, true, {1, 5}},
        {"disabled and enabled again", Way::EnabledAgain, true, {1, 5}},
        {"moved while not watching moves", Way::MoveUnwatched, true, {1}},
    };
    for (const Case& c : cases) {
        Engine engine;
        std::vector<Sleeper*> sleepers;
        GameObject* crowd = engine.CreateGameObject("crowd");
        GameObject* holder = engine.CreateGameObject("holder");
        for (int i = 0; i < 130; ++i) {
            GameObject* go = engine.CreateGameObject("sleeper");
            go->transform()->SetParent(i == 100 ? holder->transform() : crowd->transform(), false);
            sleepers.push_back(go->AddComponent<Sleeper>());
            sleepers.back()->watchesMoves = c.way != Way::MoveUnwatched;
        }
        Sleeper* target = sleepers[100];
        Waker* waker = c.early ? static_cast<Waker*>(engine.CreateGameObject("waker")->AddComponent<EarlyWaker>())
                               : engine.CreateGameObject("waker")->AddComponent<LateWaker>();
        waker->frame = 5;
        waker->act = [&] {
            switch (c.way) {
                case Way::WakeCall: target->Wake(); break;
                case Way::OwnMove:
                case Way::MoveUnwatched: target->transform()->SetLocalPosition({1.0f, 2.0f, 0.0f}); break;
                case Way::ParentMove: holder->transform()->SetLocalPosition({0.0f, 3.0f, 0.0f}); break;
                case Way::EnabledAgain:
                    target->SetEnabled(false);
                    target->SetEnabled(true);
                    break;
            }
        };
        engine.StepFrames(2);
        // The lists change under the resting entries: one goes at once, a newcomer files first.
        Object::DestroyImmediate(sleepers[5]->gameObject());
        sleepers.erase(sleepers.begin() + 5);
        engine.CreateGameObject("newcomer")->AddComponent<EarlyWaker>();
        engine.StepFrames(4);
        EXPECT_EQ(target->updatedIn, c.expected) << c.name;
        for (Sleeper* s : sleepers)
            if (s != target) {
                EXPECT_EQ(s->updatedIn, std::vector<int>{1}) << c.name;
            }
    }
}

// Counts its updates by frame, resting from none.
class Counted : public Behaviour {
public:
    std::vector<int> updatedIn;

protected:
    void Update() override { updatedIn.push_back(Engine::Current().time().frameCount); }
};

// A behaviour that is off (disabled, or its object or a parent inactive) leaves the passes that
// meet it, so that pooled and hidden objects cost the frames nothing; coming back in any way must
// bring it back into them as if it had never left: from the next frame, or in the same pass when
// it comes back before the pass reaches it. Some were resting as they went off.
TEST(LifeCycle, ABehaviourThatWasOffIsVisitedAgainOnceItIsBack) {
    enum class Off { Disabled, Inactive, ParentInactive };
    enum class Back { BetweenFrames, EarlierInThePass, LaterInThePass };
    struct Case {
        const char* name;
        Off off;
        Back back;
        std::vector<int> expected;  // off after frame 2, back in or before frame 5
    };
    const Case cases[] = {
        {"disabled, enabled between frames", Off::Disabled, Back::BetweenFrames, {1, 2, 5, 6}},
        {"disabled, enabled by an earlier behaviour in the pass", Off::Disabled, Back::EarlierInThePass, {1, 2, 6}},
        {"disabled, enabled by a later behaviour in the pass", Off::Disabled, Back::LaterInThePass, {1, 2, 6}},
        {"its object hidden and shown", Off::Inactive, Back::BetweenFrames, {1, 2, 5, 6}},
        {"its parent hidden, shown earlier in the pass", Off::ParentInactive, Back::EarlierInThePass, {1, 2, 6}},
    };
    for (const Case& c : cases) {
        Engine engine;
        GameObject* parent = engine.CreateGameObject("parent");
        std::vector<Counted*> counted;
        std::vector<Sleeper*> sleepers;
        // Enough entries for several words of the passes' bits; every third one rests.
        for (int i = 0; i < 150; ++i) {
            GameObject* go = engine.CreateGameObject("entry");
            go->transform()->SetParent(parent->transform(), false);
            if (i % 3 == 0) sleepers.push_back(go->AddComponent<Sleeper>());
            else counted.push_back(go->AddComponent<Counted>());
        }
        const auto setOn = [&](bool on) {
            for (Counted* b : counted) {
                if (c.off == Off::Disabled) b->SetEnabled(on);
                if (c.off == Off::Inactive) b->gameObject()->SetActive(on);
            }
            for (Sleeper* b : sleepers) {
                if (c.off == Off::Disabled) b->SetEnabled(on);
                if (c.off == Off::Inactive) b->gameObject()->SetActive(on);
            }
            if (c.off == Off::ParentInactive) parent->SetActive(on);
        };
        Waker* waker = c.back == Back::LaterInThePass ? static_cast<Waker*>(engine.CreateGameObject("waker")->AddComponent<LateWaker>())
                                                       : engine.CreateGameObject("waker")->AddComponent<EarlyWaker>();
        waker->frame = c.back == Back::BetweenFrames ? -1 : 5;
        waker->act = [&] { setOn(true); };
        engine.StepFrames(2);
        setOn(false);
        engine.StepFrames(2);
        if (c.back == Back::BetweenFrames) setOn(true);
        engine.StepFrames(2);
        for (Counted* b : counted) EXPECT_EQ(b->updatedIn, c.expected) << c.name;
        // Woken by coming back: one update, then rest again.
        const int firstBack = c.back == Back::BetweenFrames ? 5 : 6;
        for (Sleeper* b : sleepers) EXPECT_EQ(b->updatedIn, (std::vector<int>{1, firstBack})) << c.name;
    }
}

// Notes its updates as "U<tag>" and its late updates as "L<tag>".
class Twofold : public Behaviour {
public:
    Log* log = nullptr;
    std::string tag;

protected:
    void Update() override { log->push_back("U" + tag); }
    void LateUpdate() override { log->push_back("L" + tag); }
};
class EarlyTwofold : public Twofold {
public:
    int ExecutionOrder() const override { return -100; }
};
// Late updates only, early in the order.
class EarlyLateOnly : public Behaviour {
public:
    Log* log = nullptr;
    int ExecutionOrder() const override { return -100; }

protected:
    void LateUpdate() override { log->push_back("Lnew"); }
};

// One that was off has left every pass that met it; back, it is in each of them again in its
// place, among others still off, whether the lists moved meanwhile (one of them, or both) or not.
TEST(LifeCycle, ABehaviourBackFromOffReturnsToEveryPassItLeft) {
    enum class Moved { Neither, LateList, Both };
    struct Case {
        const char* name;
        Moved moved;
    };
    const Case cases[] = {{"no list moved", Moved::Neither}, {"the late list moved", Moved::LateList}, {"both lists moved", Moved::Both}};
    for (const Case& c : cases) {
        Log log;
        Engine engine;
        // Several words of the passes' bits.
        std::vector<GameObject*> entries;
        for (int i = 0; i < 150; ++i) {
            entries.push_back(engine.CreateGameObject("entry"));
            auto* t = entries.back()->AddComponent<Twofold>();
            t->log = &log;
            t->tag = std::to_string(i);
        }
        engine.Step();
        for (GameObject* go : entries) go->SetActive(false);
        engine.Step();  // meets them in both passes and leaves them out
        // Filed first in its lists, the newcomer moves every entry there.
        if (c.moved == Moved::LateList) engine.CreateGameObject("new")->AddComponent<EarlyLateOnly>()->log = &log;
        if (c.moved == Moved::Both) {
            auto* t = engine.CreateGameObject("new")->AddComponent<EarlyTwofold>();
            t->log = &log;
            t->tag = "new";
        }
        engine.Step();
        for (std::size_t i = 0; i < entries.size(); i += 2) entries[i]->SetActive(true);
        log.clear();
        engine.Step();
        Log expected;
        if (c.moved == Moved::Both) expected.push_back("Unew");
        for (int i = 0; i < 150; i += 2) expected.push_back("U" + std::to_string(i));
        if (c.moved != Moved::Neither) expected.push_back("Lnew");
        for (int i = 0; i < 150; i += 2) expected.push_back("L" + std::to_string(i));
        EXPECT_EQ(log, expected) << c.name;
    }
}

// Notes its updates and late updates as "U<frame>" and "L<frame>" in a log that outlives it; in its
// update of frame `restLateIn` it rests from the late updates.
class Steady : public Behaviour {
public:
    Log* log = nullptr;
    int restLateIn = -1;

protected:
    void Update() override {
        const int frame = Engine::Current().time().frameCount;
        log->push_back("U" + std::to_string(frame));
        if (frame == restLateIn) Rest(kLateUpdate);
    }
    void LateUpdate() override { log->push_back("L" + std::to_string(Engine::Current().time().frameCount)); }
};

// The passes call one they called before at once, without asking again whether it may be called;
// whatever stops it must still stop it from that point, whether it comes between frames or earlier
// in the pass that is about to call it, and that pass and the next one must both leave it out.
TEST(LifeCycle, WhateverStopsABehaviourThePassesCalledBeforeStopsItAtOnce) {
    enum class Stop { Disabled, Inactive, ParentInactive, ComponentDestroyed, ObjectDestroyed, RestsFromLateUpdate };
    struct Case {
        const char* name;
        Stop stop;
        bool inThePass;  // by an earlier behaviour in frame 3's update pass, else after frame 2
        Log expected;
    };
    const Log twoFrames{"U1", "L1", "U2", "L2"};
    const Case cases[] = {
        {"disabled between frames", Stop::Disabled, false, twoFrames},
        {"disabled earlier in the pass", Stop::Disabled, true, twoFrames},
        {"its object hidden between frames", Stop::Inactive, false, twoFrames},
        {"its object hidden earlier in the pass", Stop::Inactive, true, twoFrames},
        {"its parent hidden earlier in the pass", Stop::ParentInactive, true, twoFrames},
        {"destroyed at once between frames", Stop::ComponentDestroyed, false, twoFrames},
        {"destroyed at once earlier in the pass", Stop::ComponentDestroyed, true, twoFrames},
        {"its object destroyed at once earlier in the pass", Stop::ObjectDestroyed, true, twoFrames},
        {"resting from the late updates in its update", Stop::RestsFromLateUpdate, true, {"U1", "L1", "U2", "L2", "U3", "U4", "U5"}},
    };
    for (const Case& c : cases) {
        Log log;
        Log others;
        Engine engine;
        GameObject* parent = engine.CreateGameObject("parent");
        // Several words of the passes' bits around it, called every frame too.
        Steady* target = nullptr;
        for (int i = 0; i < 140; ++i) {
            GameObject* go = engine.CreateGameObject("steady");
            go->transform()->SetParent(parent->transform(), false);
            Steady* s = go->AddComponent<Steady>();
            s->log = i == 100 ? &log : &others;
            if (i == 100) target = s;
        }
        if (c.stop == Stop::RestsFromLateUpdate) target->restLateIn = 3;
        const auto stop = [&] {
            switch (c.stop) {
                case Stop::Disabled: target->SetEnabled(false); break;
                case Stop::Inactive: target->gameObject()->SetActive(false); break;
                case Stop::ParentInactive: parent->SetActive(false); break;
                case Stop::ComponentDestroyed: Object::DestroyImmediate(target); break;
                case Stop::ObjectDestroyed: Object::DestroyImmediate(target->gameObject()); break;
                case Stop::RestsFromLateUpdate: break;
            }
        };
        Waker* waker = engine.CreateGameObject("waker")->AddComponent<EarlyWaker>();
        waker->frame = c.inThePass ? 3 : -1;
        waker->act = stop;
        engine.StepFrames(2);
        if (!c.inThePass) stop();
        engine.StepFrames(3);
        EXPECT_EQ(log, c.expected) << c.name;
    }
}

// Notes its updates by tag; a sleeper rests after each.
class Entry : public Behaviour {
public:
    Log* log = nullptr;
    std::string tag;
    bool sleeps = false;

protected:
    void Update() override {
        log->push_back(tag);
        if (sleeps) Rest(kUpdate);
    }
};
template <int Order>
class OrderedEntry : public Entry {
public:
    int ExecutionOrder() const override { return Order; }
};

// An entry on an object of its own, of execution order -100, 0 or 100 by the sign of `order`.
Entry* AddOrderedEntry(Engine& engine, int order, Log& log, std::string tag) {
    GameObject* go = engine.CreateGameObject("entry");
    Entry* e = order < 0   ? go->AddComponent<OrderedEntry<-100>>()
               : order > 0 ? static_cast<Entry*>(go->AddComponent<OrderedEntry<100>>())
                           : go->AddComponent<Entry>();
    e->log = &log;
    e->tag = std::move(tag);
    return e;
}

// Behaviours added in one go, one or many, before or among or after those listed, are filed in
// update order, and the listed keep what they were: resting or off until woken or back, and found
// again by whatever brings them back once the lists have moved.
TEST(LifeCycle, BehavioursAddedTogetherAreFiledAmongTheListedInOrder) {
    struct Case {
        const char* name;
        std::vector<int> orders;  // the adds' execution orders, in turn
        int adds;
    };
    const Case cases[] = {
        {"one add late in the order", {100}, 1},
        {"a few adds early in the order", {-100}, 3},
        {"many adds of every order", {-100, 0, 100, 0}, 120},
    };
    for (const Case& c : cases) {
        Log log;
        Engine engine;
        struct Made {
            Entry* entry;
            int order;
        };
        std::vector<Made> made;  // creation order
        const auto add = [&](int order, bool sleeps) {
            Entry* e = AddOrderedEntry(engine, order, log, "e" + std::to_string(made.size()));
            e->sleeps = sleeps;
            made.push_back({e, order});
        };
        // The updates of a frame: those `visited` admits, by execution order, then creation.
        const auto expected = [&](const std::function<bool(const Entry*)>& visited) {
            std::vector<Made> order;
            for (const Made& m : made)
                if (visited(m.entry)) order.push_back(m);
            std::stable_sort(order.begin(), order.end(), [](const Made& a, const Made& b) { return a.order < b.order; });
            Log updates;
            for (const Made& m : order) updates.push_back(m.entry->tag);
            return updates;
        };
        const auto step = [&] {
            log.clear();
            engine.Step();
            return log;
        };
        // Several words of the passes' bits, every third entry resting after its first update.
        for (int i = 0; i < 150; ++i) add(i % 7 == 0 ? -100 : i % 11 == 0 ? 100 : 0, i % 3 == 0);
        const std::size_t listed = made.size();
        Entry* off = made[4].entry;
        Entry* sleeper = made[99].entry;
        step();
        off->SetEnabled(false);
        step();  // meets `off` and leaves it out
        for (int k = 0; k < c.adds; ++k) add(c.orders[static_cast<std::size_t>(k) % c.orders.size()], k % 4 == 0);
        const auto isNew = [&](const Entry* e) {
            return std::any_of(made.begin() + static_cast<std::ptrdiff_t>(listed), made.end(), [e](const Made& m) { return m.entry == e; });
        };
        EXPECT_EQ(step(), expected([&](const Entry* e) { return isNew(e) || (!e->sleeps && e != off); })) << c.name;
        EXPECT_EQ(step(), expected([&](const Entry* e) { return !e->sleeps && e != off; })) << c.name;
        Entry* newSleeper = made[listed].entry;
        off->SetEnabled(true);
        sleeper->Wake();
        newSleeper->Wake();
        EXPECT_EQ(step(), expected([&](const Entry* e) { return !e->sleeps || e == sleeper || e == newSleeper; })) << c.name;
        EXPECT_EQ(step(), expected([&](const Entry* e) { return !e->sleeps; })) << c.name;
    }
}

// Adds filed in one go are each looked for from the last one's place: whatever the number of the
// listed between two adds' places, each lands where its update order says.
TEST(LifeCycle, AddsFiledTogetherLandInOrderWhateverStandsBetweenThem) {
    for (int zeros = 0; zeros < 40; ++zeros)
        for (int lates = 0; lates < 4; ++lates) {
            Log log;
            Engine engine;
            std::vector<std::pair<int, std::string>> made;  // order, tag; in creation order
            const auto add = [&](int order) {
                made.emplace_back(order, AddOrderedEntry(engine, order, log, "e" + std::to_string(made.size()))->tag);
            };
            for (int i = 0; i < 3; ++i) add(-100);
            for (int i = 0; i < zeros; ++i) add(0);
            for (int i = 0; i < lates; ++i) add(100);
            engine.Step();
            for (int order : {-100, 0, 100, 0, -100, 100}) add(order);
            log.clear();
            engine.Step();
            std::stable_sort(made.begin(), made.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            Log expected;
            for (const auto& m : made) expected.push_back(m.second);
            EXPECT_EQ(log, expected) << "3 listed of order -100, " << zeros << " of order 0, " << lates << " of order 100";
        }
}

TEST(LifeCycle, EveryWayOfAddingABehaviourReachesItsFrameCalls) {
    Log log;
    Engine engine;
    engine.registry().Register<Recorder>("Recorder");
    auto* byType = AddRecorder(engine.CreateGameObject("t"), log, "type");
    auto* byName = static_cast<Recorder*>(engine.CreateGameObject("n")->AddComponent("Recorder"));
    byName->log = &log;
    byName->tag = "name";
    // Made outside the engine's knowledge of its class: visited by every step.
    auto* byHand = static_cast<Recorder*>(engine.CreateGameObject("h")->AddComponent(std::make_shared<Recorder>()));
    byHand->log = &log;
    byHand->tag = "hand";
    engine.Step();
    Log updates;
    for (auto& line : log)
        if (line.ends_with("Update") || line.ends_with("OnGUI")) updates.push_back(line);
    EXPECT_EQ(updates, (Log{"type.Update", "name.Update", "hand.Update", "type.LateUpdate", "name.LateUpdate",
                            "hand.LateUpdate", "type.OnGUI", "name.OnGUI", "hand.OnGUI"}));
    (void)byType;
}

TEST(LifeCycle, AnUpdateDestroyingOthersAtOnceOrEnablingOneLeavesTheRestOfThePassSound) {
    Log log;
    Engine engine;
    GameObject* first = engine.CreateGameObject("first");
    auto* killer = AddRecorder(first, log, "k");
    GameObject* victim = engine.CreateGameObject("victim");
    GameObject* victimChild = engine.CreateGameObject("victimChild");
    victimChild->transform()->SetParent(victim->transform());
    AddRecorder(victim, log, "v");
    AddRecorder(victimChild, log, "vc");
    auto* sleeper = AddRecorder(engine.CreateGameObject("sleeper"), log, "s");
    AddRecorder(engine.CreateGameObject("last"), log, "l");
    engine.Step();
    sleeper->SetEnabled(false);
    log.clear();

    killer->onUpdate = [&](Recorder& self) {
        Object::DestroyImmediate(victim);
        // Enabled during the pass: its Update waits for the next frame, its LateUpdate does not.
        sleeper->SetEnabled(true);
        // Freed at once were it not for the pass; it must still be safe to finish this call.
        Object::DestroyImmediate(self.gameObject());
        EXPECT_TRUE(self.onUpdate != nullptr);
    };
    engine.Step();
    Log updates;
    for (auto& line : log)
        if (line.ends_with(".Update") || line.ends_with(".LateUpdate")) updates.push_back(line);
    EXPECT_EQ(updates, (Log{"k.Update", "l.Update", "s.LateUpdate", "l.LateUpdate"}));
    engine.Step();
    EXPECT_EQ(engine.allObjects().size(), 2u);
}

TEST(LifeCycle, ASceneLoadDuringUpdateEndsThePassForTheObjectsItTakes) {
    Log log;
    Engine engine;
    auto* loader = AddRecorder(engine.CreateGameObject("loader"), log, "a");
    AddRecorder(engine.CreateGameObject("other"), log, "b");
    engine.Step();
    log.clear();
    loader->onUpdate = [&](Recorder& self) {
        engine.LoadScene("Next");
        EXPECT_TRUE(self.IsDestroyed());
    };
    engine.Step();
    EXPECT_EQ(log, (Log{"a.Update", "a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy"}));
    EXPECT_TRUE(engine.allObjects().empty());
}

}  // namespace
}  // namespace engine
