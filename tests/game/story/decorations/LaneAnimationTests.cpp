// Lane traffic on fake time: set-up, groups and their types, the wait for a group to enter, the
// cap on particles, keeping distance, leaving, flipping and disabling.
#include "tests/game/story/decorations/DecorationFixture.h"

#include "game/story/decorations/LaneAnimation.h"
#include "runtime/util/random/SeededRandom.h"
#include "ui/toolkit/elements/UIElement.h"

#include <map>
#include <set>
#include <vector>

namespace story::testing {
namespace {

using Particle = LaneAnimation::Particle;

// A road 20 long from x -10 to x 10: a car (2 wide) is a tenth of it, a bus a fifth; a dot has no
// width. The start lies left of the end, so particles are mirrored.
class LaneAnimationTest : public DecorationTest {
protected:
    LaneAnimationTest() {
        RegisterTemplate("Lane/Car", R"({"name": "Car", "components": [{"class": "UIElement", "fields": {"mSize": [2, 1]}}]})");
        RegisterTemplate("Lane/Bus", R"({"name": "Bus", "components": [{"class": "UIElement", "fields": {"mSize": [4, 1]}}]})");
        RegisterTemplate("Lane/Dot", R"({"name": "Dot"})");
        lane_ = MakeLane("Road");
        road_ = lane_->gameObject();
    }

    // Asleep until Start(): the fields go in first.
    LaneAnimation* MakeLane(const char* name) {
        engine::GameObject* road = MakeAsleep(name);
        road->SetLayer(7);
        road->transform()->SetPosition({100.0f, 50.0f, 0.0f});
        Make("Start", road, {-10.0f, 0.0f, 0.0f});
        Make("End", road, {10.0f, 0.0f, 0.0f});
        auto* lane = road->AddComponent<LaneAnimation>();
        lane->startTransformPath = "Start";
        lane->endTransformPath = "End";
        lane->maxFrequency = lane->minFrequency = 100.0f;  // one group unless a test wants more
        return lane;
    }

    static void AddType(LaneAnimation* lane, const char* pivot, float seconds, float probability = 1.0f) {
        LaneAnimation::ParticleType type;
        type.pivotTemplate = pivot;
        type.minTime = type.maxTime = seconds;
        type.probability = probability;
        lane->particleTypes.push_back(type);
    }
    void AddType(const char* pivot, float seconds, float probability = 1.0f) { AddType(lane_, pivot, seconds, probability); }
    void Start() { road_->SetActive(true); }
    const std::vector<std::unique_ptr<Particle>>& Active() const { return lane_->ActiveParticles(); }
    float Width(const Particle& p) const { return LaneAnimation::RelativeWidth(*p.type, 20.0f); }
    static std::set<int> Ids(const std::vector<std::unique_ptr<Particle>>& particles) {
        std::set<int> ids;
        for (const auto& p : particles) ids.insert(p->pivot->GetInstanceID());
        return ids;
    }

    engine::GameObject* road_ = nullptr;
    LaneAnimation* lane_ = nullptr;
};

TEST_F(LaneAnimationTest, SetsUpOnceHidingAndMeasuringEachTemplate) {
    AddType("Lane/Car", 2.0f);
    AddType("Lane/Bus", 2.0f);
    Start();
    engine_.Step(0.1f);
    ASSERT_TRUE(lane_->IsInitialized());
    const LaneAnimation::ParticleType& car = lane_->particleTypes[0];
    const LaneAnimation::ParticleType& bus = lane_->particleTypes[1];
    ASSERT_TRUE(car.pivot && bus.pivot);
    EXPECT_FALSE(car.pivot->activeSelf());
    EXPECT_EQ(car.pivot->transform()->parent(), road_->transform());
    EXPECT_FLOAT_EQ(car.min, -1.0f);
    EXPECT_FLOAT_EQ(car.max, 1.0f);
    EXPECT_FLOAT_EQ(bus.max - bus.min, 4.0f);
    EXPECT_FLOAT_EQ(LaneAnimation::RelativeWidth(bus, 20.0f), 0.2f);
    EXPECT_EQ(LaneAnimation::RelativeWidth(bus, 0.0f), 0.0f);  // a lane of no length

    const int children = road_->transform()->childCount();
    lane_->Initialize();
    EXPECT_EQ(road_->transform()->childCount(), children);
}

TEST_F(LaneAnimationTest, PlacesMirroredParticlesAlongTheLaneAndLetsThemGoOnceTheirTailHasLeft) {
    AddType("Lane/Car", 2.0f);
    lane_->emitImmediately = true;
    Start();
    engine_.Step(0.1f);  // the empty lane counts as wholly entered
    engine_.Step(0.1f);  // emits, then moves
    ASSERT_EQ(Active().size(), 1u);
    const Particle& car = *Active()[0];
    engine::Ref<engine::GameObject> object = car.pivot;
    EXPECT_FALSE(lane_->emitImmediately);
    EXPECT_FLOAT_EQ(car.speed, 0.5f);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(object->layer(), 7);
    EXPECT_EQ(object->transform()->parent(), road_->transform());
    EXPECT_EQ(object->transform()->localScale(), engine::Vector3(-1.0f, 1.0f, 1.0f));

    int frames = 2;
    while (!Active().empty()) {
        const float before = Active()[0]->position;
        engine_.Step(0.1f);
        ++frames;
        ASSERT_LT(frames, 100);
        if (Active().empty()) {
            EXPECT_GE(before + 0.05f, 1.0f + 0.1f);
            break;
        }
        EXPECT_LT(Active()[0]->position, 1.1f);
        // Placed where it stood before this frame's move: mirrored, it is pulled back by its right edge.
        EXPECT_NEAR(object->transform()->localPosition().x, -10.0f + 20.0f * before - 1.0f, 1e-4f);
    }
    EXPECT_FALSE(object);  // destroyed at the end of the frame it left in
    EXPECT_EQ(frames, 2 + 21);  // 1.1 lanes at 0.05 a frame, the first in the frame of its emission
}

TEST_F(LaneAnimationTest, FlipSwapsTheEnds) {
    AddType("Lane/Car", 2.0f);
    lane_->emitImmediately = true;
    lane_->SetFlip(true);
    Start();
    engine_.Step(0.1f);
    engine_.Step(0.1f);
    engine_.Step(0.1f);
    ASSERT_EQ(Active().size(), 1u);
    engine::Transform* t = Active()[0]->pivot->transform();
    EXPECT_EQ(t->localScale(), engine::Vector3(1.0f, 1.0f, 1.0f));
    // From x 10 towards x -10, pulled back by the left edge (-1): at 0.05 along.
    EXPECT_NEAR(t->localPosition().x, 10.0f - 20.0f * 0.05f + 1.0f, 1e-4f);
    EXPECT_FALSE(LaneAnimation::IsFlipped({10, 0, 0}, {-10, 0, 0}));
    EXPECT_TRUE(LaneAnimation::IsFlipped({-10, 0, 0}, {10, 0, 0}));
}

// A group of three dots that stay on the lane for seconds: with room for a fourth the lane counts
// towards its next group, with a cap of three it does not.
TEST_F(LaneAnimationTest, EmitProgressStopsGrowingWhileMaxParticlesAreActive) {
    std::map<int, LaneAnimation*> lanes;
    for (int cap : {3, 4}) {
        LaneAnimation* lane = MakeLane(cap == 3 ? "Three" : "Four");
        AddType(lane, "Lane/Dot", 4.0f);
        lane->minEmission = lane->maxEmission = 3;
        lane->maxParticles = cap;
        lane->emitImmediately = true;
        lane->gameObject()->SetActive(true);
        lanes[cap] = lane;
    }
    for (int frame = 0; frame < 20; ++frame) engine_.Step(0.1f);
    ASSERT_EQ(lanes[3]->ActiveParticles().size(), 3u);
    ASSERT_EQ(lanes[4]->ActiveParticles().size(), 3u);
    EXPECT_EQ(lanes[3]->EmitProgress(), 0.0f);
    EXPECT_TRUE(lanes[3]->LastEmitFullyVisible());
    // It counts in the frame of the emission and from the one after the next, in which it saw the
    // group wholly in: 18 of the 20 frames.
    EXPECT_NEAR(lanes[4]->EmitProgress(), 18 * 0.1f, 1e-4f);
}

TEST_F(LaneAnimationTest, ANewGroupWaitsUntilTheLastOneHasWhollyEntered) {
    AddType("Lane/Car", 2.0f);
    AddType("Lane/Bus", 2.0f);
    lane_->minEmission = lane_->maxEmission = 2;
    lane_->minFrequency = lane_->maxFrequency = 0.0f;
    lane_->maxParticles = 100;
    DecorationRandom::Scope seeded(std::make_shared<VantrelModules::Random::SeededRandom>(11));
    Start();
    int groups = 0;
    std::map<int, float> widthOf;
    std::vector<std::pair<int, float>> before;  // each particle's id and how far in its tail is
    for (int frame = 0; frame < 120; ++frame) {
        const std::set<int> old = Ids(Active());
        engine_.Step(0.1f);
        std::vector<const Particle*> fresh;
        for (const auto& p : Active())
            if (!old.count(p->pivot->GetInstanceID())) fresh.push_back(p.get());
        if (!fresh.empty()) {
            ++groups;
            for (const auto& [id, inside] : before) EXPECT_GT(inside, 0.0f) << "particle " << id << " in frame " << frame;
            // Nose to tail, two of a kind never in one group.
            ASSERT_EQ(fresh.size(), 2u);
            EXPECT_NE(fresh[0]->type, fresh[1]->type);
            EXPECT_NEAR(fresh[0]->position - fresh[1]->position, Width(*fresh[0]), 1e-4f);
            EXPECT_EQ(fresh[1]->inFront, fresh[0]);
        }
        before.clear();
        for (const auto& p : Active()) before.emplace_back(p->pivot->GetInstanceID(), p->position - Width(*p));
    }
    EXPECT_GE(groups, 4);
}

TEST_F(LaneAnimationTest, TheSecondOfAGroupTakesARepeatedTypeAfterAThousandDrawsFindNoOther) {
    AddType("Lane/Car", 2.0f);
    lane_->minEmission = lane_->maxEmission = 2;
    lane_->emitImmediately = true;
    Start();
    engine_.Step(0.1f);
    EXPECT_EQ(random_->floatDraws, 0);
    engine_.Step(0.1f);
    ASSERT_EQ(Active().size(), 2u);
    EXPECT_EQ(random_->floatDraws, 1 + LaneAnimation::kMaxTypeDraws);
    EXPECT_EQ(Active()[0]->type, Active()[1]->type);
    EXPECT_EQ(Active()[1]->inFront, Active()[0].get());
    EXPECT_EQ(Active()[0]->inFront, nullptr);
}

TEST_F(LaneAnimationTest, NoParticleOfAGroupIsFasterThanOneEmittedBeforeIt) {
    AddType("Lane/Dot", 1.0f);
    AddType("Lane/Car", 1.0f);
    AddType("Lane/Bus", 1.0f);
    lane_->minEmission = lane_->maxEmission = 3;
    lane_->emitImmediately = true;
    // The lottery's draws pick dot, car, bus; the spans give the next group's wait, then the times.
    random_->floats = {0.1f, 0.5f, 0.9f};
    random_->spans = {100.0f, 4.0f, 2.0f, 8.0f};
    Start();
    engine_.Step(0.1f);
    engine_.Step(0.1f);
    ASSERT_EQ(Active().size(), 3u);
    EXPECT_FLOAT_EQ(lane_->NextEmitTime(), 100.0f);
    EXPECT_FLOAT_EQ(Active()[0]->speed, 0.25f);
    EXPECT_FLOAT_EQ(Active()[1]->speed, 0.25f);  // 0.5 of its own, lowered to the first's
    EXPECT_FLOAT_EQ(Active()[2]->speed, 0.125f);
}

// A slow car, then a fast one: the fast one runs at its own speed until it comes within 0.2 × its
// speed of the slow one's tail, then closes on the slow one's speed by min(8 dt, 1) of the
// difference each frame, never passing it.
TEST_F(LaneAnimationTest, AFasterParticleBehindASlowerOneSlowsInsteadOfOvertaking) {
    AddType("Lane/Car", 1.0f);
    lane_->emitImmediately = true;
    lane_->maxParticles = 10;
    random_->spans = {2.0f, 10.0f, 100.0f, 2.0f};
    Start();
    const float dt = 0.05f;
    int freeFrames = 0;
    int slowingFrames = 0;
    for (int frame = 0; frame < 200; ++frame) {
        const bool pair = Active().size() == 2;
        const float speed = pair ? Active()[1]->speed : 0.0f;
        const float position = pair ? Active()[1]->position : 0.0f;
        engine_.Step(dt);
        if (!pair || Active().size() != 2) continue;
        const Particle& slow = *Active()[0];
        const Particle& fast = *Active()[1];
        ASSERT_EQ(fast.inFront, &slow);
        // The one ahead has already moved this frame when the follower looks at it.
        const float gap = slow.position - Width(slow) - position;
        float expected = speed;
        if (slow.speed < speed && gap < 0.2f * speed) {
            expected = speed + (slow.speed - speed) * 0.4f;
            ++slowingFrames;
        } else {
            ++freeFrames;
        }
        EXPECT_NEAR(fast.speed, expected, 1e-5f) << "frame " << frame;
        EXPECT_LT(fast.position, slow.position) << "frame " << frame;
    }
    EXPECT_GT(freeFrames, 0);
    EXPECT_GT(slowingFrames, 0);
}

TEST_F(LaneAnimationTest, DisablingDestroysTheParticlesAndKeepsTheSetUp) {
    AddType("Lane/Car", 4.0f);
    lane_->emitImmediately = true;
    Start();
    engine_.Step(0.1f);
    engine_.Step(0.1f);
    ASSERT_EQ(Active().size(), 1u);
    engine::Ref<engine::GameObject> car = Active()[0]->pivot;
    const int children = road_->transform()->childCount();

    lane_->SetEnabled(false);
    EXPECT_TRUE(Active().empty());
    engine_.Step(0.1f);
    EXPECT_FALSE(car);
    EXPECT_TRUE(lane_->IsInitialized());
    ASSERT_TRUE(lane_->particleTypes[0].pivot);
    EXPECT_FALSE(lane_->particleTypes[0].pivot->activeSelf());

    lane_->emitImmediately = true;
    lane_->SetEnabled(true);
    engine_.Step(0.1f);
    engine_.Step(0.1f);
    EXPECT_EQ(Active().size(), 1u);
    EXPECT_EQ(road_->transform()->childCount(), children);  // no second template
}

TEST_F(LaneAnimationTest, WithoutParticleTypesNothingHappens) {
    lane_->emitImmediately = true;
    Start();
    for (int frame = 0; frame < 10; ++frame) engine_.Step(0.1f);
    EXPECT_EQ(random_->floatDraws + random_->spanDraws + random_->intDraws, 0);
    EXPECT_TRUE(lane_->emitImmediately);
    EXPECT_EQ(road_->transform()->childCount(), 2);  // its two ends
}
// Set-ups an editor can produce: none may throw every frame or leave the lane jammed for good.
TEST_F(LaneAnimationTest, OddSetUpsNeitherThrowNorJam) {
    DecorationRandom::Scope seeded(std::make_shared<VantrelModules::Random::SeededRandom>(5));
    LaneAnimation* reversed = MakeLane("Reversed");  // counts given the wrong way round
    AddType(reversed, "Lane/Car", 1.0f);
    reversed->minEmission = 3;
    reversed->maxEmission = 1;
    reversed->minFrequency = reversed->maxFrequency = 0.0f;
    LaneAnimation* point = MakeLane("Point");  // both ends in one place
    point->endTransformPath = "Start";
    AddType(point, "Lane/Car", 1.0f);
    point->minFrequency = point->maxFrequency = 0.0f;
    LaneAnimation* stopped = MakeLane("Stopped");
    AddType(stopped, "Lane/Car", 1.0f);
    stopped->speedScaler = 0.0f;
    stopped->emitImmediately = true;
    for (LaneAnimation* lane : {reversed, point, stopped}) lane->gameObject()->SetActive(true);

    std::set<int> reversedIds, pointIds;
    for (int frame = 0; frame < 100; ++frame) {
        engine_.Step(0.1f);
        if (frame >= 2) {
            EXPECT_GE(reversed->ActiveParticles().size(), 1u) << frame;
        }
        for (int id : Ids(reversed->ActiveParticles())) reversedIds.insert(id);
        for (int id : Ids(point->ActiveParticles())) pointIds.insert(id);
    }
    EXPECT_EQ(engine_.console().count(engine::LogType::Exception), 0u);
    EXPECT_GT(reversedIds.size(), 3u);
    EXPECT_GT(pointIds.size(), 3u);  // they come and go
    ASSERT_EQ(stopped->ActiveParticles().size(), 1u);
    EXPECT_EQ(stopped->ActiveParticles()[0]->position, 0.0f);
    EXPECT_EQ(stopped->EmitProgress(), 0.0f);
}

// A particle whose object someone else destroyed leaves the lane, and the one behind it follows
// the one ahead of it.
TEST_F(LaneAnimationTest, AParticleDestroyedElsewhereLeavesTheChainWhole) {
    AddType("Lane/Dot", 4.0f);
    lane_->minEmission = lane_->maxEmission = 3;
    lane_->emitImmediately = true;
    Start();
    engine_.Step(0.1f);
    engine_.Step(0.1f);
    ASSERT_EQ(Active().size(), 3u);
    const Particle* first = Active()[0].get();
    const Particle* last = Active()[2].get();
    engine::Object::DestroyImmediate(Active()[1]->pivot.Get());
    engine_.Step(0.1f);
    ASSERT_EQ(Active().size(), 2u);
    EXPECT_EQ(Active()[0].get(), first);
    EXPECT_EQ(Active()[1].get(), last);
    EXPECT_EQ(last->inFront, first);
}

}  // namespace
}  // namespace story::testing
