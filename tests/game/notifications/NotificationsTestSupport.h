// Fixture of the game notifications' tests: the widgets' engine with a manual clock in a zone two
// hours east of UTC, signed preferences and a bracketing localisation.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/device/Time.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "runtime/prefs/VantrelPrefsExtensions.h"
#include "runtime/util/time/DateTime.h"
#include "services/localisation/L.h"
#include "services/notifications/local/RecordingScheduler.h"
#include "tests/game/screens/widgets/WidgetsTestSupport.h"
#include "tests/support/BracketLocalization.h"

namespace notifications_test {

namespace LN = VantrelModules::Notifications;
using runtime::util::DateTime;
using runtime::util::DateTimeKind;

// Two hours in ticks. Subtracting it from a local time gives UTC, so 21:00 on the device is 19:00
// UTC in the expectations.
constexpr std::int64_t kZoneOffsetTicks = 2 * 3600 * engine::kTicksPerSecond;

using LN::RecordingScheduler;

class NotificationsTest : public widgets_test::WidgetsTest {
protected:
    // The clock is created by its member initialiser, which runs before this body, so it can be
    // given to the engine here. Preferences are emptied first, so that nothing stored by an
    // earlier test is read.
    NotificationsTest() {
        VantrelPrefStore::ResetForNewRun();
        VantrelPrefsExtensions::SetGameSecretSource([] { return std::string("01234567-89ab-cdef-0123-456789abcdef"); });
        engine.SetDeviceClock(clock);
        VantrelModules::Localization::L::SetRuntime(std::make_shared<test_support::BracketLocalization>());
    }
    // The localisation runtime and the secret source are static and would outlast the fixture, so
    // both are cleared for the next test.
    ~NotificationsTest() override {
        VantrelModules::Localization::L::SetRuntime(nullptr);
        VantrelPrefsExtensions::SetGameSecretSource({});
    }
    // The device's local time.
    void SetLocal(const DateTime& local) { clock->SetUtcTicks(local.Ticks() - kZoneOffsetTicks); }
    // Labels the given fields as local time and converts nothing; SetLocal is where the offset is
    // applied.
    static DateTime Local(int year, int month, int day, int hour, int minute = 0) {
        return DateTime(year, month, day, hour, minute, 0, DateTimeKind::Local);
    }
    static DateTime Utc(int year, int month, int day, int hour, int minute = 0) {
        return DateTime(year, month, day, hour, minute, 0, DateTimeKind::Utc);
    }

    // Starts at kTicks2024 and stands still until a test sets it.
    std::shared_ptr<engine::ManualDeviceClock> clock = std::make_shared<engine::ManualDeviceClock>(engine::kTicks2024, kZoneOffsetTicks);
};

}  // namespace notifications_test
