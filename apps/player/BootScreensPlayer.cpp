#include "apps/player/BootScreensPlayer.h"

namespace apps::player {

void BootScreensPlayer::Update() {
    consent_.AfterFrame();
    storyPlayer_.AfterFrame();
    if (!pending_ || --wait_ > 0) return;
    // Cleared first: the tap may show the next view, which schedules a tap of its own.
    std::function<void()> tap = std::move(pending_);
    pending_ = nullptr;
    tapped_ = true;
    tap();
}

void BootScreensPlayer::FadeAndSwitchToIntro() {
    shown_ = Start::Intro;
    wait_ = kTapDelayFrames;
    pending_ = [this] { introClosed_.Invoke(Fablewick::Flows::IntroResult::Play); };
}

Fibers::Coroutine BootScreensPlayer::WaitForFadeDown() { co_yield nullptr; }

Fibers::Coroutine BootScreensPlayer::WaitForFadeUp() { co_yield nullptr; }

engine::Subscription BootScreensPlayer::SubscribeIntroClosed(std::function<void(Fablewick::Flows::IntroResult)> handler) {
    return introClosed_.Subscribe(std::move(handler));
}

Fibers::Coroutine BootScreensPlayer::FadeFrontFill(float alpha, float duration, int pauseFrames) {
    return story_.FadeFrontFill(alpha, duration, pauseFrames);
}

void BootScreensPlayer::ShowStoryIntro(std::function<void(bool)> done, std::shared_ptr<board::LevelSession> session) {
    shown_ = Start::Story;
    story_.ShowStoryIntro(std::move(done), std::move(session));
}

void BootScreensPlayer::ShowStoryOutro(std::function<void()> done, std::shared_ptr<screens::IFlow> mainMapFlow) {
    story_.ShowStoryOutro(std::move(done), std::move(mainMapFlow));
}

}  // namespace apps::player
