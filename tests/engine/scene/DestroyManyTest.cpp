// Destroying many objects at once: the lists are mended in one pass, every object is torn down once.
#include "engine/scene/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Counts OnDestroy calls per tag and can destroy a sibling from its own OnDestroy.
class Counted : public Behaviour {
public:
    std::vector<std::string>* destroyed = nullptr;
    std::string tag;
    GameObject* alsoDestroy = nullptr;

protected:
    void OnDestroy() override {
        destroyed->push_back(tag);
        if (alsoDestroy) Object::DestroyImmediate(alsoDestroy);
    }
};

GameObject* Make(Engine& engine, std::vector<std::string>& log, const std::string& tag, Transform* parent = nullptr) {
    GameObject* go = engine.CreateGameObject(tag);
    auto* c = go->AddComponent<Counted>();
    c->destroyed = &log;
    c->tag = tag;
    if (parent) go->transform()->SetParent(parent, false);
    return go;
}

TEST(DestroyMany, ChildrenAndTheirParentDestroyedInOneFrameGoOnceEach) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    Engine engine;
    GameObject* keep = Make(engine, log, "keep");
    GameObject* board = Make(engine, log, "board");
    std::vector<Ref<GameObject>> pieces;
    for (int i = 0; i < 200; ++i) pieces.push_back(Make(engine, log, "p" + std::to_string(i), board->transform()));
    GameObject* survivor = Make(engine, log, "survivor", board->transform());
    const std::size_t before = engine.allObjects().size();

    // Every other piece, then a later one that takes its neighbour from OnDestroy, all due this frame.
    for (int i = 0; i < 200; i += 2) Object::Destroy(pieces[static_cast<std::size_t>(i)].Get());
    pieces[1]->GetComponent<Counted>()->alsoDestroy = pieces[3].Get();
    Object::Destroy(pieces[1].Get());
    engine.Step();

    EXPECT_EQ(log.size(), 102u);
    EXPECT_EQ(engine.allObjects().size(), before - 102);
    EXPECT_EQ(board->transform()->childCount(), 200 - 102 + 1);
    for (Transform* child : board->transform()->children()) EXPECT_FALSE(child->IsDestroyed());
    EXPECT_EQ(board->transform()->Find("survivor"), survivor->transform());
    EXPECT_EQ(board->transform()->Find("p0"), nullptr);
    EXPECT_FALSE(pieces[3]);
    EXPECT_TRUE(pieces[5]);

    // The board and the rest of its pieces, with one piece again in the same frame: each goes once.
    log.clear();
    Object::Destroy(pieces[5].Get());
    Object::Destroy(board);
    engine.Step();
    EXPECT_EQ(log.size(), 200u - 102u + 1u + 1u);
    EXPECT_EQ(std::count(log.begin(), log.end(), "p5"), 1);
    EXPECT_EQ(engine.rootObjects(), std::vector<GameObject*>{keep});
    EXPECT_EQ(engine.allObjects(), std::vector<GameObject*>{keep});
    engine.Step();  // nothing left that a frame could touch
}

TEST(DestroyMany, ImmediateDestroysOneByOneKeepTheListsWhole) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    Engine engine;
    std::vector<GameObject*> roots;
    for (int i = 0; i < 500; ++i) roots.push_back(Make(engine, log, "r" + std::to_string(i)));
    for (int i = 0; i < 500; i += 2) Object::DestroyImmediate(roots[static_cast<std::size_t>(i)]);
    EXPECT_EQ(log.size(), 250u);
    EXPECT_EQ(engine.rootObjects().size(), 250u);
    EXPECT_EQ(engine.allObjects().size(), 250u);
    EXPECT_EQ(engine.Find("r0"), nullptr);
    EXPECT_EQ(engine.Find("r1"), roots[1]);
    // A behaviour destroyed on its own leaves its object in place and is never called again.
    Object::DestroyImmediate(roots[1]->GetComponent<Counted>());
    EXPECT_EQ(roots[1]->GetComponent<Counted>(), nullptr);
    engine.StepFrames(2);
    EXPECT_EQ(log.size(), 251u);
    EXPECT_EQ(engine.FindObjectsOfType<Counted>().size(), 249u);
}

// Updates in the order of creation, into a shared log.
class Ticking : public Behaviour {
public:
    std::vector<std::string>* ticks = nullptr;

protected:
    void Update() override { ticks->push_back(gameObject()->name()); }
};

TEST(DestroyMany, AFewDestroyedAmongManyLeaveTheRestInTheirOrder) {
    // Few enough dead that they are found by search rather than by a scan: the first, two
    // neighbours in the middle, and the last, in the same frame.
    std::vector<std::string> log;
    std::vector<std::string> ticks;
    Engine engine;
    std::vector<GameObject*> all;
    for (int i = 0; i < 400; ++i) {
        GameObject* go = Make(engine, log, "o" + std::to_string(i));
        go->AddComponent<Ticking>()->ticks = &ticks;
        all.push_back(go);
    }
    engine.Step();
    for (int i : {0, 200, 201, 399}) Object::Destroy(all[static_cast<std::size_t>(i)]);
    engine.Step();
    EXPECT_EQ(log.size(), 4u);

    std::vector<GameObject*> expected;
    std::vector<std::string> names;
    for (int i = 0; i < 400; ++i)
        if (i != 0 && i != 200 && i != 201 && i != 399) {
            expected.push_back(all[static_cast<std::size_t>(i)]);
            names.push_back("o" + std::to_string(i));
        }
    EXPECT_EQ(engine.allObjects(), expected);
    ticks.clear();
    engine.Step();
    EXPECT_EQ(ticks, names);
}


template <int Order>
class TickingAt : public Ticking {
public:
    int ExecutionOrder() const override { return Order; }
};

TEST(DestroyMany, AFewDestroyedInAnyOrderLeaveTheRestInTheirOrder) {
    // Found by search, each first looked for just after the last one found: a tree's objects and
    // behaviours stand one after another, neighbours may be destroyed later first, a child may go
    // before its parent takes the rest of the tree, and an order between two that lose some may
    // lose none. The objects tick at orders 0, 50 and 90 in turn (their counters all at 0).
    struct Case {
        const char* what;
        std::vector<std::string> destroyed;  // in the order Destroy is called
        std::vector<std::string> gone;       // with the trees they take
    };
    const std::vector<Case> cases = {
        {"a tree by its root", {"o100"}, {"o100", "o100.a", "o100.b", "o100.c"}},
        {"neighbours, the later first", {"o201", "o200"}, {"o200", "o201"}},
        {"a gap, then what fills it", {"o300", "o302", "o301"}, {"o300", "o301", "o302"}},
        {"a child, then its parent", {"o100.b", "o100"}, {"o100", "o100.a", "o100.b", "o100.c"}},
        {"the tree's last and the next root", {"o100.c", "o101"}, {"o100.c", "o101"}},
        {"one ticking last, none in the order before", {"o302"}, {"o302"}},
        {"one ticking first and one last", {"o300", "o302"}, {"o300", "o302"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;
        std::vector<std::string> ticks;
        Engine engine;
        struct Made {
            std::string name;  // kept apart, as the destroyed are freed
            GameObject* go;
            int order;
        };
        std::vector<Made> all;  // in creation order
        const auto make = [&](const std::string& name, Transform* parent) {
            GameObject* go = Make(engine, log, name, parent);
            const int order = std::array{0, 50, 90}[all.size() % 3];
            Ticking* t = order == 0    ? go->AddComponent<Ticking>()
                         : order == 50 ? static_cast<Ticking*>(go->AddComponent<TickingAt<50>>())
                                       : static_cast<Ticking*>(go->AddComponent<TickingAt<90>>());
            t->ticks = &ticks;
            all.push_back(Made{name, go, order});
            return go;
        };
        for (int i = 0; i < 400; ++i) {
            GameObject* go = make("o" + std::to_string(i), nullptr);
            if (i == 100)
                for (const char* child : {".a", ".b", ".c"}) make(go->name() + child, go->transform());
        }
        engine.Step();
        for (const std::string& name : c.destroyed)
            for (const Made& m : all)
                if (m.name == name) Object::Destroy(m.go);
        engine.Step();
        EXPECT_EQ(log.size(), c.gone.size()) << c.what;

        std::vector<GameObject*> expected;
        std::vector<std::string> names;
        for (int order : {0, 50, 90})
            for (const Made& m : all)
                if (std::find(c.gone.begin(), c.gone.end(), m.name) == c.gone.end()) {
                    if (order == 0) expected.push_back(m.go);
                    if (m.order == order) names.push_back(m.name);
                }
        EXPECT_EQ(engine.allObjects(), expected) << c.what;
        ticks.clear();
        engine.Step();
        EXPECT_EQ(ticks, names) << c.what;
    }
}

// Updates into a shared log by index; those told to rest do so after each update until woken.
class Dozing : public Behaviour {
public:
    std::vector<int>* ticks = nullptr;
    int index = 0;
    bool dozes = false;

protected:
    void Update() override {
        ticks->push_back(index);
        if (dozes) Rest(kUpdate);
    }
};

TEST(DestroyMany, AFewDestroyedAmongManyRestingKeepWhoRestsAndWhoIsVisited) {
    // The pass lists keep a bit per entry (and one per word of those): the entries after each
    // dead one move down with their bits, across words and word groups, for whatever rests.
    std::vector<int> ticks;
    Engine engine;
    constexpr int kCount = 4300;
    std::vector<Dozing*> all;
    for (int i = 0; i < kCount; ++i) {
        auto* d = engine.CreateGameObject("d")->AddComponent<Dozing>();
        d->ticks = &ticks;
        d->index = i;
        d->dozes = i % 3 == 0 || (i > 4090 && i < 4100);
        all.push_back(d);
    }
    engine.Step();
    const std::vector<int> dead = {0, 1, 63, 64, 65, 130, 2000, 4095, 4096, 4160, kCount - 1};
    for (int i : dead) Object::Destroy(all[static_cast<std::size_t>(i)]->gameObject());
    engine.Step();

    const auto isDead = [&](int i) { return std::find(dead.begin(), dead.end(), i) != dead.end(); };
    std::vector<int> awake;
    std::vector<int> live;
    for (int i = 0; i < kCount; ++i) {
        if (isDead(i)) continue;
        live.push_back(i);
        if (!all[static_cast<std::size_t>(i)]->dozes) awake.push_back(i);
    }
    ticks.clear();
    engine.Step();
    EXPECT_EQ(ticks, awake);

    // Woken, each is found where it now stands and visited once more, in order.
    for (int i : live) all[static_cast<std::size_t>(i)]->Wake();
    ticks.clear();
    engine.Step();
    EXPECT_EQ(ticks, live);
    ticks.clear();
    engine.Step();
    EXPECT_EQ(ticks, awake);
}

class LateDozing : public Dozing {
public:
    int ExecutionOrder() const override { return 50; }
};

TEST(DestroyMany, RoundsOfAFewDestroyedAddedAndWokenKeepEveryListInOrder) {
    // Round after round a few go (found by search), a few come (filed among the places of those
    // gone, at two orders), and some of those resting are woken; in time the lists close up. Each
    // frame visits exactly the awake ones, lower order first, each order in creation order.
    std::vector<int> ticks;
    Engine engine;
    struct Made {
        Dozing* b;
        int order;
    };
    std::vector<Made> alive;
    int serial = 0;
    const auto add = [&](int count) {
        for (int i = 0; i < count; ++i, ++serial) {
            GameObject* go = engine.CreateGameObject("d");
            const bool late = serial % 4 == 3;
            Dozing* d = late ? go->AddComponent<LateDozing>() : go->AddComponent<Dozing>();
            d->ticks = &ticks;
            d->index = serial;
            d->dozes = serial % 3 != 0;
            alive.push_back(Made{d, late ? 50 : 0});
        }
    };
    add(700);
    engine.Step();
    for (int round = 0; round < 70; ++round) {
        add(3);
        for (int k = 0; k < 8; ++k) {
            // The newest of the lower order first: the next made of that order goes just after its place.
            std::size_t at = static_cast<std::size_t>(round * 37 + k * 71) % alive.size();
            if (k == 0)
                for (std::size_t i = alive.size(); i-- > 0;)
                    if (alive[i].order == 0) {
                        at = i;
                        break;
                    }
            Object::Destroy(alive[at].b->gameObject());
            alive.erase(alive.begin() + static_cast<std::ptrdiff_t>(at));
        }
        engine.Step();  // the destroyed go at its end; the new start, and those that doze rest

        std::vector<int> expected;
        for (int order : {0, 50})
            for (const Made& m : alive) {
                if (m.order != order) continue;
                const bool woken = m.b->dozes && (m.b->index + round) % 4 == 0;
                if (woken) m.b->Wake();
                if (!m.b->dozes || woken) expected.push_back(m.b->index);
            }
        ticks.clear();
        engine.Step();
        ASSERT_EQ(ticks, expected) << "round " << round;
    }
    EXPECT_EQ(engine.allObjects().size(), alive.size());
}

// Behaviours of classes that answer different frame calls, at two execution orders, logging
// "<serial>.<call>".
struct CallLog {
    std::vector<std::string> lines;
};
class Logged : public Behaviour {
public:
    CallLog* log = nullptr;
    int serial = 0;

protected:
    void Note(const char* call) { log->lines.push_back(std::to_string(serial) + "." + call); }
};
class UpdateOnly : public Logged {
protected:
    void Update() override { Note("Update"); }
};
class LateOnly : public Logged {
public:
    int ExecutionOrder() const override { return 50; }

protected:
    void LateUpdate() override { Note("LateUpdate"); }
};
class UpdateAndGui : public Logged {
public:
    int ExecutionOrder() const override { return 50; }

protected:
    void Update() override { Note("Update"); }
    void OnGUI() override { Note("OnGUI"); }
};

TEST(DestroyMany, ListsOfEachFrameCallFollowManyAddedAndAFewDestroyedAcrossOrders) {
    // Many added at once are filed by one walk into every list their class answers, a few one by
    // one; a few destroyed among many leave each list by search, in the list of their own order.
    CallLog log;
    Engine engine;
    struct Made {
        GameObject* go;
        int kind;  // 0 UpdateOnly (order 0), 1 LateOnly (50), 2 UpdateAndGui (50)
        int serial;
    };
    std::vector<Made> alive;
    int serial = 0;
    const auto add = [&](int count) {
        for (int i = 0; i < count; ++i, ++serial) {
            GameObject* go = engine.CreateGameObject("m");
            const int kind = serial % 3;
            Logged* b = kind == 0   ? static_cast<Logged*>(go->AddComponent<UpdateOnly>())
                        : kind == 1 ? static_cast<Logged*>(go->AddComponent<LateOnly>())
                                    : static_cast<Logged*>(go->AddComponent<UpdateAndGui>());
            b->log = &log;
            b->serial = serial;
            alive.push_back(Made{go, kind, serial});
        }
    };
    const auto expected = [&] {
        std::vector<std::string> lines;
        const auto calls = [&](const char* call, std::initializer_list<int> kinds) {
            // Order 0 first, then order 50, each in creation order.
            for (int order : {0, 50})
                for (const Made& m : alive)
                    if ((m.kind == 0 ? 0 : 50) == order && std::find(kinds.begin(), kinds.end(), m.kind) != kinds.end())
                        lines.push_back(std::to_string(m.serial) + "." + call);
        };
        calls("Update", {0, 2});
        calls("LateUpdate", {1});
        calls("OnGUI", {2});
        return lines;
    };
    const auto stepAndCheck = [&](const char* what) {
        log.lines.clear();
        engine.Step();
        EXPECT_EQ(log.lines, expected()) << what;
    };

    add(300);
    engine.Step();  // starts
    stepAndCheck("three hundred added at once");
    add(5);
    engine.Step();
    stepAndCheck("five more added one by one");
    for (int k : {0, 1, 2, 151, 152, 299, 301}) Object::Destroy(alive[static_cast<std::size_t>(k)].go);
    engine.Step();
    for (int k : {301, 299, 152, 151, 2, 1, 0}) alive.erase(alive.begin() + k);
    stepAndCheck("a few of each kind destroyed");
    EXPECT_EQ(engine.allObjects().size(), alive.size());
    add(100);
    engine.Step();
    stepAndCheck("a hundred more after the sweep");
}

// Logs its calls and its freeing; in the call `destroysIn` it destroys the listed objects at once.
class Sweeping : public Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    std::string tag;
    std::string destroysIn;
    std::vector<Object*> destroyAtOnce;
    ~Sweeping() override {
        if (log) log->push_back(tag + ".freed");
    }

protected:
    void Note(const std::string& call) {
        if (log) log->push_back(tag + "." + call);
        if (call == destroysIn)
            for (Object* o : std::exchange(destroyAtOnce, {})) Object::DestroyImmediate(o);
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
};

TEST(DestroyMany, WhatAWalkStillHoldsIsFreedOnlyOnceItHasPassed) {
    // A handler destroys, at once, a behaviour the walk has yet to reach (and a child, for an
    // activation), with enough others that the lists are swept there and then.
    struct Case {
        const char* walk;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"OnEnable", {"a.OnEnable", "last.OnEnable", "b.freed", "child.freed"}},
        {"Start", {"a.Start", "last.Start", "child.Start", "b.freed"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;  // outlives the engine, whose teardown still logs
        Engine engine;
        std::vector<Object*> fillers;
        for (int i = 0; i < 100; ++i) fillers.push_back(engine.CreateGameObject("filler")->AddComponent<Sweeping>()->gameObject());
        GameObject* go = engine.CreateGameObject("go");
        const bool activation = c.walk == std::string("OnEnable");
        if (activation) go->SetActive(false);
        const auto add = [&](GameObject* on, const char* tag) {
            auto* s = on->AddComponent<Sweeping>();
            s->log = &log;
            s->tag = tag;
            return s;
        };
        Sweeping* a = add(go, "a");
        Sweeping* b = add(go, "b");
        add(go, "last");
        GameObject* child = engine.CreateGameObject("child");
        child->transform()->SetParent(go->transform(), false);
        add(child, "child");
        a->destroysIn = c.walk;
        a->destroyAtOnce = {b};
        if (activation) a->destroyAtOnce.push_back(child);
        a->destroyAtOnce.insert(a->destroyAtOnce.end(), fillers.begin(), fillers.end());
        log.clear();

        if (activation) go->SetActive(true);
        else engine.Step();
        EXPECT_EQ(log, c.expected) << c.walk;
        EXPECT_EQ(engine.allObjects().size(), activation ? 1u : 2u) << c.walk;
    }
}

}  // namespace
}  // namespace engine
