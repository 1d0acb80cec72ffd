// The effect pool: placement in depth, counts, despawn at the routine's end, waits, termination and the shipped effects.
#include "game/presentation/effects/EffectPool.h"
#include "game/presentation/effects/EffectPoolSettings.h"
#include "game/presentation/effects/GroupEffect.h"
#include "game/presentation/effects/RegisterEffectComponents.h"
#include "game/presentation/level/RegisterLevelPresentationTypes.h"
#include "game/rewards/RewardsComponents.h"
#include "ui/toolkit/ToolkitRegistration.h"

#include "PoolTestSupport.h"

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "engine/rendering/ParticleSystem.h"

#include <gtest/gtest.h>

namespace effects {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// Points at the running test's log from SetUp to TearDown and is null otherwise. It is a global
// because ScriptedEffect objects are built from templates by class name, so a test has no
// constructor call through which to hand over its log.
std::vector<std::string>* effectLog = nullptr;

// Waits `duration` seconds and records its hooks.
class ScriptedEffect : public SpawnedEffect {
public:
    // Templates override this through the registered field: 5 lets Gull outlast both tests that
    // spawn it, and 0 makes Instant end in its first step.
    float duration = 0.5f;
    // False keeps the effect out of the pool's counters and so out of the depth stacking; it is
    // still listed among the running effects.
    bool counted = true;
    bool SpawnCountingEnabled() const override { return counted; }
    void Started(const EffectParameters& parameters) override {
        // Logs the first parameter, or 0 when none is passed. any_cast throws std::bad_any_cast
        // for another type, so a test that passes parameters must put an int first.
        Note("started " + std::to_string(parameters.empty() ? 0 : std::any_cast<int>(parameters[0])));
    }
    void Ended() override { Note("ended"); }
    Fibers::Coroutine AnimationLogic(EffectParameters) override {
        float left = duration;
        // The yield comes before the subtraction, so the step that runs inside the spawn uses up
        // no time and the countdown starts with the next engine step. With left at 0 the loop is
        // skipped and the routine ends without yielding.
        while (left > 0.0f) {
            co_yield nullptr;
            left -= engine::Time::deltaTime();
        }
    }
    void Note(const std::string& what) {
        if (effectLog) effectLog->push_back(gameObject()->name() + " " + what);
    }
};

// Inside namespace effects the plain name testing means effects::testing, the support namespace.
// Anything from GoogleTest's own namespace needs the leading colons, as in ::testing.
class EffectPoolTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        effectLog = &log;
        auto& r = engine.registry();
        RegisterEffectComponents(r);
        // The shipped templates name the toolkit's widgets, the level's effect classes and the
        // quick reward widget.
        OmbrelUI::RegisterUIToolkitComponents(r);
        leveleffects::RegisterLevelPresentationTypes(r);
        VantrelModules::Rewards::RegisterRewardsComponents(r);
        r.Register<ScriptedEffect>("ScriptedEffect");
        r.RegisterField<ScriptedEffect>("ScriptedEffect", "duration", &ScriptedEffect::duration);
        r.RegisterField<ScriptedEffect>("ScriptedEffect", "counted", &ScriptedEffect::counted);
        // Puff keeps the default 0.5 seconds and is counted. The Sparks child lets a test see that
        // the layer reaches below the root object.
        RegisterTemplate("Effects/Puff", R"({"components": [{"class": "ScriptedEffect", "fields": {"PrewarmAmount": 2}}],
                                             "children": [{"name": "Sparks"}]})");
        RegisterTemplate("Effects/Gull", R"({"components": [{"class": "ScriptedEffect", "fields": {"counted": false, "duration": 5}}]})");
        RegisterTemplate("Effects/Instant", R"({"components": [{"class": "ScriptedEffect", "fields": {"duration": 0}}]})");
        // B outlasts A by 0.4 seconds, which leaves a stretch where one part has ended and the
        // group must still run.
        RegisterTemplate("Effects/Pair", R"({"components": [{"class": "GroupEffect", "fields": {"subEffects": ["A", "B"]}}],
            "children": [{"name": "A", "components": [{"class": "ScriptedEffect", "fields": {"duration": 0.2}}]},
                         {"name": "B", "components": [{"class": "ScriptedEffect", "fields": {"duration": 0.6}}]}]})");
        // Delay, duration and lifetime add up to 0.2 + 0.1 = 0.3 seconds for the root system and
        // 0.3 + 0.2 + 0.3 = 0.8 for Late, so the child decides when the effect is over.
        RegisterTemplate("Effects/Burst", R"({"components": [{"class": "ParticleEffect"}, {"class": "ParticleSystem",
              "fields": {"duration": 0.2, "startLifetime": 0.1}}],
            "children": [{"name": "Late", "components": [{"class": "ParticleSystem",
              "fields": {"startDelay": 0.3, "duration": 0.2, "startLifetime": 0.3}}]}]})");
    }
    void TearDown() override {
        // The pool goes while the engine still exists, and the shared instance must not carry its
        // counts into the next test.
        EffectPool::Instance.reset();
        EffectPoolSettings::ResetInstance();
        // log belongs to this class and engine to its base, so log is destroyed first. Without the
        // reset, a hook that ran during the engine's destruction would write to a dead vector.
        effectLog = nullptr;
        EngineTest::TearDown();
    }
    // Advances in steps of 0.1, so 0.7 makes seven. The 1e-4 allowance keeps a rounded sum that
    // lands just short of s from adding an eighth.
    void Seconds(float s) {
        for (float t = 0; t < s - 1e-4f; t += 0.1f) engine.Step(0.1f);
    }

    std::vector<std::string> log;
};

TEST_F(EffectPoolTest, SpawnsByNameAtStackedDepthsOnTheLayerAndRaisesTheCallback) {
    auto pool = EffectPool::CreateInstance(false);
    EXPECT_EQ(pool->PoolObject()->name(), "[EffectPool]");
    std::vector<std::string> spawned;
    const engine::Subscription onEffectSpawned =
        pool->EffectSpawned().Subscribe([&](const std::string& name, SpawnedEffect*) { spawned.push_back(name); });

    // The 99 is there to be ignored: x and y are kept, but the pool sets z itself, -10 for the
    // first effect.
    SpawnedEffect* first = pool->SpawnEffect("Puff", {1, 2, 99}, 9, {7});
    ASSERT_NE(first, nullptr);
    SpawnedEffect* gull = pool->SpawnEffect("Gull", {0, 0, 0}, 9);
    SpawnedEffect* second = pool->SpawnEffect("Puff", {3, 4, 0}, 9);
    EXPECT_EQ(first->transform()->position(), Vector3(1, 2, -10));
    // One counted effect is already out, so this one lies 0.1 further along. It does not raise the
    // count itself, which is why the second Puff lands at the same depth.
    EXPECT_NEAR(gull->transform()->position().z, -10.1f, 1e-5f);
    EXPECT_NEAR(second->transform()->position().z, -10.1f, 1e-5f);  // the gull is not counted
    EXPECT_EQ(first->gameObject()->name(), "Puff");
    EXPECT_EQ(first->transform()->Find("Sparks")->gameObject()->layer(), 9);
    EXPECT_EQ(pool->spawnedEffectsCounter, 2);
    EXPECT_EQ(pool->spawnCounterPerName().at("Puff"), 2);
    EXPECT_EQ(pool->runningEffects().size(), 3u);
    EXPECT_TRUE(pool->AnyEffectsPlaying());
    EXPECT_EQ(spawned, (std::vector<std::string>{"Puff", "Gull", "Puff"}));
    EXPECT_EQ(log.front(), "Puff started 7");  // the first step ran inside the spawn

    // An unknown name gives null, raises no callback and leaves no entry in the list of pooled
    // names.
    EXPECT_EQ(pool->SpawnEffect("Nope", {0, 0, 0}, 0), nullptr);
    EXPECT_EQ(spawned.size(), 3u);
    // Other templates are registered too, but without preloading just the names spawned so far
    // have a pool. Gull comes before Puff although Puff was spawned first.
    EXPECT_EQ(pool->EnumerateAllPooledEffectNames(), (std::vector<std::string>{"Gull", "Puff"}));
    EXPECT_EQ(pool->pool()->GetTemplatePool("Puff")->totalCount(), 2);  // PrewarmAmount
}

TEST_F(EffectPoolTest, RoutineEndDespawnsUnderThePoolRootAndTheInstanceIsReused) {
    auto pool = EffectPool::CreateInstance(false);
    GameObject* board = engine.CreateGameObject("Board");
    SpawnedEffect* effect = pool->SpawnEffect("Puff", {0, 0, 0}, 0);
    int finished = 0;
    effect->onFinished = [&] { ++finished; };
    // Moving the effect away from the pool root makes the later parent check meaningful:
    // despawning has to bring it back.
    effect->transform()->SetParent(board->transform());  // as the game view does with board effects
    // Puff needs 0.5 seconds. Checking after four steps and again after six leaves a step of slack
    // on both sides for float rounding.
    Seconds(0.4f);
    EXPECT_TRUE(effect->gameObject()->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(effect->gameObject()->activeSelf());
    EXPECT_EQ(effect->transform()->parent(), pool->PoolObject()->transform());
    EXPECT_EQ(effect->logic, nullptr);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"Puff started 0", "Puff ended"}));
    EXPECT_EQ(pool->spawnedEffectsCounter, 0);
    EXPECT_EQ(pool->spawnCounterPerName().at("Puff"), 0);
    EXPECT_TRUE(pool->runningEffects().empty());
    // The same instance goes out again, so the checks above that it left the board and dropped its
    // old routine matter for this second use.
    EXPECT_EQ(pool->SpawnEffect("Puff", {0, 0, 0}, 0), effect);
}

// Three ways out besides the normal end: finishing inside the spawn, a manual despawn and
// destruction behind the pool's back. In each case the count must drop exactly once.
TEST_F(EffectPoolTest, CountsStayRightForInstantManualAndDestroyedEffects) {
    auto pool = EffectPool::CreateInstance(false);
    // The routine is over before SpawnEffect returns, yet the caller still gets the instance,
    // already inactive, and not null.
    SpawnedEffect* instant = pool->SpawnEffect("Instant", {0, 0, 0}, 0);
    ASSERT_NE(instant, nullptr);
    EXPECT_FALSE(instant->gameObject()->activeSelf());  // ended inside its spawn
    EXPECT_EQ(pool->spawnedEffectsCounter, 0);
    EXPECT_EQ(pool->spawnCounterPerName().at("Instant"), 0);

    SpawnedEffect* manual = pool->SpawnEffect("Puff", {0, 0, 0}, 0);
    pool->DespawnEffect(manual->transform());
    // A repeated despawn must not count again, or the counter would fall to -1.
    pool->DespawnEffect(manual->transform());
    pool->DespawnEffect(nullptr);
    EXPECT_EQ(pool->spawnedEffectsCounter, 0);
    EXPECT_EQ(pool->spawnCounterPerName().at("Puff"), 0);
    EXPECT_EQ(manual->logic, nullptr);

    SpawnedEffect* doomed = pool->SpawnEffect("Puff", {0, 0, 0}, 0);
    // The pool is not asked to despawn here, so it has to notice the loss of the object and drop
    // both the count and the running entry.
    engine.DestroyImmediate(doomed->gameObject());
    EXPECT_EQ(pool->spawnedEffectsCounter, 0);
    EXPECT_TRUE(pool->runningEffects().empty());
    Seconds(1.0f);  // its routine does not run on
    // The log spans both Puffs of this test, so this also shows that a manual despawn skips the
    // Ended hook.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Puff ended"), 0);
}

TEST_F(EffectPoolTest, WaitForNameEndsAtOnceForUnknownAndEndedNamesAndOtherwiseWhenTheLastEnds) {
    auto pool = EffectPool::CreateInstance(false);
    // True when the wait finishes on its first MoveNext, that is, without yielding once.
    auto ends = [&](std::string name) {
        Fibers::Coroutine wait = pool->WaitForNoEffectWithNamePlaying(std::move(name));
        return !wait.MoveNext();
    };
    EXPECT_TRUE(ends("Puff"));
    pool->SpawnEffect("Puff", {0, 0, 0}, 0);
    Fibers::Fiber waiter(pool->WaitForNoEffectWithNamePlaying("Puff"));
    Seconds(0.3f);
    // The second Puff starts at 0.3, after the wait began, and still extends it: the first ends
    // near 0.5, the second near 0.8, and the waiter is checked at 0.6 and 1.0.
    pool->SpawnEffect("Puff", {0, 0, 0}, 0);
    Seconds(0.3f);
    EXPECT_FALSE(waiter.IsTerminated());  // the first has ended, the second runs
    Seconds(0.4f);
    EXPECT_TRUE(waiter.IsTerminated());
    EXPECT_TRUE(ends("Puff"));  // the name stays in the map at 0
}

TEST_F(EffectPoolTest, TerminateAllDespawnsWithoutEndOrCallback) {
    auto pool = EffectPool::CreateInstance(false);
    int finished = 0;
    // A counted effect, an uncounted one and a group, so that termination is seen to reach beyond
    // what the counters track.
    std::vector<SpawnedEffect*> effects = {pool->SpawnEffect("Puff", {0, 0, 0}, 0), pool->SpawnEffect("Gull", {0, 0, 0}, 0),
                                           pool->SpawnEffect("Pair", {0, 0, 0}, 0)};
    for (auto* e : effects) e->onFinished = [&] { ++finished; };
    engine.Step(0.1f);
    pool->TerminateAllRunningEffects();
    EXPECT_TRUE(pool->runningEffects().empty());
    EXPECT_EQ(pool->spawnedEffectsCounter, 0);
    for (auto* e : effects) {
        EXPECT_FALSE(e->gameObject()->activeSelf());
        EXPECT_EQ(e->transform()->parent(), pool->PoolObject()->transform());
    }
    // Longer than Puff's 0.5 and Pair's 0.6 seconds, so a routine or sub-effect that survived
    // termination would log its end here.
    Seconds(1.0f);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](auto& l) { return l.ends_with("ended"); }), 0);
}

TEST_F(EffectPoolTest, GroupEndsWithItsLastSubEffectAndParticlesWithTheirLongestSystem) {
    auto pool = EffectPool::CreateInstance(false);
    SpawnedEffect* pair = pool->SpawnEffect("Pair", {0, 0, 0}, 0);
    // At 0.3 A is over after its 0.2 seconds while B, with 0.6, keeps the group active; by 0.8
    // both are done.
    Seconds(0.3f);
    EXPECT_TRUE(pair->gameObject()->activeSelf());
    EXPECT_EQ(std::count(log.begin(), log.end(), "A ended"), 1);
    Seconds(0.5f);
    EXPECT_FALSE(pair->gameObject()->activeSelf());
    EXPECT_EQ(std::count(log.begin(), log.end(), "B ended"), 1);

    auto* burst = dynamic_cast<ParticleEffect*>(pool->SpawnEffect("Burst", {0, 0, 0}, 0));
    ASSERT_NE(burst, nullptr);
    EXPECT_FLOAT_EQ(burst->Duration(), 0.8f);
    EXPECT_TRUE(burst->Particles()->isPlaying());
    // Late counts as playing from the spawn on, even during its start delay of 0.3 seconds.
    EXPECT_TRUE(burst->transform()->Find("Late")->gameObject()->GetComponent<engine::ParticleSystem>()->isPlaying());
    // Seven steps stay below the duration of 0.8 and nine go past it.
    Seconds(0.7f);
    EXPECT_TRUE(burst->gameObject()->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(burst->gameObject()->activeSelf());
}

TEST_F(EffectPoolTest, ShippedFolderHasAnEffectForEveryNameAndPreloadingFixesTheSet) {
    // The path must be set before the pool is created, because creation with true is the moment
    // the shipped folder is loaded.
    engine.application().dataPath = BUBBLES_DATA_DIR;
    auto pool = EffectPool::CreateInstance(true);
    for (std::string_view name : EffectPool::AllEffectNames) {
        SCOPED_TRACE(std::string(name));
        SpawnedEffect* effect = pool->SpawnEffect(name, {0, 0, 0}, 4);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->gameObject()->name(), name);
    }
    // Together with the loop above, equal sizes mean that nothing is pooled beyond the listed
    // names.
    EXPECT_EQ(pool->EnumerateAllPooledEffectNames().size(), EffectPool::AllEffectNames.size());
    // Loaded and pooled at creation only: a template known later is not picked up.
    EXPECT_EQ(pool->SpawnEffect("Puff", {0, 0, 0}, 0), nullptr);
    // Ten seconds is the limit this sets for the shipped effects: a counted one that runs longer,
    // or never ends, leaves the counter above 0.
    Seconds(10.0f);
    EXPECT_EQ(pool->spawnedEffectsCounter, 0);
    EXPECT_EQ(engine.console().count(engine::LogType::Error), 0u);
}

}  // namespace
}  // namespace effects
