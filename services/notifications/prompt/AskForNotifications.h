// The rule of the notification prompt: from which farthest level it shows and how often after
// that, what it keeps on the device (accepted, the last level considered), and the acceptance that
// asks the push manager for the permission.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/config/configuration/ConfigGetter.h"
#include "services/notifications/push/PushNotification.h"

namespace core::reflection {
class Registry;
}

namespace VantrelModules::Notifications {

// The section "AskForNotifications".
struct AskForNotificationConfig {
    static constexpr std::string_view QualifiedName = "VantrelModules.Notifications.AskForNotificationConfig";
    virtual ~AskForNotificationConfig() = default;
    std::int32_t LevelRequired = 0;  // a human level number
    std::int32_t RepeatStep = 0;     // below 1: the prompt never shows
};

class IPersistedNotificationData {
public:
    virtual ~IPersistedNotificationData() = default;
    virtual bool UserAcceptedNotification() = 0;
    virtual void SetUserAcceptedNotification(bool accepted) = 0;
    virtual std::int32_t LastLevelUsedForNotification() = 0;
    virtual void SetLastLevelUsedForNotification(std::int32_t level) = 0;
};

// Two plain stored preferences; the vertical bar is part of each name.
class PersistedNotificationData final : public IPersistedNotificationData {
public:
    static constexpr const char* kAcceptedKey = "AskForNotificationManager|AcceptedNotification";
    static constexpr const char* kLastLevelKey = "AskForNotifications|LastLevelUsedForNotification";
    bool UserAcceptedNotification() override;
    void SetUserAcceptedNotification(bool accepted) override;
    std::int32_t LastLevelUsedForNotification() override;
    void SetLastLevelUsedForNotification(std::int32_t level) override;
};

class IAskForNotifications {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Notifications.IAskForNotifications";
    virtual ~IAskForNotifications() = default;
    // Whether the prompt shows at this farthest level; considering a level stores it, so each
    // level is considered once.
    virtual bool ShouldShow(std::int32_t level) = 0;
    virtual bool HasUserAcceptedNotifications() = 0;
    virtual bool IsRegisteredForNotifications() = 0;
    // Stores the acceptance first, then asks the push manager for the permission.
    virtual void UserNotificationAcceptance() = 0;
};

class AskForNotifications final : public IAskForNotifications {
public:
    AskForNotifications(std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<AskForNotificationConfig>> config,
                        std::shared_ptr<IPersistedNotificationData> persistedNotificationData,
                        std::shared_ptr<IPushNotification> pushNotification);

    // Read from the current configuration each time; 0 without a section.
    std::int32_t LevelRequired();
    std::int32_t RepeatStep();
    std::int32_t LastLevelUsedForNotification() { return persistedNotificationData->LastLevelUsedForNotification(); }

    bool ShouldShow(std::int32_t level) override;
    bool HasUserAcceptedNotifications() override { return persistedNotificationData->UserAcceptedNotification(); }
    bool IsRegisteredForNotifications() override { return pushNotification->IsRegisteredForNotifications(); }
    void UserNotificationAcceptance() override;

private:
    bool ShouldShowNotificationAtLevel(std::int32_t level);

    std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<AskForNotificationConfig>> config;
    std::shared_ptr<IPersistedNotificationData> persistedNotificationData;
    std::shared_ptr<IPushNotification> pushNotification;
};

void DescribeAskForNotificationConfig(core::reflection::Registry& registry);

}  // namespace VantrelModules::Notifications
