// The Google sign-in as the account system sees it: the external account of the type "google",
// which keeps the signed-in user in the signed entry "GoogleSynchronization" +
// "GoogleUserPersistence" (the id token in protected storage), signs in and out through an
// IGoogleSignin, refreshes the sign-in at boot completion, on each return to the foreground and in
// each new session's synchronisation, and takes the player's picture address from the id token.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/bootstrap/ISystemComposer.h"
#include "core/fibers/Fiber.h"
#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "core/logging/ILogCategory.h"
#include "core/reflection/fwd.h"
#include "engine/scene/Event.h"
#include "platform/ProtectedStorage.h"
#include "runtime/json/JsonValue.h"
#include "runtime/prefs/ILocalStorageObject.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "services/accounts/external/ExternalAccount.h"
#include "services/accounts/google/GoogleSigninApi.h"
#include "services/sync/cloud/synchronizer/CloudSynchronizer.h"

namespace VantrelModules::GoogleSynchronization {

inline const VantrelLogging::NamedLogCategory LogCategory{"GoogleSynchronization"};

using GoogleSignin::GoogleUser;
using GoogleSignin::GoogleUserPtr;

// Written as {"CurrentUser": {...} | null, "SessionValidity": bool}; the user's "AccessToken" is
// not written (an entry of an older build that has it is still read).
struct StorageObject {
    std::optional<GoogleUser> CurrentUser;
    bool SessionValidity = false;
};

class IGoogleSigninStorage {
public:
    virtual ~IGoogleSigninStorage() = default;
    // Every change saves at once. A user handed out is a copy.
    virtual void SetUser(const GoogleUserPtr& user) = 0;
    virtual void UpdateUser(const GoogleUserPtr& user) = 0;
    virtual GoogleUserPtr GetUser() = 0;
    virtual void ResetUser() = 0;
    virtual void SetSessionValidity(bool valid) = 0;
    virtual bool GetSessionValidity() = 0;
};

class GoogleSigninStorage final : public IGoogleSigninStorage {
public:
    static constexpr const char* kIdTokenKey = "GoogleSynchronization.GoogleUserPersistence.AccessToken";
    // Loads the record at once: a missing, tampered or unreadable entry reads as nobody signed in.
    GoogleSigninStorage(std::shared_ptr<VantrelPrefs::ILocalStorageObject<StorageObject>> storage,
                        std::shared_ptr<platform::IProtectedStorage> protectedStorage);

    void SetUser(const GoogleUserPtr& user) override;
    // Each field of the stored user takes the incoming one unless that is missing or blank.
    void UpdateUser(const GoogleUserPtr& user) override;
    GoogleUserPtr GetUser() override;
    void ResetUser() override;
    void SetSessionValidity(bool valid) override;
    bool GetSessionValidity() override { return record.SessionValidity; }

private:
    // The token first, so that an entry never names a user whose token is lost.
    void Save();

    std::shared_ptr<VantrelPrefs::ILocalStorageObject<StorageObject>> storage;
    std::shared_ptr<platform::IProtectedStorage> protectedStorage;
    StorageObject record;
};

// The claims of an id token, read without checking its signature: only "picture" is used.
class IdToken {
public:
    explicit IdToken(std::optional<std::string> value) : Value(std::move(value)) {}
    // None for a token that is not three parts, has a blank payload, or does not decode.
    std::optional<std::string> GetImageUrl() const;
    // An empty table for anything that does not decode to a JSON object.
    JSON::HashtablePtr ToHashtable() const;
    // std::invalid_argument("Illegal base64url string!") for a length of 1 modulo 4; nothing for
    // other text that is not base64url.
    static std::optional<std::string> Base64UrlDecode(std::string text);

    std::optional<std::string> Value;
};

class IGoogleAccountUpdater {
public:
    virtual ~IGoogleAccountUpdater() = default;
    // Refreshes the sign-in when a user is stored. The updater outlives the coroutine.
    [[nodiscard]] virtual Fibers::Coroutine TryUpdate() = 0;
};

class IGoogleSynchronizationFacade {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.GoogleSynchronization.IGoogleSynchronizationFacade";
    virtual ~IGoogleSynchronizationFacade() = default;
    virtual GoogleUserPtr GetCurrentGoogleUser() = 0;
};

class GoogleExternalAccount final : public ExternalAccountsSynchronization::IExternalAccount, public IGoogleAccountUpdater {
public:
    // Subscribes its refresh to boot completion and to each return to the foreground.
    GoogleExternalAccount(std::shared_ptr<GoogleSignin::IGoogleSignin> googleSignin, std::shared_ptr<IGoogleSigninStorage> googleSigninStorage,
                          std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycle,
                          std::unique_ptr<Fibers::Fiber> loginRefreshFiber);

    engine::EventView<> AccountLoggedOut() override { return accountLoggedOut.View(); }
    std::string AccountType() const override { return ExternalAccountsSynchronization::kGoogleAccountType; }
    bool IsAccountSupportedOnPlatform() override { return true; }
    bool HasValidUser() override { return googleSigninStorage->GetUser() != nullptr; }
    bool IsInitialized() override { return true; }
    bool IsSessionValid() override { return HasValidUser() && googleSigninStorage->GetSessionValidity(); }
    // The picture address is not part of the external user.
    std::shared_ptr<ExternalAccountsSynchronization::ExternalUser> GetUser() override;
    std::vector<ExternalAccountsSynchronization::ExternalUser> GetFriendsUsers() override { return {}; }
    // Signs in anew unless a user is stored with a valid session.
    Fibers::Coroutine DoLogin(Fibers::EnumeratorResult<bool> result) override;
    Fibers::Coroutine DoLogout(ExternalAccountsSynchronization::LogoutOptions options, Fibers::EnumeratorResult<bool> result) override;
    Fibers::Coroutine DoSilentLogout(ExternalAccountsSynchronization::LogoutOptions options, Fibers::EnumeratorResult<bool> result) override;

    Fibers::Coroutine TryUpdate() override;
    // Starts a refresh on the account's own fiber when a user is stored and none runs there.
    void RefreshLoginState();

    static void ExtractPictureUrl(GoogleUser& user);

private:
    Fibers::Coroutine Refresh();

    engine::Event<> accountLoggedOut;
    std::shared_ptr<GoogleSignin::IGoogleSignin> googleSignin;
    std::shared_ptr<IGoogleSigninStorage> googleSigninStorage;
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycle;
    std::unique_ptr<Fibers::Fiber> loginRefreshFiber;
    engine::Subscriptions lifeCycleSubscriptions;
};

// Refreshes the Google sign-in in each new session's synchronisation, once a user is signed in;
// it fetches and delivers nothing.
class GoogleRefreshCloudSynchronizable final : public CloudSynchronization::CloudSynchronizable<bool> {
public:
    explicit GoogleRefreshCloudSynchronizable(std::shared_ptr<IGoogleAccountUpdater> updater) : updater(std::move(updater)) {}
    using CloudSynchronization::CloudSynchronizable<bool>::Synchronize;
    using CloudSynchronization::CloudSynchronizable<bool>::OnNewData;
    CloudSynchronization::AuthenticationMode GetAuthenticationMode() override { return CloudSynchronization::AuthenticationMode::User; }
    Fibers::Coroutine Synchronize(Fibers::EnumeratorResult<bool> result) override;
    void OnNewData(bool) override {}

private:
    std::shared_ptr<IGoogleAccountUpdater> updater;
};

class GoogleSynchronizationFacade final : public IGoogleSynchronizationFacade {
public:
    explicit GoogleSynchronizationFacade(std::shared_ptr<IGoogleSigninStorage> storage) : storage(std::move(storage)) {}
    GoogleUserPtr GetCurrentGoogleUser() override { return storage->GetUser(); }

private:
    std::shared_ptr<IGoogleSigninStorage> storage;
};

// Does all its work in its constructor: the stored user, the account with its refresh fiber, the
// refresh in the synchronisation, the registration, and the facade for the portraits.
class GoogleSynchronizationSystemBuilder final : public SystemComposition::ISystemComposer {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.GoogleSynchronization.GoogleSynchronizationSystemBuilder";
    static constexpr const char* STORAGE_DOMAIN = "GoogleSynchronization";
    static constexpr const char* STORAGE_KEY = "GoogleUserPersistence";
    static void Describe(core::reflection::Registry& registry);

    GoogleSynchronizationSystemBuilder(std::shared_ptr<ExternalAccountsSynchronization::IExternalAccountRegistry> registry,
                                       std::shared_ptr<GoogleSignin::IGoogleSignin> googleSignin,
                                       std::shared_ptr<CloudSynchronization::ICloudSynchronizer> cloudSynchronizer,
                                       std::shared_ptr<Foundation::IApplicationLifeCycleEvents> lifeCycle,
                                       // The store beside the stored preferences when none is given.
                                       std::shared_ptr<platform::IProtectedStorage> protectedStorage = nullptr);

    std::shared_ptr<IGoogleSynchronizationFacade> googleSynchronizationFacade;
    // Not offered: for tests.
    std::shared_ptr<GoogleExternalAccount> account;
};

}  // namespace VantrelModules::GoogleSynchronization

template <>
struct VantrelModules::VantrelPrefs::JsonObjectCodec<VantrelModules::GoogleSynchronization::StorageObject> {
    static std::string Encode(const VantrelModules::GoogleSynchronization::StorageObject& data);
    static std::optional<VantrelModules::GoogleSynchronization::StorageObject> Decode(const std::string& text);
};
