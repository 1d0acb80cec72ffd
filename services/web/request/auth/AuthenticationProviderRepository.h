// The providers of request credentials, at most one per authentication mode.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "services/web/request/auth/AuthenticationMode.h"

namespace VantrelModules::VantrelCloud::AuthenticationProviding {

using RequestManagement::AuthenticationMode;

// Registered by the module that owns the credentials (device registration, user sync).
class IAuthenticationProvider {
public:
    virtual ~IAuthenticationProvider() = default;
    virtual AuthenticationMode GetAuthorizationMode() = 0;
    // Whether a request of this mode can be signed right now.
    virtual bool IsAvailable() = 0;
    // The provider's half of the signing key; never logged.
    virtual std::string GetSecretPart() = 0;
};

class IAuthenticationProviderRepository {
public:
    virtual ~IAuthenticationProviderRepository() = default;
    // Throws std::logic_error "No authentication provider for {mode} is registered!".
    virtual std::shared_ptr<IAuthenticationProvider> GetAuthenticationProvider(AuthenticationMode mode) = 0;
    // Throws std::logic_error "Authentication provider for {mode} is already registered!".
    virtual void Register(std::shared_ptr<IAuthenticationProvider> provider) = 0;
};

class AuthenticationProviderRepository final : public IAuthenticationProviderRepository {
public:
    std::shared_ptr<IAuthenticationProvider> GetAuthenticationProvider(AuthenticationMode mode) override;
    void Register(std::shared_ptr<IAuthenticationProvider> provider) override;

private:
    std::vector<std::shared_ptr<IAuthenticationProvider>> authenticationProviders;
};

}  // namespace VantrelModules::VantrelCloud::AuthenticationProviding
