// The game view's rules: the intro pan's speed-up and its restoring, points and sounds of cleared
// pieces, the summary text, the board-bound effects, the view's size and the objective's result.
#include "game/presentation/level/view/GameViewRules.h"

#include "engine/device/Time.h"
#include "engine/scene/Engine.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace gameview {
namespace {

using board::HitCause;

// Two presses taking the scale from 1 to 16 fits a factor of four each: 1 to 4, then 4 to 16.
// Press returns the scale it has just set.
TEST(IntroPanSpeedUp, TwoPressesRunSixteenTimesFasterAndTheEndRestoresOne) {
    engine::Engine engine;
    {
        // The restorer has a block of its own so that its destructor runs before the last check.
        // The scale is static state, so without the restorer a sped-up value would outlive the
        // pan.
        TimeScaleRestorer restorer;
        IntroPanSpeedUp::Press();
        EXPECT_FLOAT_EQ(IntroPanSpeedUp::Press(), 16.0f);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 16.0f);
    }  // the pan cut short
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST(IntroPanSpeedUp, PressesCompoundOnlyUpToTheCap) {
    engine::Engine engine;
    TimeScaleRestorer restorer;
    // Uncapped, 200 fourfold presses would overflow a float to infinity, so this also shows that
    // the cap holds at every step.
    for (int i = 0; i < 200; ++i) IntroPanSpeedUp::Press();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), IntroPanSpeedUp::kMaxTimeScale);
    // After works from its argument, not from the current scale: 512 would pass the cap and is cut
    // to 1024, and 1024 stays put.
    EXPECT_FLOAT_EQ(IntroPanSpeedUp::After(512.0f), 1024.0f);
    EXPECT_FLOAT_EQ(IntroPanSpeedUp::After(1024.0f), 1024.0f);
}

TEST(ClearedPiece, PointsDriftUnlessAPowerHitItAndTheSoundFollowsTheCause) {
    struct Case {
        int points;
        HitCause cause;
        bool disabled;
        bool death;
        bool drifts;
        const char* sound;
    };
    // Points drift only when they are above zero, not disabled and not caused by a power. The
    // sound is chosen separately: a death outranks a power, which outranks the ordinary pop.
    const Case cases[] = {
        {10, HitCause::Cluster, false, false, true, "bubblePop"},
        {10, HitCause::DirectHit, false, false, true, "bubblePop"},
        {10, HitCause::Power, false, false, false, "poppedByPower"},
        {0, HitCause::Cluster, false, false, false, "bubblePop"},
        {10, HitCause::Cluster, true, false, false, "bubblePop"},
        {10, HitCause::Power, false, true, false, "deathBubblePop"},
        {10, HitCause::Cluster, false, true, true, "deathBubblePop"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShowsDriftingPoints(c.points, c.cause, c.disabled), c.drifts) << c.points << " " << static_cast<int>(c.cause);
        // Wrapping one side in std::string compares the characters; two C strings would be
        // compared by address.
        EXPECT_EQ(std::string(ClearedPieceSound(c.death, c.cause)), c.sound) << static_cast<int>(c.cause);
    }
}

TEST(TurnSummary, ShowsTheTotalAndTheMultiplierLessOne) {
    // A multiplier of 1 leaves 0 to show, so there is no text at all rather than "450x0".
    EXPECT_EQ(SummaryPointsText(450, 3), std::optional<std::string>("450x2"));
    EXPECT_EQ(SummaryPointsText(450, 2), std::optional<std::string>("450x1"));
    EXPECT_EQ(SummaryPointsText(450, 1), std::nullopt);
    EXPECT_EQ(SummaryPointsText(0, 3), std::nullopt);
    EXPECT_EQ(SummaryPointsText(450, 3, true), std::nullopt);
    // The rectangle's centre is (120, 230); going down half its height, 30, and 50 more gives y =
    // 150, which is 50 below its lower edge at 200.
    const engine::Vector3 at = SummaryPointsPosition(engine::Rect(100.0f, 200.0f, 40.0f, 60.0f));
    EXPECT_EQ(at, engine::Vector3(120.0f, 230.0f - (30.0f + 50.0f), 0.0f));
}

TEST(BoardBoundEffects, TheNineEffectsPanWithTheBoard) {
    for (const char* name : {"OmbrelStarSingleHitEffect", "FinalPowerHitEffect", "OmbrelStarHitEffect", "SummaryPoints", "FrogHitEffect",
                             "IceExplode", "BubblePopSmoke", "NoteHitEffect", "BurnEffect"})
        EXPECT_TRUE(IsBoardBoundEffect(name)) << name;
    // The lower-case name shows that matching is case-sensitive, and the empty name matches
    // nothing.
    for (const char* name : {"DriftingPoints", "HotStreakEffect", "SavedKittenEffect", "", "bubblepopsmoke"})
        EXPECT_FALSE(IsBoardBoundEffect(name)) << name;
}

TEST(GameViewSize, WideScreensWidenEndlessLevelsAndShowTheSideBars) {
    struct Case {
        const char* name;
        engine::Vector2 screen;
        bool endless;
        engine::Vector2 size;
        bool sideBars;
    };
    const engine::Vector2 original(640.0f, 1136.0f);
    // Endless at aspect 0.5 gives 640 + 180 * 0.5 = 730 wide, and 730 / 0.5 = 1460 high. At aspect
    // 1.6 the width would be 928 and stops at 850; that is too narrow for the aspect at height
    // 1136, so it grows to 1136 * 1.6 = 1817.6. A zero screen height has no aspect, and the
    // original size is kept.
    const Case cases[] = {
        {"same aspect", {640.0f, 1136.0f}, false, {640.0f, 1136.0f}, false},
        {"taller screen grows the height", {640.0f, 1386.0f}, false, {640.0f, 1386.0f}, false},
        {"wider screen grows the width", {1136.0f, 1136.0f}, false, {1136.0f, 1136.0f}, true},
        {"endless widens by 180 per aspect", {640.0f, 1280.0f}, true, {730.0f, 1460.0f}, true},
        {"endless width stops at 850", {1600.0f, 1000.0f}, true, {1817.6f, 1136.0f}, true},
        {"no screen height", {640.0f, 0.0f}, false, {640.0f, 1136.0f}, false},
    };
    for (const Case& c : cases) {
        const ViewSize size = CalculateViewSizeForScreen(original, c.screen, c.endless);
        EXPECT_NEAR(size.size.x, c.size.x, 0.01f) << c.name;
        EXPECT_NEAR(size.size.y, c.size.y, 0.01f) << c.name;
        EXPECT_EQ(size.sideBarsActive, c.sideBars) << c.name;
    }
}

TEST(ObjectiveResult, OnlyABuyGrantsTheGiftAsBoughtAndAForcedCloseGrantsNothing) {
    EXPECT_EQ(ObjectiveResultOr(std::nullopt), ObjectiveResult::NoFreeBeeObtained);
    // An unknown number is treated like a missing result, so neither can grant a gift.
    EXPECT_EQ(ObjectiveResultOr(7), ObjectiveResult::NoFreeBeeObtained);
    EXPECT_EQ(ObjectiveResultOr(1), ObjectiveResult::FreebieBought);
    EXPECT_EQ(ObjectiveResultOr(2), ObjectiveResult::FreebieFromAd);
    EXPECT_FALSE(GrantsFreeGift(ObjectiveResult::NoFreeBeeObtained));
    EXPECT_TRUE(GrantsFreeGift(ObjectiveResult::FreebieFromAd));
    EXPECT_TRUE(FreeGiftWasBought(ObjectiveResult::FreebieBought));
    // Granting and buying are separate questions: a gift from an ad is granted but does not count
    // as bought.
    EXPECT_FALSE(FreeGiftWasBought(ObjectiveResult::FreebieFromAd));
}

}  // namespace
}  // namespace gameview
