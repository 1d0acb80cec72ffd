// The Google sign-in as its account sees it: the signed-in person, the results of a login, refresh
// and logout, and the contract every sign-in implements (the OAuth plug-in's in the shipped game,
// the published package's and the null one beside it).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/logging/ILogCategory.h"
#include "services/accounts/external/ExternalAccount.h"

namespace VantrelModules::GoogleSignin {

inline const VantrelLogging::NamedLogCategory LogCategory{"GoogleSignin"};

// Every field may be missing. AccessToken holds the sign-in's id token, a JSON Web Token.
struct GoogleUser {
    std::optional<std::string> DisplayName;
    std::optional<std::string> FirstName;
    std::optional<std::string> LastName;
    std::optional<std::string> Id;
    std::optional<std::string> Email;
    std::optional<std::string> AccessToken;
    std::optional<std::string> PictureUrl;
};
using GoogleUserPtr = std::shared_ptr<GoogleUser>;

// What the module's builder hands the sign-in.
struct GoogleSigninSetupData {
    std::string WebClientId;
    std::string Scopes;
    std::string OpenIdUrl;
};

}  // namespace VantrelModules::GoogleSignin

namespace VantrelModules::GoogleSynchronization {

struct Result {
    std::optional<std::string> Error;  // none on success
    bool Success = false;
};

struct LoginResult : Result {
    GoogleSignin::GoogleUserPtr GoogleUser;
};

struct RefreshResult : LoginResult {
    // Unknown: the refresh did not tell, nothing is to change; Revoked: the grant is gone.
    enum class State { Unknown = 0, Refreshed = 1, Revoked = 2 };
    State RefreshState = State::Unknown;
};

struct LogoutResult : Result {};

}  // namespace VantrelModules::GoogleSynchronization

namespace VantrelModules::GoogleSignin {

class IGoogleSignin {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.GoogleSignin.IGoogleSignin";
    virtual ~IGoogleSignin() = default;
    // Each leaves its result in the holder; the sign-in outlives the coroutines.
    [[nodiscard]] virtual Fibers::Coroutine Login(Fibers::EnumeratorResult<std::shared_ptr<GoogleSynchronization::LoginResult>> result) = 0;
    [[nodiscard]] virtual Fibers::Coroutine Logout(ExternalAccountsSynchronization::LogoutOptions options,
                                                   Fibers::EnumeratorResult<std::shared_ptr<GoogleSynchronization::LogoutResult>> result) = 0;
    [[nodiscard]] virtual Fibers::Coroutine RefreshLogin(
        Fibers::EnumeratorResult<std::shared_ptr<GoogleSynchronization::RefreshResult>> result) = 0;
};

}  // namespace VantrelModules::GoogleSignin
