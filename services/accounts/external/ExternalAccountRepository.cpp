#include "services/accounts/external/ExternalAccountRepository.h"

#include <stdexcept>

#include "core/logging/Log.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonAttributes.h"

namespace VantrelModules::ExternalAccountsSynchronization {

using VantrelLogging::Log;

void Configuration::ExternalAccountsSynchronizationConfiguration::Describe(core::reflection::Registry& registry) {
    using Entry = AccountTypeConfiguration;
    registry.Class<Entry>()
        .Constructor<>()
        .Property("AccountType", &Entry::AccountType, JsonSerializable("AccountType"))
        .Property("Enabled", &Entry::Enabled, JsonSerializable("Enabled"));
    using Section = ExternalAccountsSynchronizationConfiguration;
    Vantrel::RegisterConfigSection<Section>(registry, std::string(SectionName))
        .Property("AccountTypeConfigurations", &Section::AccountTypeConfigurations, JsonSerializable("AccountTypeConfigurations"));
}

bool AccountState::IsAccountTypeEnabled(const std::string& accountType) {
    const std::shared_ptr<Configuration::ExternalAccountsSynchronizationConfiguration> section = configGetter->Get();
    if (!section) return false;
    for (const Configuration::AccountTypeConfiguration& entry : section->AccountTypeConfigurations) {
        if (entry.AccountType == accountType) return entry.Enabled;
    }
    return false;
}

void ExternalAccountRepository::RegisterExternalAccount(std::shared_ptr<IExternalAccount> account) {
    const std::string type = account->AccountType();
    if (Find(type)) throw std::logic_error("External account type of " + type + " already registered!");
    accounts.push_back(account);
    // The repository owns the subscription and outlives every raise.
    accountSubscriptions += account->AccountLoggedOut().Subscribe([this, type] { accountLoggedOut(type); });
}

std::shared_ptr<IExternalAccount> ExternalAccountRepository::Find(const std::string& accountType) {
    for (const auto& account : accounts) {
        if (account->AccountType() == accountType) return account;
    }
    return nullptr;
}

std::shared_ptr<IExternalAccount> ExternalAccountRepository::CurrentAccount() {
    for (const auto& account : accounts) {
        if (account->IsSessionValid() && account->IsAccountSupportedOnPlatform() && !dynamic_cast<IDetachedAccount*>(account.get()))
            return account;
    }
    for (const auto& account : accounts) {
        if (account->IsSessionValid() && account->IsAccountSupportedOnPlatform()) return account;
    }
    return nullptr;
}

bool ExternalAccountRepository::HasValidUser() {
    const auto account = CurrentAccount();
    return account && account->HasValidUser();
}

bool ExternalAccountRepository::IsAccountDetached() {
    const auto account = CurrentAccount();
    return account && dynamic_cast<IDetachedAccount*>(account.get()) != nullptr;
}

std::shared_ptr<ExternalUser> ExternalAccountRepository::GetUser() {
    const auto account = CurrentAccount();
    return account ? account->GetUser() : nullptr;
}

std::vector<ExternalUser> ExternalAccountRepository::GetFriendsUsers() {
    const auto account = CurrentAccount();
    return account ? account->GetFriendsUsers() : std::vector<ExternalUser>{};
}

bool ExternalAccountRepository::IsSessionValid() {
    const auto account = CurrentAccount();
    return account && account->IsSessionValid();
}

std::optional<std::string> ExternalAccountRepository::GetLoggedInAccountType() {
    const auto account = CurrentAccount();
    return account ? std::optional<std::string>(account->AccountType()) : std::nullopt;
}

bool ExternalAccountRepository::AreAllInitialized() {
    for (const auto& account : accounts) {
        if (!account->IsInitialized()) return false;
    }
    return true;
}

Fibers::Coroutine ExternalAccountRepository::PerformLogin(std::string externalAccountType, Fibers::EnumeratorResult<bool> result) {
    if (accounts.empty()) {
        Log::Error(LogCategory, [] { return std::string("No external account types registered!"); });
        co_return;
    }
    const std::shared_ptr<IExternalAccount> account = Find(externalAccountType);
    if (!account) {
        Log::Error(LogCategory, [&] { return "External account type of " + externalAccountType + " not registered!"; });
        co_return;
    }
    if (!account->IsAccountSupportedOnPlatform()) {
        Log::Error(LogCategory, [&] { return "External account type of " + externalAccountType + " not supported!"; });
        co_return;
    }
    if (!accountState->IsAccountTypeEnabled(externalAccountType)) {
        Log::Error(LogCategory,
                   [&] { return "External account type of " + externalAccountType + " is disabled from live-ops configuration!"; });
        co_return;
    }
    co_yield account->DoLogin(result);
    // An account that reports success without a user breaks its contract; no event names nobody.
    if (result.value()) {
        if (std::shared_ptr<ExternalUser> user = account->GetUser()) analyticsReporter->ReportUserRegisteredEvent(user);
    }
}

Fibers::Coroutine ExternalAccountRepository::PerformLogout(LogoutOptions logoutOptions, Fibers::EnumeratorResult<bool> result) {
    co_yield Logout(std::move(logoutOptions), result, false);
}

Fibers::Coroutine ExternalAccountRepository::PerformSilentLogout(LogoutOptions logoutOptions, Fibers::EnumeratorResult<bool> result) {
    co_yield Logout(std::move(logoutOptions), result, true);
}

Fibers::Coroutine ExternalAccountRepository::Logout(LogoutOptions options, Fibers::EnumeratorResult<bool> result, bool silent) {
    const std::optional<std::string> type = options.LogoutFromAccountType ? options.LogoutFromAccountType : GetLoggedInAccountType();
    const std::shared_ptr<IExternalAccount> account = type ? Find(*type) : nullptr;
    if (!account) {
        result.Set(false);
        co_return;
    }
    // Taken first: the account has no user once it has logged out.
    const std::shared_ptr<ExternalUser> user = account->GetUser();
    if (silent) {
        co_yield account->DoSilentLogout(options, result);
        if (result.value()) analyticsReporter->ReportUserDeregisteredExternallyEvent(user);
    } else {
        co_yield account->DoLogout(options, result);
        if (result.value()) analyticsReporter->ReportUserDeregisteredEvent(user);
    }
}

}  // namespace VantrelModules::ExternalAccountsSynchronization
