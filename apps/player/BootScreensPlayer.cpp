#include "apps/player/BootScreensPlayer.h"

namespace apps::player {

void BootScreensPlayer::Update() {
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

Fibers::Coroutine BootScreensPlayer::FadeFrontFill(float, float, int) { co_return; }

void BootScreensPlayer::ShowStoryIntro(std::function<void(bool)> done, std::shared_ptr<board::LevelSession>) {
    shown_ = Start::Story;
    wait_ = kTapDelayFrames;
    pending_ = [done = std::move(done)] { done(true); };
}

// Reached only when the intro was watched; the player closes the outro at once.
void BootScreensPlayer::ShowStoryOutro(std::function<void()> done, std::shared_ptr<screens::IFlow>) { done(); }

}  // namespace apps::player
