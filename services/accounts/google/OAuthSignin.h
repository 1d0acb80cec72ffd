// The shipped game's Google sign-in: the OAuth plug-in of the maker's Android plug-ins runs the
// authorisation-code flow (initialise, authenticate, exchange the code, refresh) and the game reads
// its whole authorisation state back as JSON after each step. The state is kept on the device in
// protected storage (the signed entry "OAuthSignin" + "AuthenticationStorage" of an older build is
// still read) and handed back to the plug-in at the next start.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/fibers/Fiber.h"
#include "platform/ProtectedStorage.h"
#include "platform/android/JavaObject.h"
#include "runtime/json/JsonValue.h"
#include "runtime/prefs/ILocalStorageObject.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "services/accounts/google/GoogleSigninApi.h"

namespace VantrelModules::GoogleSignin {

// The plug-in's authorisation error codes that the game tells apart.
enum class AuthorizationErrorCode : int {
    NONE = -1,
    GENERAL_USER_CANCELED_AUTH_FLOW = 1,
    GENERAL_NETWORK_ERROR = 3,
    GENERAL_SERVER_ERROR = 4,
    AUTHORIZATION_OTHER = 1008,
    TOKEN_INVALID_GRANT = 2002,
};

struct OAuthConfiguration {
    std::string OpenIdUrl;
    std::string WebClientId;
    std::string RedirectUrl;
    std::string Scopes;
};

// The client id's parts at "." in reverse order, followed by ":/oauth2redirect".
std::string RedirectUrlFor(std::string_view webClientId);

// The plug-in's state with exactly the keys and nesting the plug-in reads and writes; whatever else
// it carries (a registration response, additional parameters) is dropped when it is read.
class AuthenticationState {
public:
    // None for text that is not a JSON object.
    static std::optional<AuthenticationState> Decode(std::string_view text);
    std::string Encode() const;

    bool HasAuthorizationResponse() const { return table->getHashtable("lastAuthorizationResponse") != nullptr; }
    bool HasTokenResponse() const { return table->getHashtable("mLastTokenResponse") != nullptr; }
    bool HasAuthorizationException() const { return table->getHashtable("mAuthorizationException") != nullptr; }
    int AuthorizationErrorCode() const;
    std::optional<std::string> AuthorizationError() const;
    const JSON::Hashtable& Table() const { return *table; }

private:
    explicit AuthenticationState(JSON::HashtablePtr table) : table(std::move(table)) {}
    JSON::HashtablePtr table;
};

struct AuthenticationStorageDTO {
    std::optional<::VantrelModules::GoogleSignin::AuthenticationState> AuthenticationState;  // "authenticationState"
};

class AuthenticationStorage {
public:
    static constexpr const char* DOMAIN_NAMESPACE = "OAuthSignin";
    static constexpr const char* AUTHENTICATION_STORAGE = "AuthenticationStorage";
    static constexpr const char* kProtectedKey = "OAuthSignin.AuthenticationStorage.authenticationState";
    // Loads at once; a state still kept in the signed entry moves to protected storage at the next save.
    AuthenticationStorage(std::shared_ptr<VantrelPrefs::ILocalStorageObject<AuthenticationStorageDTO>> storage,
                          std::shared_ptr<platform::IProtectedStorage> protectedStorage);
    const std::optional<AuthenticationState>& GetAuthenticationObject() const { return record.AuthenticationState; }
    void SetAuthenticationObject(std::optional<AuthenticationState> state);

private:
    std::shared_ptr<VantrelPrefs::ILocalStorageObject<AuthenticationStorageDTO>> storage;
    std::shared_ptr<platform::IProtectedStorage> protectedStorage;
    AuthenticationStorageDTO record;
};

// Calls the plug-in's methods by name. Without a plug-in, or when a call raises, nothing happens:
// the calls with a callback then answer false (no callback will come) and the queries answer none.
class OAuthPluginBridge {
public:
    static constexpr const char* PLUGIN_CLASS_NAME = "com.vantrel.android.oauth.OAuthPlugin";
    // A callback may run on a thread of the plug-in's: it only sets the flag.
    using Done = std::shared_ptr<std::atomic<bool>>;

    OAuthPluginBridge();
    bool InitializeSDK(const OAuthConfiguration& configuration, const Done& done);
    bool IsInitialized();
    bool PerformAuthentication(const Done& done);
    bool PerformTokenExchange(const Done& done);
    bool PerformTokenRefresh(const Done& done);
    std::optional<std::string> GetAuthorizationObject();
    void SetAuthorizationObject(const std::optional<std::string>& json);
    std::optional<std::string> GetUserInformation();

private:
    // None without a plug-in or when the call raised.
    template <class... A>
    std::optional<platform::android::JavaValue> Call(const char* method, A&&... args);
    platform::android::JavaObjectPtr plugin;
};

class IOAuthService {
public:
    virtual ~IOAuthService() = default;
    // The three waits with a limit end failed after kCallbackTimeoutSeconds of the device's clock.
    [[nodiscard]] virtual Fibers::Coroutine Initialize(OAuthConfiguration configuration) = 0;
    virtual bool IsInitialized() = 0;
    // Waits for the player as long as they take.
    [[nodiscard]] virtual Fibers::Coroutine Authenticate() = 0;
    virtual bool IsAuthenticationSuccessful() = 0;
    virtual std::optional<std::string> GetAuthenticationError() = 0;
    [[nodiscard]] virtual Fibers::Coroutine ExchangeToken() = 0;
    [[nodiscard]] virtual Fibers::Coroutine RefreshToken() = 0;
    virtual bool IsTokenExchangeSuccessful() = 0;
    virtual std::optional<std::string> GetTokenExchangeError() = 0;
    virtual int GetAuthorizationErrorCode() = 0;
    virtual bool HasOAuthData() = 0;
    virtual void PushToNative() = 0;
    virtual void UpdateFromNative() = 0;
    virtual void Delete() = 0;
    virtual GoogleUserPtr GetUserInformation() = 0;
    // Whether the last step with a limit ran out of time.
    virtual bool LastStepTimedOut() = 0;
};

class OAuthService final : public IOAuthService {
public:
    static constexpr double kCallbackTimeoutSeconds = 30.0;
    OAuthService(std::shared_ptr<OAuthPluginBridge> bridge, std::shared_ptr<AuthenticationStorage> storage)
        : bridge(std::move(bridge)), storage(std::move(storage)) {}

    Fibers::Coroutine Initialize(OAuthConfiguration configuration) override;
    bool IsInitialized() override { return bridge->IsInitialized(); }
    Fibers::Coroutine Authenticate() override;
    bool IsAuthenticationSuccessful() override;
    std::optional<std::string> GetAuthenticationError() override;
    Fibers::Coroutine ExchangeToken() override;
    Fibers::Coroutine RefreshToken() override;
    bool IsTokenExchangeSuccessful() override;
    std::optional<std::string> GetTokenExchangeError() override;
    int GetAuthorizationErrorCode() override;
    bool HasOAuthData() override { return storage->GetAuthenticationObject().has_value(); }
    void PushToNative() override;
    void UpdateFromNative() override;
    void Delete() override;
    GoogleUserPtr GetUserInformation() override;
    bool LastStepTimedOut() override { return timedOut; }

private:
    // Ends when the flag is set (tested at once, then once a frame), or after the limit when one is given.
    Fibers::Coroutine WaitFor(OAuthPluginBridge::Done done, bool called, bool limited);

    std::shared_ptr<OAuthPluginBridge> bridge;
    std::shared_ptr<AuthenticationStorage> storage;
    bool timedOut = false;
};

class OAuthSignin final : public IGoogleSignin {
public:
    OAuthSignin(GoogleSigninSetupData data, std::shared_ptr<IOAuthService> oAuthService, std::unique_ptr<Fibers::Fiber> initializeFiber)
        : data(std::move(data)), oAuthService(std::move(oAuthService)), initializeFiber(std::move(initializeFiber)) {}

    // Hands a state kept from an earlier run to the plug-in, then starts initialising it on the
    // sign-in's own fiber.
    void Initialize();
    Fibers::Coroutine Login(Fibers::EnumeratorResult<std::shared_ptr<GoogleSynchronization::LoginResult>> result) override;
    // Forgets the state here and in the plug-in; the grant is not revoked at the provider.
    Fibers::Coroutine Logout(ExternalAccountsSynchronization::LogoutOptions options,
                             Fibers::EnumeratorResult<std::shared_ptr<GoogleSynchronization::LogoutResult>> result) override;
    Fibers::Coroutine RefreshLogin(Fibers::EnumeratorResult<std::shared_ptr<GoogleSynchronization::RefreshResult>> result) override;

private:
    Fibers::Coroutine EnsureInitialized();
    // What the state says of the exchange or refresh that just ran.
    std::shared_ptr<GoogleSynchronization::RefreshResult> TokenExchangeResult(const char* timeoutError);

    GoogleSigninSetupData data;
    std::shared_ptr<IOAuthService> oAuthService;
    std::unique_ptr<Fibers::Fiber> initializeFiber;
};

class OAuthSigninFactory {
public:
    // The whole sign-in over the plug-in, already initialising. Protected storage: the store beside
    // the stored preferences when none is given.
    static std::shared_ptr<OAuthSignin> Create(const GoogleSigninSetupData& setupData,
                                               std::shared_ptr<platform::IProtectedStorage> protectedStorage = nullptr);
};

}  // namespace VantrelModules::GoogleSignin

template <>
struct VantrelModules::VantrelPrefs::JsonObjectCodec<VantrelModules::GoogleSignin::AuthenticationStorageDTO> {
    static std::string Encode(const VantrelModules::GoogleSignin::AuthenticationStorageDTO& data);
    static std::optional<VantrelModules::GoogleSignin::AuthenticationStorageDTO> Decode(const std::string& text);
};
