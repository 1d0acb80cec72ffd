/*
 * Runs Sign in with Apple on the platform's manager and keeps the signed-in user across restarts.
 * The wrapper, the credentials monitor and the system builder share one manager and one state
 * handler, so a login, a logout and a revocation change the same stored state. A fiber updates the
 * manager every frame, and the login and credential routines wait frame by frame until a callback
 * has filled their shared outcome. The identity token is kept in protected storage, apart from the
 * JSON that holds the rest.
 */
#include "services/accounts/apple/AppleSigninWrapper.h"

#include <stdexcept>

#include "core/logging/Log.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "runtime/json/OptionalText.h"
#include "runtime/prefs/JsonTableCodec.h"
#include "runtime/prefs/SignedPrefString.h"

namespace VantrelModules::AppleSignin {


namespace {

const VantrelLogging::NamedLogCategory kLog{"AppleLogin"};

void Info(std::string message) {
    VantrelLogging::Log::Info(kLog, [message = std::move(message)] { return message; });
}

}  // namespace

// Loads through this->storage because the parameter has already been moved from; the storage field
// must therefore be declared before state. A token found in the loaded state wins, and protected
// storage is asked only when the user has none.
PersistableStateHandler::PersistableStateHandler(std::shared_ptr<VantrelPrefs::ILocalStorageObject<Persistance::PersistableState>> storage,
                                                 std::shared_ptr<platform::IProtectedStorage> protectedStorage)
    : storage(std::move(storage)), protectedStorage(std::move(protectedStorage)), state(this->storage->Load()) {
    if (state.AppleUser && !state.AppleUser->IdToken) state.AppleUser->IdToken = this->protectedStorage->Get(kIdTokenKey);
}

// Stores a copy, so later changes to the caller's object have no effect. Null removes the user,
// and Save() then deletes the token as well. The validity flag is not touched; callers set it
// separately.
void PersistableStateHandler::SetAppleUser(AppleUserPtr user) {
    state.AppleUser = user ? std::optional<AppleUser>(*user) : std::nullopt;
    Save();
}

// Returns a fresh copy on each call, or null without a user. A pointer obtained earlier keeps its
// old contents after a logout.
AppleUserPtr PersistableStateHandler::GetAppleUser() { return state.AppleUser ? std::make_shared<const AppleUser>(*state.AppleUser) : nullptr; }

void PersistableStateHandler::SetCredentialValidity(bool valid) {
    state.HasValidCredentials = valid;
    Save();
}

// Writes the token to protected storage and everything else through the codec, which leaves the
// token out. Without a user, or with a user lacking a token, the protected entry is deleted so
// that no token of a former user remains.
void PersistableStateHandler::Save() {
    if (state.AppleUser && state.AppleUser->IdToken) protectedStorage->Set(kIdTokenKey, *state.AppleUser->IdToken);
    else protectedStorage->Delete(kIdTokenKey);
    storage->Save(state);
}

// ---- the monitor ----

CredentialsMonitor::CredentialsMonitor(std::shared_ptr<platform::apple::IAppleAuthManager> manager,
                                       std::shared_ptr<IPersistableStateHandler> stateHandler,
                                       std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycle)
    : manager(std::move(manager)), stateHandler(std::move(stateHandler)), lifeCycle(std::move(lifeCycle)) {
    subscriptions += this->lifeCycle->ApplicationWillEnterForeground().Subscribe([this] { OnEnterForeground(); });
}

// Sets the manager's revocation callback; StopMonitoring() clears it by setting an empty one.
// Login() relies on this pair to silence revocations while it runs.
void CredentialsMonitor::StartMonitoring() {
    manager->SetCredentialsRevokedCallback([this](const std::string& message) { CredentialsRevoked(message); });
}

void CredentialsMonitor::StopMonitoring() { manager->SetCredentialsRevokedCallback({}); }

// Credentials can be withdrawn while the game is in the background, so their state is asked for
// again on return. Without a stored user there is nothing to check.
void CredentialsMonitor::OnEnterForeground() {
    const AppleUserPtr user = stateHandler->GetAppleUser();
    if (!user) return;
    fiber.Start(UpdateCredentials(user->UserId.value_or("")));
}

// Asks for the credential state and waits until one of the callbacks has run. Only Authorized
// stores true; any other state stores false. On an error the stored validity stays as it was, so a
// failed query does not by itself end a session.
Fibers::Coroutine CredentialsMonitor::UpdateCredentials(std::string userId) {
    Info("Updating credentials");
    // Held by shared pointer because the callbacks also own it and may run after this routine's
    // frame is gone.
    auto finished = std::make_shared<bool>(false);
    manager->GetCredentialState(
        userId,
        [this, finished](platform::apple::CredentialState state) {
            Info("Credential update completed");
            stateHandler->SetCredentialValidity(state == platform::apple::CredentialState::Authorized);
            *finished = true;
        },
        [finished](const platform::apple::AppleError& error) {
            Info("Credential update failed: " + error.localizedDescription);
            *finished = true;
        });
    while (!*finished) co_yield nullptr;
}

void CredentialsMonitor::CredentialsRevoked(const std::string& message) {
    VantrelLogging::Log::Warning(kLog, [message] { return "Apple credentials revoked. Running logout. Message: " + message; });
    // A second notice signs out nobody: the account reports one logout per signed-in user.
    if (!stateHandler->GetAppleUser()) return;
    // The state is cleared before the event is raised, so handlers that query the account find no
    // user and no valid credentials.
    stateHandler->SetAppleUser(nullptr);
    stateHandler->SetCredentialValidity(false);
    Info("Apple user automatically signed out due to credentials revoking.");
    accountLoggedOut.Invoke();
}

// ---- the wrapper ----

QuilletAppleSignin::QuilletAppleSignin(std::shared_ptr<platform::apple::IAppleAuthManager> manager,
                                       std::shared_ptr<IPersistableStateHandler> stateHandler, std::shared_ptr<ICredentialsMonitor> monitor)
    : manager(std::move(manager)), stateHandler(std::move(stateHandler)), monitor(std::move(monitor)) {
    updateFiber.Start(Pump());
}

// Never ends by itself. The manager is updated once per frame, independently of whether a login is
// running.
Fibers::Coroutine QuilletAppleSignin::Pump() {
    while (true) {
        manager->Update();
        co_yield nullptr;
    }
}

// Signs in, stores the user and then refreshes the credential validity. An error fills only the
// result and leaves a previously stored user and its validity untouched.
Fibers::Coroutine QuilletAppleSignin::Login(Fibers::EnumeratorResult<LoginResult> result) {
    monitor->StopMonitoring();
    // Captures the monitor itself and not this, so the handler keeps alive what it needs.
    // Registered before the first wait, it turns monitoring back on after a failed login as well
    // as after a successful one.
    Fibers::OnExitHandler resume = [monitor = monitor] { monitor->StartMonitoring(); };
    co_yield Fibers::OnExit(std::move(resume));

    struct Outcome {
        std::shared_ptr<const platform::apple::AppleIdCredential> credential;
        std::optional<platform::apple::AppleError> error;
    };
    // Shared with both callbacks, so it stays valid for them whatever happens to this routine's
    // frame. The wait below ends as soon as either member is filled.
    auto outcome = std::make_shared<Outcome>();
    Info("Starting Sign in with Apple on the package's manager");
    manager->LoginWithAppleId(
        platform::apple::kLoginIncludeFullName | platform::apple::kLoginIncludeEmail, std::nullopt,
        [outcome](std::shared_ptr<const platform::apple::AppleIdCredential> credential) {
            // A success without a credential would leave both members empty and the wait below
            // without an end, so it is raised as an exception.
            if (!credential) throw std::runtime_error("Failed logging in");
            outcome->credential = std::move(credential);
            Info("Login success");
        },
        [outcome](const platform::apple::AppleError& error) {
            Info("Login failed");
            outcome->error = error;
        });
    while (!outcome->credential && !outcome->error) co_yield nullptr;

    if (outcome->error) {
        result.Set(LoginResult{outcome->error->localizedDescription, nullptr});
        co_return;
    }
    const platform::apple::AppleIdCredential& credential = *outcome->credential;
    auto user = std::make_shared<AppleUser>();
    user->UserId = credential.user;
    user->Email = credential.email;
    // Apple sends the full name only at the first authorisation, so on later sign-ins both name
    // fields may stay empty.
    if (credential.fullName) {
        user->DisplayName = platform::apple::FormatName(*credential.fullName, platform::apple::PersonNameStyle::Long);
        user->FirstName = platform::apple::FormatName(*credential.fullName, platform::apple::PersonNameStyle::Short);
    }
    user->IdToken = credential.identityToken;
    result.Set(LoginResult{std::nullopt, user});
    // The user is stored before the validity query starts. The result is already set by then, so a
    // failing query does not turn the login into a failure.
    stateHandler->SetAppleUser(user);
    co_yield monitor->UpdateCredentials(credential.user);
}

// Clears only the local state, makes no call to Apple and reports true. Unlike a revocation it
// does not raise AccountLoggedOut.
Fibers::Coroutine QuilletAppleSignin::Logout(Fibers::EnumeratorResult<bool> result) {
    stateHandler->SetAppleUser(nullptr);
    stateHandler->SetCredentialValidity(false);
    result.Set(true);
    co_return;
}

// Uses the protected storage and the manager that were supplied, and creates defaults for those
// left empty. The monitor serves two roles: the wrapper pauses it during a login, and the system
// exposes it as appleEvents.
std::shared_ptr<Foundation::ISystem> AppleSigninSystemBuilder::Build() {
    auto text = std::make_shared<VantrelPrefs::SignedPrefString>(STORAGE_DOMAIN, STORAGE_KEY);
    auto handler = std::make_shared<PersistableStateHandler>(
        std::make_shared<VantrelPrefs::LocalStorageJSONObject<Persistance::PersistableState>>(std::move(text)),
        protectedStorage ? protectedStorage : platform::ProtectedStorageBesidePrefs());
    std::shared_ptr<platform::apple::IAppleAuthManager> package = manager ? manager : std::make_shared<platform::apple::AppleAuthManager>();
    auto monitor = std::make_shared<CredentialsMonitor>(package, handler, lifeCycle);
    monitor->StartMonitoring();
    auto system = std::make_shared<AppleSigninSystem>();
    system->appleSignin = std::make_shared<QuilletAppleSignin>(package, handler, monitor);
    system->appleEvents = monitor;
    return system;
}

void AppleSigninSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Interface<IAppleSignin>(IAppleSignin::QualifiedName);
    registry.Interface<IAppleEvents>(IAppleEvents::QualifiedName);
    registry.Class<AppleSigninSystem>()
        .Implements<Foundation::ISystem>()
        .Field("appleSignin", &AppleSigninSystem::appleSignin)
        .Field("appleEvents", &AppleSigninSystem::appleEvents);
    Foundation::RegisterSystemBuilder<AppleSigninSystemBuilder>(registry)
        .Constructor<std::shared_ptr<Foundation::IApplicationLifeCycleEvents>>();
}

}  // namespace VantrelModules::AppleSignin

using VantrelModules::AppleSignin::AppleUser;
using VantrelModules::AppleSignin::Persistance::PersistableState;
namespace JSON = VantrelModules::JSON;

// Leaves IdToken out on purpose, as Save() puts it in protected storage. A missing user is written
// as an explicit null: the empty state becomes appleUser null and hasValidCredentials false.
std::string VantrelModules::VantrelPrefs::JsonObjectCodec<PersistableState>::Encode(const PersistableState& data) {
    auto table = JSON::Hashtable::Make();
    if (data.AppleUser) {
        auto user = JSON::Hashtable::Make();
        JSON::SetOptionalText(*user, "userId", data.AppleUser->UserId);
        JSON::SetOptionalText(*user, "email", data.AppleUser->Email);
        JSON::SetOptionalText(*user, "displayName", data.AppleUser->DisplayName);
        JSON::SetOptionalText(*user, "firstName", data.AppleUser->FirstName);
        table->set("appleUser", user);
    } else {
        table->set("appleUser", JSON::JsonValue());
    }
    table->set("hasValidCredentials", data.HasValidCredentials);
    return JsonObjectCodec<JSON::HashtablePtr>::Encode(table);
}

// Returns none when the text does not yield a table. A null or absent appleUser gives a state
// without a user, which matches what Encode() writes.
std::optional<PersistableState> VantrelModules::VantrelPrefs::JsonObjectCodec<PersistableState>::Decode(const std::string& text) {
    const std::optional<JSON::HashtablePtr> decoded = JsonObjectCodec<JSON::HashtablePtr>::Decode(text);
    const JSON::HashtablePtr table = decoded ? *decoded : nullptr;
    if (!table) return std::nullopt;
    PersistableState state;
    if (const JSON::HashtablePtr user = table->getHashtable("appleUser")) {
        AppleUser stored;
        stored.UserId = JSON::OptionalText(*user, "userId");
        stored.Email = JSON::OptionalText(*user, "email");
        stored.DisplayName = JSON::OptionalText(*user, "displayName");
        stored.FirstName = JSON::OptionalText(*user, "firstName");
        // Encode() writes no such key, so for its output this stays empty and the handler's
        // constructor fills in the token from protected storage.
        stored.IdToken = JSON::OptionalText(*user, "idToken");
        state.AppleUser = stored;
    }
    state.HasValidCredentials = table->getBool("hasValidCredentials");
    return state;
}
