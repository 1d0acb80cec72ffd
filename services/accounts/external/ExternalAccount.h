// The external sign-ins (Google, Apple, the kept legacy identity) as the rest of the game sees
// them: one IExternalAccount per account type, registered once during composition, and the
// repository that picks the current one and signs in and out through it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "engine/scene/Event.h"

namespace VantrelModules::ExternalAccountsSynchronization {

// Account types are compared exactly: "google", "apple", "facebook".
inline constexpr const char* kGoogleAccountType = "google";
inline constexpr const char* kAppleAccountType = "apple";
inline constexpr const char* kFacebookAccountType = "facebook";

// One signed-in person at an external platform; every field may be missing.
struct ExternalUser {
    std::optional<std::string> DisplayName;
    std::optional<std::string> FirstName;
    std::optional<std::string> LastName;
    std::optional<std::string> Id;
    std::optional<std::string> Email;
    std::optional<std::string> AccessToken;  // none for the kept legacy identity
    std::optional<std::string> AccountType;
};

struct LogoutOptions {
    // Also end the sign-in on the platform's side where the account can.
    bool LogoutEverywhere = true;
    // None: the account that is currently logged in.
    std::optional<std::string> LogoutFromAccountType;
    static const LogoutOptions Default;
};
inline const LogoutOptions LogoutOptions::Default{};

class IExternalAccount {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.ExternalAccountsSynchronization.IExternalAccount";
    virtual ~IExternalAccount() = default;
    // Raised when the platform ended the sign-in without the game asking.
    virtual engine::EventView<> AccountLoggedOut() = 0;
    virtual std::string AccountType() const = 0;
    virtual bool IsAccountSupportedOnPlatform() = 0;
    virtual bool HasValidUser() = 0;
    virtual bool IsInitialized() = 0;
    virtual bool IsSessionValid() = 0;
    // None without a user.
    virtual std::shared_ptr<ExternalUser> GetUser() = 0;
    virtual std::vector<ExternalUser> GetFriendsUsers() = 0;
    // Each sets `result` true on success. The account outlives the coroutines.
    [[nodiscard]] virtual Fibers::Coroutine DoLogin(Fibers::EnumeratorResult<bool> result) = 0;
    [[nodiscard]] virtual Fibers::Coroutine DoLogout(LogoutOptions options, Fibers::EnumeratorResult<bool> result) = 0;
    // Without the player asking: the session is invalid, the type unsupported, or the player moved.
    [[nodiscard]] virtual Fibers::Coroutine DoSilentLogout(LogoutOptions options, Fibers::EnumeratorResult<bool> result) = 0;
};

// The marker of an account that keeps an identity but can no longer sign in.
class IDetachedAccount {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.ExternalAccountsSynchronization.IDetachedAccount";
    virtual ~IDetachedAccount() = default;
};

class IExternalAccountRegistry {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.ExternalAccountsSynchronization.IExternalAccountRegistry";
    virtual ~IExternalAccountRegistry() = default;
    // std::logic_error for a type already registered.
    virtual void RegisterExternalAccount(std::shared_ptr<IExternalAccount> account) = 0;
};

// The current account is derived on every call from what the accounts report; the repository
// keeps no sign-in state of its own.
class IExternalAccountRepository {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.ExternalAccountsSynchronization.IExternalAccountRepository";
    virtual ~IExternalAccountRepository() = default;
    // The account type whose platform ended its sign-in.
    virtual engine::EventView<std::string> AccountLoggedOut() = 0;
    virtual bool HasValidUser() = 0;
    virtual bool IsAccountDetached() = 0;
    virtual std::shared_ptr<ExternalUser> GetUser() = 0;
    virtual std::vector<ExternalUser> GetFriendsUsers() = 0;
    virtual bool IsSessionValid() = 0;
    // A refusal is logged and leaves `result` as it was (false when fresh). The repository
    // outlives the coroutines.
    [[nodiscard]] virtual Fibers::Coroutine PerformLogin(std::string externalAccountType, Fibers::EnumeratorResult<bool> result) = 0;
    [[nodiscard]] virtual Fibers::Coroutine PerformLogout(LogoutOptions logoutOptions, Fibers::EnumeratorResult<bool> result) = 0;
    [[nodiscard]] virtual Fibers::Coroutine PerformSilentLogout(LogoutOptions logoutOptions, Fibers::EnumeratorResult<bool> result) = 0;
    virtual std::optional<std::string> GetLoggedInAccountType() = 0;
    virtual bool IsAccountTypeEnabled(const std::string& accountType) = 0;
    // A copy, in registration order.
    virtual std::vector<std::shared_ptr<IExternalAccount>> GetRegisteredAccountTypes() = 0;
    virtual bool AreAllInitialized() = 0;
    // Whether an account of the type is registered, whatever its platform support.
    virtual bool IsAccountTypeSupported(const std::string& accountType) = 0;
};

}  // namespace VantrelModules::ExternalAccountsSynchronization
