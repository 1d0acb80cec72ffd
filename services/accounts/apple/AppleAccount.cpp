/*
 * Adapts the Apple sign-in wrapper to the general external account interface. Login and logout
 * pass from the account through a command made for that run to the wrapper, and the outcome comes
 * back in result boxes. User data and session validity stay in the wrapper, so the account keeps
 * no copy that could go stale. The builder creates and registers the account only where the
 * platform supports it.
 */
#include "services/accounts/apple/AppleAccount.h"

#include "core/logging/Log.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"

namespace VantrelModules::AppleSynchronization {

namespace EAS = ExternalAccountsSynchronization;
using VantrelLogging::Log;

namespace {

const VantrelLogging::NamedLogCategory LogCategory{"AppleSynchronization"};

}  // namespace

namespace Commands {

// Waits for the wrapper's login to end and then reads its box. On an error it logs the text and
// returns without setting the result, so only a successful login delivers a user.
Fibers::Coroutine LoginCommand::Execute(Fibers::EnumeratorResult<AppleSignin::AppleUserPtr> result) {
    Log::Info(LogCategory, [] { return std::string("Running native Signin With Apple"); });
    Fibers::EnumeratorResult<AppleSignin::LoginResult> login;
    co_yield appleSignin->Login(login);
    if (login.value().error) {
        Log::Error(LogCategory, [error = *login.value().error] { return "Native login failed: " + error; });
        co_return;
    }
    Log::Info(LogCategory, [] { return std::string("Native login success"); });
    result.Set(login.value().appleUser);
}

Fibers::Coroutine LogoutCommand::Execute(Fibers::EnumeratorResult<bool> result) { co_yield appleSignin->Logout(result); }

}  // namespace Commands

namespace Account {

// Only the subscription is kept from appleEvents. The handler captures this, so the account must
// stay at its address while subscribed.
AppleAccount::AppleAccount(std::shared_ptr<Commands::ICommandFactory> commandFactory, std::shared_ptr<AppleSignin::IAppleSignin> appleSignin,
                           const std::shared_ptr<AppleSignin::IAppleEvents>& appleEvents)
    : commandFactory(std::move(commandFactory)), appleSignin(std::move(appleSignin)),
      forwarding(appleEvents->AccountLoggedOut().Subscribe([this] { accountLoggedOut.Invoke(); })) {}

// Builds a new record on each call, so changing it does not touch the stored user. Apple's
// identity token fills the general AccessToken field.
std::shared_ptr<EAS::ExternalUser> AppleAccount::GetUser() {
    const AppleSignin::AppleUserPtr stored = appleSignin->GetAppleUser();
    if (!stored) return nullptr;
    auto user = std::make_shared<EAS::ExternalUser>();
    user->Id = stored->UserId;
    user->Email = stored->Email;
    user->DisplayName = stored->DisplayName;
    user->FirstName = stored->FirstName;
    user->AccessToken = stored->IdToken;
    user->AccountType = EAS::kAppleAccountType;
    return user;
}

std::vector<EAS::ExternalUser> AppleAccount::GetFriendsUsers() {
    Log::Warning(LogCategory, [] { return std::string("This external platform does not support friends"); });
    return {};
}

// Reduces the outcome to a bool: a null user counts as a failed login, and the reason appears only
// in the command's log.
Fibers::Coroutine AppleAccount::DoLogin(Fibers::EnumeratorResult<bool> result) {
    const std::shared_ptr<Commands::ILoginCommand> command = commandFactory->CreateLoginCommand();
    Fibers::EnumeratorResult<AppleSignin::AppleUserPtr> user;
    Log::Info(LogCategory, [] { return std::string("Executing login command"); });
    co_yield command->Execute(user);
    result.Set(user.value() != nullptr);
}

// LogoutEverywhere does not stop the logout; it only adds a warning, and the local logout runs as
// usual.
Fibers::Coroutine AppleAccount::DoLogout(EAS::LogoutOptions options, Fibers::EnumeratorResult<bool> result) {
    if (options.LogoutEverywhere) {
        Log::Warning(LogCategory,
                     [] { return std::string("Apple does not support \"Logout Everywhere\", logging out from this device only"); });
    }
    const std::shared_ptr<Commands::ILogoutCommand> command = commandFactory->CreateLogoutCommand();
    co_yield command->Execute(result);
}

Fibers::Coroutine AppleAccount::DoSilentLogout(EAS::LogoutOptions options, Fibers::EnumeratorResult<bool> result) {
    co_yield DoLogout(std::move(options), result);
}

}  // namespace Account

// Without platform support the system is still returned, but its account stays null and the
// registry is left untouched.
std::shared_ptr<Foundation::ISystem> AppleSynchronizationSystemBuilder::Build() {
    auto system = std::make_shared<AppleSynchronizationSystem>();
    if (!IsSupported() || !IsIos()) return system;
    system->account = std::make_shared<Account::AppleAccount>(std::make_shared<Commands::CommandFactory>(appleSignin), appleSignin, appleEvents);
    registry->RegisterExternalAccount(system->account);
    return system;
}

void AppleSynchronizationSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<AppleSynchronizationSystem>().Implements<Foundation::ISystem>();
    Foundation::RegisterSystemBuilder<AppleSynchronizationSystemBuilder>(registry)
        .Constructor<std::shared_ptr<EAS::IExternalAccountRegistry>, std::shared_ptr<AppleSignin::IAppleSignin>,
                     std::shared_ptr<AppleSignin::IAppleEvents>>();
}

// Registers the wrapper's builder too, since the account's builder takes the interfaces that the
// wrapper's system exposes.
void RegisterAccountsAppleTypes(core::reflection::Registry& registry) {
    AppleSignin::AppleSigninSystemBuilder::Describe(registry);
    AppleSynchronizationSystemBuilder::Describe(registry);
}

}  // namespace VantrelModules::AppleSynchronization
