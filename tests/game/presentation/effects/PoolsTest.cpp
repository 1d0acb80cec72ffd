// Template pools: registry, hand-out order and naming, placement, limits, culling, preloading and teardown.
#include "game/presentation/effects/SpawnPool.h"
#include "game/presentation/effects/SpawnPoolsDict.h"

#include "PoolTestSupport.h"

#include <gtest/gtest.h>

namespace effects {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// Gives each test a pool named dots on a Root object. The fixture shares its name with the
// registry, so the tests write Quayward::Pools in full.
class Pools : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // MessageLog on the template makes its instances write their spawn and despawn messages to
        // the messages vector, where tests check the order.
        RegisterTemplate("Dot", R"({"components": [{"class": "MessageLog"}]})");
        // The template asset's own transform, which serves as the key for spawning and lookup. It
        // is not an instance and is never handed out.
        dot = Asset("Dot");
        root = engine.CreateGameObject("Root");
        // Away from the origin, so that a test can tell the group's placement from a plain zero
        // position.
        root->transform()->SetPosition({5, 6, 0});
        pool = Quayward::Pools.Create("dots", *root);
        ASSERT_NE(pool, nullptr);
    }
    // The options stay unattached until CreateTemplatePool takes them. Callers that keep the
    // pointer can read the pool's counts and flags through it afterwards.
    std::shared_ptr<TemplatePool> DotPool(int preload) {
        auto p = std::make_shared<TemplatePool>(dot);
        p->preloadAmount = preload;
        return p;
    }

    Transform* dot = nullptr;
    GameObject* root = nullptr;
    SpawnPool* pool = nullptr;
};

TEST_F(Pools, RegistryNamesPoolsAndRefusesTakenNames) {
    GameObject* host = engine.CreateGameObject("[EffectPool]");
    SpawnPool* effects = Quayward::Pools.Create("Effects", *host);
    ASSERT_NE(effects, nullptr);
    // A host passed in keeps its own name; a host the registry makes itself is named after the
    // pool with Pool added, as piecesPool below.
    EXPECT_EQ(host->name(), "[EffectPool]");
    EXPECT_EQ(&Quayward::Pools["Effects"], effects);

    GameObject* other = engine.CreateGameObject("Other");
    EXPECT_EQ(Quayward::Pools.Create("dots", *other), nullptr);
    EXPECT_EQ(Quayward::Pools.Create("dotsPool", *other), nullptr);  // "Pool" is dropped before the check
    // A refused Create must leave no component behind on the host.
    EXPECT_EQ(other->GetComponent<SpawnPool>(), nullptr);

    SpawnPool* pieces = Quayward::Pools.Create("pieces");
    EXPECT_EQ(pieces->gameObject()->name(), "piecesPool");
    EXPECT_EQ(pieces->poolName, "pieces");
    // The dots pool from SetUp, Effects and pieces; the two refused calls added nothing.
    EXPECT_EQ(Quayward::Pools.Count(), 3);

    // Caught by hand to compare the whole text. The names are listed in byte order, capitals
    // first, so Effects precedes dots although dots was created earlier.
    try {
        (void)Quayward::Pools["nope"];
        FAIL() << "unknown pool found";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "A Pool with the name 'nope' not found. \nPools=[Effects, dots, pieces]");
    }

    EXPECT_TRUE(Quayward::Pools.Destroy("pieces"));
    EXPECT_FALSE(Quayward::Pools.Destroy("pieces-not"));
    engine.Step();
    EXPECT_FALSE(Quayward::Pools.ContainsKey("pieces"));
    // Once the destroyed pool is gone from the registry, its name can be taken again.
    EXPECT_NE(Quayward::Pools.Create("pieces"), nullptr);
}

// Spawning a template the pool has not met sets up a TemplatePool on the fly, which can then be
// found by the template's name or by its transform.
TEST_F(Pools, SpawnWithoutTemplatePoolPreloadsOneAndHandsItOut) {
    Transform* first = pool->Spawn(dot);
    ASSERT_NE(first, nullptr);
    TemplatePool* dots = pool->GetTemplatePool("Dot");
    ASSERT_NE(dots, nullptr);
    EXPECT_EQ(dots, pool->GetTemplatePool(dot));
    EXPECT_EQ(dots->totalCount(), 1);
    EXPECT_EQ(first->gameObject()->name(), "Dot001");
    EXPECT_TRUE(first->gameObject()->activeInHierarchy());
    EXPECT_EQ(first->parent(), root->transform());
    EXPECT_EQ(pool->Count(), 1);
    EXPECT_EQ((*pool)[0], first);
    EXPECT_EQ(pool->GetTemplate(dot), dot);
    EXPECT_EQ(pool->GetTemplate(first), nullptr);  // only templates are known as templates
    // The preload made it, returned it, then handed it out again.
    EXPECT_EQ(messages, (std::vector<std::string>{"Dot001 despawned", "Dot001 spawned"}));
}

TEST_F(Pools, InstancesAreNumberedAndRecycledOldestFirst) {
    // Three are made up front; the fourth Spawn finds none left and creates Dot004.
    pool->CreateTemplatePool(DotPool(3));
    std::vector<Transform*> out;
    for (int i = 0; i < 4; ++i) out.push_back(pool->Spawn(dot));
    EXPECT_EQ(out[0]->gameObject()->name(), "Dot001");
    EXPECT_EQ(out[3]->gameObject()->name(), "Dot004");

    // Drops the messages of the preload and the first spawns, so the comparison below starts from
    // a blank list.
    messages.clear();
    pool->Despawn(out[2]);
    pool->Despawn(out[2]);                                  // already inactive: nothing
    pool->Despawn(engine.CreateGameObject("x")->transform());  // unknown: nothing
    pool->Despawn(out[0]);
    EXPECT_FALSE(pool->IsSpawned(out[0]));
    EXPECT_FALSE(out[0]->gameObject()->activeSelf());
    EXPECT_EQ(pool->Count(), 2);
    // Returned instances form a queue: out[2] came back before out[0], so it leaves first.
    EXPECT_EQ(pool->Spawn(dot), out[2]);
    EXPECT_EQ(pool->Spawn(dot), out[0]);
    EXPECT_EQ(messages, (std::vector<std::string>{"Dot003 despawned", "Dot001 despawned", "Dot003 spawned",
                                                  "Dot001 spawned"}));
    // Recycled instances join the end of the list. Out of 0, 1, 2, 3, the return of 2 and 0 leaves
    // 1, 3, and handing them out again gives 1, 3, 2, 0.
    EXPECT_EQ(pool->CopyTo(), (std::vector<Transform*>{out[1], out[3], out[2], out[0]}));

    messages.clear();
    pool->DespawnAll();
    EXPECT_EQ(pool->Count(), 0);
    EXPECT_EQ(messages.front(), "Dot001 despawned");  // last handed out goes first
}

TEST_F(Pools, ReturnsInAnyOrderKeepTheRestInHandOutOrderAndRecycleInReturnOrder) {
    // Front to back, back to front, mixed, and a partial return that leaves two instances out. For
    // 1, 3, 0, 2 the rest shrinks from 0, 2, 3 to 0, 2, then 2, then nothing.
    const std::vector<std::vector<int>> returnOrders = {{0, 1, 2, 3}, {3, 2, 1, 0}, {1, 3, 0, 2}, {2, 0}};
    pool->CreateTemplatePool(DotPool(0));
    for (const std::vector<int>& order : returnOrders) {
        SCOPED_TRACE(::testing::PrintToString(order));
        std::vector<Transform*> out;
        for (int i = 0; i < 4; ++i) out.push_back(pool->Spawn(dot));
        std::vector<Transform*> left = out;
        for (int index : order) {
            pool->Despawn(out[index]);
            std::erase(left, out[index]);
            EXPECT_EQ(pool->CopyTo(), left);
            // The pool's list and the template pool's own list are separate records and must
            // shrink together.
            EXPECT_EQ(static_cast<int>(pool->GetTemplatePool(dot)->spawned().size()), pool->Count());
        }
        // All four instances were out, so the queue holds exactly what this round returned, in
        // that order.
        for (int index : order) EXPECT_EQ(pool->Spawn(dot), out[index]);
        // Returns everything, so that the next round reuses these four instances and starts with
        // none handed out.
        pool->DespawnAll();
    }
}

TEST_F(Pools, NewInstancesAtTheOriginTakeTheGroupPlacementRecycledOnesDoNot) {
    // With no preload the first two spawns have to create new instances, which is the case that
    // looks at the group's placement.
    pool->CreateTemplatePool(DotPool(0));
    Transform* fresh = pool->Spawn(dot, Vector3::zero(), Quaternion::identity());
    // For a new instance a zero position counts as no position given, and it takes Root's 5, 6, 0.
    EXPECT_EQ(fresh->position(), Vector3(5, 6, 0));
    Transform* placed = pool->Spawn(dot, {1, 2, 3}, Quaternion::identity());
    EXPECT_EQ(placed->position(), Vector3(1, 2, 3));
    pool->Despawn(fresh);
    // The same call on a recycled instance takes zero literally and puts it at the origin.
    EXPECT_EQ(pool->Spawn(dot, Vector3::zero(), Quaternion::identity()), fresh);
    EXPECT_EQ(fresh->position(), Vector3::zero());
}

TEST_F(Pools, InstanceCapRefusesOrRecyclesTheOldest) {
    for (bool fifo : {false, true}) {
        SCOPED_TRACE(fifo ? "FIFO" : "refuse");
        // Each pass needs its own template, because a pool refuses a second TemplatePool for a
        // template it already has.
        RegisterTemplate(fifo ? "CapFifo" : "Cap", "{}");
        Transform* capped = Asset(fifo ? "CapFifo" : "Cap");
        auto options = std::make_shared<TemplatePool>(capped);
        options->preloadAmount = 5;  // lowered to the cap
        options->limitInstances = true;
        options->limitAmount = 2;
        options->limitFIFO = fifo;
        pool->CreateTemplatePool(options);
        EXPECT_EQ(options->totalCount(), 2);
        Transform* a = pool->Spawn(capped);
        Transform* b = pool->Spawn(capped);
        Transform* c = pool->Spawn(capped);
        if (fifo) {
            // At the cap of 2 the oldest instance is taken back and handed out anew, so a moves
            // behind b in the list.
            EXPECT_EQ(c, a);
            EXPECT_EQ(options->spawned().size(), 2u);
            EXPECT_EQ(pool->CopyTo(), (std::vector<Transform*>{b, a}));
        } else {
            // Without FIFO the caller gets null at the cap and must be ready for it.
            EXPECT_EQ(c, nullptr);
            EXPECT_EQ(pool->CopyTo(), (std::vector<Transform*>{a, b}));
        }
        // CopyTo covers the whole pool, not one template, so leftovers of the first pass would
        // show up in the second pass's comparison.
        pool->DespawnAll();
    }
}

TEST_F(Pools, CullingDestroysSurplusInactiveInstancesInPassesAfterTheDelay) {
    auto options = DotPool(60);
    options->cullDespawned = true;
    options->cullDelay = 1;
    pool->CreateTemplatePool(options);
    EXPECT_TRUE(options->cullingActive);  // the preload's returns went above 50
    // Leaves 55 inactive and 5 handed out, 60 in total.
    for (int i = 0; i < 5; ++i) pool->Spawn(dot);

    auto secondsPass = [&](float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.1f) engine.Step(0.1f);
    };
    // Nine steps stop just short of the delay of 1 second; the next two cross it and bring the
    // first pass, which takes 5 and leaves 50 inactive.
    secondsPass(0.9f);
    EXPECT_EQ(options->totalCount(), 60);
    secondsPass(0.2f);
    EXPECT_EQ(options->totalCount(), 55);
    EXPECT_EQ(options->despawned().size(), 50u);
    secondsPass(1.0f);
    // The second pass still removes 5 although 50 were inactive, so the limit applies to the
    // total: 45 inactive plus 5 handed out.
    EXPECT_EQ(options->totalCount(), 50);
    // Time enough for further passes, which shows that culling stops at 50 and switches itself
    // off.
    secondsPass(2.0f);
    EXPECT_EQ(options->totalCount(), 50);
    EXPECT_FALSE(options->cullingActive);
    EXPECT_EQ(options->spawned().size(), 5u);  // handed-out instances are never culled
}

TEST_F(Pools, PreloadOverTimeMakesOneInstancePerFrameAfterTheDelay) {
    auto options = DotPool(5);
    options->preloadTime = true;
    options->preloadFrames = 2;
    options->preloadDelay = 0.1f;
    pool->CreateTemplatePool(options);
    std::vector<int> counts;
    for (int frame = 0; frame < 10; ++frame) {
        // Read before the step, so entry i is the total after i steps of 0.05. Two steps use up
        // the delay of 0.1, entry 2 shows the first instance and entry 6 the fifth.
        counts.push_back(options->totalCount());
        engine.Step(0.05f);
    }
    EXPECT_EQ(counts, (std::vector<int>{0, 0, 1, 2, 3, 4, 5, 5, 5, 5}));
    EXPECT_FALSE(options->forceLoggingSilent);
    // Preloaded instances end up inactive and waiting, not handed out.
    EXPECT_EQ(options->spawned().size(), 0u);
}

TEST_F(Pools, DelayedDespawnDestroyedInstancesAndTeardown) {
    pool->CreateTemplatePool(DotPool(2));
    Transform* a = pool->Spawn(dot);
    // The delay of 0.25 falls between the checks at 0.2 and 0.3 seconds.
    pool->Despawn(a, 0.25f);
    engine.Step(0.2f);
    EXPECT_TRUE(pool->IsSpawned(a));
    engine.Step(0.1f);
    EXPECT_FALSE(pool->IsSpawned(a));

    // A pooled instance destroyed elsewhere is dropped at its turn and replaced.
    engine.DestroyImmediate(a->gameObject());
    // The queue is now the untouched Dot002 followed by the destroyed Dot001, so b is Dot002 and
    // the dead entry does not come up until the next Spawn.
    Transform* b = pool->Spawn(dot);
    ASSERT_NE(b, nullptr);
    Transform* replacement = pool->Spawn(dot);
    ASSERT_NE(replacement, nullptr);
    // Dropping the dead entry leaves one instance, so the new one counts as the second and gets
    // the same name as b. Instance names are therefore not unique.
    EXPECT_EQ(replacement->gameObject()->name(), "Dot002");  // numbered by the count left

    // Destroying the pool takes its instances, also those moved elsewhere.
    GameObject* elsewhere = engine.CreateGameObject("Board");
    b->SetParent(elsewhere->transform());
    // A Ref turns false once its object is gone; the raw pointers could not be examined after the
    // destruction.
    engine::Ref<Transform> watchB(b), watchR(replacement);
    engine.Destroy(root);
    engine.Step();
    EXPECT_FALSE(watchB);
    EXPECT_FALSE(watchR);
    EXPECT_FALSE(Quayward::Pools.ContainsKey("dots"));
}

TEST_F(Pools, SecondPoolForATemplateIsRefused) {
    pool->CreateTemplatePool(DotPool(2));
    auto second = DotPool(4);
    pool->CreateTemplatePool(second);
    // The refused options stay unattached, and the first pool keeps its 2 instances instead of
    // growing to 4.
    EXPECT_EQ(second->spawnPool, nullptr);
    EXPECT_EQ(pool->templatePools().size(), 1u);
    EXPECT_EQ(pool->GetTemplatePool(dot)->totalCount(), 2);
}

}  // namespace
}  // namespace effects
