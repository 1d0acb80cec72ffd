// The block on user-settings synchronisation while the service wants a newer app: the stored
// minimum version, the handler that sets and lifts it, the published status and the in-memory
// state behind the update notification.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "engine/scene/Event.h"
#include "runtime/prefs/ILocalStorageString.h"
#include "services/device/info/SystemInfo.h"
#include "services/sync/usersettings/UserSettingsPorts.h"
#include "services/web/request/response/ReturnCode.h"

namespace VantrelModules::UserSettings {

struct Result;

// Stored as {"minCompatibleVersion": "5.2.0"}; absent means compatible.
struct CompatabilityData {
    std::optional<std::string> MinCompatibleVersion;
};

class ICompatabilityStore {
public:
    virtual ~ICompatabilityStore() = default;
    // Each saves at once with a flush request.
    virtual void SetIncompatible(std::optional<std::string> versionName) = 0;
    virtual void Clear() = 0;
    virtual bool IsCompatible() = 0;
    virtual std::optional<std::string> GetMinCompatibleVersion() = 0;
};

// Over the signed text "UserSettings" + "CompatibilityStore", read once when made; a missing,
// tampered or unreadable entry reads as compatible.
class CompatabilityStore final : public ICompatabilityStore {
public:
    static constexpr const char* STORAGE_DOMAIN = "UserSettings";
    static constexpr const char* STORAGE_KEY = "CompatibilityStore";

    explicit CompatabilityStore(std::shared_ptr<VantrelPrefs::ILocalStorageString> localStorage);
    void SetIncompatible(std::optional<std::string> versionName) override;
    void Clear() override;
    bool IsCompatible() override { return !data.MinCompatibleVersion.has_value(); }
    std::optional<std::string> GetMinCompatibleVersion() override { return data.MinCompatibleVersion; }

    static std::string Encode(const CompatabilityData& data);
    static CompatabilityData Decode(const std::string& text);

private:
    void Save();
    std::shared_ptr<VantrelPrefs::ILocalStorageString> localStorage;
    CompatabilityData data;
};

struct CompatibilityStatus {
    bool IsSynchronizationEnabled = true;
    std::optional<std::string> RequiredApplicationVersion;
};

class ICompatibility {
public:
    virtual ~ICompatibility() = default;
    // Blocks on an Incompatible answer while unblocked.
    virtual void UpdateState(const Result& response) = 0;
    virtual void OnLogout() = 0;
};

class ICompatibilityStatus {
public:
    virtual ~ICompatibilityStatus() = default;
    virtual engine::EventView<const CompatibilityStatus&> CompatibilityStatusUpdated() = 0;
    virtual CompatibilityStatus GetCompatibilityStatus() = 0;
};

// What the user-settings module publishes.
class IUserSettingsStatus : public ICompatibilityStatus {};

// Compares dotted version names by major, minor and patch; a missing or non-numeric part is 0.
int CompareVersionNames(std::string_view left, std::string_view right);

class CompatibilityHandler final : public ICompatibility, public ICompatibilityStatus {
public:
    // Checks the stored block at every boot completion.
    CompatibilityHandler(std::shared_ptr<IUserSettingsProvider> userSettingsProvider,
                         std::shared_ptr<ICompatabilityStore> compatabilityStore,
                         std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo,
                         const std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>& lifeCycleEvents);

    void UpdateState(const Result& response) override;
    void OnLogout() override;
    engine::EventView<const CompatibilityStatus&> CompatibilityStatusUpdated() override { return compatibilityStatusUpdated; }
    CompatibilityStatus GetCompatibilityStatus() override;
    // Lifts the block when this app reaches the stored minimum; otherwise makes the notice due again.
    void CheckIfStillIncompatible();

private:
    engine::Event<const CompatibilityStatus&> compatibilityStatusUpdated;
    std::shared_ptr<IUserSettingsProvider> userSettingsProvider;
    std::shared_ptr<ICompatabilityStore> compatabilityStore;
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo;
    engine::Subscription bootCompleted;
};

class UserSettingsStatus final : public IUserSettingsStatus {
public:
    explicit UserSettingsStatus(std::shared_ptr<ICompatibilityStatus> compatibilityStatus);
    engine::EventView<const CompatibilityStatus&> CompatibilityStatusUpdated() override { return compatibilityStatusUpdated; }
    CompatibilityStatus GetCompatibilityStatus() override { return compatibilityStatus->GetCompatibilityStatus(); }

private:
    engine::Event<const CompatibilityStatus&> compatibilityStatusUpdated;
    std::shared_ptr<ICompatibilityStatus> compatibilityStatus;
    engine::Subscription forwarded;
};

// Lifts the block whenever the player logs out.
class LogoutListener final {
public:
    LogoutListener(std::shared_ptr<ICompatibility> compatibility, std::shared_ptr<IAccount> account)
        : compatibility(std::move(compatibility)), account(std::move(account)) {}
    void Listen();

private:
    std::shared_ptr<ICompatibility> compatibility;
    std::shared_ptr<IAccount> account;
    engine::Subscription loggedOut;
};

class IIncompatibilityState {
public:
    virtual ~IIncompatibilityState() = default;
    virtual bool ShouldShowIncompatibleView() = 0;
    virtual void SetShouldShowIncompatibleView(bool value) = 0;
    virtual std::optional<std::string> MinRequiredVersion() = 0;
    virtual void SetMinRequiredVersion(std::optional<std::string> value) = 0;
};

// In memory for the run of the app.
class IncompatibilityState final : public IIncompatibilityState {
public:
    bool ShouldShowIncompatibleView() override { return shouldShowIncompatibleView; }
    void SetShouldShowIncompatibleView(bool value) override { shouldShowIncompatibleView = value; }
    std::optional<std::string> MinRequiredVersion() override { return minRequiredVersion; }
    void SetMinRequiredVersion(std::optional<std::string> value) override { minRequiredVersion = std::move(value); }

private:
    bool shouldShowIncompatibleView = false;
    std::optional<std::string> minRequiredVersion;
};

class IIncompatibilityNotificationStatus {
public:
    virtual ~IIncompatibilityNotificationStatus() = default;
    virtual bool ShouldNotifyAboutIncompatibility() = 0;
    virtual void MarkAsShown() = 0;
};

// Due at most once per run of the app.
class IncompatibilityNotificationStatus final : public IIncompatibilityNotificationStatus {
public:
    explicit IncompatibilityNotificationStatus(std::shared_ptr<IIncompatibilityState> incompatibilityState)
        : incompatibilityState(std::move(incompatibilityState)) {}
    bool ShouldNotifyAboutIncompatibility() override {
        return !notificationShownInThisSession && incompatibilityState->ShouldShowIncompatibleView();
    }
    void MarkAsShown() override { notificationShownInThisSession = true; }

private:
    std::shared_ptr<IIncompatibilityState> incompatibilityState;
    bool notificationShownInThisSession = false;
};

}  // namespace VantrelModules::UserSettings
