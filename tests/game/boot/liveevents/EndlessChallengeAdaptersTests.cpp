// The endless flow's front fill in the game: at once for no duration, faded over frames else.
// The endless end view's audio as the game plays it: the music stops and the sound database's
// level-failed sound plays through the run's audio manager over the engine's audio stand-in; the
// end-level audio plays the database's sounds by member name and nothing for other names.
#include "game/boot/liveevents/EndlessChallengeAdapters.h"

#include "game/audio/AudioManager.h"
#include "game/audio/SoundAssets.h"
#include "game/boot/economy/EndLevelAudioAdapters.h"
#include "engine/scene/Engine.h"
#include "tests/game/audio/AudioFixture.h"
#include "ui/toolkit/views/UIViewManager.h"

#include <vector>

namespace {

namespace Economy = Fablewick::Economy;
using audio::testing::MakeClip;

class EndlessEndViewAudioTest : public audio::testing::AudioTest {
protected:
    EndlessEndViewAudioTest() : manager(audio::AudioManager::CreateInstance()) {
        Put("Sounds/testFailed", "failed", 0.0f);
        Put("Sounds/testStar", "star", 0.5f);
        Put("Sounds/testIngame", "ingame", 0.0f, 2.0f);
        database->levelFailed = {"Sounds/testFailed"};
        database->levelResultStar = {"Sounds/testStar"};
        database->ingameMusic = {"Sounds/testIngame"};
    }
    static void Put(const std::string& path, const std::string& clip, float sequentialPitch, float seconds = 0.2f) {
        auto definition = std::make_shared<audio::SoundDefinition>();
        definition->sound.Clip = MakeClip(clip, seconds);
        definition->sequentialPitch = sequentialPitch;
        audio::SoundAssets::Current().Put(path, definition);
    }
    std::vector<std::string> PlayedClips() {
        std::vector<std::string> clips;
        for (const engine::AudioEvent& e : Events())
            if (e.kind == engine::AudioEvent::Kind::Play && e.object != audio::AudioManager::kObjectName) clips.push_back(e.clip);
        return clips;
    }

    std::shared_ptr<audio::IAudioManager> manager;
    std::shared_ptr<board::SoundDatabase> database = std::make_shared<board::SoundDatabase>();
};

TEST_F(EndlessEndViewAudioTest, TheEndViewStopsTheMusicAndPlaysTheLevelFailedSound) {
    Economy::DatabaseEndLevelAudio endLevel(database);
    audio::AudioManager::Instance()->SetMusic(audio::SoundAssets::Current().Definition("Sounds/testIngame").get(), true);
    ASSERT_TRUE(audio::AudioManager::Instance()->backgroundMusic()->isPlaying());

    // No view manager here: the view cannot show, the audio still plays.
    Economy::ShowEndlessChallengeEndView(&endLevel, 7);
    engine::AudioSource* music = audio::AudioManager::Instance()->backgroundMusic();
    EXPECT_EQ(music->clip, nullptr);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(PlayedClips(), std::vector<std::string>{"failed"});

    // Without audio the view is silent.
    Economy::ShowEndlessChallengeEndView(nullptr, 7);
    EXPECT_EQ(PlayedClips().size(), 1u);
}

TEST_F(EndlessEndViewAudioTest, SoundsAreTheDatabasesMembersByNameAndSequencesRise) {
    Economy::DatabaseEndLevelAudio endLevel(database);
    // Unknown names, a power cat's set and a member the database leaves empty play nothing.
    for (const char* name : {"", "nope", "powerRed", "goalAchieved"}) endLevel.PlaySound(name);
    EXPECT_TRUE(PlayedClips().empty());

    endLevel.RestartSequence("levelResultStar");
    endLevel.PlayNextInSequence("levelResultStar");
    endLevel.PlayNextInSequence("levelResultStar");
    endLevel.RestartSequence("levelResultStar");
    endLevel.PlayNextInSequence("levelResultStar");
    std::vector<float> pitches;
    for (const engine::AudioEvent& e : Events())
        if (e.kind == engine::AudioEvent::Kind::Play) pitches.push_back(e.pitch);
    ASSERT_EQ(pitches.size(), 3u);
    EXPECT_FLOAT_EQ(pitches[0], 1.0f);
    EXPECT_FLOAT_EQ(pitches[1], 1.5f);
    EXPECT_FLOAT_EQ(pitches[2], 1.0f);
}

TEST(EndlessFrontFillTest, NoDurationSetsTheFillAtOnceAndADurationFadesItOverFrames) {
    // No view manager: nothing happens.
    Economy::FadeEndlessChallengeFrontFill(1.0f, 0.0f);

    engine::Engine engine;
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::CreateInstance(nullptr, false, 0, 0.5f);
    ASSERT_TRUE(manager);
    Economy::FadeEndlessChallengeFrontFill(1.0f, 0.0f);
    EXPECT_FLOAT_EQ(manager->FrontFill(), 1.0f);
    Economy::FadeEndlessChallengeFrontFill(0.0f, -1.0f);
    EXPECT_FLOAT_EQ(manager->FrontFill(), 0.0f);

    Economy::FadeEndlessChallengeFrontFill(0.5f, 0.1f);
    EXPECT_FLOAT_EQ(manager->FrontFill(), 0.0f) << "the flow does not wait for a timed fade";
    for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60.0f);
    EXPECT_GT(manager->FrontFill(), 0.0f);
    EXPECT_LT(manager->FrontFill(), 0.5f);
    for (int i = 0; i < 20; ++i) engine.Step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(manager->FrontFill(), 0.5f);
}

}  // namespace
