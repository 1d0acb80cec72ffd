// The scene-object pool: batches, the stack order, what a copy looks like when it comes and goes,
// and the move-only handles.
#include "game/screens/widgets/pool/SceneObjectPool.h"

#include "engine/scene/Engine.h"
#include "game/screens/widgets/animations/StepRotator.h"

#include <gtest/gtest.h>

#include <set>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using widgets::SceneObjectPool;
using widgets::ScopedPoolInstance;

// A copied handle disposed along with its original would return one copy twice.
static_assert(!std::is_copy_constructible_v<ScopedPoolInstance> && !std::is_copy_assignable_v<ScopedPoolInstance>);
static_assert(std::is_nothrow_move_constructible_v<ScopedPoolInstance>);

class SceneObjectPoolTest : public testing::Test {
protected:
    SceneObjectPoolTest() {
        engine.registry().Describe<widgets::StepRotator>();
        engine.RegisterTemplate("Rows/Column", *engine::AssetValue::Parse(R"({"name": "Column",
            "components": [{"class": "Widgets.StepRotator", "fields": {"steps": 4}}],
            "children": [{"name": "Label"}]})"));
        list = engine.CreateGameObject("list");
    }
    static bool IsIdle(engine::GameObject* go) { return !go->activeSelf() && go->transform()->parent() == nullptr; }

    engine::Engine engine;
    engine::GameObject* list = nullptr;
};

TEST_F(SceneObjectPoolTest, MakesABatchAtOnceAndAnotherWhenItRunsDry) {
    SceneObjectPool pool("Rows/Column", 3);
    EXPECT_EQ(pool.idleCount(), 3);

    std::set<engine::GameObject*> handedOut;
    const int idleAfter[] = {2, 1, 0, 2};
    for (int call = 0; call < 4; ++call) {
        engine::GameObject* copy = pool.Instantiate();
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->activeInHierarchy());
        EXPECT_EQ(copy->GetComponent<widgets::StepRotator>()->steps, 4);  // a copy of the template
        handedOut.insert(copy);
        EXPECT_EQ(pool.idleCount(), idleAfter[call]) << call;
    }
    EXPECT_EQ(handedOut.size(), 4u);
    EXPECT_EQ(engine.allObjects().size(), 1u + 6u * 2u);  // the list, and six copies with their labels
}

TEST_F(SceneObjectPoolTest, TheCopyReturnedLastIsHandedOutFirst) {
    SceneObjectPool pool("Rows/Column", 1);
    engine::GameObject* a = pool.Instantiate();
    engine::GameObject* b = pool.Instantiate();
    pool.Destroy(a);
    pool.Destroy(b);
    EXPECT_EQ(pool.Instantiate(), b);
    EXPECT_EQ(pool.Instantiate(), a);
}

TEST_F(SceneObjectPoolTest, ACopyGoesBackInactiveAtTheRootAndComesBackActiveWithScaleOne) {
    SceneObjectPool pool("Rows/Column", 2);
    engine::GameObject* copy = pool.Instantiate();
    copy->transform()->SetParent(list->transform(), false);
    copy->transform()->SetLocalPosition({5.0f, 0.0f, 0.0f});
    copy->transform()->SetLocalScale({3.0f, 0.5f, 2.0f});

    pool.Destroy(copy);
    EXPECT_TRUE(IsIdle(copy));
    // Returning it again, or returning none, leaves one entry for it.
    pool.Destroy(copy);
    pool.Destroy(nullptr);
    EXPECT_EQ(pool.idleCount(), 2);

    EXPECT_EQ(pool.Instantiate(), copy);
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(copy->transform()->localScale(), engine::Vector3::one());
    EXPECT_NE(pool.Instantiate(), copy);
}

TEST_F(SceneObjectPoolTest, AHandleReturnsItsCopyOnceHoweverOftenItIsDisposedOrMoved) {
    SceneObjectPool pool("Rows/Column", 1);
    ScopedPoolInstance first = pool.InstantiateScopedObject();
    engine::GameObject* copy = first;
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(pool.idleCount(), 0);

    first.Dispose();
    EXPECT_EQ(first.Instance(), nullptr);
    EXPECT_TRUE(IsIdle(copy));
    first.Dispose();
    EXPECT_EQ(pool.idleCount(), 1);

    // A moved handle: both names disposed, one return, so two later users get two objects.
    ScopedPoolInstance original = pool.InstantiateScopedObject();
    ScopedPoolInstance moved = std::move(original);
    EXPECT_EQ(original.Instance(), nullptr);
    EXPECT_EQ(moved.Instance(), copy);
    moved.Dispose();
    original.Dispose();
    EXPECT_EQ(pool.idleCount(), 1);
    EXPECT_NE(pool.Instantiate(), pool.Instantiate());

    // Going out of scope disposes; assigning over a handle disposes what it held.
    {
        ScopedPoolInstance scoped = pool.InstantiateScopedObject();
        scoped = pool.InstantiateScopedObject();
        EXPECT_EQ(pool.idleCount(), 1);
    }
    EXPECT_EQ(pool.idleCount(), 2);
}

TEST_F(SceneObjectPoolTest, DestroyDestroysIdleCopiesAtTheFramesEndAndLeavesCopiesThatAreOut) {
    SceneObjectPool pool("Rows/Column", 3);
    engine::GameObject* out = pool.Instantiate();
    std::vector<engine::Ref<engine::GameObject>> idle;
    for (auto* go : engine.allObjects())
        if (go->name() == "Column" && go != out) idle.emplace_back(go);
    ASSERT_EQ(idle.size(), 2u);

    pool.Destroy();
    EXPECT_EQ(pool.idleCount(), 0);
    for (const auto& ref : idle) EXPECT_TRUE(ref);  // deferred
    engine.Step();
    for (const auto& ref : idle) EXPECT_FALSE(ref);
    EXPECT_FALSE(out->IsDestroyed());

    // A copy that was out goes into the emptied pool when it comes back.
    pool.Destroy(out);
    EXPECT_EQ(pool.idleCount(), 1);
    EXPECT_EQ(pool.Instantiate(), out);
}

TEST_F(SceneObjectPoolTest, OutsidePlayModeDestroyTakesEffectAtOnce) {
    engine.application().isPlaying = false;
    SceneObjectPool pool("Rows/Column", 2);
    engine::Ref<engine::GameObject> idle(pool.Instantiate());
    pool.Destroy(idle.Get());
    pool.Destroy();
    EXPECT_FALSE(idle);
}

TEST_F(SceneObjectPoolTest, SetLayerReachesIdleCopiesAndTheirChildrenOnly) {
    SceneObjectPool pool("Rows/Column", 2);
    engine::GameObject* out = pool.Instantiate();
    pool.SetLayer(9);
    engine::GameObject* idle = pool.Instantiate();
    EXPECT_EQ(idle->layer(), 9);
    EXPECT_EQ(idle->transform()->GetChild(0)->gameObject()->layer(), 9);
    EXPECT_EQ(out->layer(), 0);
}

TEST_F(SceneObjectPoolTest, CopiesDestroyedBehindThePoolsBackAndHandlesOutlivingThePoolAreHarmless) {
    ScopedPoolInstance survivor;
    {
        SceneObjectPool pool("Rows/Column", 2);
        engine::GameObject* first = pool.Instantiate();
        engine.DestroyImmediate(pool.Instantiate());
        pool.Destroy(first);
        engine.DestroyImmediate(first);  // now both the pool's copies are gone
        EXPECT_EQ(pool.idleCount(), 0);
        engine::GameObject* fresh = pool.Instantiate();
        ASSERT_NE(fresh, nullptr);
        EXPECT_FALSE(fresh->IsDestroyed());
        survivor = pool.InstantiateScopedObject();
    }
    engine::GameObject* copy = survivor;
    survivor.Dispose();  // its pool is gone: the copy stays where its user put it
    EXPECT_TRUE(copy->activeSelf());
}

TEST_F(SceneObjectPoolTest, ATemplateThatCannotBeMadeGivesNoCopy) {
    for (int batch : {3, 0}) {
        SceneObjectPool pool("Rows/Missing", batch);
        EXPECT_EQ(pool.idleCount(), 0);
        EXPECT_EQ(pool.Instantiate(), nullptr);
        ScopedPoolInstance handle = pool.InstantiateScopedObject();
        EXPECT_EQ(handle.Instance(), nullptr);
    }
    // A batch of none still hands out copies, one at a time.
    SceneObjectPool pool("Rows/Column", 0);
    EXPECT_EQ(pool.idleCount(), 0);
    EXPECT_NE(pool.Instantiate(), nullptr);
    EXPECT_EQ(pool.idleCount(), 0);
}

}  // namespace
