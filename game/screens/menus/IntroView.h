// IntroView: the title screen, where the singing band drops in over the title song before the logo,
// the play button and (for a player without a cloud account) the sign-in button appear; and
// StartScreenFlow, which shows it again from the settings popup.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/screens/flows/hooks/IFlow.h"
#include "game/screens/flows/hooks/IFullScreenOwner.h"
#include "ui/toolkit/views/UIView.h"

#include <memory>
#include <string_view>

namespace effects {
class SkeletonAnimation;
}
namespace OmbrelUI {
class UIWidget;
}

namespace menus {

// The boot flow's result of the title screen.
enum class IntroResult { Play = 0, PlayDeveloper = 1 };

// The band and the account come from MenuServices; a view without a band reveals the title as soon
// as it appears. The view never closes itself: whoever listens to ViewClosed closes the screen.
class IntroView : public OmbrelUI::UIView {
public:
    static constexpr std::string_view ClassName = "IntroView";
    static constexpr const char* kQuitTitle = "Quit Game";
    static constexpr const char* kQuitMessage = "Do you want to quit playing Fablewick?";
    static constexpr const char* kQuitButton = "Quit";
    static constexpr const char* kCancelButton = "Cancel";
    // The most steps a fast-forward takes: a band whose drop never ends cannot hang the frame.
    static constexpr int kMaxFastForwardSteps = 100000;

    IntroView();
    ~IntroView() override;

    engine::Ref<OmbrelUI::UIWidget> logo;
    // The play button's object (a target for tutorials).
    engine::Ref<engine::GameObject> button;
    engine::Ref<engine::GameObject> logInButtonPivot;
    engine::Ref<effects::SkeletonAnimation> BackgroundAnimation;
    // Where the band stands while the title shows.
    engine::Ref<engine::Transform> bandAnchor;
    // Runs the intro sequence; stepped by the view every frame.
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};

    engine::GameObject* PlayButton() const { return button.Get(); }
    engine::EventView<IntroResult> ViewClosed() { return viewClosed; }
    // How often the title has been revealed (once per appearance).
    int Reveals() const { return reveals; }

    void ViewWillAppear() override;
    void ViewDidAppear() override;
    void ViewDidDisappear() override;

    // The buttons' handlers ("StartGame", "StartGameDev", "ButtonSocialLoginInfoClicked").
    void StartGame();
    void StartGameDev();
    void ButtonSocialLoginInfoClicked();

protected:
    void Awake() override;
    void Update() override;

private:
    // Parts left unset: "Logo", "PlayButton", "LogInButton", "Background", "Band"; the buttons "PlayButton",
    // "DeveloperButton" and "LogInButton" send to the view.
    void FillInParts();
    Fibers::Coroutine IntroSequence();
    void RevealTitle();
    void FastForward();
    static Fibers::Coroutine AskToQuit();
    // The view is held by handle: a sign-in that ends after the view is gone changes nothing on it.
    static Fibers::Coroutine SignIn(engine::Ref<IntroView> view);

    engine::Event<IntroResult> viewClosed;
    bool revealPending = false;
    int reveals = 0;
};

// Pushes itself on the full-screen manager, shows the title screen there and ends (popping the
// screen) when the title screen reports either result, or at once when the title screen cannot be
// shown (no view manager, no template), which is logged.
class StartScreenFlow final : public screens::IFlow,
                              public screens::IFullScreenOwner,
                              public std::enable_shared_from_this<StartScreenFlow> {
public:
    StartScreenFlow() = default;

    // Needs MenuServices' full-screen manager; without one the flow ends at once.
    Fibers::Coroutine Run() override;
    void OnExit() override {}
    Fibers::Coroutine ScreenAcquired() override;
    void ScreenLost() override {}
    void ScreenReady() override {}
    void HandleViewClosed(IntroResult result);
    bool IsClosed() const { return isClosed; }

private:
    bool isClosed = false;
    bool introShown = false;
    engine::Subscription viewClosedSubscription;
};

}  // namespace menus
