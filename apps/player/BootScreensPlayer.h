// The scripted player at the boot's screens. The story flow's calls go to the real story views
// (StoryScreens), whose buttons the story player presses: the intro's Play, the story level's shots
// and the outro's close. On a returning start the intro view's Play is tapped once its fade has
// ended; that view is not built yet, so this stands in for it and records what was shown. The
// consent step before the boot flow is answered too (ConsentPlay).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "apps/player/features/ConsentPlay.h"
#include "apps/player/StoryPlayer.h"
#include "game/boot/flows/FlowPorts.h"
#include "game/boot/flows/StoryScreens.h"

namespace apps::player {

class BootScreensPlayer final : public Fablewick::Flows::IFlowScreens {
public:
    // What the boot showed first.
    enum class Start { None, Story, Intro };

    // The player's taps wait this many frames after the view shows.
    static constexpr int kTapDelayFrames = 10;

    // `skipStory`: the story's intro is skipped with its developer button; otherwise watched.
    explicit BootScreensPlayer(bool skipStory = false) : storyPlayer_{story_, skipStory ? StoryPlayer::Mode::Skip : StoryPlayer::Mode::Watch, [](const std::string&) {}} {}

    // One frame of the player: a tap that is due goes now.
    void Update();
    Start Shown() const { return shown_; }
    bool Tapped() const { return tapped_; }
    const StoryPlayer& Story() const { return storyPlayer_; }
    const ConsentPlay& Consent() const { return consent_; }
    const Fablewick::Flows::StoryScreens& StoryViews() const { return story_; }

    void FadeAndSwitchToIntro() override;
    Fibers::Coroutine WaitForFadeDown() override;
    Fibers::Coroutine WaitForFadeUp() override;
    engine::Subscription SubscribeIntroClosed(std::function<void(Fablewick::Flows::IntroResult)> handler) override;
    void CloseAllViews() override { story_.CloseAllViews(); }
    void ShowGameViewBehindStory(std::shared_ptr<board::LevelSession> session) override { story_.ShowGameViewBehindStory(std::move(session)); }
    void SetFrontFill(float alpha) override { story_.SetFrontFill(alpha); }
    Fibers::Coroutine FadeFrontFill(float alpha, float duration, int pauseFrames) override;
    void ShowStoryIntro(std::function<void(bool)> done, std::shared_ptr<board::LevelSession> session) override;
    void ShowStoryOutro(std::function<void()> done, std::shared_ptr<screens::IFlow> mainMapFlow) override;
    bool MainMapButtonsViewExists() override { return story_.MainMapButtonsViewExists(); }
    void SetAutomaticPushToFullScreen(const std::shared_ptr<screens::IFlow>&) override {}
    void ActivateProgressMarker(const std::shared_ptr<screens::IFlow>& mainMapFlow) override { story_.ActivateProgressMarker(mainMapFlow); }
    void MarkIntroAnimationFinished() override {}
    void PlayMapMusicLooping() override { story_.PlayMapMusicLooping(); }
    void EnableCameraInput() override { story_.EnableCameraInput(); }

private:
    Start shown_ = Start::None;
    bool tapped_ = false;
    // The tap that is due, and the frames until it goes.
    std::function<void()> pending_;
    int wait_ = 0;
    engine::Event<Fablewick::Flows::IntroResult> introClosed_;
    Fablewick::Flows::StoryScreens story_;
    StoryPlayer storyPlayer_;
    ConsentPlay consent_;
};

}  // namespace apps::player
