// The Sign in with Apple package behind the game's own two interfaces: the wrapper keeps the
// signed-in Apple user in the signed entry "AppleSynchronization" + "Persistence" (the identity
// token in protected storage), pumps the package once per frame, and its credentials monitor asks
// Apple for the credential state after each sign-in and on each return to the foreground, and
// signs the user out by itself when Apple revokes the credentials.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "core/reflection/fwd.h"
#include "engine/scene/Event.h"
#include "platform/ProtectedStorage.h"
#include "platform/apple/AppleSignin.h"
#include "runtime/prefs/ILocalStorageObject.h"
#include "runtime/prefs/LocalStorageJSONObject.h"

namespace VantrelModules::AppleSignin {

// Every field may be missing.
struct AppleUser {
    std::optional<std::string> UserId;       // "userId"
    std::optional<std::string> Email;        // "email"
    std::optional<std::string> DisplayName;  // "displayName"
    std::optional<std::string> FirstName;    // "firstName"
    std::optional<std::string> IdToken;      // "idToken", kept in protected storage
};
using AppleUserPtr = std::shared_ptr<const AppleUser>;

namespace Persistance {

struct PersistableState {
    std::optional<AppleSignin::AppleUser> AppleUser;  // "appleUser"
    bool HasValidCredentials = false;                 // "hasValidCredentials"
};

}  // namespace Persistance

struct LoginResult {
    std::optional<std::string> error;  // none on success
    AppleUserPtr appleUser;
};

class IPersistableStateHandler {
public:
    virtual ~IPersistableStateHandler() = default;
    // Every set saves at once.
    virtual void SetAppleUser(AppleUserPtr user) = 0;
    virtual AppleUserPtr GetAppleUser() = 0;
    virtual void SetCredentialValidity(bool valid) = 0;
    virtual bool HasValidCredentials() = 0;
};

class PersistableStateHandler final : public IPersistableStateHandler {
public:
    static constexpr const char* kIdTokenKey = "AppleSynchronization.Persistence.idToken";
    // Loads at once; a token still kept in the signed entry moves to protected storage at the next save.
    PersistableStateHandler(std::shared_ptr<VantrelPrefs::ILocalStorageObject<Persistance::PersistableState>> storage,
                            std::shared_ptr<platform::IProtectedStorage> protectedStorage);
    void SetAppleUser(AppleUserPtr user) override;
    AppleUserPtr GetAppleUser() override;
    void SetCredentialValidity(bool valid) override;
    bool HasValidCredentials() override { return state.HasValidCredentials; }

private:
    void Save();
    std::shared_ptr<VantrelPrefs::ILocalStorageObject<Persistance::PersistableState>> storage;
    std::shared_ptr<platform::IProtectedStorage> protectedStorage;
    Persistance::PersistableState state;
};

class IAppleSignin {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.AppleSignin.IAppleSignin";
    virtual ~IAppleSignin() = default;
    virtual bool IsPlatformSupported() = 0;
    virtual AppleUserPtr GetAppleUser() = 0;
    virtual bool HasValidCredentials() = 0;
    // The wrapper outlives the coroutines.
    [[nodiscard]] virtual Fibers::Coroutine Login(Fibers::EnumeratorResult<LoginResult> result) = 0;
    [[nodiscard]] virtual Fibers::Coroutine Logout(Fibers::EnumeratorResult<bool> result) = 0;
};

class IAppleEvents {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.AppleSignin.IAppleEvents";
    virtual ~IAppleEvents() = default;
    virtual engine::EventView<> AccountLoggedOut() = 0;
};

class ICredentialsMonitor {
public:
    virtual ~ICredentialsMonitor() = default;
    virtual void StartMonitoring() = 0;
    virtual void StopMonitoring() = 0;
    [[nodiscard]] virtual Fibers::Coroutine UpdateCredentials(std::string userId) = 0;
};

class CredentialsMonitor final : public IAppleEvents, public ICredentialsMonitor {
public:
    // Listens to the returns to the foreground from now on.
    CredentialsMonitor(std::shared_ptr<platform::apple::IAppleAuthManager> manager, std::shared_ptr<IPersistableStateHandler> stateHandler,
                       std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycle);
    engine::EventView<> AccountLoggedOut() override { return accountLoggedOut.View(); }
    void StartMonitoring() override;
    void StopMonitoring() override;
    Fibers::Coroutine UpdateCredentials(std::string userId) override;

private:
    void CredentialsRevoked(const std::string& message);
    void OnEnterForeground();

    std::shared_ptr<platform::apple::IAppleAuthManager> manager;
    std::shared_ptr<IPersistableStateHandler> stateHandler;
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycle;
    Fibers::Fiber fiber;
    engine::Event<> accountLoggedOut;
    engine::Subscriptions subscriptions;
};

class QuilletAppleSignin final : public IAppleSignin {
public:
    // Starts pumping the package once a frame for the whole run.
    QuilletAppleSignin(std::shared_ptr<platform::apple::IAppleAuthManager> manager, std::shared_ptr<IPersistableStateHandler> stateHandler,
                       std::shared_ptr<ICredentialsMonitor> monitor);
    bool IsPlatformSupported() override { return manager->IsCurrentPlatformSupported(); }
    AppleUserPtr GetAppleUser() override { return stateHandler->GetAppleUser(); }
    bool HasValidCredentials() override { return stateHandler->HasValidCredentials(); }
    // Monitoring is suspended while it runs, however it ends.
    Fibers::Coroutine Login(Fibers::EnumeratorResult<LoginResult> result) override;
    Fibers::Coroutine Logout(Fibers::EnumeratorResult<bool> result) override;

private:
    Fibers::Coroutine Pump();

    std::shared_ptr<platform::apple::IAppleAuthManager> manager;
    std::shared_ptr<IPersistableStateHandler> stateHandler;
    std::shared_ptr<ICredentialsMonitor> monitor;
    Fibers::Fiber updateFiber;
};

struct AppleSigninSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.AppleSignin.AppleSigninSystem";
    std::shared_ptr<IAppleSignin> appleSignin;
    std::shared_ptr<IAppleEvents> appleEvents;
};

class AppleSigninSystemBuilder final : public Foundation::SystemBuilderFor<AppleSigninSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.AppleSignin.AppleSigninSystemBuilder";
    static constexpr const char* STORAGE_DOMAIN = "AppleSynchronization";
    static constexpr const char* STORAGE_KEY = "Persistence";
    static void Describe(core::reflection::Registry& registry);

    explicit AppleSigninSystemBuilder(std::shared_ptr<Foundation::IApplicationLifeCycleEvents> lifeCycle,
                                      // For tests; the package's manager and the store beside the prefs otherwise.
                                      std::shared_ptr<platform::apple::IAppleAuthManager> manager = nullptr,
                                      std::shared_ptr<platform::IProtectedStorage> protectedStorage = nullptr)
        : lifeCycle(std::move(lifeCycle)), manager(std::move(manager)), protectedStorage(std::move(protectedStorage)) {}
    std::shared_ptr<Foundation::ISystem> Build() override;

private:
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycle;
    std::shared_ptr<platform::apple::IAppleAuthManager> manager;
    std::shared_ptr<platform::IProtectedStorage> protectedStorage;
};

}  // namespace VantrelModules::AppleSignin

template <>
struct VantrelModules::VantrelPrefs::JsonObjectCodec<VantrelModules::AppleSignin::Persistance::PersistableState> {
    static std::string Encode(const VantrelModules::AppleSignin::Persistance::PersistableState& data);
    static std::optional<VantrelModules::AppleSignin::Persistance::PersistableState> Decode(const std::string& text);
};
