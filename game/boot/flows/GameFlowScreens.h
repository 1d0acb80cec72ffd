// GameFlowScreens: what the boot and story flows show, answered with the game's own views: the
// menus' intro view (the title screen) for a returning player, through the view manager's
// fade-and-switch, and the story's views (StoryScreens) for a new one.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Event.h"
#include "game/boot/flows/FlowPorts.h"
#include "game/boot/flows/StoryScreens.h"

namespace Fablewick::Flows {

class GameFlowScreens final : public IFlowScreens {
public:
    // Each thing the flows ask of the screens, in a few words, as it is asked (for a log).
    engine::EventView<const std::string&> Asked() { return asked_; }
    // The story's shown views and the scenes they played.
    const StoryScreens& Story() const { return story_; }

    void FadeAndSwitchToIntro() override;
    Fibers::Coroutine WaitForFadeDown() override;
    Fibers::Coroutine WaitForFadeUp() override;
    // Listens to the shown intro view; with none shown the handler is never called.
    engine::Subscription SubscribeIntroClosed(std::function<void(IntroResult)> handler) override;
    void CloseAllViews() override;
    void ShowGameViewBehindStory(std::shared_ptr<board::LevelSession> session) override;
    void SetFrontFill(float alpha) override;
    Fibers::Coroutine FadeFrontFill(float alpha, float duration, int pauseFrames) override;
    void ShowStoryIntro(std::function<void(bool didSkip)> done, std::shared_ptr<board::LevelSession> session) override;
    void ShowStoryOutro(std::function<void()> done, std::shared_ptr<screens::IFlow> mainMapFlow) override;
    bool MainMapButtonsViewExists() override { return story_.MainMapButtonsViewExists(); }
    void SetAutomaticPushToFullScreen(const std::shared_ptr<screens::IFlow>& mainMapFlow) override;
    void ActivateProgressMarker(const std::shared_ptr<screens::IFlow>& mainMapFlow) override;
    void MarkIntroAnimationFinished() override;
    void PlayMapMusicLooping() override;
    void EnableCameraInput() override;

private:
    void Tell(const std::string& what) { asked_.Invoke(what); }

    StoryScreens story_;
    engine::Event<const std::string&> asked_;
};

}  // namespace Fablewick::Flows
