// Recording stand-ins of what the game's glue objects read and call: the main progression, the
// settings store, the VIP manager and the cloud synchronisation handler.
#pragma once

#include "game/boot/glue/GluePorts.h"
#include "game/store/iap/store/PersistableState.h"
#include "tests/game/progression/FixedMainProgression.h"
#include "tests/services/sync/settings/OneObjectUserSettings.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace glue_test {

// The calls of the settings store and the synchroniser, in order: "save", "sync".
using CallLog = std::vector<std::string>;

using FixedProgression = progression_test::FixedMainProgression;

// The purchase settings; each local save is logged.
class RecordingUserSettings final : public settings_test::OneObjectUserSettings<VantrelModules::InAppPurchase::Data::PersistableState> {
public:
    explicit RecordingUserSettings(CallLog& log) : OneObjectUserSettings("the glue"), log_(log) {}
    void SaveLocalSettings() override {
        OneObjectUserSettings::SaveLocalSettings();
        log_.push_back("save");
    }

private:
    CallLog& log_;
};

class FixedVip final : public Fablewick::IVipManager {
public:
    bool vip = false;
    bool UserIsVip() const override { return vip; }
};

class RecordingCloudSynchronization final : public Fablewick::ICloudSynchronizationHandler {
public:
    explicit RecordingCloudSynchronization(CallLog& log) : log_(log) {}
    void SynchronizeCloud() override { log_.push_back("sync"); }

private:
    CallLog& log_;
};

}  // namespace glue_test
