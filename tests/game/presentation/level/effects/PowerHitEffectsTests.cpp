// The power hit effects: the star ring, the frog, the note ribbon and the shark's bite times.
#include "game/presentation/level/effects/BoardEffectPool.h"
#include "game/presentation/level/effects/FinalPowerHitEffect.h"
#include "game/presentation/level/effects/FrogHitEffect.h"
#include "game/presentation/level/effects/NoteHitEffect.h"
#include "game/presentation/level/effects/NotesMesh.h"
#include "game/presentation/level/effects/OmbrelStarHitEffect.h"

#include "../LevelEffectsFixture.h"

#include "engine/rendering/ParticleSystem.h"
#include "engine/skeleton/SkeletonData.h"
#include "game/powers/cats/PowerEffectPorts.h"

#include <gtest/gtest.h>

namespace leveleffects {
namespace {

using engine::Vector3;
using testing::LevelEffectsTest;

// Checks the timing and geometry of the hit effects, mostly with templates whose positions and
// curves make the expected numbers easy to work out. A test spawns an effect, steps simulated time
// and then reads child transforms, meshes or delays, so each expectation belongs to the time added
// up so far. Positions are compared axis by axis with a tolerance, because frame steps need not
// land exactly on the end of a movement. Some tests spawn the same effect again, since the pool
// hands back used instances that must start afresh. The last test runs on the shipped effects
// instead of templates.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 0.5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class PowerHitEffectsTest : public LevelEffectsTest {};

TEST_F(PowerHitEffectsTest, FourStarsFlyOutClockwiseFromUpAndVanishAtTwiceTheDistance) {
    Template("OmbrelStarHitEffect", R"({"components": [{"class": "OmbrelStarHitEffect", "fields": {
        "rotationPivot": "Pivot", "flashEffect": "Flash", "ombrelStars": ["Pivot/S0", "Pivot/S1", "Pivot/S2", "Pivot/S3"]}}],
      "children": [{"name": "Flash", "components": [{"class": "ParticleSystem"}]},
                   {"name": "Pivot", "children": [{"name": "S0"}, {"name": "S1"}, {"name": "S2"}, {"name": "S3"}]}]})");
    // The order matches the star indices: S0 flies up, S1 right, S2 down and S3 left, each 100
    // away after the first 0.4 s.
    const Vector3 out[4] = {{0, 100, 0}, {100, 0, 0}, {0, -100, 0}, {-100, 0, 0}};
    // The second pass catches state left by the first, which ends with the stars at scale 0 and
    // the pivot turned.
    for (int spawn = 0; spawn < 2; ++spawn) {
        SCOPED_TRACE(spawn);
        auto* stars = Spawn<OmbrelStarHitEffect>("OmbrelStarHitEffect");
        ASSERT_NE(stars, nullptr);
        EXPECT_TRUE(Find(stars, "Flash")->gameObject()->GetComponent<engine::ParticleSystem>()->isPlaying());
        Seconds(0.4f);
        for (int i = 0; i < 4; ++i) {
            engine::Transform* star = Find(stars, "Pivot/S" + std::to_string(i));
            ExpectNear(star->localPosition(), out[i]);
            // A reused instance starts again from the template's scale.
            EXPECT_FLOAT_EQ(star->localScale().x, 1.0f);
        }
        Seconds(0.42f);
        for (int i = 0; i < 4; ++i) {
            engine::Transform* star = Find(stars, "Pivot/S" + std::to_string(i));
            // The position is read relative to the pivot, so the pivot's own turn does not enter
            // into it, and the expected directions stay the same as at 0.4 s.
            ExpectNear(star->localPosition(), out[i] * 2.0f);
            EXPECT_FLOAT_EQ(star->localScale().x, 0.0f);
        }
        // Euler angles are read back between 0 and 360, so a turn of −270° appears as −270 + 360 =
        // 90.
        EXPECT_NEAR(Find(stars, "Pivot")->localEulerAngles().z, 90.0f, 0.5f);  // −270°
        Frames(2);
        EXPECT_FALSE(stars->gameObject()->activeSelf());
    }
}

// The clock starts at the spawn: no burst yet at 1.1 s, burst and hidden bubble at 1.15 s, shrunk
// to nothing but still active at 2.15 s, and gone by 2.55 s.
TEST_F(PowerHitEffectsTest, TheFrogStartsAtItsHitEventAndBurstsAfterItsLeap) {
    Template("FrogHitEffect", R"({"components": [{"class": "FrogHitEffect", "fields": {
        "frogSpine": "Frog", "scaler": "Scaler", "hitParticleEffects": ["Burst"], "bubblesToHide": ["Bubble"]}}],
      "children": [{"name": "Frog", "components": [{"class": "SkeletonAnimation", "fields": {"skeletonDataAsset": "Skeletons/Frog"}}]},
                   {"name": "Scaler"}, {"name": "Burst", "components": [{"class": "ParticleSystem"}]},
                   {"name": "Bubble", "active": false}]})");
    auto* frog = Spawn<FrogHitEffect>("FrogHitEffect");
    ASSERT_NE(frog, nullptr);
    auto* spine = Find(frog, "Frog")->gameObject()->GetComponent<effects::SkeletonAnimation>();
    // Read before any frame has been stepped, so the spawn itself must have moved the track to the
    // event instead of playing the 0.3 s before it.
    EXPECT_NEAR(spine->AnimationState()->GetCurrent(0)->trackTime, 0.3f, 1e-4f);  // the "Hit" event
    // The template leaves the bubble inactive, so this shows that the spawn switches it on. The
    // burst hides it again, and a reused frog needs it back.
    EXPECT_TRUE(Find(frog, "Bubble")->gameObject()->activeSelf());
    Seconds(1.1f);
    EXPECT_FALSE(Find(frog, "Burst")->gameObject()->GetComponent<engine::ParticleSystem>()->isPlaying());
    Seconds(0.05f);
    EXPECT_TRUE(Find(frog, "Burst")->gameObject()->GetComponent<engine::ParticleSystem>()->isPlaying());
    EXPECT_FALSE(Find(frog, "Bubble")->gameObject()->activeSelf());
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(Find(frog, "Scaler")->localScale().x, 0.0f);
    EXPECT_TRUE(frog->gameObject()->activeSelf());
    Seconds(0.4f);
    EXPECT_FALSE(frog->gameObject()->activeSelf());
}

class NoteHitEffectTest : public PowerHitEffectsTest {
protected:
    // The path "../Ribbon" starts at the object that holds the component, so the notes find their
    // sibling, the same ribbon that the effect names directly. Renaming either child means
    // changing both references.
    void SetUp() override {
        Template("NoteHitEffect", R"({"components": [{"class": "NoteHitEffect", "fields": {
            "notesMesh": "Ribbon", "animatingNotesMesh": "Notes", "flashEffect": "Flash", "bubble": "Bubble"}}],
          "children": [{"name": "Ribbon", "components": [{"class": "NotesMesh"}]},
                       {"name": "Notes", "components": [{"class": "AnimatingNotesMesh", "fields": {"notesMesh": "../Ribbon"}}]},
                       {"name": "Flash", "components": [{"class": "ParticleSystem"}]}, {"name": "Bubble"}]})");
    }
};

// A width of 150 gives three notes side by side and no flash, while 60 gives a single column and
// the flash. With 6 notes asked for, that makes 6 * 3 = 18 notes in the first case and 6 * 1 = 6
// in the second.
TEST_F(NoteHitEffectTest, TheWidthDecidesTheFlashAndTheNotesAcross) {
    struct Case { float width; bool flash; int across; };
    for (const Case& c : {Case{150.0f, false, 3}, Case{60.0f, true, 1}}) {
        SCOPED_TRACE(c.width);
        auto* effect = Spawn<NoteHitEffect>("NoteHitEffect", {}, {0, 0, 0});
        ASSERT_NE(effect, nullptr);
        // As the power pattern fills it, through its port, right after the spawn.
        powers::INoteHitEffect& port = *effect;
        // The nodes, the number and the width must all be set before the next frame, because the
        // effect works with them from that frame on.
        port.SetNoteMeshNodesWorldPositions({{0, 0, 0}, {0, 300, 0}, {0, 600, 0}});
        port.SetNumberOfNotes(6);
        port.SetNoteMeshWidth(c.width);
        auto* flash = Find(effect, "Flash")->gameObject()->GetComponent<engine::ParticleSystem>();
        // Stopped by hand, so that a flash found playing after the next frame can only have been
        // started in that frame, once the width was known.
        flash->Stop();
        Frames(1);
        EXPECT_EQ(flash->isPlaying(), c.flash);
        EXPECT_FALSE(Find(effect, "Bubble")->gameObject()->activeSelf());
        auto* notes = Find(effect, "Notes")->gameObject()->GetComponent<AnimatingNotesMesh>();
        auto* ribbon = Find(effect, "Ribbon")->gameObject()->GetComponent<NotesMesh>();
        EXPECT_EQ(notes->numberOfNotesNextToEachOther, c.across);
        EXPECT_EQ(notes->notes().size(), static_cast<std::size_t>(6 * c.across));
        EXPECT_FLOAT_EQ(ribbon->width, c.width);
        Seconds(0.5f);
        EXPECT_GT(ribbon->length, 0.1f);
        // At 0.5 s the ribbon is still growing from its start: length has moved while position
        // stays 0. By 1.5 s position has moved too, and at 2.1 s the effect has ended.
        EXPECT_FLOAT_EQ(ribbon->position, 0.0f);
        EXPECT_GT(ribbon->mesh()->vertexCount(), 0);
        EXPECT_GT(notes->mesh()->vertexCount(), 0);
        Seconds(1.0f);
        EXPECT_GT(ribbon->position, 0.1f);  // the tail follows
        Seconds(0.6f);
        EXPECT_FALSE(effect->gameObject()->activeSelf());
        Frames(1);
    }
}

TEST_F(NoteHitEffectTest, WithoutNodesOnlyTheFlashAndTheHiddenBubble) {
    // A spawn with nodes first: the pooled instance must not keep them for the next one.
    auto* filled = Spawn<NoteHitEffect>("NoteHitEffect");
    ASSERT_NE(filled, nullptr);
    filled->SetNoteMeshNodesWorldPositions({{0, 0, 0}, {0, 300, 0}});
    // Long enough for the flight along the nodes to end by itself, so that the instance goes back
    // to the pool in the ordinary way with its nodes filled in.
    Seconds(2.2f);
    ASSERT_FALSE(filled->gameObject()->activeSelf());
    auto* effect = Spawn<NoteHitEffect>("NoteHitEffect");
    // Without this the test would prove nothing: only the same instance could still carry the
    // nodes of the spawn before.
    ASSERT_EQ(effect, filled);
    Frames(2);
    EXPECT_TRUE(Find(effect, "Flash")->gameObject()->GetComponent<engine::ParticleSystem>()->isPlaying());
    EXPECT_FALSE(Find(effect, "Bubble")->gameObject()->activeSelf());
    // With nodes the effect lasts about two seconds, so ending within two frames shows that none
    // were left over. The flash plays on regardless.
    EXPECT_FALSE(effect->gameObject()->activeSelf());
}

// Builds a vertical spline at x 0 whose length is simply the distance between its two nodes. The
// nodes have to be set before CalculateSpline, which works from them.
story::Spline2 Straight(float length) {
    story::Spline2 spline;
    spline.Nodes = {{0, 0}, {0, length}};
    spline.CalculateSpline();
    return spline;
}

TEST_F(PowerHitEffectsTest, RibbonRowsFollowTheLongerSideAndSidesOfNoLengthBuildNothing) {
    auto* ribbon = engine.CreateGameObject("Ribbon")->AddComponent<NotesMesh>();
    struct Case { float left, right, segmentEvery; int vertices, indices; };
    // Four vertices across a row make three quads, or 18 indices per segment. So 5 segments need 6
    // * 4 = 24 vertices and 5 * 18 = 90 indices, while two sides of 200 need 4 segments, 5 * 4 =
    // 20 vertices and 4 * 18 = 72 indices. A side or a segment length of zero, or a negative
    // segment length, must give an empty mesh.
    const Case cases[] = {
        {200, 220, 50, 24, 90},  // ceil(220 / 50) = 5 segments: 6 rows of 4 vertices
        {200, 200, 50, 20, 72},
        {0, 220, 50, 0, 0},      // no left side: the row step would divide by zero
        {200, 0, 50, 0, 0},
        {200, 220, 0, 0, 0},     // no segment length
        {200, 220, -5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.left << " " << c.right << " " << c.segmentEvery);
        // A length of 1 from position 0 covers the whole spline, so the counts depend on the sides
        // and the segment length alone.
        ribbon->length = 1.0f;
        ribbon->position = 0.0f;
        ribbon->segmentEvery = c.segmentEvery;
        story::Spline2 left = Straight(c.left), right = Straight(c.right);
        ribbon->BuildRibbon(left, right);
        EXPECT_EQ(ribbon->mesh()->vertexCount(), c.vertices);
        EXPECT_EQ(ribbon->mesh()->triangles().size(), static_cast<std::size_t>(c.indices));
    }
    story::Spline2 left = Straight(200), right = Straight(220);
    ribbon->BuildRibbon(left, right);
    const auto& v = ribbon->mesh()->vertices();
    ExpectNear(v[4 * 5], Vector3(0, 200, 0), 0.01f);       // the last row's left edge
    ExpectNear(v[4 * 5 + 2], Vector3(0, 220, 0), 0.01f);   // its right edge, scaled to its side
    EXPECT_EQ(ribbon->mesh()->colors()[0].a, 0.0f);
    EXPECT_EQ(ribbon->mesh()->GetTriangles(0)[0], 0);
    EXPECT_EQ(ribbon->mesh()->GetTriangles(0)[18], 4);
}

class SharkTest : public PowerHitEffectsTest {
protected:
    void SetUp() override {
        Template("FinalPowerHitEffect", R"({"components": [{"class": "FinalPowerHitEffect", "fields": {
            "baitPivot": "Bait", "sharkBaitLabel": "Bait/Label", "sharkPivot": "Shark",
            "movementStart": "Path/A", "movementEnd": "Path/B", "frenzyStart": "Path/C", "frenzyEnd": "Path/D", "moveOut": "Path/E",
            "movementCurve": [[0, 0], [1, 1]], "moveToFrenzyCurve": [[0, 0], [0.5, 1]], "frenzyCurve": [[0, 0], [1, 1]],
            "moveOutCurve": [[0, 0], [0.5, 1]], "sharkSpine": "Shark", "collisionHeadBone": "Shark/Head",
            "collisionTransform": "Shark/Head/Bite", "collisionArea": "Area"}}],
          "children": [{"name": "Bait", "children": [{"name": "Label"}]},
                       {"name": "Shark", "components": [{"class": "SkeletonAnimation", "fields": {"skeletonDataAsset": "Skeletons/Shark"}}],
                        "children": [{"name": "Head", "children": [{"name": "Bite"}]}]},
                       {"name": "Path", "children": [{"name": "A", "position": [-300, 0]}, {"name": "B", "position": [-150, 0]},
                                                     {"name": "C", "position": [-100, 0]}, {"name": "D", "position": [100, 0]},
                                                     {"name": "E", "position": [300, 0]}]},
                       {"name": "Area", "components": [{"class": "UIElement", "fields": {"mSize": [220, 210]}}]}]})");
    }
};

TEST_F(SharkTest, PointsMapToClampedCellsAndAnAreaOfNoSizeToCellZero) {
    auto* shark = Spawn<FinalPowerHitEffect>("FinalPowerHitEffect");
    ASSERT_NE(shark, nullptr);
    struct Case { Vector3 at; int cell; };
    // The 220 by 210 area around the origin is split into 22 columns and 21 rows of 10 by 10,
    // counted from the lower left. The point (5, 0) lies 115 from the left and 105 from the
    // bottom, so it is in column 11 and row 10, cell 11 + 10 * 22 = 231. Points outside are
    // clamped to the nearest edge cell, which is why (500, 500) gives the last one, 461.
    const Case cases[] = {{{-500, -500, 0}, 0}, {{500, 500, 0}, 461}, {{-105, -100, 0}, 0},
                          {{5, 0, 0}, 11 + 10 * 22}, {{-500, 100, 0}, 20 * 22}, {{500, -100, 0}, 21}};
    for (const Case& c : cases) EXPECT_EQ(shark->GetCellFromWorldPos(c.at), c.cell) << c.at.x << "," << c.at.y;
    auto* area = Find(shark, "Area")->gameObject()->GetComponent<OmbrelUI::UIElement>();
    // Either side at zero would mean dividing by zero when the cell is worked out, so both are
    // tried on their own, and each point must then answer cell 0.
    for (engine::Vector2 size : {engine::Vector2(0, 210), engine::Vector2(220, 0)}) {
        area->SetSize(size);
        for (const Case& c : cases) EXPECT_EQ(shark->GetCellFromWorldPos(c.at), 0);
    }
}

TEST_F(SharkTest, WithoutATableEveryPointAnswersTheDefaultAndABakedTableAddsTheLegs) {
    auto* shark = Spawn<FinalPowerHitEffect>("FinalPowerHitEffect");
    ASSERT_NE(shark, nullptr);
    const powers::IFinalPowerHitEffect& port = *shark;
    for (Vector3 p : {Vector3(0, 0, 0), Vector3(-500, 30, 0), Vector3(90, -90, 0)}) EXPECT_FLOAT_EQ(port.GetDelayFromWorldPos(p), 0.4f);
    // The table needs one entry for each cell. Its values are fractions of the frenzy, not
    // seconds, so 0 stands for a bite just as the frenzy begins.
    shark->normalizedCollisionDelays.assign(FinalPowerHitEffect::kCells, 0.0f);
    shark->normalizedCollisionDelays[461] = 0.5f;
    // movement 1 s + 0.4 + to the frenzy 0.5 s + frenzy 1 s × the cell's fraction
    EXPECT_FLOAT_EQ(port.GetDelayFromWorldPos({500, 500, 0}), 1.0f + 0.4f + 0.5f + 0.5f);
    // The origin falls into a cell with fraction 0, which leaves only the legs before the frenzy:
    // 1.0 + 0.4 + 0.5 = 1.9 s.
    EXPECT_FLOAT_EQ(port.GetDelayFromWorldPos({0, 0, 0}), 1.9f);
}

TEST_F(SharkTest, SetCenterMovesTheEffectAlongXAndLeavesTheBaitWhereItWas) {
    auto* shark = Spawn<FinalPowerHitEffect>("FinalPowerHitEffect", {}, {40, 70, 0});
    ASSERT_NE(shark, nullptr);
    const Vector3 bait = Find(shark, "Bait")->position();
    const Vector3 before = shark->transform()->position();
    // The y and z of 999 are there to be ignored. The effect moves 160 to the left, from x 40 to
    // −120, so the bait, as its child, has to be moved back by as much to keep its place in the
    // world.
    shark->SetCenter({-120, 999, 999});
    EXPECT_EQ(shark->transform()->position(), Vector3(-120, before.y, before.z));
    ExpectNear(Find(shark, "Bait")->position(), bait, 1e-3f);
}

TEST_F(SharkTest, BakingGivesEachCellTheFrenzyFractionOfItsNearestBite) {
    auto* shark = Spawn<FinalPowerHitEffect>("FinalPowerHitEffect");
    ASSERT_NE(shark, nullptr);
    // Ends the animation started by the spawn, so that it does not move the shark while the bake
    // is placing it.
    shark->Terminate();
    // The fixture's bites at 1.75 s and 2.25 s of a frenzy from 1.5 s to 2.5 s, played twice over
    // the swim from x −100 to 100: the bites land near f 0.125 and 0.375, then 0.625 and 0.875.
    ASSERT_TRUE(shark->CalculateCollisionDelays(200));
    ASSERT_EQ(shark->normalizedCollisionDelays.size(), 462u);
    struct Case { float x, f; };
    // (The last bites land beyond the area's right edge, so its cells there are nearer the third.)
    for (const Case& c : {Case{-75, 0.125f}, Case{-25, 0.375f}, Case{25, 0.625f}}) {
        const int cell = shark->GetCellFromWorldPos({c.x + 60, 0, 0});  // the head bone is 60 ahead
        EXPECT_NEAR(shark->normalizedCollisionDelays[static_cast<std::size_t>(cell)], c.f, 0.05f) << c.x;
    }
    EXPECT_FALSE(Find(shark, "Shark")->localPosition() == Vector3::zero());
}

TEST_F(SharkTest, TheBaitScalesInThenTheSharkSwimsItsFourLegsAndTheLabelShrinks) {
    auto* shark = Spawn<FinalPowerHitEffect>("FinalPowerHitEffect");
    ASSERT_NE(shark, nullptr);
    EXPECT_FALSE(Find(shark, "Shark")->gameObject()->activeSelf());
    Seconds(0.42f);
    EXPECT_TRUE(Find(shark, "Shark")->gameObject()->activeSelf());
    Seconds(1.0f);
    ExpectNear(Find(shark, "Shark")->localPosition(), {-150, 0, 0}, 5.0f);
    EXPECT_FLOAT_EQ(Find(shark, "Bait/Label")->localScale().x, 0.0f);
    Seconds(1.0f);
    EXPECT_FALSE(Find(shark, "Bait")->gameObject()->activeSelf());  // baitRemoveTime 2 s after the shark starts
    Seconds(0.5f);
    // The shark has already been on its way out for about 0.02 s here, and that leg covers 200
    // units in 0.5 s, so the tolerance is wider than at the slower second leg.
    ExpectNear(Find(shark, "Shark")->localPosition(), {100, 0, 0}, 10.0f);
    Seconds(0.55f);
    EXPECT_FALSE(shark->gameObject()->activeSelf());
    // The next spawn shows the label and the bait again, the bait back at the origin.
    auto* again = Spawn<FinalPowerHitEffect>("FinalPowerHitEffect");
    ASSERT_EQ(again, shark);
    EXPECT_FLOAT_EQ(Find(shark, "Bait/Label")->localScale().x, 1.0f);
    EXPECT_TRUE(Find(shark, "Bait")->gameObject()->activeSelf());
}

TEST_F(PowerHitEffectsTest, ThePowerPatternsFindTheirPortsOnTheShippedEffects) {
    // This pool is wrapped in the port that the power patterns use. They receive only a transform
    // and look up the effect's interface on it, so the component must sit on the spawned object or
    // below it.
    BoardEffectPool port(effects::EffectPool::CreateInstance(true));
    engine::Transform* notes = port.SpawnEffect("NoteHitEffect", {0, 0, 0}, 4);
    ASSERT_NE(notes, nullptr);
    EXPECT_NE(notes->gameObject()->GetComponentInChildren<powers::INoteHitEffect>(), nullptr);
    engine::Transform* shark = port.SpawnEffect("FinalPowerHitEffect", {0, 0, 0}, 4);
    ASSERT_NE(shark, nullptr);
    auto* bites = shark->gameObject()->GetComponentInChildren<powers::IFinalPowerHitEffect>();
    ASSERT_NE(bites, nullptr);
    // The shipped shark has no baked table: every tile keeps the final power's 0.4 s.
    for (Vector3 p : {Vector3(-400, 300, 0), Vector3(0, 0, 0), Vector3(400, -300, 0)}) EXPECT_FLOAT_EQ(bites->GetDelayFromWorldPos(p), 0.4f);
    // An unknown name and a port without a pool both answer null, so callers must check the
    // transform before using it.
    EXPECT_EQ(port.SpawnEffect("Nope", {0, 0, 0}, 4), nullptr);
    EXPECT_EQ(BoardEffectPool(nullptr).SpawnEffect("NoteHitEffect", {0, 0, 0}, 4), nullptr);
    Seconds(5.0f);
}

}  // namespace
}  // namespace leveleffects
