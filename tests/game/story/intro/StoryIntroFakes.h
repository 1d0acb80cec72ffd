// The intro's surroundings for its tests: a music player that records, the request block as a
// counter, the game view's stage with a small board, and a fixture that builds the view with its
// seven scene pivots and steps it on fixed frames.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/Engine.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundDefinition.h"
#include "game/flow/api/IRequestHold.h"
#include "game/story/intro/StoryIntroView.h"
#include "game/story/intro/StoryIntroViewStates.h"
#include "services/accounts/api/RecordingAccount.h"
#include "ui/toolkit/elements/camera/UICamera.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace story::testing {

// Surrounds the story intro with fakes that record what it asks for, and runs it on a fixed clock.
// The music player and the level stage read the fixture's now_ through pointers, so their records
// share one time line. A test calls MakeView first, then moves time with Step, RunFor or RunUntil,
// and looks at the records afterwards. Most answers of the fakes are public fields that a test
// sets directly.
class RecordingAudioManager final : public audio::IAudioManager {
public:
    // Holds the bare pointer, so two entries are equal only for the same definition object, loop
    // flag and time.
    struct Music {
        const audio::SoundDefinition* music;
        bool loop;
        float at;
        friend bool operator==(const Music&, const Music&) = default;
    };
    bool SoundEffectsActive() const override { return true; }
    void SetSoundEffectsActive(bool) override {}
    bool MusicActive() const override { return true; }
    void SetMusicActive(bool) override {}
    // An empty coroutine: there is no fade to play, and the call leaves no record.
    Fibers::Coroutine FadeMusicDown() override { return Fibers::Coroutine(); }
    void SetMusic(audio::SoundDefinition* music, bool loop) override { calls.push_back({music, loop, *clock}); }
    void PauseMusic(bool) override {}

    // Not owned. It must be set before the first SetMusic, which reads through it; the fixture's
    // constructor points it at now_.
    const float* clock = nullptr;
    std::vector<Music> calls;
};

// Release lifts one level of the block, Hold puts it back.
class LiftCounter final : public VantrelModules::PuzzleCore::LevelPlaying::IRequestHold {
public:
    void Hold() override { --lifted; }
    void Release() override {
        ++lifted;
        ++everLifted;
    }
    // The present level, which drops below 0 if Hold comes without a Release before it.
    int lifted = 0;
    // Only grows, so a lift that has been taken back can still be seen.
    int everLifted = 0;
};

class FakeLevelStage final : public IStoryLevelStage {
public:
    // The camera stands at z = -10 and the pieces lie at z = 0. The engine is kept by reference
    // and has to outlive the stage.
    explicit FakeLevelStage(engine::Engine& engine) : engine_(engine) {
        engine::GameObject* go = engine.CreateGameObject("GameCamera");
        cam = go->AddComponent<engine::Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 800.0f;
        go->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    }
    // A piece on a tile at (x, y) in a row.
    StoryTile& AddTile(float x, float y, int row, bool goal = false) {
        engine::GameObject* piece = engine_.CreateGameObject("piece" + std::to_string(tiles.size()));
        piece->transform()->SetPosition({x, y, 0.0f});
        StoryTile tile{piece->transform(), {x, y, 0.0f}, row, nullptr};
        // The spring keeps the tile's index and not its address, because the vector moves its
        // tiles as it grows. It also captures the stage, so a tile's spring mustn't be called once
        // the stage is gone.
        const std::size_t index = tiles.size();
        tile.spring = [this, index](engine::Vector3 from, float force) { springs.push_back({index, from, force}); };
        tiles.push_back(tile);
        // The first goal wins; a later tile marked as a goal is added as an ordinary one.
        if (goal && !goalIndex) goalIndex = index;
        // This reference holds until the next AddTile, which may move the tiles.
        return tiles.back();
    }

    void Reveal() override { log.push_back("reveal"); }
    engine::Camera* camera() override { return cam; }
    std::optional<StoryTile> FindGoalTile() override {
        if (!goalIndex) return std::nullopt;
        return tiles[*goalIndex];
    }
    // Returns a copy, so changes the caller makes don't reach the stage's own tiles.
    std::vector<StoryTile> OccupiedTiles() override { return tiles; }
    float PiecesSpringArea() override { return springArea; }
    void StartStartupSequence() override { log.push_back("startup"); startupAt = *clock; }
    void ShrinkSavedKittens() override { log.push_back("shrink kittens"); }
    // The handler takes the float by reference, so whoever raises kittenSpawned sees what the
    // handler made of it.
    engine::Subscription SubscribeKittenSpawned(std::function<void(float&)> handler) override {
        return kittenSpawned.Subscribe(std::move(handler));
    }
    bool LevelCompleted() override { return completed; }
    void PlayCannonCatLookUp() override { log.push_back("look up"); }

    struct Spring {
        std::size_t tile;
        engine::Vector3 from;
        float force;
    };
    engine::Engine& engine_;
    engine::Camera* cam = nullptr;
    std::vector<StoryTile> tiles;
    std::optional<std::size_t> goalIndex;
    float springArea = 500.0f;
    std::vector<Spring> springs;
    // The calls in their order. The fixture writes "close others" here too, so its place among the
    // stage's calls can be checked.
    std::vector<std::string> log;
    engine::Event<float&> kittenSpawned;
    bool completed = false;
    // Stays at -1 until the startup sequence is asked for, a time the clock never shows.
    float startupAt = -1.0f;
    const float* clock = nullptr;
};

class StoryIntroTest : public ::testing::Test {
protected:
    // A power of two, so that the scenes' waits end on exact frames.
    static constexpr float kFrame = 1.0f / 64.0f;

    // The sounds are separate objects on one clip, so a record tells them apart by pointer.
    StoryIntroTest() {
        audio_->clock = &now_;
        stage_->clock = &now_;
        for (auto* sound : {&alarmMusic_, &tvSound_, &alarmSound_, &flagMusic_, &kittenMusic_, &rescueMusic_, &closingMusic_}) {
            *sound = std::make_shared<audio::SoundDefinition>();
            (*sound)->sound.Clip = clip_;
        }
        alarmSound_->sound.Loop = true;
        while (OmbrelUI::UICamera::InputDisabled()) OmbrelUI::UICamera::EnableInput();
    }
    // Input is disabled through static calls, so a block left by a test would last into the next.
    // The loop is there because one call may not be enough to lift it, and the constructor does
    // the same for whatever ran before.
    ~StoryIntroTest() override {
        while (OmbrelUI::UICamera::InputDisabled()) OmbrelUI::UICamera::EnableInput();
    }

    engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
        engine::GameObject* go = engine_.CreateGameObject(name);
        // false keeps the local position, rotation and scale, so the child sits at the parent's
        // origin.
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }

    // The view with every scene's pivot, its buttons and the record the story flow gives.
    void MakeView() {
        engine::GameObject* root = engine_.CreateGameObject("StoryIntroView");
        // Kept asleep until the end of the function, so that the view and its states wake with
        // pivots, services and parameters already in place.
        root->SetActive(false);
        view_ = root->AddComponent<StoryIntroView>();
        machine_ = root->AddComponent<StoryIntroViewStates>();
        machine_->SetView(view_);
        // farthest_ is read when the view asks, so a test may still change it after MakeView.
        view_->services = {audio_, account_, signIn_, requests_, [this] { return farthest_; },
                           [this] { stage_->log.push_back("close others"); }, nullptr};
        StoryState* states[] = {&machine_->alarm, &machine_->catIntroduction, &machine_->flag, &machine_->shipApproaching,
                                &machine_->mamaOctopus, &machine_->kittenInBubble, &machine_->toTheRescue};
        // Runs in step with the array above: a state takes the pivot of the name at the same
        // index.
        const char* names[] = {"Alarm", "Cats", "Flag", "Ship", "Octopus", "Kitten", "Rescue"};
        for (int i = 0; i < 7; ++i) states[i]->pivot = Child(root, names[i]);
        AlarmState& alarm = machine_->alarm;
        alarm.playButton = Child(alarm.pivot.Get(), "PlayButton");
        alarm.alarmPivot = Child(alarm.pivot.Get(), "AlarmLight");
        alarm.logInButtonPivot = Child(alarm.pivot.Get(), "LogIn");
        alarm.music = alarmMusic_;
        alarm.tvSound = tvSound_;
        alarm.alarmSound = alarmSound_;
        // The view and the alarm state hold the same log-in pivot.
        view_->logInButtonPivot = alarm.logInButtonPivot;
        machine_->flag.music = flagMusic_;
        machine_->kittenInBubble.music = kittenMusic_;
        machine_->kittenInBubble.rescueMusic = rescueMusic_;
        machine_->toTheRescue.music = closingMusic_;
        // The parameters travel in a std::any, so their type has to be exactly the one the view
        // takes out. The callback adds one entry per call, which makes the size of done_ the
        // number of times the intro reported its end.
        view_->LoadedFromPool({std::any(StoryIntroView::StoryIntroViewParameters{
            [this](bool skipped) { done_.push_back(skipped); }, stage_, nullptr})});
        root->SetActive(true);
    }

    // The clock moves after the engine, so what happens during a frame is stamped with the time at
    // its start; the very first frame is at 0.
    void Step() {
        engine_.Step(kFrame);
        now_ += kFrame;
    }
    void RunFor(float seconds) {
        // Aims half a frame early, so that the count of frames doesn't hang on an exact
        // comparison. For 1 second the target is 0.992: after 63 frames the clock shows 0.984 and
        // one more runs, 64 in all.
        const float until = now_ + seconds - kFrame * 0.5f;
        while (now_ < until) Step();
    }
    template <class Predicate>
    void RunUntil(Predicate predicate, float limit = 60.0f) {
        // The limit is in simulated seconds; the default 60 is at most 3840 frames. A predicate
        // that already holds takes no frame.
        const float until = now_ + limit;
        while (!predicate() && now_ < until) Step();
        // A failed ASSERT leaves this function only; the calling test goes on unless it checks for
        // itself.
        ASSERT_TRUE(predicate()) << "still waiting at " << now_ << " s";
    }
    // An empty reference counts as not shown.
    bool Shown(const engine::Ref<engine::GameObject>& go) const { return go && go->activeInHierarchy(); }
    bool PressPlay() {
        view_->PlayClicked();
        return true;
    }
    // Plays the alarm up to the press of play.
    void PlayThroughAlarm() {
        // playClicked is empty until the scene waits for the button, so the press is held back
        // until it is set.
        RunUntil([this] { return static_cast<bool>(view_->playClicked); });
        view_->PlayClicked();
    }

    // Declared before stage_, which is built with it and must be destroyed first.
    engine::Engine engine_;
    float now_ = 0.0f;
    std::shared_ptr<engine::AudioClip> clip_ = std::make_shared<engine::AudioClip>("tone", 100, 1, std::vector<float>(100, 0.0f));
    std::shared_ptr<audio::SoundDefinition> alarmMusic_, tvSound_, alarmSound_, flagMusic_, kittenMusic_, rescueMusic_, closingMusic_;
    std::shared_ptr<RecordingAudioManager> audio_ = std::make_shared<RecordingAudioManager>();
    std::shared_ptr<VantrelModules::AccountModule::RecordingAccount> account_ =
        std::make_shared<VantrelModules::AccountModule::RecordingAccount>();
    std::shared_ptr<VantrelModules::AccountModule::RecordingAuthenticationControllerFactory> signIn_ =
        std::make_shared<VantrelModules::AccountModule::RecordingAuthenticationControllerFactory>();
    std::shared_ptr<LiftCounter> requests_ = std::make_shared<LiftCounter>();
    std::shared_ptr<FakeLevelStage> stage_ = std::make_shared<FakeLevelStage>(engine_);
    int farthest_ = 1;
    std::vector<bool> done_;
    // Null until MakeView. Both components belong to the engine's object, not to the fixture.
    StoryIntroView* view_ = nullptr;
    StoryIntroViewStates* machine_ = nullptr;
};

}  // namespace story::testing
