// What the daily quest's reminder reads of the daily quest and its configuration.
#pragma once

#include <cstdint>
#include <memory>

#include "core/lifecycle/EventView.h"
#include "engine/scene/Event.h"
#include "runtime/util/time/DateTime.h"

namespace Fablewick::Notifications {

// Port: filled by game/boot/liveevents/DailyQuestAdapters.cpp (over the daily quest); stand-in: RecordingDailyQuest below.
class IDailyQuestForNotifications {
public:
    virtual ~IDailyQuestForNotifications() = default;
    // The feature is in use and the farthest unlocked level reaches its required level.
    virtual bool IsChallengeAvailable() = 0;
    // The maximum number of daily quests minus the days since the challenge started; 0 when none started.
    virtual int DaysLeftInChallenge() = 0;
    // When the current quest expires.
    virtual runtime::util::DateTime CurrentQuestExpiryEnd() = 0;
    virtual VantrelModules::Foundation::EventView<> OnChallengeReset() = 0;
    virtual VantrelModules::Foundation::EventView<> OnQuestCompleted() = 0;
};

// The daily quest's configuration as the reminder reads it.
// Port: filled by game/boot/liveevents/DailyQuestAdapters.cpp (the section "DailyQuestConfig"); stand-in: a fixed function in tests.
struct DailyQuestNotificationConfig {
    std::int32_t DaysToEndNotification = 0;
};

// Steered by tests: the answers above, and the two events raised on demand.
class RecordingDailyQuest final : public IDailyQuestForNotifications {
public:
    bool IsChallengeAvailable() override { return challengeAvailable; }
    int DaysLeftInChallenge() override { return daysLeft; }
    runtime::util::DateTime CurrentQuestExpiryEnd() override { return expiryEnd; }
    VantrelModules::Foundation::EventView<> OnChallengeReset() override { return challengeReset; }
    VantrelModules::Foundation::EventView<> OnQuestCompleted() override { return questCompleted; }

    bool challengeAvailable = true;
    int daysLeft = 0;
    runtime::util::DateTime expiryEnd;
    engine::Event<> challengeReset;
    engine::Event<> questCompleted;
};

}  // namespace Fablewick::Notifications
