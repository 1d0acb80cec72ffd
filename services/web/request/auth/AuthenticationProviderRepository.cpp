#include "services/web/request/auth/AuthenticationProviderRepository.h"

#include <stdexcept>

namespace VantrelModules::VantrelCloud {

std::string RequestManagement::ToString(AuthenticationMode mode) {
    switch (mode) {
    case AuthenticationMode::None: return "None";
    case AuthenticationMode::DeviceRegistration: return "DeviceRegistration";
    case AuthenticationMode::Device: return "Device";
    case AuthenticationMode::User: return "User";
    }
    return std::to_string(static_cast<std::int32_t>(mode));
}

namespace AuthenticationProviding {

std::shared_ptr<IAuthenticationProvider> AuthenticationProviderRepository::GetAuthenticationProvider(
    AuthenticationMode mode) {
    for (const auto& provider : authenticationProviders) {
        if (provider->GetAuthorizationMode() == mode) return provider;
    }
    throw std::logic_error("No authentication provider for " + ToString(mode) + " is registered!");
}

void AuthenticationProviderRepository::Register(std::shared_ptr<IAuthenticationProvider> provider) {
    if (!provider) throw std::invalid_argument("AuthenticationProviderRepository::Register: no provider");
    const AuthenticationMode mode = provider->GetAuthorizationMode();
    for (const auto& registered : authenticationProviders) {
        if (registered->GetAuthorizationMode() == mode) {
            throw std::logic_error("Authentication provider for " + ToString(mode) + " is already registered!");
        }
    }
    authenticationProviders.push_back(std::move(provider));
}

}  // namespace AuthenticationProviding
}  // namespace VantrelModules::VantrelCloud
