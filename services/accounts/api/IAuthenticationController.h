// The sign-in flows that screens run: a controller signs the player in as the login state asks and
// reports the outcome into the caller's result box.
// Port: filled by the authentication screens' controller factory (game/accounts/screens/
// AuthenticationControllers.h); stand-in: RecordingAuthenticationControllerFactory.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"

namespace VantrelModules::AccountModule {

enum class AuthenticationType { Login = 0, Logout = 1, Switch = 2 };

struct AuthenticationResult {
    AuthenticationType Type = AuthenticationType::Login;
    bool Succeeded = false;
    std::string ExternalAccountType;  // "" when none was chosen
};

class IAuthenticationController {
public:
    virtual ~IAuthenticationController() = default;
    // Lifetime: the caller holds the controller until the routine ends.
    [[nodiscard]] virtual Fibers::Coroutine AuthenticateBasedOnLoginState(Fibers::EnumeratorResult<AuthenticationResult> result) = 0;
};

class IAuthenticationControllerFactory {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.AccountModule.IAuthenticationControllerFactory";
    virtual ~IAuthenticationControllerFactory() = default;
    virtual std::shared_ptr<IAuthenticationController> CreateAuthenticationController() = 0;
};

}  // namespace VantrelModules::AccountModule
