// The rising texts, the flying move counter, the power-ready label and the bonus pickup.
#include "game/presentation/level/effects/BonusPieceCollectedEffect.h"
#include "game/presentation/level/effects/TextEffects.h"

#include "../LevelEffectsFixture.h"

#include "engine/console/Debug.h"
#include "engine/device/Input.h"
#include "game/board/modules/TurnModuleContext.h"
#include "game/board/setup/LevelVisuals.h"
#include "game/board/setup/SoundDatabase.h"
#include "game/powers/cats/PowerEffectPorts.h"
#include "ui/toolkit/text/labels/UIFontStyle.h"

#include <gtest/gtest.h>

namespace leveleffects {
namespace {

using engine::Vector3;
using testing::kFrame;
using testing::LevelEffectsTest;

// Counts the frames until the effect is back in the pool.
int FramesUntilDone(LevelEffectsTest& test, effects::SpawnedEffect* effect, const std::function<void()>& step) {
    int frames = 0;
    // Each pass calls the given step once, so the result is the number of frames the object stayed
    // active. An effect that is already inactive gives 0, and one that does not finish stops at
    // 1000, which makes a comparison of frame counts fail instead of leaving the test hanging.
    while (effect->gameObject()->activeSelf() && frames < 1000) {
        step();
        ++frames;
    }
    (void)test;
    return frames;
}

// Holds the templates and font styles the text effects share. A template's fields name child
// objects, so "label": "Label" binds the effect's label to the child called Label, and renaming
// one side without the other leaves the field unbound.
class TextEffectsTest : public LevelEffectsTest {
protected:
    void SetUp() override {
        // Curves of 0.5 s: a tween of them ends in its 31st step at 60 frames a second.
        const std::string curves = R"("scale": [[0, 0], [0.5, 1]], "drift": [[0, 0], [0.5, 1]], "fade": [[0, 1], [0.5, 0]])";
        Template("DriftingPoints", R"({"components": [{"class": "DriftingPointsEffect", "fields": {"label": "Label", )" + curves +
                                       R"(}}], "children": [{"name": "Label", "components": [{"class": "UIElement"}, {"class": "UILabel"}]}]})");
        Template("HotStreakEffect", R"({"components": [{"class": "HotStreakEffect", "fields": {"label": "Label", )" + curves +
                                        R"(}}], "children": [{"name": "Label", "components": [{"class": "UIElement"}, {"class": "UILabel"}]}]})");
        // This effect has two labels: the field named label is bound to the child Points and the
        // field named text to the child Caption. The checks further down read the number from the
        // first and the wording from the second.
        Template("SummaryPoints", R"({"components": [{"class": "SummaryPointsEffect", "fields": {"label": "Points", "text": "Caption", )" +
                                      curves + R"(}}], "children": [{"name": "Points", "components": [{"class": "UILabel"}]},
                                                                    {"name": "Caption", "components": [{"class": "UILabel"}]}]})");
        // Styles are set for blue, red and white alone, and the fallback test depends on that:
        // adding a pink style here would take away its case. The tests compare the last part of
        // the path, so "Fonts/DriftBlue" is seen as the style name "DriftBlue".
        auto visuals = std::make_shared<board::LevelVisuals>();
        visuals->fontStyleBlue = "Fonts/DriftBlue";
        visuals->fontStyleRed = "Fonts/DriftRed";
        visuals->fontStyleWhite = "Fonts/DriftWhite";
        pieces_.levelVisuals = visuals;
    }
    // Steps the whole engine rather than the effect alone, so the count includes whatever the pool
    // and the tweens need to bring the object back to rest.
    int Run(effects::SpawnedEffect* effect) {
        return FramesUntilDone(*this, effect, [this] { engine.Step(kFrame); });
    }
};

TEST_F(TextEffectsTest, RisingTextsTakeTheirTextAndStyleAndEndOneFrameApart) {
    // Each pool's first instance is made in its first spawn; the frames are counted on reused ones.
    for (const char* name : {"DriftingPoints", "HotStreakEffect", "SummaryPoints"}) Run(Pool().SpawnEffect(name, {}, 0));
    // The arguments are read by position: first the text, then the flag that picks the font style.
    auto* drifting = Spawn<DriftingPointsEffect>("DriftingPoints", {std::string("+120"), board::MatchFlag("Blue")});
    ASSERT_NE(drifting, nullptr);
    OmbrelUI::UILabel* label = drifting->label.Peek();
    EXPECT_EQ(label->Text(), "+120");
    EXPECT_TRUE(label->DontLocalize());  // a number, not a key to translate
    ASSERT_NE(label->FontStyle(), nullptr);
    EXPECT_EQ(label->FontStyle()->name(), "DriftBlue");
    EXPECT_FLOAT_EQ(label->Alpha(), 1.0f);
    // The scale curve starts at 0, so the text has no size until the first step. Alpha is 1 at the
    // same moment because the fade curve runs the other way, from 1 to 0.
    EXPECT_EQ(label->transform()->localScale(), Vector3::zero());
    const int driftFrames = Run(drifting);
    // The object is back in its pool by now, but its label can still be read and keeps the values
    // of the last step. These are the curve ends: alpha 0 and scale 1.
    EXPECT_FLOAT_EQ(label->Alpha(), 0.0f);
    EXPECT_EQ(label->transform()->localScale(), Vector3::one());
    const float height = label->transform()->localPosition().y;
    // The drift height is checked as a range from 1 to 3.5, while the summary text below has to
    // end at exactly 1, the last value of the same drift curve.
    EXPECT_GE(height, 1.0f);
    EXPECT_LE(height, 3.5f);

    auto* streak = Spawn<HotStreakEffect>("HotStreakEffect");
    ASSERT_NE(streak, nullptr);
    const int streakFrames = Run(streak);
    // All three effects use the same 0.5 s curves, so a difference in length comes from how each
    // one ends. The drifting text stays one frame longer than the streak, and the summary text
    // takes as long as the drifting one.
    EXPECT_EQ(driftFrames, streakFrames + 1);

    auto* summary = Spawn<SummaryPointsEffect>("SummaryPoints", {std::string("5000"), board::MatchFlag("Red"), std::string("Bonus")});
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->label.Peek()->Text(), "5000");
    EXPECT_EQ(summary->text.Peek()->Text(), "Bonus");
    EXPECT_EQ(Run(summary), driftFrames);
    EXPECT_FLOAT_EQ(summary->text.Peek()->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(summary->label.Peek()->transform()->localPosition().y, 1.0f);
}

TEST_F(TextEffectsTest, AColourWithoutItsOwnStyleTakesTheWhiteOne) {
    // Pink has no style of its own and the second flag is empty; both have to end up with white.
    // Running each text to its end returns it to the pool before the next spawn.
    for (const board::MatchFlag& flag : {board::MatchFlag("Pink"), board::MatchFlag()}) {
        auto* drifting = Spawn<DriftingPointsEffect>("DriftingPoints", {std::string("7"), flag});
        ASSERT_NE(drifting, nullptr);
        EXPECT_EQ(drifting->label.Peek()->FontStyle()->name(), "DriftWhite");
        Run(drifting);
    }
    // The fallback is a normal case, not a failure, so it must leave no error on the console.
    EXPECT_EQ(engine.console().count(engine::LogType::Error), 0u);
}

TEST_F(TextEffectsTest, FlyingMovesFollowAMovingCounterAndShrinkFromTwoToOne) {
    Template("FlyingMoves", R"({"components": [{"class": "FlyingMovesEffect", "fields": {"label": "Label", "curve": [[0, 0], [1, 1]]}}],
        "children": [{"name": "Label", "components": [{"class": "UILabel"}]}]})");
    engine::GameObject* counter = Child(nullptr, "Moves", {100, 0, 0});
    // The counter's transform is passed rather than a position, which lets the effect read the
    // target anew while it flies.
    auto* moves = Spawn<FlyingMovesEffect>("FlyingMoves", {std::string("-2"), counter->transform(), engine::Color(1, 0, 0, 1)});
    ASSERT_NE(moves, nullptr);
    // The depth is noted at the start because the flight may change x and y but has to leave z as
    // it was, even though the counter has a z of its own.
    const float z = moves->transform()->position().z;
    EXPECT_EQ(moves->label.Peek()->Text(), "-2");
    EXPECT_FLOAT_EQ(moves->transform()->localScale().x, 2.0f);
    Seconds(0.5f);
    // The target moves halfway through the flight. An effect that had stored the first position
    // would keep heading for y 0 and fail the next check.
    counter->transform()->SetPosition({100, 400, 0});
    Frames(1);
    // After 31 of 60 frames the linear curve stands at about 0.517, so y is near 400 * 0.517 =
    // 206.7. One frame of travel is 400 / 60 = 6.7, so the tolerance of 8 allows the count to be
    // off by a frame.
    EXPECT_NEAR(moves->transform()->position().y, 400.0f * (31.0f / 60.0f), 8.0f);
    // The scale falls from 2 to 1 along the same curve: 2 - 0.517 = 1.483. A single frame changes
    // it by about 0.017, just inside the tolerance of 0.02.
    EXPECT_NEAR(moves->transform()->localScale().x, 2.0f - 31.0f / 60.0f, 0.02f);
    // This brings the flight to 61 frames, one past the end of the 1 s curve, so position and
    // scale must have reached their final values.
    Seconds(0.5f);
    EXPECT_NEAR(moves->transform()->position().x, 100.0f, 1e-3f);
    EXPECT_NEAR(moves->transform()->position().y, 400.0f, 1e-3f);
    EXPECT_FLOAT_EQ(moves->transform()->position().z, z);
    EXPECT_FLOAT_EQ(moves->transform()->localScale().x, 1.0f);
}

TEST_F(TextEffectsTest, ThePowerReadyLabelBlinksThenTravelsAndAnEmptyColourTurnsItWhite) {
    // The blink curve lasts 0.2 s and is played twice, so the travel starts at about 0.4 s and its
    // 0.5 s curve ends at about 0.9 s. The waits below are chosen around these two moments.
    Template("CatPowerReadyEffect", R"({"components": [{"class": "CatPowerReadyEffect", "fields": {"label": "Label", "numBlinks": 2,
        "blink": [[0, 0], [0.1, 1], [0.2, 0]], "powercatReadyTravel": [[0, 0], [0.5, 1]]}}],
        "children": [{"name": "Label", "components": [{"class": "UILabel", "fields": {"color": "#FF0000"}}]}]})");
    engine::GameObject* shimmer = Child(nullptr, "Shimmer", {-200, 300, 0});
    auto* ready = Spawn<CatPowerReadyEffect>("CatPowerReadyEffect", {std::string("Ready!"), board::MatchFlag(), shimmer->transform()});
    ASSERT_NE(ready, nullptr);
    // The template's label is red, so white shows that the empty flag replaced the colour. Alpha
    // is 0 because the blink curve starts there.
    EXPECT_EQ(ready->label.Peek()->Color(), engine::Color(1, 1, 1, 0));
    Seconds(0.35f);
    EXPECT_EQ(ready->transform()->position().x, 0.0f);  // still blinking
    // At 0.55 s both blinks are over and the label is on its way, so it has to be fully opaque
    // rather than left at the blink curve's last value of 0.
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(ready->label.Peek()->Alpha(), 1.0f);
    // At 1.05 s the travel is over: the label sits on the shimmer's position, shrunk to a fifth.
    Seconds(0.5f);
    EXPECT_NEAR(ready->transform()->position().x, -200.0f, 1e-3f);
    EXPECT_NEAR(ready->transform()->localScale().x, 0.2f, 1e-5f);

    const std::size_t warnings = engine.console().count(engine::LogType::Warning);
    // The third argument, the transform to travel to, is left out. The effect is still spawned and
    // reports the gap with one warning; comparing with the earlier count keeps other warnings out
    // of the check.
    auto* lost = Spawn<CatPowerReadyEffect>("CatPowerReadyEffect", {std::string("Ready!"), board::MatchFlag("Red")});
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(engine.console().count(engine::LogType::Warning), warnings + 1);
}

// Fixed counts of 3 collected out of 7 required, which the pickup's counter has to show as "3/7".
class Drops : public board::IBonusDropManager {
public:
    bool CanSpawnItem() const override { return true; }
    void ResetMoves() override {}
    void MarkMove() override {}
    void CollectDrop() override {}
    int DropsCollected() const override { return 3; }
    int DropsRequiredForPrize() const override { return 7; }
};

// Records the asset names in playing order, so a test can check both which sound was played and
// how often.
class Sounds : public powers::ISoundPlayer {
public:
    void Play(const board::SoundDefinitionRef& sound) override { played.push_back(sound.asset); }
    std::vector<std::string> played;
};

class BonusPickupTest : public TextEffectsTest {
protected:
    void SetUp() override {
        TextEffectsTest::SetUp();
        // The flag is static and outlives a test. If one stopped while its pickup was still
        // showing, the first pickup of the next test would be taken for a second one and dropped.
        BonusPieceCollectedEffect::isShowing = false;
        Template("BonusPieceCollectedEffect", R"({"components": [{"class": "BonusPieceCollectedEffect", "fields": {
            "spine": "Cat", "label": "Message", "counter": "Counter/Text", "counterPivot": "Counter", "counterScaleCurve": [[0, 0], [0.5, 1]]}}],
          "children": [{"name": "Cat", "components": [{"class": "SkeletonAnimation", "fields": {"skeletonDataAsset": "Skeletons/Fire"}}]},
                       {"name": "Message", "components": [{"class": "UILabel"}]},
                       {"name": "Counter", "children": [{"name": "Text", "components": [{"class": "UILabel"}]}]}]})");
        context.bonusDrops = std::make_shared<Drops>();
        auto database = std::make_shared<board::SoundDatabase>();
        database->fortunePindleCollected.asset = "Sounds/Pindle";
        context.sounds = database;
        context.soundPlayer = sounds;
        context.fortuneCat = std::make_shared<board::FortuneCatSettings>();
        // With a single message in the list the expected text is fixed, however the effect picks
        // one. The translation below wraps the key in angle brackets, so a label showing the raw
        // key would fail the check.
        context.fortuneCat->messages = {"fortune.one"};
        context.translate = [](const std::string& key) { return "<" + key + ">"; };
    }
    // Created by the member initializer, before SetUp hands it to the context, so the context and
    // the tests share one recorder.
    std::shared_ptr<Sounds> sounds = std::make_shared<Sounds>();
};

TEST_F(BonusPickupTest, OnePickupAtATimeShowingItsCountsMessageAndSound) {
    // The pickup starts at the position in its arguments, (300, 300), and travels to the spawn
    // position, (10, 20). Both ends are checked at a z of -6, whatever z was passed in.
    auto* first = Spawn<BonusPieceCollectedEffect>("BonusPieceCollectedEffect", {board::MatchFlag("Purple"), Vector3(300, 300, 0)},
                                                   {10, 20, 0});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->counter.Peek()->Text(), "3/7");
    EXPECT_EQ(first->label.Peek()->Text(), "<fortune.one>");
    EXPECT_EQ(sounds->played, (std::vector<std::string>{"Sounds/Pindle"}));
    EXPECT_EQ(first->transform()->position(), Vector3(300, 300, -6));
    auto* second = Spawn<BonusPieceCollectedEffect>("BonusPieceCollectedEffect", {board::MatchFlag("Red")});
    ASSERT_NE(second, nullptr);
    // The first pickup is still in use, so the pool has to supply another instance. The second is
    // spawned normally and gives up by itself, without playing a sound.
    ASSERT_NE(second, first);
    Frames(1);
    EXPECT_FALSE(second->gameObject()->activeSelf());  // dropped after one frame
    EXPECT_EQ(sounds->played.size(), 1u);
    Seconds(0.45f);
    EXPECT_EQ(first->transform()->position(), Vector3(10, 20, -6));
    Seconds(1.0f);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    // The flag must be cleared when the pickup ends; left set, it would make later pickups drop
    // themselves.
    EXPECT_FALSE(BonusPieceCollectedEffect::isShowing);
}

TEST_F(BonusPickupTest, AReleasedTouchFinishesThePickupInThatFrame) {
    // The colour is given as a plain string here, where the test above passes a flag; the effect
    // has to accept both.
    auto* pickup = Spawn<BonusPieceCollectedEffect>("BonusPieceCollectedEffect", {std::string("Blue"), Vector3(300, 300, 0)});
    ASSERT_NE(pickup, nullptr);
    Frames(3);
    engine.input().PressMouseButton(0);
    Frames(1);
    engine.input().ReleaseMouseButton(0);
    Frames(1);
    // Only a few frames have passed, far less than the 0.5 s of the counter's curve, so a full
    // scale shows that the release jumped to the end. The position has jumped as well, to the
    // default spawn point.
    EXPECT_EQ(pickup->counterPivot.Peek()->localScale(), Vector3::one());
    EXPECT_EQ(pickup->transform()->position(), Vector3(0, 0, -6));
    // Finishing and returning to the pool are separate steps: the final state stays visible for
    // the frame of the release, and the object is switched off in the next one.
    EXPECT_TRUE(pickup->gameObject()->activeSelf());
    Frames(1);
    EXPECT_FALSE(pickup->gameObject()->activeSelf());
}

TEST_F(BonusPickupTest, AReleaseInFramesOfNoTimeIsCutShortWithAWarning) {
    auto* pickup = Spawn<BonusPieceCollectedEffect>("BonusPieceCollectedEffect", {std::string("Green")});
    ASSERT_NE(pickup, nullptr);
    // With a time scale of 0 the frames run but the tweens gain no time, so the pickup cannot
    // reach its end by waiting. The release has to end it anyway, with a single warning.
    engine.time().timeScale = 0.0f;
    Frames(2);
    const std::size_t warnings = engine.console().count(engine::LogType::Warning);
    engine.input().PressMouseButton(0);
    Frames(1);
    engine.input().ReleaseMouseButton(0);
    Frames(1);
    EXPECT_EQ(engine.console().count(engine::LogType::Warning), warnings + 1);
    Frames(1);
    EXPECT_FALSE(pickup->gameObject()->activeSelf());
    // Even when cut short, the pickup clears the flag, so the next one can show.
    EXPECT_FALSE(BonusPieceCollectedEffect::isShowing);
}

}  // namespace
}  // namespace leveleffects
