/*
 * Decides whether the notification prompt shows at a level and records the user's acceptance.
 * ShouldShow first rules out users who accepted or are registered, then levels below the required
 * one or a step below 1, and only then asks ShouldShowNotificationAtLevel, which also stores the
 * level.
 */
#include "services/notifications/prompt/AskForNotifications.h"

#include "runtime/prefs/VantrelPrefStore.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonAttributes.h"
#include "core/reflection/ClassBuilder.h"

namespace VantrelModules::Notifications {

bool PersistedNotificationData::UserAcceptedNotification() { return ::VantrelPrefStore::GetBool(kAcceptedKey, false); }
void PersistedNotificationData::SetUserAcceptedNotification(bool accepted) { ::VantrelPrefStore::SetBool(kAcceptedKey, accepted); }
// The default 0 stands for no level considered yet, so on a fresh device level 0 counts as already
// used.
std::int32_t PersistedNotificationData::LastLevelUsedForNotification() { return ::VantrelPrefStore::GetInt(kLastLevelKey, 0); }
void PersistedNotificationData::SetLastLevelUsedForNotification(std::int32_t level) { ::VantrelPrefStore::SetInt(kLastLevelKey, level); }

AskForNotifications::AskForNotifications(std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<AskForNotificationConfig>> config,
                                         std::shared_ptr<IPersistedNotificationData> persistedNotificationData,
                                         std::shared_ptr<IPushNotification> pushNotification)
    : config(std::move(config)), persistedNotificationData(std::move(persistedNotificationData)), pushNotification(std::move(pushNotification)) {}

std::int32_t AskForNotifications::LevelRequired() {
    const std::shared_ptr<AskForNotificationConfig> section = config ? config->Get() : nullptr;
    return section ? section->LevelRequired : 0;
}

std::int32_t AskForNotifications::RepeatStep() {
    const std::shared_ptr<AskForNotificationConfig> section = config ? config->Get() : nullptr;
    // Without a section the step is 0, which ShouldShow takes as the prompt being switched off.
    return section ? section->RepeatStep : 0;
}

bool AskForNotifications::ShouldShow(std::int32_t level) {
    if (HasUserAcceptedNotifications() || IsRegisteredForNotifications()) return false;
    const std::int32_t levelRequired = LevelRequired();
    const std::int32_t repeatStep = RepeatStep();
    // Returning here leaves the stored level untouched, so a level turned away now can still be
    // considered later.
    if (level < levelRequired || repeatStep < 1) return false;
    return ShouldShowNotificationAtLevel(level);
}

// The level is stored before the step test, so it is used up even when the answer is false. With
// LevelRequired 10 and RepeatStep 5, levels 10, 15 and 20 show the prompt and 12 does not.
bool AskForNotifications::ShouldShowNotificationAtLevel(std::int32_t level) {
    if (level == persistedNotificationData->LastLevelUsedForNotification()) return false;
    persistedNotificationData->SetLastLevelUsedForNotification(level);
    return (level - LevelRequired()) % RepeatStep() == 0;
}

void AskForNotifications::UserNotificationAcceptance() {
    persistedNotificationData->SetUserAcceptedNotification(true);
    pushNotification->RegisterForPush();
}

void DescribeAskForNotificationConfig(core::reflection::Registry& registry) {
    Vantrel::RegisterConfigSection<AskForNotificationConfig>(registry, "AskForNotifications")
        .BUBBLES_JSON_PROPERTY(AskForNotificationConfig, LevelRequired)
        .BUBBLES_JSON_PROPERTY(AskForNotificationConfig, RepeatStep);
}

}  // namespace VantrelModules::Notifications
