// What the boot and story flows ask of the screens: the intro view, the story views around the
// story level, the game view, the map's music and the main map's finishing touches.
#pragma once

#include <functional>
#include <memory>

#include "core/fibers/Coroutine.h"
#include "engine/scene/Event.h"

namespace board {
class LevelSession;
}
namespace screens {
class IFlow;
}

namespace Fablewick::Flows {

// The result the intro view reports when it closes.
enum class IntroResult { Play = 0, PlayDeveloper = 1 };

// Port: filled by GameFlowScreens.h, which the boot makes: the menus' intro view through the view
// manager, and the story flow's members through StoryScreens.h (the game view behind the story,
// the front fill, the story's views). Stand-in: tests/game/boot/BootFakes.h (RecordingFlowScreens).
class IFlowScreens {
public:
    virtual ~IFlowScreens() = default;

    // The view manager's fade-and-switch to the intro view, without view parameters; the waits
    // end once the camera has faded down, then up.
    virtual void FadeAndSwitchToIntro() = 0;
    virtual Fibers::Coroutine WaitForFadeDown() = 0;
    virtual Fibers::Coroutine WaitForFadeUp() = 0;
    // The shown intro view's close; a subscriber that goes unsubscribes.
    virtual engine::Subscription SubscribeIntroClosed(std::function<void(IntroResult)> handler) = 0;

    virtual void CloseAllViews() = 0;
    // Shows the game view with the session as its one parameter, pans it to its target, unhooks
    // its session listener, hides the pause button and deactivates its scene object.
    virtual void ShowGameViewBehindStory(std::shared_ptr<board::LevelSession> session) = 0;
    virtual void SetFrontFill(float alpha) = 0;
    virtual Fibers::Coroutine FadeFrontFill(float alpha, float duration, int pauseFrames) = 0;
    // `done(didSkip)` once the player has watched or skipped the intro.
    virtual void ShowStoryIntro(std::function<void(bool didSkip)> done, std::shared_ptr<board::LevelSession> session) = 0;
    virtual void ShowStoryOutro(std::function<void()> done, std::shared_ptr<screens::IFlow> mainMapFlow) = 0;
    virtual bool MainMapButtonsViewExists() = 0;

    // The main map flow's content: pushing to the full screen by itself, the avatars' progress marker.
    virtual void SetAutomaticPushToFullScreen(const std::shared_ptr<screens::IFlow>& mainMapFlow) = 0;
    virtual void ActivateProgressMarker(const std::shared_ptr<screens::IFlow>& mainMapFlow) = 0;
    virtual void MarkIntroAnimationFinished() = 0;
    virtual void PlayMapMusicLooping() = 0;
    virtual void EnableCameraInput() = 0;
};

}  // namespace Fablewick::Flows
