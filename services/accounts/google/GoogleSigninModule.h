// The Google sign-in module as composition sees it: the builder reads the game's OAuth client id
// from the text resource "WebClientId", fixes the scopes and the issuer, and builds the OAuth
// sign-in. Beside it, unselected: the sign-in over the published Google sign-in package (through
// IGoogleSigninService) and the null sign-in of platforms without any.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "core/reflection/fwd.h"
#include "services/accounts/google/GoogleSigninApi.h"

namespace VantrelModules::GoogleSignin {

class WebClientId {
public:
    static constexpr const char* WEB_CLIENT_ID_RESOURCE_NAME = "WebClientId";
    // The entry "WebClientId" of the resource's JSON object; std::runtime_error when the resource is
    // missing or holds no such text, which stops composition.
    static std::string Get();
};

namespace Services {

// The package's signed-in person.
struct GoogleSignInUser {
    std::optional<std::string> UserId;
    std::optional<std::string> Email;
    std::optional<std::string> IdToken;
    std::optional<std::string> DisplayName;
    std::optional<std::string> GivenName;
    std::optional<std::string> FamilyName;
};

// The package's status codes, by value.
enum class StatusCode : int {
    SuccessCache = -1, Success = 0, ApiNotConnected = 1, Canceled = 2, Interrupted = 3, InvalidAccount = 4,
    Timeout = 5, DeveloperError = 6, InternalError = 7, NetworkError = 8, Error = 9,
};
std::string StatusName(int code);

struct LoginResult {
    bool Cancelled = false;
    bool Faulted = false;
    std::shared_ptr<const GoogleSignInUser> Result;
    std::string ErrorStatus = "Unknown";
    std::string ErrorMessage;
};

struct RefreshResult {
    bool Faulted = false;
    std::shared_ptr<const GoogleSignInUser> Result;
    std::optional<int> ErrorStatus;
    std::string ErrorMessage;
};

struct GoogleSignInConfiguration {
    std::string WebClientId;
    bool RequestEmail = false;
    bool RequestIdToken = false;
    bool RequestProfile = false;
};

// The published package behind the game's own interface.
class IGoogleSigninService {
public:
    virtual ~IGoogleSigninService() = default;
    virtual void SetConfiguration(const GoogleSignInConfiguration& configuration) = 0;
    [[nodiscard]] virtual Fibers::Coroutine Login(Fibers::EnumeratorResult<LoginResult> result) = 0;
    virtual void Logout() = 0;
    virtual void Disconnect() = 0;
    [[nodiscard]] virtual Fibers::Coroutine Refresh(Fibers::EnumeratorResult<RefreshResult> result) = 0;
};

}  // namespace Services

// The sign-in over the published package; not selected by this build.
class GoogleSignin final : public IGoogleSignin {
public:
    GoogleSignin(const GoogleSigninSetupData& data, std::shared_ptr<Services::IGoogleSigninService> googleSigninService);
    Fibers::Coroutine Login(Fibers::EnumeratorResult<std::shared_ptr<GoogleSynchronization::LoginResult>> result) override;
    Fibers::Coroutine Logout(ExternalAccountsSynchronization::LogoutOptions options,
                             Fibers::EnumeratorResult<std::shared_ptr<GoogleSynchronization::LogoutResult>> result) override;
    Fibers::Coroutine RefreshLogin(Fibers::EnumeratorResult<std::shared_ptr<GoogleSynchronization::RefreshResult>> result) override;

private:
    std::shared_ptr<Services::IGoogleSigninService> googleSigninService;
};

// Fails every operation at once.
class NullSignin final : public IGoogleSignin {
public:
    static constexpr const char* kNotSupported = "Not supported on this platform";
    Fibers::Coroutine Login(Fibers::EnumeratorResult<std::shared_ptr<GoogleSynchronization::LoginResult>> result) override;
    Fibers::Coroutine Logout(ExternalAccountsSynchronization::LogoutOptions options,
                             Fibers::EnumeratorResult<std::shared_ptr<GoogleSynchronization::LogoutResult>> result) override;
    Fibers::Coroutine RefreshLogin(Fibers::EnumeratorResult<std::shared_ptr<GoogleSynchronization::RefreshResult>> result) override;
};

class GoogleSigninFactory {
public:
    static std::shared_ptr<IGoogleSignin> Create(const GoogleSigninSetupData& setupData);
};

class GoogleSigninSdkFactory {
public:
    static std::shared_ptr<IGoogleSignin> Create(const GoogleSigninSetupData& setupData,
                                                 std::shared_ptr<Services::IGoogleSigninService> service);
};

struct GoogleSigninSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.GoogleSignin.GoogleSigninSystemBuilder.System";
    std::shared_ptr<IGoogleSignin> googleSignin;
};

class GoogleSigninSystemBuilder final : public Foundation::SystemBuilderFor<GoogleSigninSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.GoogleSignin.GoogleSigninSystemBuilder";
    static constexpr const char* SCOPES = "openid email profile";
    static constexpr const char* GOOGLE_OPENID = "https://accounts.google.com";
    static void Describe(core::reflection::Registry& registry);

    std::shared_ptr<Foundation::ISystem> Build() override;
    static GoogleSigninSetupData SetupData();
};

}  // namespace VantrelModules::GoogleSignin

namespace VantrelModules::GoogleSynchronization {
void RegisterAccountsGoogleTypes(core::reflection::Registry& registry);
}
