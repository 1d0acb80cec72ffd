// Behaviours' own coroutines: where they run in the frame, their waits, and how they end with their owner.
#include "engine/scene/Engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

using Log = std::vector<std::string>;

class Host : public Behaviour {
public:
    Log* log = nullptr;
    std::string tag;
    std::function<void(Host&)> onUpdate;

protected:
    void Update() override {
        if (log) log->push_back(tag + ".Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override {
        if (log) log->push_back(tag + ".LateUpdate");
    }
};

// Logs "<tag>.<n>" at each of its `steps` runs, yielding `wait` seconds between them (a one-frame
// yield when negative). `frame` lives in the coroutine's frame, so it expires when the frame is freed.
Coroutine Ticker(Log* log, std::string tag, int steps, float wait, [[maybe_unused]] std::shared_ptr<int> frame) {
    for (int n = 1; n <= steps; ++n) {
        log->push_back(tag + "." + std::to_string(n));
        if (wait < 0.0f) {
            co_yield NextFrame{};
        } else {
            const WaitForSeconds pause{wait};
            co_yield pause;
        }
    }
}

struct CoroutineTest : ::testing::Test {
    Host* AddHost(const std::string& name) {
        auto* host = engine.CreateGameObject(name)->AddComponent<Host>();
        host->log = &log;
        host->tag = name;
        return host;
    }
    int Runs(const std::string& tag) const {
        int runs = 0;
        for (const std::string& line : log)
            if (line.rfind(tag + ".", 0) == 0 && line.find("Update") == std::string::npos) ++runs;
        return runs;
    }

    Log log;  // outlives the engine, whose teardown frees frames that hold it
    Engine engine;
};

TEST_F(CoroutineTest, RunsAtOnceThenBetweenUpdatesAndLateUpdatesInStartOrder) {
    Host* a = AddHost("a");
    Host* b = AddHost("b");
    engine.Step();
    log.clear();
    // b's starts first, though a is the older behaviour.
    b->StartCoroutine(Ticker(&log, "b", 3, -1.0f, nullptr));
    a->StartCoroutine(Ticker(&log, "a", 3, -1.0f, nullptr));
    EXPECT_EQ(log, (Log{"b.1", "a.1"})) << "a start runs the body up to its first yield";
    log.clear();
    engine.Step();
    EXPECT_EQ(log, (Log{"a.Update", "b.Update", "b.2", "a.2", "a.LateUpdate", "b.LateUpdate"}));

    // One started during an update has had its first run; its next is a frame later, not this frame's step.
    log.clear();
    a->onUpdate = [this](Host& host) {
        host.StartCoroutine(Ticker(&log, "c", 2, -1.0f, nullptr));
        host.onUpdate = nullptr;
    };
    engine.Step();
    EXPECT_EQ(log, (Log{"a.Update", "c.1", "b.Update", "b.3", "a.3", "a.LateUpdate", "b.LateUpdate"}));
    log.clear();
    engine.Step();
    EXPECT_EQ(log, (Log{"a.Update", "b.Update", "c.2", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(CoroutineTest, ASecondsWaitReadsTheScaledFrameTime) {
    const struct {
        float wait;
        float timeScale;
        float delta;
        int framesToSecondRun;  // 0: not within ten frames
    } cases[] = {
        {0.5f, 1.0f, 0.3f, 2},   // 0.3 is short, 0.6 is past
        {0.5f, 1.0f, 0.25f, 2},  // exactly met
        {0.5f, 0.5f, 0.3f, 4},   // half speed: 0.15 a frame
        {0.5f, 2.0f, 0.3f, 1},
        {0.5f, 0.0f, 0.3f, 0},   // time stands still
        {0.0f, 0.0f, 0.3f, 1},   // no wait is still a frame
        {-1.0f, 1.0f, 0.3f, 1},  // a negative wait too
        {0.5f, 1.0f, 1.0f / 60.0f, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "wait " << c.wait << " scale " << c.timeScale << " delta " << c.delta);
        Host* host = AddHost("host");
        engine.time().timeScale = c.timeScale;
        log.clear();
        // A wait asked for by a plain value, unlike Ticker's named local.
        host->StartCoroutine([](Log* out, float wait) -> Coroutine {
            out->push_back("w.1");
            co_yield WaitForSeconds{wait};
            out->push_back("w.2");
        }(&log, c.wait));
        int frames = 0;
        while (Runs("w") < 2 && frames < 10 * (c.framesToSecondRun > 10 ? 4 : 1)) {
            engine.Step(c.delta);
            ++frames;
        }
        EXPECT_EQ(Runs("w") == 2 ? frames : 0, c.framesToSecondRun);
        Object::DestroyImmediate(host->gameObject());
    }
}

TEST_F(CoroutineTest, EndsWithItsOwnerOrWhenStoppedAndFreesItsFrame) {
    const struct {
        const char* what;
        std::function<void(Host&, CoroutineId)> act;
        int runs;  // of five frames' worth, two of them before `act`
    } cases[] = {
        {"object deactivated", [](Host& h, CoroutineId) { h.gameObject()->SetActive(false); }, 2},
        {"object deactivated and activated again",
         [](Host& h, CoroutineId) {
             h.gameObject()->SetActive(false);
             h.gameObject()->SetActive(true);
         },
         2},
        {"parent deactivated",
         [](Host& h, CoroutineId) { h.transform()->parent()->gameObject()->SetActive(false); }, 2},
        {"behaviour only disabled", [](Host& h, CoroutineId) { h.SetEnabled(false); }, 5},
        // It still runs in the frame whose end destroys it.
        {"behaviour destroyed at frame end", [](Host& h, CoroutineId) { Object::Destroy(&h); }, 3},
        {"object destroyed at once", [](Host& h, CoroutineId) { Object::DestroyImmediate(h.gameObject()); }, 2},
        {"stopped by id", [](Host& h, CoroutineId id) { h.StopCoroutine(id); }, 2},
        {"another id stopped", [](Host& h, CoroutineId) { h.StopCoroutine(CoroutineId{999}); }, 5},
        {"all stopped", [](Host& h, CoroutineId) { h.StopAllCoroutines(); }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* parent = engine.CreateGameObject("parent");
        Host* host = AddHost("host");
        host->log = nullptr;
        host->transform()->SetParent(parent->transform(), false);
        // A second behaviour's coroutine runs on whatever happens to the first.
        Host* other = AddHost("other");
        other->log = nullptr;
        log.clear();
        auto frame = std::make_shared<int>(0);
        std::weak_ptr<int> frameAlive = frame;
        const CoroutineId id = host->StartCoroutine(Ticker(&log, "t", 100, -1.0f, std::move(frame)));
        other->StartCoroutine(Ticker(&log, "o", 100, -1.0f, nullptr));
        engine.Step();
        c.act(*host, id);
        engine.StepFrames(3);
        EXPECT_EQ(Runs("t"), c.runs);
        EXPECT_EQ(Runs("o"), 5);
        EXPECT_EQ(frameAlive.expired(), c.runs < 5) << "a stopped coroutine's frame is freed";
        Object::DestroyImmediate(parent);
        Object::DestroyImmediate(other->gameObject());
        EXPECT_TRUE(frameAlive.expired());
    }
}

TEST_F(CoroutineTest, ABodyThatEndsItsOwnerFinishesItsRunAndNeverResumes) {
    const struct {
        const char* what;
        void (*end)(Behaviour&);
    } cases[] = {
        {"deactivates its object", [](Behaviour& b) { b.gameObject()->SetActive(false); }},
        {"destroys its object at once", [](Behaviour& b) { Object::DestroyImmediate(b.gameObject()); }},
        {"destroys itself at once", [](Behaviour& b) { Object::DestroyImmediate(&b); }},
        {"stops all its coroutines", [](Behaviour& b) { b.StopAllCoroutines(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Host* host = AddHost("host");
        host->log = nullptr;
        log.clear();
        host->StartCoroutine([](Log* out, Host* self, void (*end)(Behaviour&)) -> Coroutine {
            co_yield NextFrame{};
            end(*self);
            // Still in memory until the body yields.
            out->push_back("after " + self->tag);
            co_yield NextFrame{};
            out->push_back("resumed");
        }(&log, host, c.end));
        engine.StepFrames(3);
        EXPECT_EQ(log, (Log{"after host"}));
    }
}

TEST_F(CoroutineTest, AStartOnAnInactiveObjectIsRefusedAndAFailingBodyEndsAlone) {
    Host* host = AddHost("host");
    host->log = nullptr;
    host->gameObject()->SetActive(false);
    auto frame = std::make_shared<int>(0);
    std::weak_ptr<int> frameAlive = frame;
    EXPECT_FALSE(host->StartCoroutine(Ticker(&log, "t", 2, -1.0f, std::move(frame))));
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(frameAlive.expired());
    EXPECT_EQ(engine.console().count(LogType::Error), 1u);

    host->gameObject()->SetActive(true);
    const CoroutineId failing = host->StartCoroutine([](Log* out) -> Coroutine {
        co_yield NextFrame{};
        out->push_back("throws");
        throw std::runtime_error("broken");
    }(&log));
    EXPECT_TRUE(failing);
    host->StartCoroutine(Ticker(&log, "t", 3, -1.0f, nullptr));
    engine.StepFrames(3);
    EXPECT_EQ(log, (Log{"t.1", "throws", "t.2", "t.3"}));
    EXPECT_EQ(engine.console().count(LogType::Exception), 1u);
    host->StopCoroutine(failing);  // over already: nothing happens
}

TEST(Coroutines, ARunningCoroutineIsFreedWithTheEngine) {
    Log log;
    auto frame = std::make_shared<int>(0);
    std::weak_ptr<int> frameAlive = frame;
    {
        Engine engine;
        auto* host = engine.CreateGameObject("host")->AddComponent<Host>();
        host->StartCoroutine(Ticker(&log, "t", 100, 10.0f, std::move(frame)));
        engine.Step();
        EXPECT_FALSE(frameAlive.expired());
    }
    EXPECT_TRUE(frameAlive.expired());
}

}  // namespace
}  // namespace engine
