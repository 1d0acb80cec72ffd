// The in-level tuning assets: shipped files, defaults, bad input, look-ups, draws and the charge multiplier.
#include "game/board/setup/LevelImprovementConfig.h"
#include "game/board/setup/TuningAssetsJson.h"

#include "runtime/json/MiniJSON.h"
#include "runtime/util/random/SeededRandom.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace board {
namespace {

using VantrelModules::Random::SeededRandom;

// Loads the real tuning files from the data folder. An empty problem list means the file was found
// and its fields had the expected types; a few values are then sampled to show that the content
// arrived.
TEST(TuningAssetsTest, ShippedAssetsLoadWithoutProblems) {
    const std::string data = BUBBLES_DATA_DIR;
    const auto visuals = LoadTuningAsset<LevelVisuals>(data);
    EXPECT_TRUE(visuals.problems.empty()) << visuals.problems.front();
    // The file agrees with the built-in default here, the value that the broken-input test reads
    // as well.
    EXPECT_FLOAT_EQ(visuals.asset.clusterPopInterval, 0.05f);
    EXPECT_EQ(visuals.asset.freebeeBoosters.size(), 3u);
    EXPECT_GT(visuals.asset.bigBubblePopScale.Duration(), 0.0f);
    const auto sounds = LoadTuningAsset<SoundDatabase>(data);
    EXPECT_TRUE(sounds.problems.empty());
    EXPECT_EQ(sounds.asset.bubblePop.asset, "Sounds/bubblePop");
    // A sound without an asset is allowed: it loads as empty and adds no problem.
    EXPECT_TRUE(sounds.asset.shotHits.IsEmpty());
    EXPECT_EQ(sounds.asset.powerBlue.ready.asset, "Sounds/BlueReady");
    EXPECT_TRUE(LoadTuningAsset<PowerVisualSettings>(data).problems.empty());
    EXPECT_TRUE(LoadTuningAsset<MapVisualSettings>(data).problems.empty());
    EXPECT_TRUE(LoadTuningAsset<ExperienceSettings>(data).problems.empty());
    EXPECT_TRUE(LoadTuningAsset<FortuneCatSettings>(data).problems.empty());
    EXPECT_TRUE(LoadTuningAsset<ViewAnimatorCurves>(data).problems.empty());
    EXPECT_EQ(LoadTuningAsset<MultiTrackDatabase>(data).asset.victoryMultiTracks.size(), 3u);
}

// Input can fail at two levels. A mistyped field costs one problem and keeps its own default while
// its neighbours still load; text that is no JSON object costs one problem in total and leaves the
// whole asset at its defaults. An absent field is no problem at all.
TEST(TuningAssetsTest, MissingFieldsKeepDefaultsAndBadInputIsReported) {
    const auto empty = LevelVisualsFromJsonText("{}");
    EXPECT_TRUE(empty.problems.empty());
    EXPECT_FLOAT_EQ(empty.asset.shotSpeed, 3000.0f);
    EXPECT_FLOAT_EQ(empty.asset.piecesSpringFriction, 0.1f);
    EXPECT_FLOAT_EQ(empty.asset.boardPanningInUnitsPerSecond, 400.0f);
    // Colours can have defaults of their own: this one starts with full green, unlike redAim
    // below, which reads zero.
    EXPECT_FLOAT_EQ(empty.asset.GameUITintColor.g, 1.0f);
    EXPECT_FLOAT_EQ(empty.asset.redAim.a, 0.0f) << "a colour without default reads zero";

    // The three problems are a string for a number, a word for a colour and a curve key with a
    // single number. unitsPerDot comes after them and is still read.
    const auto mistyped = LevelVisualsFromJsonText(R"({"shotSpeed": "fast", "redAim": "nope", "fallingCurve": [[0]], "unitsPerDot": 25})");
    EXPECT_EQ(mistyped.problems.size(), 3u);
    EXPECT_FLOAT_EQ(mistyped.asset.shotSpeed, 3000.0f);
    EXPECT_FLOAT_EQ(mistyped.asset.unitsPerDot, 25.0f);
    // The malformed key is not kept in part: the curve ends up with no keys.
    EXPECT_EQ(mistyped.asset.fallingCurve.length(), 0);

    // Empty text, an array, an unclosed object and a JSON null each give exactly one problem, not
    // one per field.
    for (const char* broken : {"", "[1, 2]", "{\"shotSpeed\": 1", "null"}) {
        const auto load = LevelVisualsFromJsonText(broken);
        EXPECT_EQ(load.problems.size(), 1u) << broken;
        EXPECT_FLOAT_EQ(load.asset.clusterPopInterval, 0.05f);
    }
    // A folder that does not exist is reported in the same way as bad text, as one problem and
    // without an exception.
    EXPECT_EQ(LoadTuningAsset<SoundDatabase>("/nonexistent").problems.size(), 1u);
    EXPECT_EQ(MultiTrackDatabaseFromJsonText("{}").asset.highBand, 12);
    EXPECT_FLOAT_EQ(ExperienceSettingsFromJsonText("{}").asset.fast.kittenFlyToHudDuration, 1.0f);

    // The three bytes are the UTF-8 byte-order mark. The last hex escape ends at the brace because
    // a brace is not a hex digit.
    const auto marked = LevelVisualsFromJsonText("\xEF\xBB\xBF{\"shotSpeed\": 1200}");
    EXPECT_TRUE(marked.problems.empty()) << "a byte-order mark is skipped";
    EXPECT_FLOAT_EQ(marked.asset.shotSpeed, 1200.0f);
}

// The look-ups turn a match colour into a field of the asset. What an unsupported colour gives
// differs by method: white, an empty string, the white font style or a null pointer.
TEST(TuningAssetsTest, ColourLookups) {
    LevelVisuals v;
    v.redAim = engine::Color(1, 0, 0, 1);
    v.pinkAim = engine::Color(1, 0, 1, 1);
    v.greenCollectSprite = "G";
    v.fontStylePurple = "P";
    v.fontStyleWhite = "W";
    EXPECT_FLOAT_EQ(v.GetAimColorFromMatchColor(MatchFlag::Red).g, 0.0f);
    // Purple is served by pinkAim; there is no separate purple value in this set-up.
    EXPECT_FLOAT_EQ(v.GetAimColorFromMatchColor(MatchFlag::Purple).b, 1.0f);
    EXPECT_FLOAT_EQ(v.GetAimColorFromMatchColor(MatchFlag("Orange")).g, 1.0f) << "others are white";
    EXPECT_EQ(v.GetCollectSpriteForColor(MatchFlag::Green), "G");
    EXPECT_EQ(v.GetCollectSpriteForColor(MatchFlag::Purple), "");
    EXPECT_EQ(v.GetFontStyleFromMatchColor(MatchFlag::Purple), "P");
    EXPECT_EQ(v.GetFontStyleFromMatchColor(MatchFlag::NotMatchable), "W");
    SoundDatabase sounds;
    // The result points into the database itself, so it must not outlive it.
    EXPECT_EQ(sounds.GetPowerSounds(MatchFlag::Blue), &sounds.powerBlue);
    EXPECT_EQ(sounds.GetPowerSounds(MatchFlag::Green), &sounds.powerGreen);
    // Purple has no power sounds, so callers have to expect null.
    EXPECT_EQ(sounds.GetPowerSounds(MatchFlag::Purple), nullptr);
}

// The multiplier counts from 1: 2 picks the second entry, 0 is raised to the first and 99 is
// lowered to the last.
TEST(TuningAssetsTest, AwesomeTextClampsTheMultiplierAndTranslates) {
    LevelVisuals v;
    SeededRandom random(3);
    EXPECT_EQ(v.GetAwesomeText(2, random), "") << "no texts at all";
    // Each entry holds a single text, so the random draw within it cannot change the result.
    v.multiplierAwesomeTexts = {{{"first"}}, {{"second"}}, {{"last"}}};
    EXPECT_EQ(v.GetAwesomeText(0, random), "first");
    EXPECT_EQ(v.GetAwesomeText(2, random), "second");
    EXPECT_EQ(v.GetAwesomeText(99, random), "last");
    // The optional function is applied to the chosen text, here giving <first>.
    EXPECT_EQ(v.GetAwesomeText(1, random, [](const std::string& s) { return "<" + s + ">"; }), "<first>");
}

TEST(TuningAssetsTest, ExperienceSpeedStepsUpOneLevelAfterEachThreshold) {
    ExperienceSettings settings;
    settings.slow.kittenFlyToHudDuration = 1.0f;
    settings.medium.kittenFlyToHudDuration = 0.7f;
    settings.fast.kittenFlyToHudDuration = 0.5f;
    // The thresholds come from the default config. They are inclusive for the slower speed: level
    // 15 is still slow and 16 is medium, level 100 is still medium and 101 is fast.
    const ExperienceConfig config;
    const std::map<int, const ExperienceSettings::Timings*> expected = {
        {0, &settings.slow}, {15, &settings.slow}, {16, &settings.medium}, {100, &settings.medium}, {101, &settings.fast}};
    // Comparing addresses proves that the settings' own member is returned and not a copy.
    for (const auto& [level, timings] : expected) EXPECT_EQ(&settings.GetActive(level, config), timings) << level;
}

// Both draws work from a pool that loses what is drawn and refills once it is empty, so nothing
// repeats within a round.
TEST(TuningAssetsTest, VictorySongsAndFortuneMessagesPlayOnceBeforeRepeating) {
    SeededRandom random(11);
    MultiTrackDatabase songs;
    // The smaller number of C does not keep it out of the first round.
    songs.victoryMultiTracks = {{"A", 1.0f}, {"B", 1.0f}, {"C", 0.25f}};
    std::set<std::string> firstRound;
    for (int i = 0; i < 3; ++i) firstRound.insert(songs.GetRandomVictorySong(random));
    EXPECT_EQ(firstRound, (std::set<std::string>{"A", "B", "C"}));
    // The pool stays empty after the last draw; the refill waits for the next call, which leaves 3
    // - 1 = 2.
    EXPECT_EQ(songs.victorySongPool.Count(), 0);
    EXPECT_FALSE(songs.GetRandomVictorySong(random).empty());
    EXPECT_EQ(songs.victorySongPool.Count(), 2) << "the fourth call refilled the pool and drew one";

    FortuneCatSettings fortune;
    EXPECT_EQ(fortune.GetRandomMessage(random), "") << "no messages";
    // Messages set after a call on an empty list are still picked up.
    fortune.messages = {"x", "y", "z"};
    // A multiset keeps the counts: six draws from three messages are two full rounds, so each
    // appears twice.
    std::multiset<std::string> seen;
    for (int i = 0; i < 6; ++i) seen.insert(fortune.GetRandomMessage(random));
    EXPECT_EQ(seen, (std::multiset<std::string>{"x", "x", "y", "y", "z", "z"}));
}

TEST(TuningAssetsTest, ViewCurvesByName) {
    // The two Slide records differ in their In curve. Its keys run from time 0 to 2 in the first,
    // so a duration of 2 shows which one was found.
    const auto load = ViewAnimatorCurvesFromJsonText(R"({"curves": [{"name": "Pop"}, {"name": "Slide", "In": [[0, 0], [2, 1]]}, {"name": "Slide"}]})");
    ASSERT_NE(load.asset.GetCurve("Slide"), nullptr);
    EXPECT_FLOAT_EQ(load.asset.GetCurve("Slide")->In.Duration(), 2.0f) << "the first record of the name";
    EXPECT_EQ(load.asset.GetCurve("Fade"), nullptr);
}

// The multiplier is a percentage everywhere; a missing or non-positive one leaves the food at 20.
TEST(LevelImprovementConfigTest, ChargeMultiplierIsAPercentageWithASafeDefault) {
    // The charge is 20 * percent / 100 with the fraction dropped: 150 gives 30, and 33 gives 6
    // from 6.6. A number written as a string, and 1e12, which is beyond a 32-bit int, count as
    // missing and leave 100 percent.
    const std::map<std::string, int> foodByJson = {
        {"{}", 20},
        {R"({"PowerCatsChargeMultiplier": 0})", 20},
        {R"({"PowerCatsChargeMultiplier": -40})", 20},
        {R"({"PowerCatsChargeMultiplier": "150"})", 20},
        {R"({"PowerCatsChargeMultiplier": 100})", 20},
        {R"({"PowerCatsChargeMultiplier": 150})", 30},
        {R"({"PowerCatsChargeMultiplier": 33})", 6},
        {R"({"PowerCatsChargeMultiplier": 1e12})", 20},
    };
    for (const auto& [json, food] : foodByJson) {
        const auto config = LevelImprovementConfigFromJson(VantrelModules::JSON::MiniJSON::jsonDecode(json));
        EXPECT_EQ(config.ScaleCharge(LevelImprovementConfig::DEFAULT_CHARGE), food) << json;
    }
    LevelImprovementConfig config;
    config.PowerCatsChargeMultiplier = 50;
    // 35 * 50 / 100 is 17.5, cut to 17.
    EXPECT_EQ(config.ScaleCharge(35), 17) << "a level's override is scaled and truncated alike";
}

// Flags left out of the JSON, both at the top and inside a section, read as false.
TEST(LevelImprovementConfigTest, ReadsNestedSections) {
    const auto config = LevelImprovementConfigFromJson(VantrelModules::JSON::MiniJSON::jsonDecode(R"({
        "Leaderboard": true, "PowerCatsNewFeeding": true,
        "TapToSkip": {"ShowTapToSkip": true, "SkipToMap": false},
        "QueueRandomizerSettings": {"QueueRandomizerEnabled": true, "QueueRandomizerBottomHeight": 4,
                                    "QueueRandomizerColorRelevancyThreshold": 3, "QueueRandomizerUndoubleAtSecond": true}})"));
    EXPECT_TRUE(config.Leaderboard);
    EXPECT_FALSE(config.DontFadeOnResultsView);
    EXPECT_TRUE(config.PowerCatsNewFeeding);
    EXPECT_TRUE(config.TapToSkip.ShowTapToSkip);
    EXPECT_TRUE(config.QueueRandomizerSettings.QueueRandomizerEnabled);
    EXPECT_EQ(config.QueueRandomizerSettings.QueueRandomizerBottomHeight, 4);
    EXPECT_EQ(config.QueueRandomizerSettings.QueueRandomizerColorRelevancyThreshold, 3);
    EXPECT_FALSE(config.QueueRandomizerSettings.QueueRandomizerDontAllowDoubles);
    EXPECT_TRUE(config.QueueRandomizerSettings.QueueRandomizerUndoubleAtSecond);
    // An array instead of an object gives a config of defaults, with the multiplier at 100
    // percent.
    const auto broken = LevelImprovementConfigFromJson(VantrelModules::JSON::MiniJSON::jsonDecode("[1]"));
    EXPECT_FALSE(broken.Leaderboard);
    EXPECT_EQ(broken.ChargeMultiplierPercent(), 100);
}

}  // namespace
}  // namespace board
