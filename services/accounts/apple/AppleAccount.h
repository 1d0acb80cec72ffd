// The Apple sign-in wrapper as an external account of the type "apple". On Android the builder
// registers nothing: the platform tests answer false there.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "core/reflection/fwd.h"
#include "services/accounts/apple/AppleSigninWrapper.h"
#include "services/accounts/external/ExternalAccount.h"

namespace VantrelModules::AppleSynchronization {

namespace Commands {

// One login run. The result receives the signed-in user; LoginCommand leaves it unset when the
// login fails, so callers have to treat a missing user as failure.
class ILoginCommand {
public:
    virtual ~ILoginCommand() = default;
    [[nodiscard]] virtual Fibers::Coroutine Execute(Fibers::EnumeratorResult<AppleSignin::AppleUserPtr> result) = 0;
};

// One logout run; the bool is the wrapper's own answer, passed on unchanged.
class ILogoutCommand {
public:
    virtual ~ILogoutCommand() = default;
    [[nodiscard]] virtual Fibers::Coroutine Execute(Fibers::EnumeratorResult<bool> result) = 0;
};

// Lets AppleAccount start logins and logouts without naming the concrete commands, so other
// commands can be put in their place.
class ICommandFactory {
public:
    virtual ~ICommandFactory() = default;
    virtual std::shared_ptr<ILoginCommand> CreateLoginCommand() = 0;
    virtual std::shared_ptr<ILogoutCommand> CreateLogoutCommand() = 0;
};

// Keeps nothing between runs except the wrapper, where the signed-in user is stored.
class LoginCommand final : public ILoginCommand {
public:
    explicit LoginCommand(std::shared_ptr<AppleSignin::IAppleSignin> appleSignin) : appleSignin(std::move(appleSignin)) {}
    Fibers::Coroutine Execute(Fibers::EnumeratorResult<AppleSignin::AppleUserPtr> result) override;

private:
    std::shared_ptr<AppleSignin::IAppleSignin> appleSignin;
};

class LogoutCommand final : public ILogoutCommand {
public:
    explicit LogoutCommand(std::shared_ptr<AppleSignin::IAppleSignin> appleSignin) : appleSignin(std::move(appleSignin)) {}
    Fibers::Coroutine Execute(Fibers::EnumeratorResult<bool> result) override;

private:
    std::shared_ptr<AppleSignin::IAppleSignin> appleSignin;
};

// Hands the same wrapper to each command it makes, so a login and a later logout act on the same
// stored user.
class CommandFactory final : public ICommandFactory {
public:
    explicit CommandFactory(std::shared_ptr<AppleSignin::IAppleSignin> appleSignin) : appleSignin(std::move(appleSignin)) {}
    std::shared_ptr<ILoginCommand> CreateLoginCommand() override { return std::make_shared<LoginCommand>(appleSignin); }
    std::shared_ptr<ILogoutCommand> CreateLogoutCommand() override { return std::make_shared<LogoutCommand>(appleSignin); }

private:
    std::shared_ptr<AppleSignin::IAppleSignin> appleSignin;
};

}  // namespace Commands

namespace Account {

// Answers queries from the wrapper at the moment of the call instead of caching them. A login,
// logout or revocation in the wrapper is therefore visible here at once.
class AppleAccount final : public ExternalAccountsSynchronization::IExternalAccount {
public:
    // Passes the wrapper's revocation on as its own AccountLoggedOut.
    AppleAccount(std::shared_ptr<Commands::ICommandFactory> commandFactory, std::shared_ptr<AppleSignin::IAppleSignin> appleSignin,
                 const std::shared_ptr<AppleSignin::IAppleEvents>& appleEvents);

    engine::EventView<> AccountLoggedOut() override { return accountLoggedOut.View(); }
    std::string AccountType() const override { return ExternalAccountsSynchronization::kAppleAccountType; }
    bool IsAccountSupportedOnPlatform() override { return appleSignin->IsPlatformSupported(); }
    // A stored user is enough here, even if Apple no longer accepts the credentials;
    // IsSessionValid() covers that. Right after a login the user is stored first and the validity
    // is settled by the credential query that follows, so the two can differ for a while.
    bool HasValidUser() override { return appleSignin->GetAppleUser() != nullptr; }
    // The wrapper's state handler loads the stored user in its constructor, so there is no later
    // loading step to wait for.
    bool IsInitialized() override { return true; }
    bool IsSessionValid() override { return appleSignin->HasValidCredentials(); }
    // The family name is not kept.
    std::shared_ptr<ExternalAccountsSynchronization::ExternalUser> GetUser() override;
    // Logs a warning and returns an empty list.
    std::vector<ExternalAccountsSynchronization::ExternalUser> GetFriendsUsers() override;
    Fibers::Coroutine DoLogin(Fibers::EnumeratorResult<bool> result) override;
    Fibers::Coroutine DoLogout(ExternalAccountsSynchronization::LogoutOptions options, Fibers::EnumeratorResult<bool> result) override;
    // Runs the same steps as DoLogout(), including the warning for LogoutEverywhere.
    Fibers::Coroutine DoSilentLogout(ExternalAccountsSynchronization::LogoutOptions options, Fibers::EnumeratorResult<bool> result) override;

private:
    std::shared_ptr<Commands::ICommandFactory> commandFactory;
    std::shared_ptr<AppleSignin::IAppleSignin> appleSignin;
    // Raised only when the wrapper reports a revocation; DoLogout() does not raise it.
    engine::Event<> accountLoggedOut;
    // Declared after accountLoggedOut and so destroyed before it: the handler behind this
    // subscription raises that event.
    engine::Subscription forwarding;
};

}  // namespace Account

struct AppleSynchronizationSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.AppleSynchronization.AppleSynchronizationSystem";
    // Not offered: the registered account, none where the platform has no Sign in with Apple.
    std::shared_ptr<Account::AppleAccount> account;
};

// Depends on the interfaces of the wrapper's system, so that system has to exist before this one
// is built.
class AppleSynchronizationSystemBuilder final : public Foundation::SystemBuilderFor<AppleSynchronizationSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.AppleSynchronization.AppleSynchronizationSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    // The parameter types and their order have to match the Constructor list in Describe(); change
    // both together.
    AppleSynchronizationSystemBuilder(std::shared_ptr<ExternalAccountsSynchronization::IExternalAccountRegistry> registry,
                                      std::shared_ptr<AppleSignin::IAppleSignin> appleSignin, std::shared_ptr<AppleSignin::IAppleEvents> appleEvents)
        : registry(std::move(registry)), appleSignin(std::move(appleSignin)), appleEvents(std::move(appleEvents)) {}
    // Where Sign in with Apple works, registers the Apple account; on Android, nothing.
    std::shared_ptr<Foundation::ISystem> Build() override;
    bool IsSupported() { return appleSignin->IsPlatformSupported(); }
    bool IsIos() { return appleSignin->IsPlatformSupported(); }

private:
    std::shared_ptr<ExternalAccountsSynchronization::IExternalAccountRegistry> registry;
    std::shared_ptr<AppleSignin::IAppleSignin> appleSignin;
    std::shared_ptr<AppleSignin::IAppleEvents> appleEvents;
};

// One call covers the whole Apple part, the sign-in wrapper as well as the account built on it.
void RegisterAccountsAppleTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::AppleSynchronization
