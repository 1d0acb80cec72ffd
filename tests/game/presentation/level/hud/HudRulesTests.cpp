// The HUD's arithmetic: star bars, goal text, the special-booster pick and the saved kittens' fall,
// walk, depth order and flight.
#include "game/presentation/level/hud/HudRules.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace hud {
namespace {

// Each bar fills over the stretch from the previous threshold to its own, the first one from zero.
// At 1500 points the first is full and the second has (1500 - 1000) / (2000 - 1000) = 0.5. Points
// below zero or past the last threshold stay within 0 and 1.
TEST(StarBars, FillBetweenTheirThresholds) {
    const std::vector<int> t{1000, 2000, 3000};
    struct Case {
        int points;
        std::array<float, 3> fills;
    } cases[] = {
        {0, {0, 0, 0}},
        {500, {0.5f, 0, 0}},
        {1000, {1, 0, 0}},  // exactly at a threshold: that bar full, the next empty
        {1500, {1, 0.5f, 0}},
        {3000, {1, 1, 1}},
        {9000, {1, 1, 1}},
        {-50, {0, 0, 0}},
    };
    // Compares floats exactly, which works because 0, 0.5 and 1 have exact binary forms. A new
    // case with a fraction such as a third would need a tolerance.
    for (const Case& c : cases) EXPECT_EQ(StarBarFills(c.points, t), c.fills) << c.points;
}

TEST(StarBars, EqualThresholdsLeaveTheirBarEmpty) {
    for (int points : {0, 1000, 1500, 5000}) {
        // The second bar runs from 1000 to 1000, a stretch of no length that would mean dividing
        // by zero. It stays empty even at 5000 points, far past its threshold.
        EXPECT_FLOAT_EQ(StarBarFills(points, {1000, 1000, 2000})[1], 0.0f) << points;
        // The first bar has the same problem when its threshold is 0, since its stretch starts at
        // 0 as well.
        EXPECT_FLOAT_EQ(StarBarFills(points, {0, 10, 20})[0], 0.0f) << points;
    }
    // Fewer thresholds than bars leave the missing bars empty.
    EXPECT_EQ(StarBarFills(5000, {1000}), (std::array<float, 3>{1, 0, 0}));
    EXPECT_EQ(StarBarFills(5000, {}), (std::array<float, 3>{0, 0, 0}));
}

TEST(HudTexts, GoalAndButtonNames) {
    EXPECT_EQ(GoalLabelText(3, 12), "3 / 12");
    EXPECT_EQ(BoosterButtonName(2, "BoosterShield"), "2ButtonBoosterShield");
    EXPECT_FLOAT_EQ(PlankWidth(3), 350.0f);
    EXPECT_FLOAT_EQ(PlankWidth(0), 0.0f);
}

TEST(SpecialBoosterPick, ExtraMovesWhenFewBallsAreLeftElseACandidate) {
    const std::vector<std::string> candidates{"BoosterShield", "BoosterSuperAim"};
    // Stands in for the random draw: it gets the number of candidates and returns the last index,
    // so two candidates give index 1, super aim.
    auto last = [](int count) { return count - 1; };
    EXPECT_EQ(ChooseSpecialBooster(9, candidates, last), "BoosterExtraMoves");
    EXPECT_EQ(ChooseSpecialBooster(0, {}, last), "BoosterExtraMoves");
    // Nine balls still bring extra moves and ten are the first count that goes to the candidates,
    // so these cases hold both sides of the limit.
    EXPECT_EQ(ChooseSpecialBooster(10, candidates, last), "BoosterSuperAim");
    // No candidates and enough balls give an empty name, which means no offer.
    EXPECT_EQ(ChooseSpecialBooster(10, {}, last), "");
    // A draw out of range is kept inside the list.
    EXPECT_EQ(ChooseSpecialBooster(10, candidates, [](int) { return 7; }), "BoosterSuperAim");
}

TEST(KittenFall, TheParachuteLoopsForWhatTheUnfoldingAndLandingLeave) {
    // Unfolding and landing take 2.35 seconds together, so a fall of 2.5 leaves 0.15 for the loop.
    // A fall of 2.0 would leave -0.35 and is held at zero.
    EXPECT_NEAR(ParachuteLoopSeconds(2.5f), 0.15f, 1e-5f);
    // Too short a fall has nothing to loop (it would loop for ever otherwise).
    EXPECT_FLOAT_EQ(ParachuteLoopSeconds(2.0f), 0.0f);
    EXPECT_NEAR(ParachuteLoopSeconds(kFoldOutDuration + kLandingDuration), 0.0f, 1e-6f);
}

TEST(KittenWalk, HopsAndDuration) {
    const engine::Vector3 from{0, 0, 0};
    struct Case {
        const char* name;
        engine::Vector3 to;
        float step;
        float duration;
        int hops;
    } cases[] = {
        {"three steps", {30, 0, 0}, 10, 0.9f, 3},
        {"a part step is a whole hop", {25, 0, 0}, 10, 0.75f, 3},
        {"zero length", {0, 0, 0}, 10, 0.25f, 0},
        {"zero step length", {30, 0, 0}, 0, 0.25f, 0},
        {"negative step length", {30, 0, 0}, -5, 0.25f, 0},
    };
    for (const Case& c : cases) {
        WalkPlan plan = PlanWalk(from, c.to, c.step);
        EXPECT_NEAR(plan.duration, c.duration, 1e-5f) << c.name;
        EXPECT_EQ(plan.hops, c.hops) << c.name;
    }
}

TEST(KittenWalk, APoseHopsAndSquashesOnlyWithHops) {
    const engine::Vector3 from{0, 0, 0}, to{20, 0, 0};
    WalkPlan plan = PlanWalk(from, to, 10);  // two hops
    // The last argument is the fraction of the walk, not seconds. A quarter of 20 units is x = 5,
    // the middle of the first of two hops, where the full height of 8 is reached.
    WalkPose top = WalkPoseAt(plan, from, to, 8, 0.25f);
    EXPECT_NEAR(top.position.x, 5, 1e-4f);
    EXPECT_NEAR(top.position.y, 8, 1e-4f);
    // Halfway along the walk the first hop has just ended, so the kitten is on the ground and
    // squashed.
    WalkPose landed = WalkPoseAt(plan, from, to, 8, 0.5f);
    EXPECT_NEAR(landed.position.y, 0, 1e-4f);
    EXPECT_LT(landed.scale.x, 1.0f);

    // A step length of zero gives no hops. The kitten still moves along the line, but the height
    // of 8 has no effect and the scale stays at 1.
    WalkPlan still = PlanWalk(from, to, 0);
    WalkPose flat = WalkPoseAt(still, from, to, 8, 0.25f);
    EXPECT_NEAR(flat.position.x, 5, 1e-4f);
    EXPECT_FLOAT_EQ(flat.position.y, 0);
    EXPECT_FLOAT_EQ(flat.scale.x, 1);
    EXPECT_FLOAT_EQ(flat.scale.y, 1);
}

TEST(KittenArea, RandomPointsLieInTheQuad) {
    // The corners go round the quad in order. The first fraction runs along the edge from the
    // first corner to the second and the other across it: 0.25 of 100 is x = 25 and 0.5 of 50 is y
    // = 25. Listing them crosswise would fold the area.
    const std::array<engine::Vector3, 4> corners{{{0, 0, 0}, {100, 0, 0}, {100, 50, 0}, {0, 50, 0}}};
    engine::Vector3 p = WalkingAreaPoint(corners, 0.25f, 0.5f);
    EXPECT_FLOAT_EQ(p.x, 25);
    EXPECT_FLOAT_EQ(p.y, 25);
    EXPECT_FLOAT_EQ(WalkingAreaPoint(corners, 1, 1).x, 100);
}

TEST(KittenArea, HigherKittensDrawBehindAndEqualHeightsGoByX) {
    // As floats, three of the four kittens share the height 10, so x decides among them and they
    // come out as 1, 2, 5 behind the one at height 30.
    std::vector<engine::Vector3> kittens{{5, 10, 0}, {1, 10, 0}, {0, 30, 0}, {2, 10.0000001f, 0}};
    std::stable_sort(kittens.begin(), kittens.end(), DrawsBehind);
    EXPECT_FLOAT_EQ(kittens[0].y, 30);
    EXPECT_FLOAT_EQ(kittens[1].x, 1);
    EXPECT_FLOAT_EQ(kittens[2].x, 2);
    EXPECT_FLOAT_EQ(kittens[3].x, 5);
    const engine::Vector2 span{-5, -1};
    EXPECT_FLOAT_EQ(KittenDepth(0, 4, span), -5.0f);
    // The span is divided by the number of kittens: -5 + 4 * 2 / 4 = -3. The last of four
    // therefore gets -2 and stops short of the span's end at -1.
    EXPECT_FLOAT_EQ(KittenDepth(2, 4, span), -3.0f);
}

TEST(KittenFlight, SwingsTowardsTheTargetsSide) {
    // The sign follows the side on which the target lies: 50 to the right gives 100 and 50 to the
    // left gives -100.
    EXPECT_FLOAT_EQ(FlightSwing({0, 0, 0}, {50, 100, 0}), 100);
    EXPECT_FLOAT_EQ(FlightSwing({0, 0, 0}, {-50, 100, 0}), -100);
    engine::Vector3 mid = FlightPosition({0, 0, 0}, {-50, 100, 0}, 0.5f, 100, -225);
    // Halfway the sine is 1, so the whole swing is added to the straight line's -25, and the
    // height of 100 is taken from its 50.
    EXPECT_NEAR(mid.x, -25 - 100, 1e-3f);
    EXPECT_NEAR(mid.y, 50 - 100, 1e-3f);
    EXPECT_FLOAT_EQ(mid.z, -225);
    engine::Vector3 end = FlightPosition({0, 0, 0}, {-50, 100, 0}, 1.0f, 100, -225);
    // At the end the sine is back at zero and the kitten is on its target. The tolerance allows
    // for the small remainder that a float sine of pi leaves.
    EXPECT_NEAR(end.x, -50, 1e-3f);
    EXPECT_NEAR(end.y, 100, 1e-3f);
}

}  // namespace
}  // namespace hud
