/*
 * Moves the test account between signed in and signed out, and runs a scripted sign-in of one
 * frame that can drive that account.
 */
#include "services/accounts/api/RecordingAccount.h"

#include <utility>

namespace VantrelModules::AccountModule {

// Both users are in place before the event, so a LoggedIn handler that queries the account already
// sees the new state.
void RecordingAccount::SignIn(ExternalUser user, CloudUser cloud) {
    externalUser = std::move(user);
    cloudUser = std::move(cloud);
    loggedIn.Invoke();
}

void RecordingAccount::SignOut() {
    externalUser.reset();
    cloudUser.reset();
    loggedOut.Invoke();
}

void RecordingAccount::SyncProfile(std::shared_ptr<IProfile> synced) {
    profile = std::move(synced);
    profileSynced.Invoke();
}

namespace {

class RecordingAuthenticationController final : public IAuthenticationController {
public:
    explicit RecordingAuthenticationController(RecordingAuthenticationControllerFactory& factory) : factory(factory) {}

    // The factory outlives its controllers (the test holds it).
    Fibers::Coroutine AuthenticateBasedOnLoginState(Fibers::EnumeratorResult<AuthenticationResult> result) override {
        ++factory.signInsRun;
        // Failure is written first, so a caller that looks during the waiting frame, or after a
        // failed run, finds a definite answer.
        result.Set(AuthenticationResult{AuthenticationType::Login, false, ""});
        co_yield nullptr;
        if (!factory.succeeds) co_return;
        // LoggedIn handlers run inside this call, while the result box still says failed; success
        // is written afterwards.
        if (factory.account) factory.account->SignIn(factory.userOnSuccess, factory.cloudUserOnSuccess);
        result.Set(AuthenticationResult{AuthenticationType::Login, true, factory.accountType});
    }

private:
    RecordingAuthenticationControllerFactory& factory;
};

}  // namespace

std::shared_ptr<IAuthenticationController> RecordingAuthenticationControllerFactory::CreateAuthenticationController() {
    ++controllersCreated;
    return std::make_shared<RecordingAuthenticationController>(*this);
}

}  // namespace VantrelModules::AccountModule
