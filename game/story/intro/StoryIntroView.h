// StoryIntroView: the story a new player sees before anything else. Its object carries the
// intro's scene machine; the view holds what the scenes share: the flow's record, the play and
// sign-in buttons, and the services the scenes call.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/story/intro/StoryLevelStage.h"
#include "ui/toolkit/views/UIView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace audio {
class IAudioManager;
}
namespace board {
class LevelSession;
}
namespace VantrelModules::AccountModule {
class IAccount;
class IAuthenticationControllerFactory;
}  // namespace VantrelModules::AccountModule
namespace VantrelModules::PuzzleCore::LevelPlaying {
class IRequestHold;
}

namespace story {

// What the intro calls beyond its own scene; the boot's screens fill it before the view starts.
struct StoryIntroServices {
    std::shared_ptr<audio::IAudioManager> audio;
    std::shared_ptr<VantrelModules::AccountModule::IAccount> account;
    std::shared_ptr<VantrelModules::AccountModule::IAuthenticationControllerFactory> authentication;
    // The start-up request block: Release lifts one level, Hold puts it back.
    std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::IRequestHold> requests;
    // The player's farthest unlocked level, as a human number (1 for the first).
    std::function<int()> farthestUnlockedLevel;
    // Closes every view but the intro (the game view with the level goes with them).
    std::function<void()> closeOtherViews;
    // The view manager's front fill faded to opaque with its default duration.
    std::function<Fibers::Coroutine()> fadeFrontFillOpaque;
};

class StoryIntroView : public OmbrelUI::UIView {
public:
    static constexpr std::string_view ClassName = "StoryIntroView";

    struct StoryIntroViewParameters {
        // True: the rest of the story is skipped.
        std::function<void(bool didSkip)> done;
        std::shared_ptr<IStoryLevelStage> gameView;
        std::shared_ptr<board::LevelSession> session;
    };

    StoryIntroView();
    ~StoryIntroView() override;

    engine::Ref<engine::GameObject> playPivot;
    engine::Ref<engine::GameObject> devButton;
    engine::Ref<engine::GameObject> logInButtonPivot;
    std::optional<StoryIntroViewParameters> parameters;
    // Set only while the alarm waits for play.
    std::function<void()> playClicked;
    bool didCheatSkip = false;
    StoryIntroServices services;

    engine::GameObject* PlayPivot() const { return playPivot.Get(); }
    void PlayClicked();
    void ButtonSocialLoginInfoClicked();
    // The developer button (hidden in a player's build): the rest of the story is skipped.
    void DevButtonClicked();
    void CloseView();
    bool SigningIn() const { return signInFiber_ && !signInFiber_->IsTerminated(); }
    // Parts a template leaves unset: "PlayPivot", "DevButton", "LogInButtonPivot".
    void FindParts();

protected:
    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void OnDestroy() override;

private:
    [[nodiscard]] static Fibers::Coroutine SignIn(StoryIntroView* self);
    void EndSignIn();

    std::shared_ptr<Fibers::Fiber> signInFiber_;
};

}  // namespace story
