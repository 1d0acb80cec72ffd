// Recording stand-ins of the services the menus call, and the fixture of the menus' tests.
#pragma once

#include "tests/game/screens/widgets/WidgetsTestSupport.h"

#include "core/fibers/FiberHelper.h"
#include "game/flow/api/IRequestHold.h"
#include "game/screens/flows/hooks/IFlowStack.h"
#include "game/screens/menus/MenuServices.h"
#include "game/screens/menus/RegisterScreenMenusTypes.h"
#include "game/screens/tutorials/SagaTutorials.h"
#include "game/screens/widgets/buttons/ButtonWithTitle.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <memory>
#include <string>
#include <vector>

namespace menus_test {

// The menus' outside services are replaced by small fakes that record calls in logs or counters
// and answer from public fields the tests can set. ScopedMenuState resets the shared MenuServices
// before and after a test, and MenusTest holds one, so a derived fixture can fill `services` in
// its constructor and leave nothing behind. MenusTest also builds labels and titled buttons and
// delivers taps as named messages.
class FakeAccount : public menus::IAccount {
public:
    bool validCloudUser = false;
    bool loggedIn = false;
    bool HasValidCloudUser() const override { return validCloudUser; }
    bool IsUserLoggedIn() const override { return loggedIn; }
    engine::EventView<> LoggedIn() override { return loggedInEvent; }
    engine::EventView<> LoggedOut() override { return loggedOutEvent; }
    void LogIn() {
        // Set before the event fires, so a listener that asks for the login state gets the new
        // one; LogOut keeps the same order.
        loggedIn = true;
        loggedInEvent.Invoke();
    }
    void LogOut() {
        loggedIn = false;
        loggedOutEvent.Invoke();
    }
    // Counts events that have a listener, not the listeners: two subscriptions to one event still
    // give 1, so the result is 0, 1 or 2.
    std::size_t Listeners() const { return (loggedInEvent.empty() ? 0 : 1) + (loggedOutEvent.empty() ? 0 : 1); }
    engine::Event<> loggedInEvent, loggedOutEvent;
};

// Counts holds and releases; `held` is what a request would see.
class CountingRequestHold : public VantrelModules::PuzzleCore::LevelPlaying::IRequestHold {
public:
    // Starts as if one hold were in place, so a release followed by a hold goes 1, 0, 1.
    int held = 1;
    std::vector<std::string> log;
    void Hold() override {
        ++held;
        log.push_back("Hold");
    }
    void Release() override {
        --held;
        log.push_back("Release");
    }
};

// An authentication that lasts `frames` frames and ends as `succeed` says; it records the hold it saw.
class FakeAuthentication : public menus::IAuthenticationControllerFactory,
                           public menus::IAuthenticationController,
                           public menus::ILoginViewController,
                           public std::enable_shared_from_this<FakeAuthentication> {
public:
    bool succeed = true;
    int frames = 2;
    int authentications = 0, logins = 0;
    std::shared_ptr<CountingRequestHold> hold;
    std::vector<int> heldDuring;

    // shared_from_this needs the fake to be owned by a shared_ptr, so create it with make_shared
    // and not on the stack.
    std::shared_ptr<menus::IAuthenticationController> CreateAuthenticationController() override { return shared_from_this(); }
    std::shared_ptr<menus::ILoginViewController> CreateLoginViewController() override { return shared_from_this(); }
    Fibers::Coroutine AuthenticateBasedOnLoginState(Fibers::EnumeratorResult<bool> succeeded) override {
        ++authentications;
        // Taken before the wait, so it shows whether the caller had released the hold by the time
        // authentication began.
        if (hold) heldDuring.push_back(hold->held);
        co_yield Fibers::FiberHelper::WaitForFrames(frames);
        // The answer is set after the wait, so a caller has to let the coroutine finish before
        // reading it.
        succeeded.Set(succeed);
    }
    // Unlike the authentication, this has no wait and finishes in its first step.
    Fibers::Coroutine Login(Fibers::EnumeratorResult<bool> succeeded) override {
        ++logins;
        succeeded.Set(succeed);
        co_return;
    }
};

class FakeBand : public menus::ISingingBand, public menus::IBandDatabases {
public:
    std::vector<std::string> log;
    float dropSeconds = 2.0f;
    void StandAt(engine::Transform* anchor) override { log.push_back(anchor ? "StandAt anchor" : "StandAt root"); }
    // The line-up is logged by its presence and not its content: "ConfigureSingers fixed" means no
    // random choice and no line-up.
    void ConfigureSingers(bool randomize, const std::optional<std::vector<std::string>>& lineUp) override {
        log.push_back(std::string("ConfigureSingers ") + (randomize ? "random" : "fixed") + (lineUp ? " line-up" : ""));
    }
    void SetMultiTrack(const std::string& multiTrack) override { log.push_back("SetMultiTrack " + multiTrack); }
    // The height is cut to a whole number, so 960.0f reads "960" and not "960.000000".
    void PrepareForDrop(float height) override { log.push_back("PrepareForDrop " + std::to_string(static_cast<int>(height))); }
    void StartSinging(bool loop) override { log.push_back(std::string("StartSinging") + (loop ? " loop" : "")); }
    Fibers::Coroutine AnimateDropFromAbove() override {
        log.push_back("Drop");
        co_yield Fibers::FiberHelper::Wait(dropSeconds);
        // Reached when the wait is over, so a drop that is abandoned leaves no "Landed" in the
        // log.
        log.push_back("Landed");
    }
    std::string TitleMultiTrack() const override { return "TitleSong"; }
    std::string GetMissingBandMember() const override { return "Drummer"; }
};

class FakeFlowStack : public screens::IFlowStack {
public:
    // Keeps each flow that is pushed, in order. The flows are not started, so a test can inspect
    // them without their effects.
    std::vector<std::shared_ptr<screens::IFlow>> pushed;
    engine::EventView<const std::shared_ptr<screens::IFlow>&, const std::shared_ptr<screens::IFlow>&> Changed() override { return changed; }
    const std::shared_ptr<screens::IFlow>& Top() const override { return top; }
    void Push(std::shared_ptr<screens::IFlow> c) override { pushed.push_back(std::move(c)); }
    // Returns at once and does not wait for the flow, since nothing here would run it.
    Fibers::Coroutine PushAndWait(std::shared_ptr<screens::IFlow> c) override {
        pushed.push_back(std::move(c));
        co_return;
    }
    const std::vector<std::shared_ptr<screens::IFlow>>& TraverseStack() const override { return pushed; }
    void TerminateAll() override {}

private:
    engine::Event<const std::shared_ptr<screens::IFlow>&, const std::shared_ptr<screens::IFlow>&> changed;
    // Stays null: a push does not change it and `changed` is not raised.
    std::shared_ptr<screens::IFlow> top;
};

// Menus' services and the tutorial flag cleared for one test and after it; UI input on.
class ScopedMenuState {
public:
    explicit ScopedMenuState(engine::Engine& engine) {
        // The component types are registered before a fixture's constructor body adds any of them
        // to an object.
        menus::RegisterScreenMenusComponents(engine.registry());
        Reset();
    }
    ~ScopedMenuState() { Reset(); }
    ScopedMenuState(const ScopedMenuState&) = delete;
    ScopedMenuState& operator=(const ScopedMenuState&) = delete;

private:
    // Disabling input can nest, so it is enabled until the camera reports it on; a single call
    // could leave a later test without input.
    static void Reset() {
        menus::MenuServices::Reset();
        VantrelModules::ViewTutorials::PlayButtonTutorialCondition::ResetForNewRun();
        while (OmbrelUI::UICamera::InputDisabled()) OmbrelUI::UICamera::EnableInput();
    }
};

class MenusTest : public widgets_test::WidgetsTest {
protected:
    OmbrelUI::UILabel* Label(const std::string& name, const std::string& text, engine::GameObject* parent = nullptr) {
        auto* label = MakeWith<OmbrelUI::UILabel>(name, parent);
        label->SetText(text);
        return label;
    }
    // The title label is made as a child of the button and linked to its field.
    widgets::ButtonWithTitle* TitledButton(const std::string& name, const std::string& text, engine::GameObject* parent = nullptr) {
        auto* button = MakeWith<widgets::ButtonWithTitle, OmbrelUI::UIButton>(name, parent);
        button->title = Label(name + "Title", text, button->gameObject());
        return button;
    }
    // The handler is found by name on the receiver's object, and the event travels inside a
    // std::any. A handler that looks at the sender needs one passed in, as the default is null.
    static void Send(engine::Component* receiver, const std::string& handler, engine::GameObject* sender = nullptr) {
        engine::SendMessage(receiver->gameObject(), handler, std::any(OmbrelUI::UIEvent{sender, {}}));
    }

    // Declared before `services`, so the reset has run when that reference is taken. It is also
    // destroyed after the members of derived fixtures, so the final reset comes last.
    ScopedMenuState menuState{engine};
    menus::MenuServices& services = menus::MenuServices::Current();
};

}  // namespace menus_test
