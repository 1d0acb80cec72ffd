// Fakes for the account popup and the account notices: authentication flows that run until the
// test ends them, and popup, confirmation and result views that record their calls.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/accounts/screens/AccountScreen.h"
#include "tests/game/accounts/screens/AuthenticationFakes.h"

namespace account_screen_test {

namespace PAV = VantrelModules::PlatformAuthenticationViews;
namespace Game = Fablewick::PlatformAuthenticationViews;
using PAV::AuthenticationResult;
using PAV::AuthenticationType;

// Every flow it hands out records its start in `started` and runs until `finished` is set; it then
// reports `succeeds`.
class ScriptedFlows final : public PAV::IAuthenticationControllerFactory {
public:
    // Names in the order the flows started, so a test can check both which flows ran and how
    // often.
    std::vector<std::string> started;
    // One flag for all flows, looked at each time a flow resumes. Setting it ends whatever is
    // running, and it must go back to false before a test starts a flow that should stay open.
    bool finished = false;
    // Read when a flow ends, not when it starts, so a test can still choose the outcome while the
    // flow is running.
    bool succeeds = true;

    std::shared_ptr<VantrelModules::AccountModule::IAuthenticationController> CreateAuthenticationController() override {
        return std::make_shared<Controller>(*this, "authenticate", AuthenticationType::Login);
    }
    std::shared_ptr<PAV::ILoginViewController> CreateLoginViewController() override {
        return std::make_shared<Controller>(*this, "login", AuthenticationType::Login);
    }
    std::shared_ptr<PAV::ILogoutViewController> CreateLogoutViewController() override {
        return std::make_shared<Controller>(*this, "logout", AuthenticationType::Logout);
    }
    // This factory has no info or result flow to offer; a caller gets null.
    std::shared_ptr<PAV::IInfoViewController> CreateInfoViewController() override { return nullptr; }
    std::shared_ptr<PAV::IAuthenticationResultViewController> CreateAuthenticationResultViewController() override { return nullptr; }
    std::shared_ptr<PAV::ISwitchViewController> CreateSwitchViewController() override {
        return std::make_shared<Controller>(*this, "switch", AuthenticationType::Switch);
    }

private:
    // One class stands in for four interfaces. Their methods all lead to Flow, and the name and
    // type given at creation tell the controllers apart.
    class Controller final : public VantrelModules::AccountModule::IAuthenticationController,
                             public PAV::ILoginViewController,
                             public PAV::ILogoutViewController,
                             public PAV::ISwitchViewController {
    public:
        Controller(ScriptedFlows& flows, std::string name, AuthenticationType type) : flows(flows), name(std::move(name)), type(type) {}
        Fibers::Coroutine AuthenticateBasedOnLoginState(Fibers::EnumeratorResult<AuthenticationResult> result) override { return Flow(result); }
        engine::EventView<const PAV::Types&> InfoViewSelected() override { return infoViewSelected; }
        Fibers::Coroutine Login(Fibers::EnumeratorResult<AuthenticationResult> result) override { return Flow(result); }
        Fibers::Coroutine Logout(Fibers::EnumeratorResult<AuthenticationResult> result) override { return Flow(result); }
        Fibers::Coroutine ShowView(Fibers::EnumeratorResult<AuthenticationResult> result) override { return Flow(result); }

    private:
        // The coroutine uses the controller's members after each resume, so the controller must
        // live until the flow ends. If the finished flag is already set, it records its start and
        // reports without yielding.
        Fibers::Coroutine Flow(Fibers::EnumeratorResult<AuthenticationResult> result) {
            flows.started.push_back(name);
            while (!flows.finished) co_yield nullptr;
            // The result is set once, at the end. A switch flow ended with succeeds false, for
            // instance, reports Switch, false and an empty message.
            result.Set(AuthenticationResult{type, flows.succeeds, ""});
        }
        // A reference, so that changes a test makes to the flags reach flows already running. The
        // factory has to outlive its controllers.
        ScriptedFlows& flows;
        std::string name;
        AuthenticationType type;
        // Here to satisfy the interface; nothing in this class fires it.
        engine::Event<const PAV::Types&> infoViewSelected;
    };
};

class FakePopup final : public Game::IAccountViewPopup {
public:
    // Empty until the controller reports a state, which keeps "not told" apart from "told false".
    std::optional<bool> detachedState;
    std::string mark;  // "google", "apple", "none"; "" while untouched
    // A count and not a flag, so a popup closed twice is noticed.
    int closes = 0;
    engine::Event<> signOut, deleteAccount, switchAccount, closed;
    engine::EventView<> OnSignOutClicked() override { return signOut; }
    engine::EventView<> OnDeleteAccountClicked() override { return deleteAccount; }
    engine::EventView<> OnSwitchAccountClicked() override { return switchAccount; }
    engine::EventView<> OnClosed() override { return closed; }
    void ShowDetachedAccountState(bool show) override { detachedState = show; }
    void ShowAppleButton() override { mark = "apple"; }
    void ShowGoogleButton() override { mark = "google"; }
    void HideProviderButtons() override { mark = "none"; }
    // Points into the popup itself, so the widget is good for as long as the popup is.
    VantrelModules::PuzzleGame::MapStreaming::IUserImageWidget* Portrait() override { return &portrait; }
    VantrelModules::PuzzleGame::MapStreaming::IUserImageWidget portrait;
    // Closing tells the controller, as the view's disappearing does.
    void Close() override {
        // Counted before the event fires, so a handler already sees the popup as closed.
        ++closes;
        closed.Invoke();
    }
};

// Closing this view just adds to a count. It has no closed event, so the controller hears from it
// through the confirm button alone.
class FakeConfirmation final : public Game::IDeleteAccountConfirmationView {
public:
    int closes = 0;
    engine::Event<> confirm;
    engine::EventView<> OnConfirmDeleteClicked() override { return confirm; }
    void Close() override { ++closes; }
};

// Has no Close to call: a test fires the closed event itself to act as the player dismissing the
// result.
class FakeResult final : public Game::IDeleteAccountResultView {
public:
    std::string description;
    engine::Event<> closed;
    void SetDescription(const std::string& text) override { description = text; }
    engine::EventView<> OnClosed() override { return closed; }
};

// Keeps each view it hands out, in order, so the newest is at the back and earlier ones can still
// be pressed after they close.
class FakeAccountViews final : public Game::IAccountViewFactory {
public:
    std::vector<std::unique_ptr<FakePopup>> popups;
    std::vector<std::unique_ptr<FakeConfirmation>> confirmations;
    std::vector<std::unique_ptr<FakeResult>> results;
    Game::IAccountViewPopup* CreateMyAccountView() override { return Make(popups); }
    Game::IDeleteAccountConfirmationView* CreateDeleteAccountConfirmationView() override { return Make(confirmations); }
    Game::IDeleteAccountResultView* CreateDeleteAccountResultView() override { return Make(results); }

private:
    // Shared by the three lists. The list owns the view and the caller gets a plain pointer, which
    // stays good when the list grows because the views themselves do not move.
    template <class V>
    V* Make(std::vector<std::unique_ptr<V>>& made) {
        made.push_back(std::make_unique<V>());
        return made.back().get();
    }
};

}  // namespace account_screen_test
