// The settings on a device belong to one cloud user at a time, the attached user. This holds the
// stored attached user, the selector that asks the player when an account's record belongs to
// another user and carries out the choice, its analytics, and the account monitor.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "engine/scene/Event.h"
#include "runtime/prefs/ILocalStorageString.h"
#include "runtime/prefs/PlatformWrappers.h"
#include "services/analytics/events/BasicEvent.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/sync/settings/IUserSettings.h"
#include "services/sync/usersettings/UserSettingsPorts.h"
#include "services/web/records/UserSettingsDTO.h"

namespace VantrelModules::UserSettings {

// Stored as {"attachedUserId": "..."}; absent in a new record.
struct Data {
    std::optional<std::string> AttachedUserId;
};

class IUserStore {
public:
    virtual ~IUserStore() = default;
    // Saves at once with a flush request.
    virtual void SetAttachedUserId(std::optional<std::string> userId) = 0;
    virtual std::optional<std::string> GetAttachedUserId() = 0;
};

// Over the signed text "UserSettings" + "Store", read once when made; a missing, tampered or
// unreadable entry reads as no attached user.
class UserStore final : public IUserStore {
public:
    static constexpr const char* STORAGE_DOMAIN = "UserSettings";
    static constexpr const char* STORAGE_KEY = "Store";

    explicit UserStore(std::shared_ptr<VantrelPrefs::ILocalStorageString> localStorage);
    void SetAttachedUserId(std::optional<std::string> userId) override;
    std::optional<std::string> GetAttachedUserId() override { return cache.AttachedUserId; }

    static std::string Encode(const Data& data);
    static Data Decode(const std::string& text);

private:
    std::shared_ptr<VantrelPrefs::ILocalStorageString> localStorage;
    Data cache;
};

// The cached cloud copy that a user change cleared, kept in memory so that a cancelled switch can
// put it back (without it the next merge would run without its last copy, and the switch would be
// offered again at every run).
struct SetAsideCloudCopy {
    std::shared_ptr<VantrelCloud::Api::UserSettingsDTO> copy;
};

class IUserSettingsSelector {
public:
    virtual ~IUserSettingsSelector() = default;
    // Asks the player and carries out the choice, which ends in `enumeratorResult`. The selector
    // outlives the coroutine.
    [[nodiscard]] virtual Fibers::Coroutine HandleSwitchingUser(std::shared_ptr<VantrelCloud::Api::UserSettingsDTO> userSettings,
                                                                Fibers::EnumeratorResult<LoginPickResult> enumeratorResult) = 0;
};

// The store's faces are weak: the store holds the synchronizer that holds this selector.
class UserSettingsSelector final : public IUserSettingsSelector {
public:
    static constexpr float QuitDelaySeconds = 1.0f;

    UserSettingsSelector(std::weak_ptr<::Vantrel::ILocalDataCache> localDataCache, std::shared_ptr<IAccount> account,
                         std::weak_ptr<::Vantrel::ICloudDataCache> cloudDataCache, std::shared_ptr<IUserStore> userStore,
                         std::shared_ptr<IUserSettingsProvider> userSettingsProvider,
                         std::shared_ptr<RuntimeTools::Wrappers::IEngineApplication> engineApplication,
                         std::shared_ptr<SetAsideCloudCopy> setAside);
    // Continue replaces the local objects by the record's, attaches its user, saves, shows the
    // quit view and quits a second of real time after the player confirmed. Cancel logs the new
    // account out silently and puts the set-aside cached copy back.
    Fibers::Coroutine HandleSwitchingUser(std::shared_ptr<VantrelCloud::Api::UserSettingsDTO> userSettings,
                                          Fibers::EnumeratorResult<LoginPickResult> enumeratorResult) override;

private:
    std::weak_ptr<::Vantrel::ILocalDataCache> localDataCache;
    std::shared_ptr<IAccount> account;
    std::weak_ptr<::Vantrel::ICloudDataCache> cloudDataCache;
    std::shared_ptr<IUserStore> userStore;
    std::shared_ptr<IUserSettingsProvider> userSettingsProvider;
    std::shared_ptr<RuntimeTools::Wrappers::IEngineApplication> engineApplication;
    std::shared_ptr<SetAsideCloudCopy> setAside;
};

class LoginSwitchUserEvent final : public Analytics::BasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.UserSettings.Analytics.LoginSwitchUserEvent";
    static constexpr Analytics::VantrelAnalytics::EventAttribute kEvent{"loginSwitchUser", true};
    static constexpr std::string_view kCategory = "UserSettings";
    Analytics::VantrelAnalytics::RequiredParam<std::string> NewUserId;
    Analytics::VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
    std::string_view Category() const override { return kCategory; }
    std::vector<Analytics::EventParam> Params() const override;
};

class LoginCancelSwitchUserEvent final : public Analytics::BasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.UserSettings.Analytics.LoginCancelSwitchUserEvent";
    static constexpr Analytics::VantrelAnalytics::EventAttribute kEvent{"loginCancelSwitchUser", true};
    static constexpr std::string_view kCategory = "UserSettings";
    Analytics::VantrelAnalytics::RequiredParam<std::string> NewUserId;
    Analytics::VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
    std::string_view Category() const override { return kCategory; }
    std::vector<Analytics::EventParam> Params() const override;
};

class IAnalyticsReporter {
public:
    virtual ~IAnalyticsReporter() = default;
    virtual void LogRestartGameAfterUserSwitchEvent(const std::string& newUserId) = 0;
    virtual void LogLoginCancelledEvent(const std::string& newUserId) = 0;
};

class AnalyticsReporter final : public IAnalyticsReporter {
public:
    explicit AnalyticsReporter(std::shared_ptr<Analytics::IAnalytics> analytics) : analytics(std::move(analytics)) {}
    void LogRestartGameAfterUserSwitchEvent(const std::string& newUserId) override;
    void LogLoginCancelledEvent(const std::string& newUserId) override;

private:
    std::shared_ptr<Analytics::IAnalytics> analytics;
};

class UserSettingsSelectorAnalyticsDecorator final : public IUserSettingsSelector {
public:
    UserSettingsSelectorAnalyticsDecorator(std::shared_ptr<IUserSettingsSelector> decoratee,
                                           std::shared_ptr<IAnalyticsReporter> analyticsReporter)
        : decoratee(std::move(decoratee)), analyticsReporter(std::move(analyticsReporter)) {}
    Fibers::Coroutine HandleSwitchingUser(std::shared_ptr<VantrelCloud::Api::UserSettingsDTO> userSettings,
                                          Fibers::EnumeratorResult<LoginPickResult> enumeratorResult) override;

private:
    std::shared_ptr<IUserSettingsSelector> decoratee;
    std::shared_ptr<IAnalyticsReporter> analyticsReporter;
};

// Synchronises at every login, and clears the cached copy when another user signs in.
class AccountMonitor final {
public:
    AccountMonitor(std::shared_ptr<IAccount> account, std::weak_ptr<::Vantrel::IUserSettings> userSettings,
                   std::shared_ptr<IUserStore> userStore, std::weak_ptr<::Vantrel::ICloudDataCache> cloudDataCache,
                   std::shared_ptr<SetAsideCloudCopy> setAside)
        : account(std::move(account)), userSettings(std::move(userSettings)), userStore(std::move(userStore)),
          cloudDataCache(std::move(cloudDataCache)), setAside(std::move(setAside)) {}
    void SubscribeToEvents();
    void OnUserChanged(const CloudUser& newUser);

private:
    std::shared_ptr<IAccount> account;
    std::weak_ptr<::Vantrel::IUserSettings> userSettings;
    std::shared_ptr<IUserStore> userStore;
    std::weak_ptr<::Vantrel::ICloudDataCache> cloudDataCache;
    std::shared_ptr<SetAsideCloudCopy> setAside;
    engine::Subscription loggedIn;
    engine::Subscription userChanged;
};

}  // namespace VantrelModules::UserSettings
