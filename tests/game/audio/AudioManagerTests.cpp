// The audio manager: its persistent object, the stored switches across a restart, the music
// source under the switches, SetMusic and PauseMusic, and the fade.
#include "core/fibers/Coroutine.h"
#include "engine/scene/Engine.h"
#include "game/audio/AudioManager.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "tests/game/audio/AudioFixture.h"
#include "tests/support/UniqueTestFolder.h"

#include <filesystem>

namespace audio {
namespace {

namespace fs = std::filesystem;
using testing::AudioTest;
using testing::MakeClip;

// The base class builds the engine and installs the scripted draws before the manager is created,
// and members are destroyed in reverse, so the manager reference is released while the engine
// still exists.
class AudioManagerTest : public AudioTest {
protected:
    AudioManagerTest() : manager(AudioManager::CreateInstance()) {
        music.sound.Clip = MakeClip("map", 2.0f);
        music.sound.Volume = 0.6f;
        // These three settings are ones that music must ignore. They are far from neutral, so a
        // pitch other than 1 or a refused second start would show at once.
        music.pitchForAllVariations = 3.0f;
        music.pitchVariance = 0.5f;
        music.cooldownTime = 10.0f;
    }
    // Goes through the concrete singleton, since the tests hold the manager through its interface.
    // The source is looked up anew on each call.
    engine::AudioSource* Source() { return AudioManager::Instance()->backgroundMusic(); }

    std::shared_ptr<IAudioManager> manager;
    SoundDefinition music;
};

// The scene change comes before the search by name, so finding the object shows that it outlives
// its scene. Its source has no clip until SetMusic is called.
TEST_F(AudioManagerTest, PersistentObjectHoldsTheListenerAndTheMusicSource) {
    ASSERT_EQ(AudioManager::Instance(), manager.get());
    engine_.LoadScene("Other");
    engine::GameObject* go = engine_.Find("[AudioManager]");
    ASSERT_NE(go, nullptr);
    EXPECT_NE(go->GetComponent<engine::AudioListener>(), nullptr);
    EXPECT_EQ(go->GetComponent<engine::AudioSource>(), Source());
    EXPECT_EQ(Source()->clip, nullptr);
}

TEST_F(AudioManagerTest, MusicIgnoresPitchVarianceAndCooldownAndUsesItsOwnVolume) {
    // A copy, so that music itself keeps a single variation for the second half of the test.
    SoundDefinition withExtra = music;
    withExtra.Additional.push_back(SoundData{MakeClip("map2", 1.0f), 0.9f, 1.0f, false});
    // The highest draw lands on the last variation, the added one. Under the rule for sound
    // effects its volume would be 0.9 times 0.6 = 0.54; for music it stays 0.9.
    random->draws = {1.0f};
    manager->SetMusic(&withExtra, true);
    EXPECT_EQ(Source()->clip->name(), "map2");
    EXPECT_FLOAT_EQ(Source()->volume, 0.9f) << "not multiplied by the main variation";
    manager->SetMusic(&music, true);
    EXPECT_TRUE(Source()->isPlaying());
    EXPECT_EQ(Source()->clip->name(), "map");
    EXPECT_FLOAT_EQ(Source()->volume, 0.6f);
    EXPECT_FLOAT_EQ(Source()->pitch, 1.0f);
    EXPECT_TRUE(Source()->loop);
    // Starts the same definition again with no time passed, well inside its 10 s cool-down. The
    // second argument sets looping on the source each time.
    manager->SetMusic(&music, false);
    EXPECT_TRUE(Source()->isPlaying()) << "no cool-down for music";
    EXPECT_FALSE(Source()->loop);
}

// Switching off is a stop and not a pause: after half a second of play, switching on begins at
// sample 0 with the same clip. The clip has to stay on the source meanwhile, or there would be
// nothing to restart.
TEST_F(AudioManagerTest, SwitchingMusicOffStopsAtOnceAndOnRestartsTheClip) {
    manager->SetMusic(&music, true);
    engine_.Step(0.5f);
    manager->SetMusicActive(false);
    EXPECT_FALSE(Source()->isPlaying());
    engine_.Step(0.5f);
    manager->SetMusicActive(true);
    EXPECT_TRUE(Source()->isPlaying());
    EXPECT_EQ(Source()->timeSamples(), 0);
    EXPECT_EQ(Source()->clip->name(), "map");
    manager->SetMusicActive(false);
    manager->SetMusic(&music, true);
    EXPECT_FALSE(Source()->isPlaying()) << "a new track stays silent while music is off";
}

TEST_F(AudioManagerTest, NoDefinitionLeavesASilentSourceAtVolumeZero) {
    manager->SetMusic(&music, true);
    manager->SetMusic(nullptr, true);
    EXPECT_EQ(Source()->clip, nullptr);
    EXPECT_FLOAT_EQ(Source()->volume, 0.0f);
    EXPECT_FALSE(Source()->isPlaying());
    // A null definition still goes through the normal start, so a Play event is recorded although
    // nothing sounds.
    EXPECT_EQ(Events().back().kind, engine::AudioEvent::Kind::Play) << "asked to play nothing";
    EXPECT_EQ(Events().back().clip, "");
}

// A pause keeps the position. Music runs 0.5 s, waits 0.5 s and resumes at sample 500, whereas a
// position that ran on would be at 1000.
TEST_F(AudioManagerTest, PauseMusicPausesAndResumesAndDoesNothingWhileMusicIsOff) {
    manager->SetMusic(&music, true);
    engine_.Step(0.5f);
    manager->PauseMusic(true);
    EXPECT_FALSE(Source()->isPlaying());
    engine_.Step(0.5f);
    manager->PauseMusic(false);
    EXPECT_TRUE(Source()->isPlaying());
    EXPECT_EQ(Source()->timeSamples(), 500);

    manager->SetMusicActive(false);
    // While music is off, PauseMusic must not reach the source at all. The unchanged event count
    // shows this, where isPlaying alone could not; a resume let through here would start music the
    // player has switched off.
    const auto before = Events().size();
    manager->PauseMusic(true);
    manager->PauseMusic(false);
    EXPECT_EQ(Events().size(), before);
    EXPECT_FALSE(Source()->isPlaying());
}

// With effects off, Play still returns a player, so it can be dereferenced here; it just does not
// sound. The definition has no cool-down, so the second Play is not refused.
TEST_F(AudioManagerTest, SoundEffectsSwitchSilencesDefinitionsButNotMusic) {
    SoundDefinition pop;
    pop.sound.Clip = MakeClip("pop", 0.2f);
    manager->SetMusic(&music, true);
    manager->SetSoundEffectsActive(false);
    EXPECT_FALSE(pop.Play()->isPlaying());
    EXPECT_TRUE(Source()->isPlaying());
    manager->SetSoundEffectsActive(true);
    EXPECT_TRUE(pop.Play()->isPlaying());
}

TEST_F(AudioManagerTest, FadeMusicDownLowersTheVolumeOverAThirdOfASecond) {
    manager->SetMusic(&music, true);
    Fibers::Coroutine fade = manager->FadeMusicDown();
    ASSERT_TRUE(fade.MoveNext());
    // Each turn resumes the fade once and then moves the clock. The limit of 30 turns (1.5 s) is
    // well above the third of a second needed and keeps a fade that never finishes from hanging
    // the test. The source goes on playing at volume 0.
    for (int i = 0; i < 30 && fade.MoveNext(); ++i) engine_.Step(0.05f);
    EXPECT_FLOAT_EQ(Source()->volume, 0.0f);
    EXPECT_TRUE(Source()->isPlaying());
}

// Each block is one run of the game with its own engine, so this test does not use the fixture and
// its engine. What carries over between the blocks is the folder.
TEST(AudioManagerSwitches, AreOnForAFreshInstallAndSurviveARestart) {
    const fs::path folder = test_support::UniqueTestFolder("audio-manager-switches");
    // Clears what an aborted earlier run may have left, since the first block relies on nothing
    // being stored.
    fs::remove_all(folder);
    fs::create_directories(folder);
    {
        engine::Engine engine;
        // Set before the manager is created, so the stored switches are looked for in this folder.
        engine.application().persistentDataPath = folder.string();
        auto manager = AudioManager::CreateInstance();
        EXPECT_TRUE(manager->SoundEffectsActive());
        EXPECT_TRUE(manager->MusicActive());
        manager->SetMusicActive(false);
        // The default of -1 tells a missing entry from a stored 0. The effects switch was never
        // touched, yet it reads 1 and not -1, so it has an entry as well.
        EXPECT_EQ(VantrelPrefStore::GetInt(AudioManager::KEY_MUSIC, -1), 0) << "a plain entry";
        EXPECT_EQ(VantrelPrefStore::GetInt(AudioManager::KEY_SFX, -1), 1);
        VantrelPrefStore::SaveNow();
    }
    {
        engine::Engine engine;
        engine.application().persistentDataPath = folder.string();
        auto manager = AudioManager::CreateInstance();
        EXPECT_TRUE(manager->SoundEffectsActive());
        EXPECT_FALSE(manager->MusicActive());
        // Turns the second switch off in a later run, so the third block shows that saving one
        // keeps the other.
        manager->SetSoundEffectsActive(false);
        VantrelPrefStore::SaveNow();
    }
    {
        engine::Engine engine;
        engine.application().persistentDataPath = folder.string();
        auto manager = AudioManager::CreateInstance();
        EXPECT_FALSE(manager->SoundEffectsActive());
        EXPECT_FALSE(manager->MusicActive());
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace audio
