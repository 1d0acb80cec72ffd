// Destroying many objects at once: the lists are mended in one pass, every object is torn down once.
#include "engine/scene/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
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

}  // namespace
}  // namespace engine
