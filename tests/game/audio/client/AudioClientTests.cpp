// The audio client: the toggle buttons and their controllers, the builders, the map music on
// full-screen changes, and the sound ports played from definitions.
#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/audio/AudioSystem.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundAssets.h"
#include "game/audio/client/AudioClientSystemBuilder.h"
#include "game/audio/client/GameSounds.h"
#include "game/audio/client/MenuAudio.h"
#include "game/map/api/IMainMapFlow.h"
#include "game/screens/flows/hooks/HookList.h"
#include "services/economy/ports/SoundDefinition.h"
#include "tests/game/audio/AudioFixture.h"
#include "tests/game/screens/flows/hooks/HooksOnlyFullScreenManager.h"
#include "tests/game/screens/widgets/WidgetsTestSupport.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace audio {
namespace {

using testing::MakeClip;

// Holds one built audio client system for the length of a test. Buttons made by a test reach its
// audio manager on their own, so the tests tap a button and then read the manager, or the other
// way round.
class AudioClientTest : public widgets_test::WidgetsTest {
protected:
    AudioClientTest() {
        // Scripted random numbers replace the shared source before anything plays, so a definition
        // that draws a random value gives the same result on each run.
        SoundDefinition::State().random = std::make_shared<testing::ScriptedRandom>();
        // The builder returns a more general type; the cast leaves null if it built something
        // else, which the first test checks.
        system = std::dynamic_pointer_cast<AudioClientSystem>(AudioClientSystemBuilder().Build());
    }

    // A button of kind T beside its toggle, which it finds on its own object.
    template <class T>
    T* Button(const std::string& name) {
        return MakeWith<T, OmbrelUI::UIButton, widgets::ButtonToggle>(name);
    }
    // Sends the click as a message to the whole object, so no pointer input or layout is needed.
    static void Tap(engine::Component* c) { engine::SendMessage(c->gameObject(), "OnClick"); }

    std::shared_ptr<AudioClientSystem> system;
};

TEST_F(AudioClientTest, ButtonsShowTheirSwitchAndFlipItOnEachClick) {
    ASSERT_TRUE(system);
    ASSERT_EQ(system->audioManager.get(), AudioManager::Instance());
    // The two switches start out different, so a button wired to the wrong one shows up in the
    // first check.
    system->audioManager->SetMusicActive(false);
    auto* sound = Button<SoundButton>("Sound");
    auto* music = Button<MusicButton>("Music");
    Frames(1);
    EXPECT_TRUE(sound->buttonToggle->IsOn());
    EXPECT_FALSE(music->buttonToggle->IsOn());

    // Each row holds both switches after its tap. From effects on and music off, the four taps
    // change one switch at a time and end where they began, so each button is seen turning its
    // switch both off and on.
    struct Step {
        engine::Component* tapped;
        bool sfx, music;
    } steps[] = {{sound, false, false}, {music, false, true}, {sound, true, true}, {music, true, false}};
    for (const Step& s : steps) {
        Tap(s.tapped);
        EXPECT_EQ(system->audioManager->SoundEffectsActive(), s.sfx);
        EXPECT_EQ(system->audioManager->MusicActive(), s.music);
        EXPECT_EQ(sound->buttonToggle->IsOn(), s.sfx);
        EXPECT_EQ(music->buttonToggle->IsOn(), s.music);
    }
    // A destroyed button is forgotten: the next one is served alone.
    engine.DestroyImmediate(sound->gameObject());
    auto* again = Button<SoundButton>("Sound again");
    Tap(again);
    EXPECT_FALSE(system->audioManager->SoundEffectsActive());
    EXPECT_FALSE(again->buttonToggle->IsOn());
}

// Differs from OtherOwner only in also being an IMainMapFlow, so the type of the new owner is all
// the music system can tell them apart by.
class MapFlow : public screens::IFullScreenOwner, public map::IMainMapFlow {
public:
    Fibers::Coroutine ScreenAcquired() override { co_return; }
    void ScreenLost() override {}
    void ScreenReady() override {}
};
class OtherOwner : public screens::IFullScreenOwner {
public:
    Fibers::Coroutine ScreenAcquired() override { co_return; }
    void ScreenLost() override {}
    void ScreenReady() override {}
};

TEST_F(AudioClientTest, MainMapTakingTheScreenStartsTheMapMusicLoopingAndOthersChangeNothing) {
    auto hooks = std::make_shared<screens_test::HooksOnlyFullScreenManager>();
    // Both definitions are declared outside the inner block, because the system and the manager
    // are handed pointers to them.
    SoundDefinition mapMusic;
    mapMusic.sound.Clip = MakeClip("map", 3.0f);
    SoundDefinition levelMusic;
    levelMusic.sound.Clip = MakeClip("level", 3.0f);
    {
        // The block ends the system's life before the final check: its destructor has to take its
        // hook out of the list.
        MusicSystem music(hooks, [&] { return &mapMusic; });
        AudioManager* manager = AudioManager::Instance();
        manager->SetMusic(&levelMusic, false);
        // Neither another owner nor an empty screen may replace the level music.
        ASSERT_TRUE(hooks->RunPostChange(std::make_shared<OtherOwner>()));
        ASSERT_TRUE(hooks->RunPostChange(nullptr));
        EXPECT_EQ(manager->backgroundMusic()->clip->name(), "level");
        ASSERT_TRUE(hooks->RunPostChange(std::make_shared<MapFlow>()));
        EXPECT_EQ(manager->backgroundMusic()->clip->name(), "map");
        EXPECT_TRUE(manager->backgroundMusic()->loop);
        EXPECT_TRUE(manager->backgroundMusic()->isPlaying());
    }
    EXPECT_EQ(hooks->post.size(), 0u) << "unregistered with the system";
}

TEST_F(AudioClientTest, MusicSystemBuilderReadsTheDatabaseMapMusic) {
    auto hooks = std::make_shared<screens_test::HooksOnlyFullScreenManager>();
    // No definition is passed in here; the builder has to find the map music in the shipped sound
    // database itself.
    auto built = MusicSystemBuilder(hooks).Build();
    ASSERT_TRUE(std::dynamic_pointer_cast<MusicSystem>(built));
    ASSERT_TRUE(hooks->RunPostChange(std::make_shared<MapFlow>()));
    engine::AudioSource* source = AudioManager::Instance()->backgroundMusic();
    ASSERT_TRUE(source->clip) << "the shipped mapMusic definition and its clip";
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->loop);
}

TEST_F(AudioClientTest, SoundPortsPlayTheNamedDefinitions) {
    auto pop = std::make_shared<SoundDefinition>();
    pop->sound.Clip = MakeClip("pop", 0.2f);
    // Each further sequential play raises the pitch by this amount: 1.0, then 1.5. A reset returns
    // the next one to 1.0, while plain plays stay at 1.0 and do not advance the sequence.
    pop->sequentialPitch = 0.5f;
    SoundAssets::Current().Put("Sounds/testPop", pop);
    auto ingame = std::make_shared<SoundDefinition>();
    ingame->sound.Clip = MakeClip("ingame", 2.0f);
    SoundAssets::Current().Put("Sounds/testIngame", ingame);

    DefinitionSounds sounds;
    // The same object is used through the cats' port, to show that it serves that interface as
    // well.
    powers::ISoundPlayer& cats = sounds;
    cats.Play({"Sounds/testPop"});
    economy::SoundDefinition widgetSound{"Sounds/testPop"};
    widgetSound.Play();
    sounds.PlaySequential({"Sounds/testPop"});
    sounds.PlaySequential({"Sounds/testPop"});
    sounds.ResetSequence({"Sounds/testPop"});
    sounds.PlaySequential({"Sounds/testPop"});
    sounds.Play({""});
    const auto& events = engine::AudioSystem::Current().events();
    ASSERT_EQ(events.size(), 5u);
    // In order: the cats' play, the widget's play, two sequential plays, and the sequential play
    // after the reset.
    const float pitches[] = {1.0f, 1.0f, 1.0f, 1.5f, 1.0f};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(events[i].clip, "pop");
        EXPECT_FLOAT_EQ(events[i].pitch, pitches[i]) << i;
    }

    auto database = std::make_shared<board::SoundDatabase>();
    // The level music is looked up through the database entry, which names a definition put into
    // the sound assets above.
    database->ingameMusic = {"Sounds/testIngame"};
    DatabaseLevelMusic music(database);
    music.PlayInGameMusic();
    EXPECT_EQ(AudioManager::Instance()->backgroundMusic()->clip->name(), "ingame");
    EXPECT_TRUE(AudioManager::Instance()->backgroundMusic()->loop);
    // Stopping clears the clip as well as the playback, so the source holds nothing afterwards.
    music.StopMusic();
    EXPECT_EQ(AudioManager::Instance()->backgroundMusic()->clip, nullptr);
    const board::SoundDefinitionRef ref{"Sounds/testIngame"};
    sounds.SetMusic(&ref, false);
    EXPECT_TRUE(AudioManager::Instance()->backgroundMusic()->isPlaying());
    // A null reference means no music, and stops what is playing.
    sounds.SetMusic(nullptr, false);
    EXPECT_FALSE(AudioManager::Instance()->backgroundMusic()->isPlaying());
}

// The boss's noise loop over the audio module: it loops its definition's clip past the clip's
// length, and the boss's watcher pauses it while the sound effects are off and plays it while
// they are on; a loop started while they are off is silent until they are back. Stopped, its
// player is gone and the watcher ends. A sound with nothing to play starts no loop.
TEST_F(AudioClientTest, TheBossLoopPlaysItsDefinitionAndFollowsTheSoundEffectsSwitch) {
    auto noise = std::make_shared<SoundDefinition>();
    noise->sound.Clip = MakeClip("noise", 0.25f);
    SoundAssets::Current().Put("Sounds/testNoise", noise);
    BossLoopSounds loops;
    // Callers must be ready for null: a loop is only returned when there is a clip to play.
    EXPECT_EQ(loops.StartLoop({""}), nullptr);
    EXPECT_EQ(loops.StartLoop({"Sounds/noSuchNoise"}), nullptr);
    AudioManager* manager = AudioManager::Instance();
    ASSERT_NE(manager, nullptr);
    for (const bool onAtStart : {true, false}) {
        SCOPED_TRACE(onAtStart ? "started with the effects on" : "started with them off");
        manager->SetSoundEffectsActive(onAtStart);
        std::shared_ptr<bosspresentation::INoiseLoop> loop = loops.StartLoop({"Sounds/testNoise"});
        ASSERT_NE(loop, nullptr);
        EXPECT_EQ(loop->IsPlaying(), onAtStart);
        // The lambda holds a reference to loops, which therefore has to outlive the watcher; it is
        // declared outside the for loop for that reason.
        Fibers::Fiber watcher(bosspresentation::BossLoopSoundStateCr(loop, [&loops] { return loops.SoundEffectsOn(); }));
        struct Step {
            bool on;
            bool playing;
        };
        // Off comes twice in a row to show that the watcher follows the switch's state and does
        // not toggle on each frame. When the loop was started silent, the first row is also where
        // it begins to sound.
        for (const Step step : {Step{true, true}, Step{false, false}, Step{false, false}, Step{true, true}}) {
            manager->SetSoundEffectsActive(step.on);
            // The watcher reads the switch when its fiber runs, so a change takes effect only
            // after a frame.
            Frames(1);
            EXPECT_EQ(loop->IsPlaying(), step.playing) << step.on;
        }
        Frames(60);
        EXPECT_TRUE(loop->IsAlive()) << "a second past its quarter-second clip";
        EXPECT_TRUE(loop->IsPlaying());
        loop->Stop();
        EXPECT_FALSE(loop->IsAlive());
        // Stop ends the loop at once, but the watcher notices only when it next runs.
        Frames(1);
        EXPECT_TRUE(watcher.IsTerminated());
    }
    manager->SetSoundEffectsActive(true);
}

TEST_F(AudioClientTest, TheMenusAudioFlipsTheManagersSwitchesAndPlaysNamedMusicOnALoop) {
    auto theme = std::make_shared<SoundDefinition>();
    theme->sound.Clip = MakeClip("theme", 2.0f);
    SoundAssets::Current().Put("Sounds/testTheme", theme);
    MenuAudio menus;
    menus.SetMusicActive(false);
    menus.SetSoundEffectsActive(false);
    // Written through the menu and read from the manager, then read back through the menu, to show
    // that the menu keeps no separate copy of the switches.
    EXPECT_FALSE(AudioManager::Instance()->MusicActive());
    EXPECT_FALSE(menus.SoundEffectsActive());
    menus.SetMusicActive(true);
    EXPECT_TRUE(menus.MusicActive());

    menus.SetMusic(std::string("Sounds/testTheme"));
    engine::AudioSource* music = AudioManager::Instance()->backgroundMusic();
    ASSERT_NE(music->clip, nullptr);
    EXPECT_EQ(music->clip->name(), "theme");
    EXPECT_TRUE(music->loop);
    // No name and a name without a definition both stop the music. The theme is started again
    // before each case, so there is something to stop.
    for (const std::optional<std::string>& stop : {std::optional<std::string>(), std::optional<std::string>("Sounds/noSuchTheme")}) {
        menus.SetMusic(std::string("Sounds/testTheme"));
        menus.SetMusic(stop);
        EXPECT_FALSE(AudioManager::Instance()->backgroundMusic()->isPlaying()) << stop.value_or("none");
    }
}

}  // namespace
}  // namespace audio
