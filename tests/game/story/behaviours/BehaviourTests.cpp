/*
 * Runs the story behaviours on a real engine with a small skeleton parsed from text, and checks
 * what they do to other objects over exact amounts of time. The fixture registers the component
 * types and parses the skeleton data, which the skeletons made in the tests share. Each test sets
 * its skeleton or spawner going, steps the engine by hand and reads the targets back. The spawner
 * test replaces the effect pool and the random source with fakes, so that its spawn times are
 * fixed and its calls can be checked.
 */
#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/RenderingRegistration.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/storage/AssetJson.h"
#include "game/presentation/effects/IEffectPool.h"
#include "game/presentation/effects/RegisterEffectComponents.h"
#include "game/presentation/effects/SkeletonAnimation.h"
#include "game/story/behaviours/BoneAlphaFollower.h"
#include "game/story/behaviours/EffectSpawner.h"
#include "game/story/behaviours/RegisterBehaviourTypes.h"
#include "game/story/behaviours/SpinePivotEnabler.h"
#include "game/story/behaviours/SpineTimelineAnimation.h"
#include "runtime/util/random/IRandom.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/elements/templates/InstantiatorBase.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/text/UISprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace story {
namespace {

// The times here carry the expectations below. "Open" fires Show at 0.1 s and Other at 0.2 s and
// ends at 0.5 s, while "Close" fires just Show. In "Long" the arm moves 20 units in 2 s, so its x
// is ten times the track time.
constexpr const char* kSkeleton = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root"}],
  "slots": [{"name": "glow", "bone": "arm", "attachment": "glow"}],
  "skins": {"default": {"glow": {"glow": {"width": 10, "height": 10}}}},
  "events": ["Show", "Other"],
  "animations": {
    "Open": {"duration": 0.5, "events": [{"time": 0.1, "name": "Show"}, {"time": 0.2, "name": "Other"}]},
    "Close": {"duration": 0.5, "events": [{"time": 0.1, "name": "Show"}]},
    "Long": {"duration": 2.0, "bones": {"arm": {"translate": [{"time": 0, "x": 0}, {"time": 2, "x": 20}]}}}
  }
})";

class BehaviourTest : public ::testing::Test {
protected:
    // The types are registered before a test creates its first object.
    BehaviourTest() {
        engine::RegisterRenderingComponents(engine_.registry());
        OmbrelUI::RegisterUIToolkitComponents(engine_.registry());
        effects::RegisterEffectComponents(engine_.registry());
        RegisterBehaviourComponents(engine_.registry());
        data_ = engine::SkeletonData::FromAsset(*engine::AssetValue::Parse(kSkeleton), "Test");
    }

    effects::SkeletonAnimation* Skeleton(const std::string& name = "Skeleton") {
        return effects::SkeletonAnimation::AddToGameObject(*engine_.CreateGameObject(name), data_);
    }

    engine::Engine engine_;
    std::shared_ptr<const engine::SkeletonData> data_;
};

TEST_F(BehaviourTest, AFollowerCopiesTheSlotAlphaOntoEachKindOfTarget) {
    using Target = BoneAlphaFollower::FollowerTarget;
    struct Case {
        Target target;
        std::string boneName;
        float expected;
    };
    // The name is looked up among the slots: "glow" is a slot, and its bone is called "arm". The
    // last two cases, an empty name and one that matches no slot, must give full alpha instead of
    // the slot's 0.25.
    for (const Case& c : {Case{Target::UIWidget, "glow", 0.25f}, Case{Target::ParticleSystem, "glow", 0.25f},
                          Case{Target::Instantiator, "glow", 0.25f}, Case{Target::UIInstantiator, "glow", 0.25f},
                          Case{Target::UIWidget, "", 1.0f}, Case{Target::UIWidget, "missing", 1.0f}}) {
        effects::SkeletonAnimation* skeleton = Skeleton();
        skeleton->skeleton()->FindSlot("glow")->color.a = 0.25f;
        engine::GameObject* target = engine_.CreateGameObject("Target");
        auto* widget = target->AddComponent<OmbrelUI::UISprite>();
        // The particles sit on a child of the target, so the follower has to search below the root
        // it is given.
        engine::GameObject* sparks = engine_.CreateGameObject("Sparks");
        sparks->transform()->SetParent(target->transform(), false);
        auto* particles = sparks->AddComponent<engine::ParticleSystem>();
        particles->startColor = engine::Color(0.2f, 0.4f, 0.6f, 1.0f);
        engine::GameObject* hostObject = engine_.CreateGameObject("Host");
        auto* host = hostObject->AddComponent<OmbrelUI::Instantiator>();
        // The instance is assigned by hand, so both instantiator cases act on the same target
        // without loading a template.
        host->instance = target;

        engine::GameObject* owner = engine_.CreateGameObject("Follower");
        // The owner stays inactive while its fields are filled, so the follower does not start
        // with half of them set. The skeleton is handed over after activation, which also covers a
        // renderer that arrives late.
        owner->SetActive(false);
        auto* follower = owner->AddComponent<BoneAlphaFollower>();
        follower->boneName = c.boneName;
        follower->followerTarget = c.target;
        follower->SetWidget(widget);
        follower->SetParticleSystemRoot(target->transform());
        follower->SetInstantiator(host);
        owner->SetActive(true);
        follower->SetSkeletonRenderer(skeleton);
        engine_.Step();
        engine_.Step();
        const std::string label = std::to_string(static_cast<int>(c.target)) + " '" + c.boneName + "'";
        if (c.target == Target::ParticleSystem) {
            // In the particle case just the alpha changes: green stays 0.4, and the widget on the
            // same target keeps its full alpha.
            EXPECT_FLOAT_EQ(particles->startColor.a, c.expected) << label;
            EXPECT_FLOAT_EQ(particles->startColor.g, 0.4f) << "its colour stays";
            EXPECT_FLOAT_EQ(widget->Alpha(), 1.0f) << label;
        } else {
            EXPECT_FLOAT_EQ(widget->Alpha(), c.expected) << label;
            // The instantiator kinds drive the widget and the particles of the instance together,
            // unlike the plain widget kind.
            if (c.target != Target::UIWidget) {
                EXPECT_FLOAT_EQ(particles->startColor.a, c.expected) << label;
            }
        }
        // Follows every frame, after the updates.
        skeleton->skeleton()->FindSlot("glow")->color.a = 0.75f;
        engine_.Step();
        if (c.target == Target::UIWidget && c.expected == 0.25f) {
            EXPECT_FLOAT_EQ(widget->Alpha(), 0.75f);
        }
        // Destroys the objects at once instead of at the next step, so no follower of this case is
        // still running in the next one. The sparks go with the target, their parent.
        engine_.DestroyImmediate(owner);
        engine_.DestroyImmediate(hostObject);
        engine_.DestroyImmediate(target);
        engine_.DestroyImmediate(skeleton->gameObject());
    }
}

TEST_F(BehaviourTest, PivotsSwitchOnlyForTheirOwnEventAnimationAndKind) {
    effects::SkeletonAnimation* skeleton = Skeleton();
    engine::GameObject* shown = engine_.CreateGameObject("Shown");
    shown->SetActive(false);
    engine::GameObject* endedOnly = engine_.CreateGameObject("EndedOnly");
    engine::GameObject* otherAnim = engine_.CreateGameObject("OtherAnim");
    auto* particles = engine_.CreateGameObject("Particles")->AddComponent<engine::ParticleSystem>();
    particles->Play();
    auto* enabler = engine_.CreateGameObject("Enabler")->AddComponent<SpinePivotEnabler>();
    enabler->spine = skeleton;
    using ET = SpinePivotEnabler::EventType;
    // Each row names an object or a particle system, the animation and event to wait for, the
    // state to switch to, and the kind of trigger. The starting states are the opposite of what a
    // match would set, so an unwanted switch shows up. The third row waits for Other in "Close",
    // an event that fires just in "Open".
    enabler->pivots = {
        {shown, nullptr, "Open", "Show", true, ET::SpineEvent, "", ""},
        {endedOnly, nullptr, "Open", "Show", false, ET::AnimEnded, "", ""},
        {otherAnim, nullptr, "Close", "Other", false, ET::SpineEvent, "", ""},
        {nullptr, particles, "Open", "Other", false, ET::SpineEvent, "", ""},
    };
    skeleton->AnimationState()->SetAnimation(0, "Open", false);
    // Twenty steps of 0.02 s reach 0.4 s, past both events of "Open" but short of its end at 0.5
    // s. The end pivot must therefore still be untouched.
    for (int i = 0; i < 20; ++i) engine_.Step(0.02f);
    EXPECT_TRUE(shown->activeSelf()) << "its event in its animation";
    EXPECT_TRUE(endedOnly->activeSelf()) << "an end pivot ignores events";
    EXPECT_TRUE(otherAnim->activeSelf()) << "an event of another animation";
    EXPECT_FALSE(particles->isPlaying());
    EXPECT_FALSE(particles->emissionEnabled);
    // Replacing "Open" before it has run out counts as its end, so a single step is enough to
    // switch the end pivot.
    skeleton->AnimationState()->SetAnimation(0, "Close", false);
    engine_.Step(0.02f);
    EXPECT_FALSE(endedOnly->activeSelf()) << "the open animation has ended";
    // Another 0.4 s carries "Close" past its Show at 0.1 s, with no Other fired.
    for (int i = 0; i < 20; ++i) engine_.Step(0.02f);
    EXPECT_TRUE(otherAnim->activeSelf()) << "Close fires Show, not Other";
}

TEST(SpineTimelineWrap, LoopsInsideTheRangeByFloorDivision) {
    struct Case {
        float time, wrapped;
    };
    // The range is 1 s long and leaves out its end, so 1.5 wraps to 0.5. For 3.6, (3.6 - 0.5) / 1
    // rounds down to 3, which leaves 0.6. For 0.25 the quotient -0.25 rounds down to -1 and gives
    // 1.25; cutting it towards zero would leave the time outside the range.
    for (const Case& c : {Case{0.5f, 0.5f}, Case{1.0f, 1.0f}, Case{1.5f, 0.5f}, Case{1.75f, 0.75f}, Case{3.6f, 0.6f}, Case{0.25f, 1.25f}}) {
        EXPECT_NEAR(SpineTimelineAnimation::WrapTime(c.time, 0.5f, 1.5f), c.wrapped, 1e-5f) << c.time;
    }
    // A range of length zero has nothing to divide by, so it needs its own answer.
    EXPECT_EQ(SpineTimelineAnimation::WrapTime(3.0f, 1.0f, 1.0f), 1.0f) << "an empty range holds its start";
}

TEST_F(BehaviourTest, ATimelineLoopsItsFrameRangeAndADelayStartsPartWay) {
    effects::SkeletonAnimation* skeleton = Skeleton();
    auto* timeline = skeleton->gameObject()->AddComponent<SpineTimelineAnimation>();
    timeline->animationName = "Long";
    // Frames count at 30 per second, so 15 to 45 is the stretch from 0.5 s to 1.5 s.
    timeline->startFrame = 15.0f;
    timeline->endFrame = 45.0f;
    // Both start beyond the range on the wrong side, so the first sample replaces them.
    float lowest = 10.0f, highest = -1.0f;
    // Two hundred steps of 0.05 s make 10 s, about ten passes through the one-second range. That
    // is enough for the samples to come within 0.1 s of both ends.
    for (int i = 0; i < 200; ++i) {
        engine_.Step(0.05f);
        const float t = skeleton->AnimationState()->GetCurrent(0)->trackTime;
        lowest = std::min(lowest, t);
        highest = std::max(highest, t);
    }
    EXPECT_GE(lowest, 0.5f);
    EXPECT_LE(highest, 1.5f);
    EXPECT_LT(lowest, 0.6f);
    EXPECT_GT(highest, 1.4f);
    // The bone is read as well as the track time, because a wrapped time that was not applied to
    // the pose would pass the checks above.
    const float x = skeleton->skeleton()->FindBone("arm")->x;
    EXPECT_GE(x, 5.0f - 1e-3f) << "posed inside the range: 0.5 s to 1.5 s of a 20-unit move over 2 s";
    EXPECT_LE(x, 15.0f + 1e-3f);

    engine::GameObject* delayed = engine_.CreateGameObject("Delayed");
    // Kept inactive until the animation and the delay are set, so that the delay finds a running
    // track when it starts.
    delayed->SetActive(false);
    auto* other = effects::SkeletonAnimation::AddToGameObject(*delayed, data_);
    other->AnimationState()->SetAnimation(0, "Long", false);
    delayed->AddComponent<SkeletonAnimationDelay>()->delay = 0.7f;
    delayed->SetActive(true);
    // A step of zero length runs the start-up without advancing time, so the 0.7 s can come from
    // the delay alone.
    engine_.Step(0.0f);
    EXPECT_NEAR(other->AnimationState()->GetCurrent(0)->trackTime, 0.7f, 1e-4f);
}

// An effect that does not end by itself. When its routine is over in the test below, the spawner
// must have ended it.
class StayingEffect final : public effects::SpawnedEffect {
public:
    Fibers::Coroutine AnimationLogic(effects::EffectParameters) override {
        for (;;) co_yield nullptr;
    }
};

// Notes the name and layer of each spawn and makes a bare object for it. The position is ignored
// and the layer just recorded, so the place and size read back later must have been set by the
// spawner itself.
class RecordingPool final : public effects::IEffectPool {
public:
    engine::GameObject* PoolObject() const override { return nullptr; }
    bool AnyEffectsPlaying() const override { return false; }
    effects::SpawnedEffect* SpawnEffect(std::string_view name, engine::Vector3, int layer, effects::EffectParameters parameters) override {
        names.emplace_back(name);
        layers.push_back(layer);
        engine::GameObject* go = engine::Engine::Current().CreateGameObject(std::string(name));
        // Gives the effect an element whose size the spawner can match to that of its location.
        go->AddComponent<OmbrelUI::UIElement>();
        auto* effect = go->AddComponent<StayingEffect>();
        effect->StartEffect(false, std::move(parameters));
        spawned.emplace_back(effect);
        return effect;
    }
    void ValidateEffectForDestruction(effects::SpawnedEffect&) override {}
    void DespawnEffect(engine::Transform*) override {}
    Fibers::Coroutine WaitForNoEffectWithNamePlaying(std::string) override { co_return; }
    void TerminateAllRunningEffects() override {}

    std::vector<std::string> names;
    std::vector<int> layers;
    std::vector<engine::Ref<effects::SpawnedEffect>> spawned;
};

// Draws the middle of the range, so a frequency between 2 and 4 always becomes 3 seconds, and
// records the bounds it was asked for.
class HalfwayRandom final : public VantrelModules::Random::IRandom {
public:
    float GetNextFloat() override { return 0.5f; }
    int Range(int minValue, int) override { return minValue; }
    float RangeFloat(float minValue, float maxValue) override {
        asked.emplace_back(minValue, maxValue);
        return minValue + 0.5f * (maxValue - minValue);
    }
    std::vector<std::pair<float, float>> asked;
};

TEST_F(BehaviourTest, ASpawnerPlacesEffectsAtItsIntervalsAndEndsThemWhenDisabled) {
    RecordingPool pool;
    HalfwayRandom random;
    engine::GameObject* location = engine_.CreateGameObject("Location");
    location->SetLayer(5);
    location->transform()->SetPosition(engine::Vector3(30.0f, -20.0f, 0.0f));
    location->AddComponent<OmbrelUI::UIElement>()->SetSize(engine::Vector2(64.0f, 32.0f));
    engine::GameObject* owner = engine_.CreateGameObject("Spawner");
    owner->SetActive(false);
    auto* spawner = owner->AddComponent<EffectSpawner>();
    spawner->pool = &pool;
    spawner->random = &random;
    auto entry = std::make_shared<EffectSpawner::Spawner>();
    entry->Effect = "Sparkle";
    entry->spawnLocation = location->transform();
    entry->minFrequency = 2.0f;
    entry->maxFrequency = 4.0f;
    spawner->spawners.push_back(entry);
    owner->SetActive(true);
    // Twenty-nine steps reach 2.9 s, just short of the drawn 3 s. The three after them reach 3.2
    // s, which leaves room for rounding in the summed steps and is far too early for a second
    // spawn.
    for (int i = 0; i < 29; ++i) engine_.Step(0.1f);
    EXPECT_TRUE(pool.names.empty()) << "nothing before the drawn 3 s";
    for (int i = 0; i < 3; ++i) engine_.Step(0.1f);
    ASSERT_EQ(pool.names.size(), 1u);
    ASSERT_FALSE(random.asked.empty());
    EXPECT_EQ(random.asked[0], std::make_pair(2.0f, 4.0f));
    EXPECT_EQ(pool.layers[0], 5);
    effects::SpawnedEffect* effect = pool.spawned[0].Get();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform()->position().x, 30.0f);
    EXPECT_EQ(effect->transform()->position().y, -20.0f);
    EXPECT_EQ(effect->GetComponent<OmbrelUI::UIElement>()->Size(), engine::Vector2(64.0f, 32.0f));
    EXPECT_EQ(entry->spawnedEffects.size(), 1u);
    // Disabling must both empty the spawner's list and stop the effect's own routine; emptying the
    // list alone would leave the endless effect running.
    spawner->SetEnabled(false);
    EXPECT_TRUE(entry->spawnedEffects.empty());
    EXPECT_TRUE(!effect->logic || effect->logic->IsTerminated()) << "its routine was ended";
    spawner->SetEnabled(true);
    // These 3.1 s cover one more wait of 3 s but not two, so the total must be exactly two.
    for (int i = 0; i < 31; ++i) engine_.Step(0.1f);
    EXPECT_EQ(pool.names.size(), 2u) << "the spawn routine carries on once enabled again";
}

}  // namespace
}  // namespace story
