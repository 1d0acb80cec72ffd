// The intro on fake time: the alarm's timing and its wait for play, the sign-in it offers, the
// music through the scenes, the reveal of the story level for the first shot, and the close.
#include "tests/game/story/intro/StoryIntroFakes.h"

#include "core/fibers/FiberHelper.h"

#include <typeinfo>

namespace story::testing {
namespace {

using Music = RecordingAudioManager::Music;

TEST_F(StoryIntroTest, PlaysTheCatsBeforeTheFlagAlthoughTheFlagIsDeclaredFirst) {
    MakeView();
    std::vector<std::string> order;
    for (StoryState* state : machine_->GetStates()) order.push_back(state->pivot->name());
    EXPECT_EQ(order, (std::vector<std::string>{"Alarm", "Cats", "Flag", "Ship", "Octopus", "Kitten", "Rescue"}));
}

TEST_F(StoryIntroTest, AlarmShowsPlayAfterFourAndAHalfSecondsAndIgnoresEarlierPresses) {
    MakeView();
    const AlarmState& alarm = machine_->alarm;
    struct Moment {
        float at;
        bool alarmLight;
        bool playButton;
        std::size_t musicCalls;
    };
    const Moment moments[] = {
        {1.9f, false, false, 0},  // waiting in the dark
        {2.6f, false, false, 1},  // the television and the alarm music
        {4.1f, true, false, 1},   // the alarm light and its sound
        {4.6f, true, true, 1},    // play
    };
    for (const Moment& moment : moments) {
        RunFor(moment.at - now_);
        EXPECT_EQ(Shown(alarm.alarmPivot), moment.alarmLight) << moment.at;
        EXPECT_EQ(Shown(alarm.playButton), moment.playButton) << moment.at;
        EXPECT_EQ(audio_->calls.size(), moment.musicCalls) << moment.at;
        if (!moment.playButton) view_->PlayClicked();  // too early: nothing to press yet
    }
    EXPECT_EQ(audio_->calls.front(), (Music{alarmMusic_.get(), true, audio_->calls.front().at}));
    EXPECT_TRUE(Shown(machine_->alarm.pivot));

    RunFor(2.0f);  // nobody presses: it waits
    EXPECT_TRUE(Shown(machine_->alarm.pivot));
    engine::Ref<engine::AudioSource> alarmSource;
    for (engine::AudioSource* source : engine_.FindObjectsOfType<engine::AudioSource>())
        if (source->loop && source->isPlaying()) alarmSource = source;
    ASSERT_TRUE(alarmSource);

    view_->PlayClicked();
    Step();
    EXPECT_TRUE(OmbrelUI::UICamera::InputDisabled());
    EXPECT_FALSE(Shown(machine_->alarm.pivot));
    EXPECT_TRUE(Shown(machine_->catIntroduction.pivot));
    EXPECT_FALSE(view_->playClicked);
    // The looping alarm stops with its scene.
    EXPECT_TRUE(!alarmSource || !alarmSource->isPlaying());
}

TEST_F(StoryIntroTest, OffersSignInOnlyToAPlayerWhoIsNotSignedIn) {
    for (const bool signedIn : {false, true}) {
        SCOPED_TRACE(signedIn);
        if (signedIn) account_->SignIn({}, {"cloud-1"});
        MakeView();
        RunUntil([this] { return static_cast<bool>(view_->playClicked); });
        EXPECT_EQ(Shown(machine_->alarm.logInButtonPivot), !signedIn);
        engine::Object::DestroyImmediate(view_->gameObject());
    }
}

TEST_F(StoryIntroTest, SignInReleasesRequestsOnlyWhileItRunsAndSkipsTheStoryForAnAdvancedAccount) {
    struct Case {
        bool succeeds;
        int farthest;
        bool offerAfter;
        std::vector<bool> done;
        bool closed;
    };
    const Case cases[] = {
        {true, 1, false, {}, false},     // a new account: hide the offer, keep waiting for play
        {true, 12, false, {true}, true}, // an account with progress skips the rest of the story
        {false, 12, true, {}, false},    // a failed sign-in leaves the offer up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.farthest + (c.succeeds ? 0 : 100));
        done_.clear();
        signIn_->succeeds = c.succeeds;
        farthest_ = c.farthest;
        MakeView();
        RunUntil([this] { return static_cast<bool>(view_->playClicked); });
        view_->ButtonSocialLoginInfoClicked();
        EXPECT_EQ(requests_->lifted, 1);
        RunUntil([this] { return !view_->SigningIn(); });
        EXPECT_EQ(requests_->lifted, 0);
        EXPECT_EQ(Shown(machine_->alarm.logInButtonPivot), c.offerAfter);
        EXPECT_EQ(done_, c.done);
        EXPECT_EQ(view_->IsClosing(), c.closed);
        if (!c.closed) {
            EXPECT_TRUE(view_->playClicked);  // still waiting for play
        }
        engine::Object::DestroyImmediate(view_->gameObject());
    }
}

TEST_F(StoryIntroTest, DestroyingTheViewDuringSignInPutsTheRequestBlockBack) {
    MakeView();
    RunUntil([this] { return static_cast<bool>(view_->playClicked); });
    view_->ButtonSocialLoginInfoClicked();
    ASSERT_EQ(requests_->lifted, 1);
    ASSERT_TRUE(view_->SigningIn());
    engine::Object::DestroyImmediate(view_->gameObject());
    EXPECT_EQ(requests_->lifted, 0);
    EXPECT_EQ(requests_->everLifted, 1);
}

class StoryKittenTest : public StoryIntroTest {
protected:
    // A goal at (100, 200) in row 3, a piece beside it and twelve below.
    void MakeBoard() {
        stage_->AddTile(100.0f, 200.0f, 3, true);
        stage_->AddTile(150.0f, 200.0f, 3);   // 50 away: sprung
        stage_->AddTile(100.5f, 200.0f, 3);   // closer than 1: left alone
        stage_->AddTile(900.0f, 200.0f, 2);   // outside the spring area
        for (int i = 0; i < 12; ++i) stage_->AddTile(10.0f * static_cast<float>(i), 100.0f, 4 + i / 6);
    }
    void PlayToKitten() {
        MakeView();
        PlayThroughAlarm();
        RunUntil([this] { return Shown(machine_->kittenInBubble.pivot); });
    }
    float PieceY(std::size_t tile) const { return stage_->tiles[tile].piece->position().y; }
};

TEST_F(StoryKittenTest, RevealsTheLevelAroundTheGoalAndWaitsForTheShotThatSavesAKitten) {
    MakeBoard();
    PlayToKitten();
    const float start = now_ - kFrame;
    engine::Camera* cam = stage_->cam;
    EXPECT_EQ(stage_->log.front(), "reveal");
    EXPECT_EQ(cam->transform()->position(), engine::Vector3(100.0f, 200.0f, -10.0f));
    EXPECT_FLOAT_EQ(cam->orthographicSize, 200.0f);
    EXPECT_NEAR(PieceY(0), 50.0f, 20.0f);  // the goal rises from 150 below

    // The pieces below rise 200 each, the i-th after 1 + 0.01 × i s: the last at 1.11 s.
    RunFor(start + 1.08f - now_);
    EXPECT_FLOAT_EQ(PieceY(15), -100.0f);
    EXPECT_GT(PieceY(4), -100.0f);
    RunFor(start + 1.2f - now_);
    EXPECT_GT(PieceY(15), -100.0f);
    ASSERT_EQ(stage_->springs.size(), 1u);
    EXPECT_EQ(stage_->springs[0].tile, 1u);
    EXPECT_FLOAT_EQ(stage_->springs[0].force, (500.0f - 50.0f) / 500.0f * 10.0f);

    RunUntil([this] { return !stage_->log.empty() && stage_->log.back() == "shrink kittens"; });
    EXPECT_FLOAT_EQ(PieceY(0), 200.0f);
    EXPECT_EQ(cam->transform()->position(), engine::Vector3(0.0f, 0.0f, -10.0f));
    EXPECT_FLOAT_EQ(cam->orthographicSize, 800.0f);
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());  // the shot is the player's

    RunFor(0.6f);
    ASSERT_FALSE(audio_->calls.empty());
    EXPECT_EQ(audio_->calls.back().music, kittenMusic_.get());
    EXPECT_NEAR(audio_->calls.back().at - stage_->startupAt, 0.5f, kFrame * 1.5f);
    RunFor(5.0f);
    EXPECT_TRUE(Shown(machine_->kittenInBubble.pivot));  // no shot, no rescue

    float fallingDuration = 2.0f;
    stage_->kittenSpawned.Invoke(fallingDuration);
    float second = 2.0f;
    stage_->kittenSpawned.Invoke(second);
    EXPECT_FLOAT_EQ(fallingDuration, 3.0f);
    EXPECT_FLOAT_EQ(second, 2.0f);
    Step();
    EXPECT_EQ(stage_->log.back(), "look up");
    EXPECT_EQ(audio_->calls.back().music, nullptr);
    EXPECT_TRUE(OmbrelUI::UICamera::InputDisabled());

    RunUntil([this] { return Shown(machine_->toTheRescue.pivot); });
    EXPECT_EQ(cam->transform()->position(), engine::Vector3(0.0f, -180.0f, -10.0f));
    EXPECT_FLOAT_EQ(cam->orthographicSize, 480.0f);
    EXPECT_EQ(stage_->log.back(), "close others");
    EXPECT_EQ(audio_->calls.back(), (Music{closingMusic_.get(), false, audio_->calls.back().at}));

    RunUntil([this] { return view_->IsClosing(); });
    EXPECT_EQ(done_, std::vector<bool>{false});
    EXPECT_EQ(std::any_cast<int>(view_->ClosingResult()), 0);
}

TEST_F(StoryKittenTest, ALevelWithoutAGoalKeepsTheCameraAndStillWaitsForTheShot) {
    stage_->AddTile(40.0f, 60.0f, 1);
    PlayToKitten();
    Step();
    EXPECT_EQ(stage_->cam->transform()->position(), engine::Vector3(0.0f, 0.0f, -10.0f));
    EXPECT_FLOAT_EQ(stage_->cam->orthographicSize, 800.0f);
    EXPECT_FLOAT_EQ(PieceY(0), 60.0f);
    EXPECT_EQ(stage_->log, (std::vector<std::string>{"reveal", "startup", "shrink kittens"}));

    stage_->completed = true;  // a first shot that completes the level without a kitten
    RunUntil([this] { return view_->IsClosing(); });
    EXPECT_EQ(done_, std::vector<bool>{false});
}

// How many disables input waits on, read by giving them back and taking them again.
int InputDisables() {
    int count = 0;
    while (OmbrelUI::UICamera::InputDisabled()) {
        OmbrelUI::UICamera::EnableInput();
        ++count;
    }
    for (int i = 0; i < count; ++i) OmbrelUI::UICamera::DisableInput();
    return count;
}

TEST_F(StoryKittenTest, AnIntroCutShortLeavesInputDisabledAsAWatchedOneDoes) {
    // Watched to its end, the intro leaves one disable (the rescue's) for the story flow to give back.
    struct Case {
        const char* cutWhen;
        bool fades;
    };
    const Case cases[] = {
        {"", false},                // watched to its close
        {"aiming", false},          // the view destroyed while the player aims
        {"fading", true},           // the view destroyed in the closing fade
    };
    stage_->AddTile(0.0f, 0.0f, 0, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cutWhen);
        while (OmbrelUI::UICamera::InputDisabled()) OmbrelUI::UICamera::EnableInput();
        stage_->log.clear();
        stage_->completed = false;
        PlayToKitten();
        if (c.fades) view_->services.fadeFrontFillOpaque = [] { return Fibers::FiberHelper::Wait(10.0f); };
        RunUntil([this] { return !stage_->log.empty() && stage_->log.back() == "shrink kittens"; });
        ASSERT_EQ(InputDisables(), 0);
        if (std::string(c.cutWhen) == "aiming") {
            engine::Object::DestroyImmediate(view_->gameObject());
            EXPECT_EQ(InputDisables(), 1);
            continue;
        }
        stage_->completed = true;
        RunUntil([this] { return Shown(machine_->toTheRescue.pivot); });
        if (c.fades) {
            RunFor(ToTheRescue::kSeconds + 1.0f);
            ASSERT_EQ(InputDisables(), 2);
            engine::Object::DestroyImmediate(view_->gameObject());
        } else {
            RunUntil([this] { return view_->IsClosing(); });
        }
        EXPECT_EQ(InputDisables(), 1);
        if (!c.fades) engine::Object::DestroyImmediate(view_->gameObject());
    }
}

TEST_F(StoryIntroTest, MusicFollowsTheScenes) {
    stage_->AddTile(0.0f, 0.0f, 0, true);
    MakeView();
    PlayThroughAlarm();
    RunUntil([this] { return !stage_->log.empty() && stage_->log.back() == "shrink kittens"; });
    RunFor(0.6f);
    stage_->completed = true;
    RunUntil([this] { return view_->IsClosing(); });
    std::vector<std::pair<const audio::SoundDefinition*, bool>> music;
    for (const Music& call : audio_->calls) music.emplace_back(call.music, call.loop);
    EXPECT_EQ(music, (std::vector<std::pair<const audio::SoundDefinition*, bool>>{{alarmMusic_.get(), true},
                                                                                   {nullptr, false},
                                                                                   {flagMusic_.get(), true},
                                                                                   {kittenMusic_.get(), true},
                                                                                   {nullptr, false},
                                                                                   {closingMusic_.get(), false}}));
}

TEST(CatTimeLoopTest, WrapsTimesPastTheLoopBackIntoIt) {
    struct Case {
        float time, loopStart, loopEnd, expected;
    };
    const Case cases[] = {
        {0.4f, 0.5f, 1.5f, 0.4f},   // before the loop: untouched
        {1.25f, 0.5f, 1.5f, 1.25f}, // inside it
        {1.75f, 0.5f, 1.5f, 0.75f}, // one lap past the end
        {3.5f, 0.5f, 1.5f, 0.5f},   // exactly three laps on
        {2.0f, 1.0f, 1.0f, 2.0f},   // an empty loop holds nothing back
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CatIntroductionState::LoopedTime(c.time, c.loopStart, c.loopEnd), c.expected) << c.time;
}

}  // namespace
}  // namespace story::testing
