// The registry and single front of the external sign-ins, with the live-ops switch per account
// type ("AccountTypes").
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/logging/ILogCategory.h"
#include "core/reflection/fwd.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "services/accounts/external/ExternalAccount.h"
#include "services/accounts/external/ExternalAccountsAnalytics.h"

namespace VantrelModules::ExternalAccountsSynchronization {

inline const VantrelLogging::NamedLogCategory LogCategory{"ExternalAccountsSynchronization"};

namespace Configuration {

struct AccountTypeConfiguration {
    static constexpr std::string_view QualifiedName =
        "VantrelModules.ExternalAccountsSynchronization.Configuration.AccountTypeConfiguration";
    std::string AccountType;  // "AccountType"
    bool Enabled = false;     // "Enabled"
};

// The "AccountTypes" section: a type it does not list cannot be signed in with.
struct ExternalAccountsSynchronizationConfiguration {
    static constexpr std::string_view QualifiedName =
        "VantrelModules.ExternalAccountsSynchronization.Configuration.ExternalAccountsSynchronizationConfiguration";
    static constexpr std::string_view SectionName = "AccountTypes";
    static void Describe(core::reflection::Registry& registry);
    std::vector<AccountTypeConfiguration> AccountTypeConfigurations;  // "AccountTypeConfigurations"
};

}  // namespace Configuration

class IAccountState {
public:
    virtual ~IAccountState() = default;
    virtual bool IsAccountTypeEnabled(const std::string& accountType) = 0;
};

// The first entry of the type decides; no entry (or no section) means disabled.
class AccountState final : public IAccountState {
public:
    using Getter = PuzzleGames::Configuration::IConfigGetter<Configuration::ExternalAccountsSynchronizationConfiguration>;
    explicit AccountState(std::shared_ptr<Getter> configGetter) : configGetter(std::move(configGetter)) {}
    bool IsAccountTypeEnabled(const std::string& accountType) override;

private:
    std::shared_ptr<Getter> configGetter;
};

class ExternalAccountRepository final : public IExternalAccountRepository, public IExternalAccountRegistry {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.ExternalAccountsSynchronization.ExternalAccountRepository";
    ExternalAccountRepository(std::shared_ptr<IAccountState> accountState, std::shared_ptr<Analytics::IAnalyticsReporter> analyticsReporter)
        : accountState(std::move(accountState)), analyticsReporter(std::move(analyticsReporter)) {}

    void RegisterExternalAccount(std::shared_ptr<IExternalAccount> account) override;

    engine::EventView<std::string> AccountLoggedOut() override { return accountLoggedOut.View(); }
    bool HasValidUser() override;
    bool IsAccountDetached() override;
    std::shared_ptr<ExternalUser> GetUser() override;
    std::vector<ExternalUser> GetFriendsUsers() override;
    bool IsSessionValid() override;
    Fibers::Coroutine PerformLogin(std::string externalAccountType, Fibers::EnumeratorResult<bool> result) override;
    Fibers::Coroutine PerformLogout(LogoutOptions logoutOptions, Fibers::EnumeratorResult<bool> result) override;
    Fibers::Coroutine PerformSilentLogout(LogoutOptions logoutOptions, Fibers::EnumeratorResult<bool> result) override;
    std::optional<std::string> GetLoggedInAccountType() override;
    bool IsAccountTypeEnabled(const std::string& accountType) override { return accountState->IsAccountTypeEnabled(accountType); }
    std::vector<std::shared_ptr<IExternalAccount>> GetRegisteredAccountTypes() override { return accounts; }
    bool AreAllInitialized() override;
    bool IsAccountTypeSupported(const std::string& accountType) override { return Find(accountType) != nullptr; }

private:
    // The first valid, platform-supported account that is not detached, else the first valid,
    // supported one (a detached identity counts only when nothing else is signed in).
    std::shared_ptr<IExternalAccount> CurrentAccount();
    std::shared_ptr<IExternalAccount> Find(const std::string& accountType);
    // The named type, or the current account's; the silent form reports the sign-in as ended
    // from outside the game.
    Fibers::Coroutine Logout(LogoutOptions options, Fibers::EnumeratorResult<bool> result, bool silent);

    engine::Event<std::string> accountLoggedOut;
    std::vector<std::shared_ptr<IExternalAccount>> accounts;
    engine::Subscriptions accountSubscriptions;
    std::shared_ptr<IAccountState> accountState;
    std::shared_ptr<Analytics::IAnalyticsReporter> analyticsReporter;
};

}  // namespace VantrelModules::ExternalAccountsSynchronization
