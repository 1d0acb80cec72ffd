// Recording stand-ins of the user-settings module's neighbours: the account (which also signs
// "User" requests and names the "userId" of their context), the settings provider with a scripted
// choice, the application that quits, and the life-cycle events.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "runtime/prefs/PlatformWrappers.h"
#include "services/sync/usersettings/Compatibility.h"
#include "services/sync/usersettings/UserSettingsPorts.h"
#include "services/web/request/auth/AuthenticationProviderRepository.h"
#include "services/web/request/envelope/RequestBuilder.h"

namespace usersettings_test {

namespace US = VantrelModules::UserSettings;
namespace AP = VantrelModules::VantrelCloud::AuthenticationProviding;
namespace RM = VantrelModules::VantrelCloud::RequestManagement;
using VantrelModules::VantrelCloud::Api::CloudUser;

// Stands in for what surrounds the module, recording calls and letting a test script the outcomes.
// One account object serves as login source, request signer and context decorator, so a sign-in or
// logout changes all three views through the same stored user. The provider keeps each notice in
// real notification state, and its coroutines spread their answers over frames. Quitting is only
// counted, and life-cycle events fire when a test invokes them.
class RecordingAccount : public US::IAccount, public AP::IAuthenticationProvider, public RM::IContextDecorationProvider {
public:
    engine::EventView<> LoggedIn() override { return loggedIn; }
    engine::EventView<> LoggedOut() override { return loggedOut; }
    engine::EventView<const CloudUser&> UserChanged() override { return userChanged; }
    std::optional<CloudUser> GetCloudUser() override { return user; }

    // The result is passed by value but shares its value with the caller's copy, which is how a
    // test reads the outcome after the run. A refused logout reports false and leaves the user and
    // the events alone.
    Fibers::Coroutine DoLogout(Fibers::EnumeratorResult<bool> result, US::LogoutOptions options) override {
        logouts.push_back(options);
        co_yield nullptr;
        result.Set(logoutSucceeds);
        if (!logoutSucceeds) co_return;
        // Cleared before the event, so a handler that asks for the user already finds none.
        user.reset();
        loggedOut.Invoke();
    }

    // The registration brought `userId` with `secret` (a different user raises UserChanged), then
    // the login completes.
    void SignIn(const std::string& userId, const std::string& secret) {
        // Signing in again as the same user raises only LoggedIn. With user-1 stored, user-2
        // raises UserChanged and then LoggedIn.
        const bool changed = !user || user->CloudId != userId;
        CloudUser signedIn;
        signedIn.CloudId = userId;
        signedIn.AuthSecret = secret;
        // Stored before either event, so handlers see the new user and can sign requests with the
        // new secret.
        user = signedIn;
        if (changed) userChanged.Invoke(signedIn);
        loggedIn.Invoke();
    }

    // The User provider and the "userId" decoration over the stored user.
    RM::AuthenticationMode GetAuthorizationMode() override { return RM::AuthenticationMode::User; }
    // Follows the stored user directly, so the provider becomes unavailable with a logout and
    // available again with the next sign-in.
    bool IsAvailable() override { return user.has_value(); }
    std::string GetSecretPart() override { return user && user->AuthSecret ? *user->AuthSecret : std::string(); }
    std::string GetKey() override { return user ? "userId" : std::string(); }
    std::string GetValue() override { return user && user->CloudId ? *user->CloudId : std::string(); }

    std::optional<CloudUser> user;
    // Set to false to play a logout that fails.
    bool logoutSucceeds = true;
    std::vector<US::LogoutOptions> logouts;
    engine::Event<> loggedIn;
    engine::Event<> loggedOut;
    engine::Event<const CloudUser&> userChanged;
};

// The choice is scripted; the update notice is kept in the real in-memory state, as the chooser
// screens will keep it.
class ScriptedSettingsProvider : public US::IUserSettingsProvider {
public:
    struct Choice {
        VantrelModules::JSON::HashtablePtr local;
        VantrelModules::JSON::HashtablePtr remote;
    };

    // A call without a version is recorded too and also makes the notice due.
    void ShowIncompatibilityInfo(std::optional<std::string> minCompatibleVersion) override {
        told.push_back(minCompatibleVersion);
        state->SetShouldShowIncompatibleView(true);
        state->SetMinRequiredVersion(minCompatibleVersion);
    }
    Fibers::Coroutine ShowApplicationQuitView() override {
        ++quitViewsShown;
        // One yield for each frame the player leaves the view open; with 0 the view is confirmed
        // in its first step. While it waits, quitViewsShown is ahead of quitViewsConfirmed, which
        // lets a test check that nothing quits too early.
        for (int i = 0; i < framesUntilConfirmed; ++i) co_yield nullptr;
        ++quitViewsConfirmed;
    }
    Fibers::Coroutine ChooseUserSettingsForUserSwitch(VantrelModules::JSON::HashtablePtr local,
                                                      VantrelModules::JSON::HashtablePtr remote,
                                                      Fibers::EnumeratorResult<US::LoginPickResult> result) override {
        choices.push_back({local, remote});
        co_yield nullptr;
        // Read after the yield, so a test may still change pick while the choice is pending.
        result.Set(pick);
    }

    // Unless a test scripts a pick, the choice ends as cancelled.
    US::LoginPickResult pick = US::LoginPickResult::Cancel;
    int framesUntilConfirmed = 2;
    int quitViewsShown = 0;
    int quitViewsConfirmed = 0;
    std::vector<Choice> choices;
    // One entry for each notice, in order, with nullopt where no version was given.
    std::vector<std::optional<std::string>> told;
    // Must stay declared above notification: members are initialised in declaration order, and
    // notification is built over this state.
    std::shared_ptr<US::IncompatibilityState> state = std::make_shared<US::IncompatibilityState>();
    std::shared_ptr<US::IncompatibilityNotificationStatus> notification =
        std::make_shared<US::IncompatibilityNotificationStatus>(state);
};

class QuittingApplication : public VantrelModules::RuntimeTools::Wrappers::IEngineApplication {
public:
    // The test process goes on, so what happens after the quit can still be checked.
    void Quit() override { ++quits; }
    std::string GetEngineVersion() override { return "test"; }
    engine::NetworkReachability GetInternetReachability() override {
        return engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    int quits = 0;
};

class FakeLifeCycle : public VantrelModules::ApplicationLifeCycle::IApplicationLifeCycleEvents {
public:
    VantrelModules::Foundation::EventView<> ApplicationWillEnterForeground() override { return willEnterForeground; }
    VantrelModules::Foundation::EventView<> BootCompleted() override { return bootCompleted; }
    // The fixture never calls this by itself; a test that needs the effects of boot raises it
    // after a restart.
    void BootWasCompleted() override { bootCompleted.Invoke(); }
    bool DidCompleteBootstrappingPreviousSession() override { return true; }
    engine::Event<> willEnterForeground;
    engine::Event<> bootCompleted;
};

}  // namespace usersettings_test
