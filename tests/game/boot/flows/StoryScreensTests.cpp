// The story flow's screens over the view manager: the story level's game view shown hidden with its
// start-up held for the intro, the intro over it with the game view as its stage, and a skipped
// story taking that game view with it.
#include "game/boot/flows/StoryScreens.h"

#include "engine/audio/AudioSource.h"
#include "game/audio/AudioManager.h"
#include "game/story/StoryRegistration.h"
#include "game/story/intro/StoryIntroView.h"
#include "tests/game/presentation/level/GameViewFixture.h"
#include "ui/toolkit/views/UIProjectSettings.h"

namespace gameview::testing {
namespace {

class StoryScreensTest : public GameViewTest {
protected:
    StoryScreensTest() {
        story::RegisterStoryTypes(engine.registry());
        OmbrelUI::UIProjectSettings::SetInstance(nullptr);
        OmbrelUI::UIViewManager::CreateInstance(nullptr, true, 10, 0.75f);
        engine.Step(kFrame);
    }
    ~StoryScreensTest() override {
        // A game view the test left shown goes before the fixture's sessions, which it plays.
        if (GameView* shown = screens.StoryGameView()) engine::Object::DestroyImmediate(shown->gameObject());
        OmbrelUI::UIProjectSettings::SetInstance(nullptr);
    }

    static std::shared_ptr<board::LevelSession> Held(board::LevelSession& session) {
        return std::shared_ptr<board::LevelSession>(std::shared_ptr<void>(), &session);
    }
    bool GameViewShown() const { return OmbrelUI::UIViewManager::Instance()->FindView(typeid(GameView)) != nullptr; }

    Fablewick::Flows::StoryScreens screens;
};

TEST_F(StoryScreensTest, TheStoryLevelWaitsHiddenUnderTheIntroAndASkipTakesItAway) {
    board::LevelSession& session = NewSession(Level("level-01"));
    screens.ShowGameViewBehindStory(Held(session));
    GameView* shown = screens.StoryGameView();
    ASSERT_NE(shown, nullptr);
    Frames(30);
    EXPECT_FALSE(shown->gameObject()->activeSelf()) << "the level stays hidden until the intro reveals it";
    EXPECT_FALSE(shown->IsPanning()) << "the level's start-up waits for the intro";

    std::vector<bool> done;
    screens.ShowStoryIntro([&done](bool skipped) { done.push_back(skipped); }, Held(session));
    story::StoryIntroView* intro = screens.Intro();
    ASSERT_NE(intro, nullptr);
    ASSERT_TRUE(intro->parameters);
    EXPECT_NE(intro->parameters->gameView, nullptr) << "the shown game view is the intro's stage";
    EXPECT_EQ(intro->parameters->gameView->camera(), shown->ViewCamera());

    intro->DevButtonClicked();
    Frames(2);
    EXPECT_EQ(done, std::vector<bool>{true});
    EXPECT_FALSE(GameViewShown()) << "a skipped story left its level behind";
}

TEST_F(StoryScreensTest, AnIntroForAnotherSessionHasNoStage) {
    board::LevelSession& shownSession = NewSession(Level("level-01"));
    screens.ShowGameViewBehindStory(Held(shownSession));
    board::LevelSession& other = NewSession(Level("level-02"));
    screens.ShowStoryIntro([](bool) {}, Held(other));
    ASSERT_NE(screens.Intro(), nullptr);
    ASSERT_TRUE(screens.Intro()->parameters);
    EXPECT_EQ(screens.Intro()->parameters->gameView, nullptr);
}

TEST_F(StoryScreensTest, TheOutrosEndStartsTheMapsMusicLoopingFromTheSoundDatabase) {
    screens.PlayMapMusicLooping();  // before the audio manager: nothing to play on
    const auto manager = audio::AudioManager::CreateInstance();
    screens.PlayMapMusicLooping();
    engine::AudioSource* music = audio::AudioManager::Instance()->backgroundMusic();
    ASSERT_NE(music, nullptr);
    ASSERT_NE(music->clip, nullptr) << "the shipped map music";
    EXPECT_TRUE(music->loop);
    EXPECT_TRUE(music->isPlaying());
}

}  // namespace
}  // namespace gameview::testing
