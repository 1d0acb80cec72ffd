// The scripted player at the boot's screens: the story flow's intro is skipped a few frames after
// it shows, and on a returning start the intro view's Play is tapped once its fade has ended. The
// views themselves are not built yet, so this stands in for them and records what was shown.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/boot/flows/FlowPorts.h"

namespace apps::player {

class BootScreensPlayer final : public Fablewick::Flows::IFlowScreens {
public:
    // What the boot showed first.
    enum class Start { None, Story, Intro };

    // The player's taps wait this many frames after the view shows.
    static constexpr int kTapDelayFrames = 10;

    // One frame of the player: a tap that is due goes now.
    void Update();
    Start Shown() const { return shown_; }
    bool Tapped() const { return tapped_; }

    void FadeAndSwitchToIntro() override;
    Fibers::Coroutine WaitForFadeDown() override;
    Fibers::Coroutine WaitForFadeUp() override;
    engine::Subscription SubscribeIntroClosed(std::function<void(Fablewick::Flows::IntroResult)> handler) override;
    void CloseAllViews() override {}
    void ShowGameViewBehindStory(std::shared_ptr<board::LevelSession>) override {}
    void SetFrontFill(float) override {}
    Fibers::Coroutine FadeFrontFill(float, float, int) override;
    void ShowStoryIntro(std::function<void(bool)> done, std::shared_ptr<board::LevelSession>) override;
    void ShowStoryOutro(std::function<void()> done, std::shared_ptr<screens::IFlow>) override;
    bool MainMapButtonsViewExists() override { return true; }
    void SetAutomaticPushToFullScreen(const std::shared_ptr<screens::IFlow>&) override {}
    void ActivateProgressMarker(const std::shared_ptr<screens::IFlow>&) override {}
    void MarkIntroAnimationFinished() override {}
    void PlayMapMusicLooping() override {}
    void EnableCameraInput() override {}

private:
    Start shown_ = Start::None;
    bool tapped_ = false;
    // The tap that is due, and the frames until it goes.
    std::function<void()> pending_;
    int wait_ = 0;
    engine::Event<Fablewick::Flows::IntroResult> introClosed_;
};

}  // namespace apps::player
