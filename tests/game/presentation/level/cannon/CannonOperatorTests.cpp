// The cannon cat: its animation names by mood and costume, the aim scrubbing, the throw's mixes
// and the timing and path of the thrown piece.
#include "game/presentation/level/cannon/CannonAnimations.h"
#include "game/presentation/level/cannon/ThrowMotion.h"

#include <gtest/gtest.h>

#include <string>

namespace cannonview {
namespace {

using engine::Vector3;

TEST(CannonCatMood, FiveBallsOrFewerMakeAnActiveCatSad) {
    struct Case {
        int ballsLeft;
        bool catActive;
        bool sad;
    };
    for (const Case& c : {Case{6, true, false}, Case{5, true, true}, Case{1, true, true}, Case{0, true, true},
                          Case{5, false, false}, Case{0, false, false}})
        EXPECT_EQ(IsSad(c.ballsLeft, c.catActive), c.sad) << c.ballsLeft << " balls, active " << c.catActive;
}

TEST(CannonCatAnimations, NamesFollowMoodAndCostume) {
    struct Case {
        CatAnimation use;
        CatLook look;
        const char* name;
    };
    const CatLook normal{false, false, true}, sad{true, false, true}, costume{false, true, true}, costumeSad{true, true, true};
    const CatLook inactive{false, false, false}, inactiveCostume{false, true, false}, inactiveButSad{true, false, false};
    const Case cases[] = {
        {CatAnimation::Aim, normal, "Aim"},
        {CatAnimation::Aim, sad, "Aim2"},
        {CatAnimation::Aim, costume, "Aim3_Beekeeper"},
        {CatAnimation::Aim, costumeSad, "Aim4_Beekeeper"},
        {CatAnimation::Idle, sad, "Idle_sad"},
        {CatAnimation::Idle, costume, "Idle2_Beekeeper"},
        {CatAnimation::Idle, costumeSad, "Idle_sad2_Beekeeper"},
        {CatAnimation::ThrowUp, sad, "Throwsad"},
        {CatAnimation::ThrowUp, costumeSad, "Throwsad_Beekeeper"},
        {CatAnimation::ThrowLeft, normal, "Throw2"},
        {CatAnimation::ThrowRight, costumeSad, "Throwsad3_Beekeeper"},
        // An inactive cat throws straight, and is never sad.
        {CatAnimation::ThrowLeft, inactive, "Throw"},
        {CatAnimation::ThrowRight, inactiveCostume, "Throw_Beekeeper"},
        {CatAnimation::Idle, inactiveButSad, "Idle"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(AnimationName(c.use, c.look)), c.name) << static_cast<int>(c.use);
}

TEST(CannonCatAim, TargetFollowsTheAimFasterWhenItMayBeShot) {
    constexpr float kFrame = 1.0f / 60.0f;
    EXPECT_NEAR(StepAimTarget(0.0f, 1.0f, kFrame, true), 20.0f / 60.0f, 1e-6f);
    EXPECT_NEAR(StepAimTarget(0.0f, 1.0f, kFrame, false), 5.0f / 60.0f, 1e-6f);
    EXPECT_NEAR(StepAimTarget(0.5f, -0.5f, kFrame, true), 0.5f - 20.0f / 60.0f, 1e-6f);
    // A long frame reaches the aim and never overshoots it.
    EXPECT_FLOAT_EQ(StepAimTarget(-0.3f, 0.8f, 1.0f, false), 0.8f);
}

TEST(CannonCatAim, ScrubShowsLeftAtTheStartAndStraightUpAtTheMiddle) {
    EXPECT_FLOAT_EQ(AimScrubTime(2.0f, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(AimScrubTime(2.0f, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(AimScrubTime(2.0f, 1.0f), 2.0f);
    EXPECT_FLOAT_EQ(AimScrubTime(2.0f, 0.5f), 1.5f);
}

TEST(CannonCatThrow, StraightUpMixesOnlyTheUpThrow) {
    const ThrowMix up = ThrowMixFor(0.0f);
    EXPECT_FLOAT_EQ(up.up, 1.0f);
    EXPECT_FLOAT_EQ(up.sideways, 0.0f);
    const ThrowMix left = ThrowMixFor(-0.25f);
    EXPECT_FLOAT_EQ(left.up, 0.75f);
    EXPECT_FLOAT_EQ(left.sideways, 0.25f);
    EXPECT_TRUE(ThrowsLeft(-0.25f));
    EXPECT_FALSE(ThrowsLeft(0.0f));
}

TEST(ThrownPiece, WaitsInThePawThenFliesByDistanceAndBounce) {
    EXPECT_FLOAT_EQ(PawHoldSeconds(1.6f), 0.25f);
    EXPECT_FLOAT_EQ(PawHoldSeconds(1.0f), 0.4f);
    EXPECT_FLOAT_EQ(FlightSeconds(1500.0f, 3000.0f, true), 0.5f * 1.54f);
    EXPECT_FLOAT_EQ(FlightSeconds(1500.0f, 3000.0f, false), 0.5f * 1.65f);
    // Broken tuning lets go and lands at once instead of waiting forever or for a negative time.
    for (float speed : {0.0f, -2.0f}) {
        EXPECT_FLOAT_EQ(PawHoldSeconds(speed), 0.0f) << speed;
        EXPECT_FLOAT_EQ(FlightSeconds(1500.0f, speed, false), 0.0f) << speed;
    }
}

TEST(ThrownPiece, LeavesThePawOntoTheTrajectoryAndDropsToTheBoardHalfWay) {
    const FlightFrame flight{Vector3(0.0f, 0.0f, 0.0f), Vector3(10.0f, 0.0f, 0.0f), Vector3(10.0f, 100.0f, 0.0f), 5.0f, -2.0f};
    struct Case {
        float elapsedBefore;
        float progress;
        Vector3 expected;
    };
    const Case cases[] = {
        {0.0f, 0.0f, {0.0f, 0.0f, 5.0f}},                           // still where the paw left it
        {kLeaveThePawSeconds / 2, 0.0f, {5.0f, 0.0f, 5.0f}},       // half-way onto the trajectory's start
        {kLeaveThePawSeconds, 0.25f, {10.0f, 25.0f, 5.0f}},        // on the trajectory, above the board
        {1.0f, 0.5f, {10.0f, 50.0f, -2.0f}},                       // half-way: at the board's depth
        {1.0f, 1.4f, {10.0f, 100.0f, -2.0f}},                      // an overshooting curve stops at the end
        {kLeaveThePawSeconds / 2, -0.5f, {5.0f, 0.0f, 5.0f}},      // and a negative one at the start
    };
    for (const Case& c : cases) {
        const Vector3 p = FlightPosition(flight, c.elapsedBefore, c.progress);
        EXPECT_NEAR(p.x, c.expected.x, 1e-4f) << c.elapsedBefore << " " << c.progress;
        EXPECT_NEAR(p.y, c.expected.y, 1e-4f) << c.elapsedBefore << " " << c.progress;
        EXPECT_FLOAT_EQ(p.z, c.expected.z) << c.elapsedBefore << " " << c.progress;
    }
}

}  // namespace
}  // namespace cannonview
