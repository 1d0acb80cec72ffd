/*
 * Checks how singer and song data are read from JSON, and what the database answers for ids it
 * does not hold. The plain tests build a database in memory or from a string, so they need no
 * engine. The fixture tests use the game's data folder or clips put into the sound assets by name.
 * Bad entries are expected to fall back or be left out one at a time, without failing the whole
 * load.
 */
#include "BandFixture.h"

namespace band::testing {
namespace {

TEST(SingerDatabase, TheMissingBandMemberIsTheFirstAbsentCatCapitalised) {
    struct Case {
        std::vector<std::string> band;
        std::string missing;
    };
    // Candidates are tried in the order pink, red, green, so {"pink", "red"} gives Green. When all
    // five cats are present there is no absent one, and the answer is Red.
    const std::vector<Case> cases = {
        {{"red", "green", "blue", "yellow"}, "Pink"},
        {{"pink", "red", "green", "blue", "yellow"}, "Red"},
        {{"pink", "red"}, "Green"},
        {{}, "Pink"},
    };
    for (const Case& c : cases) {
        SingerDatabase database;
        database.defaultBand = c.band;
        EXPECT_EQ(database.GetMissingBandMember(), c.missing) << c.band.size();
    }
}

TEST(SingerDatabase, ReadsSingersAndTheirVoicesAndFindsTemplatesOnlyForKnownIds) {
    // An unknown voice name falls back to Soprano, a number is taken as the type's index (5 is
    // Alternate_Small), and the non-string 3 is dropped from the default band while its neighbours
    // stay.
    const auto database = SingerDatabase::FromJson(R"({"singers": [{"id": "red", "name": "Red", "preferredVoice": "Bass"},
        {"id": "odd", "preferredVoice": "Falsetto"}, {"id": "num", "preferredVoice": 5}], "defaultBand": ["red", 3, "num"]})");
    ASSERT_TRUE(database);
    ASSERT_NE(database->FindInfo("red"), nullptr);
    EXPECT_EQ(database->FindInfo("red")->preferredVoice, VoiceType::Bass);
    EXPECT_EQ(database->FindInfo("odd")->preferredVoice, VoiceType::Soprano);
    EXPECT_EQ(database->FindInfo("num")->preferredVoice, VoiceType::Alternate_Small);
    EXPECT_EQ(database->FindInfo("blue"), nullptr);
    EXPECT_EQ(database->GetDefaultBand(), (std::vector<std::string>{"red", "num"}));
    EXPECT_EQ(database->TemplateName("red"), "SingerPrefabs/singer_red");
    EXPECT_EQ(database->TemplateName("blue"), std::nullopt);
    // The top level must be an object; an array gives no database at all.
    EXPECT_FALSE(SingerDatabase::FromJson("[1, 2]"));
}

TEST_F(BandTest, TheShippedDatabaseHasATemplateForEverySinger) {
    const SingerDatabase& database = SingerDatabase::Instance();
    EXPECT_EQ(database.GetDefaultBand(), (std::vector<std::string>{"red", "green", "blue", "yellow"}));
    EXPECT_EQ(database.GetMissingBandMember(), "Pink");
    ASSERT_FALSE(database.singers.empty());
    for (const SingerInfo& singer : database.singers) EXPECT_NE(database.LoadTemplateFromResources(singer.id), nullptr) << singer.id;
}

TEST_F(BandTest, SongsReadTheirPartsAndSkipMissingOnes) {
    audio::SoundAssets::Current().Put("a", Tone("a"));
    audio::SoundAssets::Current().Put("bg", Tone("bg"));
    const auto song = MultiTrackFromJson(R"({"id": "x", "voices": [{"clip": "a", "audioStartTime": 1.5}, null, {"clip": "nope"}],
        "backgroundAudio": "bg", "mouthThreshold": 0.3})");
    ASSERT_TRUE(song);
    // Missing parts keep their place, so the position in the list still matches the voice type.
    ASSERT_EQ(song->voices.size(), 3u);
    ASSERT_TRUE(song->voices[0]);
    EXPECT_EQ(song->voices[0]->audioStartTime, 1.5f);
    EXPECT_FALSE(song->voices[1]);
    EXPECT_FALSE(song->voices[2]) << "an unreadable clip leaves its part out";
    EXPECT_NE(song->backgroundAudio, nullptr);
    EXPECT_FLOAT_EQ(song->mouthThreshold, 0.3f);
    EXPECT_EQ(LoadMultiTrack("../secrets"), nullptr);
}

}  // namespace
}  // namespace band::testing
