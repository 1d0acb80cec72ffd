/*
 * Runs login, logout, migration and account deletion as coroutines that wait for each service call
 * before they choose the next step, and builds the analytics events for a deletion. Each command
 * keeps its own copy of the shared collaborators, made by the factory, and reports through an
 * EnumeratorResult that its caller reads once the coroutine has ended. Deletion contains a logout
 * command and waits for it, while the other three stand alone. A command's coroutine reads its
 * members, so the command object must stay alive until Run has finished.
 */
#include "services/accounts/AccountCommands.h"

#include "core/logging/Log.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"

namespace VantrelModules::AccountModule {

using ::VantrelModules::Account::Logging::LogCategory;
using VantrelLogging::Log;
namespace UR = US::UserRegistration;

namespace Analytics {

namespace {
// Works for an event class that has kEvent and kCategory. The same two constants are returned by
// the event's Attribute and Category overrides, so the registered description and the event itself
// cannot drift apart.
template <class Event>
void DescribeEvent(core::reflection::Registry& registry) {
    registry.Class<Event>()
        .template Base<VantrelModules::Analytics::BasicEvent>()
        .Attribute(Event::kEvent)
        .Attribute(VantrelModules::VantrelAnalyticsModule::EventCategoryAttribute{Event::kCategory});
}
}  // namespace

void DeleteAccountFailedAnalyticEvent::Describe(core::reflection::Registry& registry) { DescribeEvent<DeleteAccountFailedAnalyticEvent>(registry); }
void DeleteAccountSucceedAnalyticEvent::Describe(core::reflection::Registry& registry) { DescribeEvent<DeleteAccountSucceedAnalyticEvent>(registry); }

// The names sent are these literals, not the field names: renaming a field leaves the reported
// parameter unchanged, while editing a literal changes what is reported.
std::vector<VantrelModules::Analytics::EventParam> DeleteAccountFailedAnalyticEvent::Params() const {
    std::vector<VantrelModules::Analytics::EventParam> params;
    Add(params, "FailReason", FailReason);
    Add(params, "AccountType", AccountType);
    return params;
}

std::vector<VantrelModules::Analytics::EventParam> DeleteAccountSucceedAnalyticEvent::Params() const {
    std::vector<VantrelModules::Analytics::EventParam> params;
    Add(params, "AccountType", AccountType);
    return params;
}

void AccountsAnalyticsReporter::ReportDeleteAccountFail(const std::string& failReason, const std::string& accountType) {
    DeleteAccountFailedAnalyticEvent event;
    event.FailReason = failReason;
    event.AccountType = accountType;
    analytics->LogEvent(event);
}

void AccountsAnalyticsReporter::ReportDeleteAccountSucceed(const std::string& accountType) {
    DeleteAccountSucceedAnalyticEvent event;
    event.AccountType = accountType;
    analytics->LogEvent(event);
}

}  // namespace Analytics

namespace Commands {

namespace {

// A registration that ended without storing a result holds a null pointer and counts as Failed, so
// the callers need no null check of their own.
UR::ResultState StateOf(const Fibers::EnumeratorResult<std::shared_ptr<UR::SynchronizeResult>>& registration) {
    return registration.value() ? registration.value()->ResultState : UR::ResultState::Failed;
}

// The previous or the target account, without the player asking and only on this device.
Fibers::Coroutine LogOutSilentlyFrom(std::shared_ptr<EAS::IExternalAccountRepository> repository, std::optional<std::string> accountType) {
    // The outcome goes no further than this local: a silent logout that fails does not alter what
    // the migration reports.
    Fibers::EnumeratorResult<bool> ignored(false);
    // The false keeps the logout from reaching everywhere, and the account type says which of the
    // two sign-ins to end, since both may exist during a migration.
    const EAS::LogoutOptions options{false, std::move(accountType)};
    co_yield repository->PerformSilentLogout(options, ignored);
}

// Brings device, external session and cloud user into being in that order. The external sign-in is
// skipped when a session is valid, but the cloud registration runs either way.
class LoginCommand final : public ILoginCommand {
public:
    explicit LoginCommand(const Collaborators& c) : c(c) {}
    Fibers::Coroutine Run(std::string accountType, Fibers::EnumeratorResult<bool> result) override {
        co_yield c.deviceRegistrator->CreateOrUpdateDevice();
        if (!c.repository->IsSessionValid()) {
            // Starts as false, so a sign-in that ends without setting it is treated as refused.
            Fibers::EnumeratorResult<bool> signedIn(false);
            // Push and pop must stay paired around the sign-in. The pop comes before the outcome
            // is examined, so the failure return below cannot leave the push standing.
            c.sessionHandler->PushIgnoreAppResume();
            co_yield c.repository->PerformLogin(accountType, signedIn);
            c.sessionHandler->PopIgnoreAppResume();
            if (!signedIn.value()) {
                result.Set(false);
                // The lambda holds its own copy of the account type, so it does not depend on this
                // coroutine's frame.
                Log::Warning(LogCategory, [accountType] { return "Login " + accountType + " failed"; });
                co_return;
            }
        }
        Fibers::EnumeratorResult<std::shared_ptr<UR::SynchronizeResult>> registration;
        const UR::CreateOrUpdateUserOptions noMigration{false};
        co_yield c.userRegistrator->CreateOrUpdateUser(noMigration, registration);
        if (StateOf(registration) != UR::ResultState::Success) {
            Log::Warning(LogCategory, [] { return std::string("Failed creating cloud user"); });
            Fibers::EnumeratorResult<bool> ignored(false);
            // No account type is named here, unlike in the migration, where two accounts may be
            // signed in and the one to leave must be given.
            const EAS::LogoutOptions thisAccountOnly{false, std::nullopt};
            // The external sign-in is ended so that no external account stays signed in without
            // its cloud user. The logout's own outcome is not used: the login has failed whichever
            // way it ends.
            co_yield c.repository->PerformLogout(thisAccountOnly, ignored);
            result.Set(false);
            co_return;
        }
        co_yield c.friendsDownloader->UpdateFriendDataNow();
        c.profileAccess->ClearCachedCloudProfile();
        // Also when an external session was already valid: the cloud user now exists, and those
        // waiting for LoggedIn (the map, the settings sync) must hear of it.
        result.Set(true);
    }

private:
    Collaborators c;
};

// Ends the external session first and clears the cloud user, profile cache and friends only when
// that step gave true. The options are fixed when the command is made.
class LogoutCommand final : public ILogoutCommand {
public:
    LogoutCommand(const Collaborators& c, LogoutOptions options) : c(c), options(options) {}
    Fibers::Coroutine Run(Fibers::EnumeratorResult<bool> result) override {
        const EAS::LogoutOptions external{options.LogoutEverywhere, std::nullopt};
        // All three conditions must hold to skip the repository. With silent and forced both true
        // but no detached account, the next branch runs PerformSilentLogout; with silent false,
        // PerformLogout runs whatever the forced flag says.
        if (options.SilentLogout && options.ForceLogoutFromDetachedAccount && c.repository->IsAccountDetached()) {
            // Forced from outside (a refused authentication, a half-finished legacy login): the
            // kept legacy identity is the only link to the player's old progress, so only the
            // cloud side is let go. The player's own logout or a completed switch deletes it.
            result.Set(true);
        } else if (options.SilentLogout) {
            co_yield c.repository->PerformSilentLogout(external, result);
        } else {
            co_yield c.repository->PerformLogout(external, result);
        }
        // A failed external logout stops here with all local data in place, so the player is not
        // left half signed out. The detached branch above has set true and therefore goes on to
        // the clearing.
        if (!result.value()) co_return;
        const US::LogoutOptions clearing{options.LogoutEverywhere};
        co_yield c.userState->ClearUser(clearing);
        c.profileAccess->ClearCache();
        c.friendsDownloader->ResetData();
    }

private:
    Collaborators c;
    LogoutOptions options;
};

// Switches from one external account to another and leaves one of them signed in. Going from A to
// B, an accepted registration logs out A, while a failed or blocked one logs out B and so returns
// to A.
class MigrateCommand final : public IMigrateCommand {
public:
    explicit MigrateCommand(const Collaborators& c) : c(c) {}
    Fibers::Coroutine Run(std::string target, Fibers::EnumeratorResult<MigrateResult> result) override {
        // Stored first because the later branches write State into this object. A successful
        // switch never assigns State, so it reports the value a new MigrateResult starts with.
        result.Set(MigrateResult{});
        // Read before the sign-in below, after which the repository could name the target instead
        // and the account to leave would be lost.
        const std::optional<std::string> previous = c.repository->GetLoggedInAccountType();
        if (!previous) {
            result.value().State = MigrateResult::StateEnum::NotLoggedInExternally;
            co_return;
        }
        if (*previous == target) {
            result.value().State = MigrateResult::StateEnum::AlreadyLoggedInToThisAccountType;
            co_return;
        }
        co_yield c.deviceRegistrator->CreateOrUpdateDevice();
        Fibers::EnumeratorResult<bool> signedIn(false);
        co_yield c.repository->PerformLogin(target, signedIn);
        if (!signedIn.value()) {
            // Nothing has to be undone here: the previous account has not been touched and the
            // target never signed in.
            result.value().State = MigrateResult::StateEnum::ExternalLoginFailed;
            co_return;
        }
        Fibers::EnumeratorResult<std::shared_ptr<UR::SynchronizeResult>> registration;
        const UR::CreateOrUpdateUserOptions migration{true};
        co_yield c.userRegistrator->CreateOrUpdateUser(migration, registration);
        switch (StateOf(registration)) {
            case UR::ResultState::Success:
            // The service already had the user on the new identity: still a switch, so the
            // previous account is logged out and only one identity stays signed in.
            case UR::ResultState::AlreadyUpToDate:
                co_yield c.friendsDownloader->UpdateFriendDataNow();
                c.profileAccess->ClearCachedCloudProfile();
                // Comes last, after the cloud side has accepted the target, so a refusal at any
                // earlier step still finds the previous account signed in.
                co_yield LogOutSilentlyFrom(c.repository, previous);
                break;
            case UR::ResultState::Failed:
                co_yield LogOutSilentlyFrom(c.repository, target);
                result.value().State = MigrateResult::StateEnum::QrvLoginFailed;
                break;
            case UR::ResultState::MigrationBlocked:
                co_yield LogOutSilentlyFrom(c.repository, target);
                // The same State as when the target equals the current account, so a caller cannot
                // tell the two cases apart by State alone.
                result.value().State = MigrateResult::StateEnum::AlreadyLoggedInToThisAccountType;
                break;
        }
    }

private:
    Collaborators c;
};

class DeleteUserCommand final : public IDeleteUserCommand {
public:
    DeleteUserCommand(const Collaborators& c, std::shared_ptr<ILogoutCommand> logout) : c(c), logout(std::move(logout)) {}
    // The deletion is asked first and the player is logged out only once the service accepted it:
    // a refused deletion leaves the player signed in with everything kept.
    Fibers::Coroutine Run(Fibers::EnumeratorResult<Models::DeleteUserResponse> result) override {
        // Gives the caller a response on every path; without a valid user it is returned just as
        // created here, and no event is reported.
        result.Set(Models::DeleteUserResponse{});
        if (!c.userCache->HasValidUser()) co_return;
        const US::CloudUserPtr user = c.userCache->GetUser();
        // Taken before the logout clears the stored user, because both reports need it. A user
        // without a type is reported with an empty string.
        const std::string accountType = user->AccountType.value_or(std::string());
        Fibers::EnumeratorResult<US::UserDeletion::DeleteUserResult> deletion;
        co_yield c.userDeletion->DeleteUser(user, deletion);
        if (!deletion.value().succeed) {
            result.value().error = deletion.value().error;
            c.analyticsReporter->ReportDeleteAccountFail(deletion.value().error, accountType);
            co_return;
        }
        result.value().deleteUserSucceeded = true;
        // Reported as soon as the service has accepted, before the logout, so a logout that fails
        // afterwards still counts as a successful deletion.
        c.analyticsReporter->ReportDeleteAccountSucceed(accountType);
        Fibers::EnumeratorResult<bool> loggedOut(false);
        // When this succeeds, LogoutCommand has already cleared the user, the profile cache and
        // the friends, which is why only the failure branch below repeats those three steps.
        co_yield logout->Run(loggedOut);
        if (!loggedOut.value()) {
            // The response now holds an error although deleteUserSucceeded is true. Callers must
            // read the flags to learn whether the account is gone, not the mere presence of an
            // error.
            result.value().error = "Logout failed";
            // The service no longer knows the user: the device lets it go although the external
            // account stayed signed in, so that nothing is signed as a deleted user.
            const US::LogoutOptions everywhere{true};
            co_yield c.userState->ClearUser(everywhere);
            c.profileAccess->ClearCache();
            c.friendsDownloader->ResetData();
            co_return;
        }
        result.value().logoutSucceeded = true;
    }

private:
    Collaborators c;
    // Held as a member so that the inner command lives as long as this one while its coroutine is
    // being waited for.
    std::shared_ptr<ILogoutCommand> logout;
};

}  // namespace

std::shared_ptr<ILoginCommand> CommandFactory::CreateLoginCommand() { return std::make_shared<LoginCommand>(c); }

// Absent options mean LogoutOptions::Default. The choice is stored in the command, so a logout
// with other settings needs another command.
std::shared_ptr<ILogoutCommand> CommandFactory::CreateLogoutCommand(std::optional<LogoutOptions> options) {
    return std::make_shared<LogoutCommand>(c, options.value_or(LogoutOptions::Default));
}

// The inner logout is an ordinary LogoutCommand over the same collaborators; only the two options
// set here differ from a fresh LogoutOptions.
std::shared_ptr<IDeleteUserCommand> CommandFactory::CreateDeleteAccountCommand() {
    LogoutOptions options;
    options.SilentLogout = true;
    options.LogoutEverywhere = true;
    return std::make_shared<DeleteUserCommand>(c, CreateLogoutCommand(options));
}

std::shared_ptr<IMigrateCommand> CommandFactory::CreateMigrateCommand() { return std::make_shared<MigrateCommand>(c); }

}  // namespace Commands

}  // namespace VantrelModules::AccountModule
