// Builds the named timers.
#include "runtime/config/timers/TimeTrackingSystemBuilder.h"

#include "runtime/config/timers/LegacyTimers.h"
#include "runtime/prefs/SignedPrefString.h"

namespace VantrelModules::TimeTracking {

// Wires the timer objects together and brings the stored timers up to date before the tracker is
// handed out. One clock, one factory and one repository are shared by the parts, so they work on
// the same timer objects. The steps depend on their order: load, upgrade, calibrate, then create
// the updater.
std::shared_ptr<Foundation::ISystem> TimeTrackingSystemBuilder::Build() {
    auto time = std::make_shared<Time>(std::make_shared<RuntimeTools::VantrelDateTime>());
    auto factory = std::make_shared<TimerFactory>(time);

    auto converter = std::make_shared<LegacyTimerConverter>(std::make_shared<LegacyTimerStorage>(), time, factory);

    auto storage = std::make_shared<VantrelPrefs::LocalStorageJSONObject<PersistedTimersData>>(
        std::make_shared<VantrelPrefs::SignedPrefString>(DOMAIN_NAMESPACE, TIMERS_KEY));
    auto repository = std::make_shared<TimerRepository>(storage, factory);
    // Must come before the upgrade: AddTimers saves the list as it stands, even with nothing to
    // add, so an unloaded repository would overwrite the stored timers.
    repository->Load();

    TimerUpgrader(converter, repository).Upgrade();

    // Subscribed before the updater, so at boot the starts are calibrated before expiry is judged.
    auto calibration = std::make_shared<TimeTravellingCalibration>(applicationLifeCycleEvents, time, repository);
    // Corrects the starts at once; the subscriptions made in the constructor cover boot completion
    // and later returns to the foreground.
    calibration->CalibrateTimers();

    auto updater = std::make_shared<TimerUpdater>(UPDATE_INTERVAL, time, repository,
                                                  std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Update),
                                                  applicationLifeCycleEvents);

    auto system = std::make_shared<TimeTrackingSystem>();
    system->TimeTracker = std::make_shared<TimeTracker>(repository, factory, updater);
    system->calibration = calibration;
    return system;
}

void TimeTrackingSystemBuilder::Describe(core::reflection::Registry& registry) {
    Foundation::RegisterSystemBuilder<TimeTrackingSystemBuilder>(registry)
        .Constructor<std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>>();
}

}  // namespace VantrelModules::TimeTracking
