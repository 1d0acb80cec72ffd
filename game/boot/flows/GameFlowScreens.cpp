/*
 * Shows what the boot and story flows ask for, sending intro requests to the view manager and
 * story requests to the story screens. Many requests are first announced as a short text on the
 * asked event, so a listener hears of them before they take effect. The view manager is looked up
 * afresh for each intro call, and its absence is tolerated.
 */
#include "game/boot/flows/GameFlowScreens.h"

#include "core/fibers/FiberHelper.h"
#include "game/board/session/LevelSession.h"
#include "game/screens/menus/IntroView.h"
#include "ui/toolkit/views/UIViewManager.h"

namespace Fablewick::Flows {

namespace {

OmbrelUI::UIViewManager* Manager() { return OmbrelUI::UIViewManager::Instance(); }

}  // namespace

void GameFlowScreens::FadeAndSwitchToIntro() {
    Tell("fade and switch to the intro view");
    if (OmbrelUI::UIViewManager* manager = Manager()) manager->FadeAndSwitchViewWithAnimation<menus::IntroView>();
}

Fibers::Coroutine GameFlowScreens::WaitForFadeDown() {
    OmbrelUI::UIViewManager* manager = Manager();
    // Without a view manager the wait ends at once, so the waiting flow moves on instead of
    // stalling on a fade that cannot happen.
    if (!manager) co_return;
    Fibers::Coroutine wait = manager->WaitForFadeDown();
    co_yield std::move(wait);
}

Fibers::Coroutine GameFlowScreens::WaitForFadeUp() {
    OmbrelUI::UIViewManager* manager = Manager();
    if (!manager) co_return;
    Fibers::Coroutine wait = manager->WaitForFadeUp();
    co_yield std::move(wait);
}

engine::Subscription GameFlowScreens::SubscribeIntroClosed(std::function<void(IntroResult)> handler) {
    OmbrelUI::UIViewManager* manager = Manager();
    // Finds the view by its type at the time of the call, so subscribing before the intro exists
    // gives an empty subscription and the handler is dropped.
    auto* intro = manager ? dynamic_cast<menus::IntroView*>(manager->FindView(typeid(menus::IntroView))) : nullptr;
    if (!intro) {
        Tell("no intro view to listen to");
        return {};
    }
    // The callback uses this object to announce the result, so the object must outlive the
    // subscription.
    return intro->ViewClosed().Subscribe([this, handler = std::move(handler)](menus::IntroResult result) {
        // Translates the menus' result into the flows' own enumeration: developer play stays
        // developer play, and any other value counts as Play.
        const IntroResult closed = result == menus::IntroResult::PlayDeveloper ? IntroResult::PlayDeveloper : IntroResult::Play;
        Tell(closed == IntroResult::Play ? "the intro view, Play" : "the intro view, developer Play");
        handler(closed);
    });
}

void GameFlowScreens::CloseAllViews() {
    Tell("close every view");
    story_.CloseAllViews();
}

void GameFlowScreens::ShowGameViewBehindStory(std::shared_ptr<board::LevelSession> session) {
    Tell("the game view behind the story");
    story_.ShowGameViewBehindStory(std::move(session));
}

void GameFlowScreens::SetFrontFill(float alpha) {
    // The announced number drops the fraction: an alpha of 0.5 reads as "front fill 0", while the
    // story screens still receive 0.5.
    Tell("front fill " + std::to_string(static_cast<int>(alpha)));
    story_.SetFrontFill(alpha);
}

Fibers::Coroutine GameFlowScreens::FadeFrontFill(float alpha, float duration, int pauseFrames) {
    // The fade is handed back as the story screens' own coroutine, with no announcement.
    return story_.FadeFrontFill(alpha, duration, pauseFrames);
}

void GameFlowScreens::ShowStoryIntro(std::function<void(bool)> done, std::shared_ptr<board::LevelSession> session) {
    Tell("the story intro");
    // Wraps the caller's callback so that the outcome is announced before the flow reacts to it.
    // An empty callback is allowed: the outcome is still announced and nothing else is called.
    story_.ShowStoryIntro(
        [this, done = std::move(done)](bool skipped) {
            Tell(skipped ? "the story intro, skipped" : "the story intro, watched");
            if (done) done(skipped);
        },
        std::move(session));
}

void GameFlowScreens::ShowStoryOutro(std::function<void()> done, std::shared_ptr<screens::IFlow> mainMapFlow) {
    Tell("the story outro");
    // Same wrapping as for the intro, but the outro reports no skip flag.
    story_.ShowStoryOutro(
        [this, done = std::move(done)] {
            Tell("the story outro, done");
            if (done) done();
        },
        std::move(mainMapFlow));
}

void GameFlowScreens::SetAutomaticPushToFullScreen(const std::shared_ptr<screens::IFlow>&) { Tell("the map pushes itself"); }

void GameFlowScreens::ActivateProgressMarker(const std::shared_ptr<screens::IFlow>& mainMapFlow) {
    Tell("the progress marker");
    story_.ActivateProgressMarker(mainMapFlow);
}

void GameFlowScreens::MarkIntroAnimationFinished() { Tell("the intro animation is finished"); }

void GameFlowScreens::PlayMapMusicLooping() {
    Tell("the map music, looping");
    story_.PlayMapMusicLooping();
}

void GameFlowScreens::EnableCameraInput() {
    Tell("camera input on");
    story_.EnableCameraInput();
}

}  // namespace Fablewick::Flows
