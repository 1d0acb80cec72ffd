// The platform side of local notifications: the Android adapter over the local-notifications
// package (two channels, the mapping from notification ids to the package's integer ids, kept
// signed on the device), the adapter for a platform without local notifications, and the factory.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "services/notifications/local/LocalNotifications.h"

namespace VantrelModules::Notifications {

class PlatformAdapterAndroid final : public IPlatformAdapter {
public:
    static constexpr const char* CHANNEL_ID_DEFAULT = "default";
    static constexpr const char* CHANNEL_ID_UNINTRUSIVE = "unintrusive";
    static constexpr const char* kSchedulingException = "LocalNotificationsSchedulingException";

    // Registers both channels, "default" first, and drops the stored entries whose time has passed.
    PlatformAdapterAndroid(std::shared_ptr<VantrelPrefs::ILocalStorageObject<std::vector<PersistentAndroidNotification>>> localStorageNotifications,
                           std::shared_ptr<RuntimeTools::IVantrelDateTime> vantrelDateTime,
                           std::shared_ptr<Analytics::IAnalytics> analytics);

    bool Schedule(const Notification& notification) override;
    bool Update(const Notification& notification) override;
    void Cancel(const std::string& id) override;
    void Schedule(const std::vector<Notification>& notifications) override;
    void CancelAll() override;

private:
    // Sends and notes the mapping; a failure is logged and leaves no entry.
    bool AddNotification(const Notification& notification);
    void RemoveExpired();
    void Store();

    std::shared_ptr<VantrelPrefs::ILocalStorageObject<std::vector<PersistentAndroidNotification>>> localStorageNotifications;
    std::shared_ptr<RuntimeTools::IVantrelDateTime> vantrelDateTime;
    std::shared_ptr<Analytics::IAnalytics> analytics;
    std::vector<PersistentAndroidNotification> persistentNotifications;
};

class NullPlatformAdapter final : public IPlatformAdapter {
public:
    bool Schedule(const Notification&) override { return true; }
    bool Update(const Notification&) override { return true; }
    void Cancel(const std::string&) override {}
    void Schedule(const std::vector<Notification>&) override {}
    void CancelAll() override {}
};

class PlatformAdapterFactory {
public:
    explicit PlatformAdapterFactory(std::shared_ptr<Analytics::IAnalytics> analytics) : analytics(std::move(analytics)) {}
    // The Android adapter over the signed "AndroidIds" entry and the device clock.
    std::shared_ptr<IPlatformAdapter> CreatePlatform();

private:
    std::shared_ptr<Analytics::IAnalytics> analytics;
};

}  // namespace VantrelModules::Notifications
