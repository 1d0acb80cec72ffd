// Recording stand-ins of what the game's glue objects read and call: the main progression, the
// settings store, the VIP manager and the cloud synchronisation handler.
#pragma once

#include "game/boot/glue/GluePorts.h"
#include "game/boot/glue/PurchaseSettings.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "tests/services/sync/settings/OneObjectUserSettings.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace glue_test {

// The calls of the settings store and the synchroniser, in order: "save", "sync".
using CallLog = std::vector<std::string>;

class FixedProgression final : public VantrelModules::PuzzleGame::MainLevels::IMainProgression {
public:
    int farthestUnlockedIndex = 0;
    int farthestUnlockedHumanNumber = 1;
    int maxAvailable = 0;

    engine::EventView<> DeveloperCheated() override { return cheated; }
    int MaxAvailableLevel() override { return maxAvailable; }
    int MaxAvailableLevelHumanNumber() override { return Unused(); }
    levels::LevelProxy GetFarthestCompletedLevelProxy() override { return Unused(), levels::LevelProxy(); }
    int GetFarthestCompletedLevelIndex() override { return Unused(); }
    int GetFarthestUnlockedLevelIndex() override { return farthestUnlockedIndex; }
    int GetFarthestCompletedLevelHumanNumber() override { return Unused(); }
    int GetFarthestUnlockedLevelHumanNumber() override { return farthestUnlockedHumanNumber; }
    levels::LevelProxy GetFarthestUnlockedLevelProxy() override { return Unused(), levels::LevelProxy(); }
    std::shared_ptr<VantrelModules::PuzzleGame::MainLevels::MainLevelDatabase> GetDatabase() override { return Unused(), nullptr; }
    void Developer_CompleteLevels(int, int, bool) override { Unused(); }
    int GetNumberOfStarsInLevel(int) override { return Unused(); }
    void SaveLevelAccomplishments(const levels::LevelProxy&, int) override { Unused(); }
    void Save() override { Unused(); }
    std::shared_ptr<levels::ILevelAccomplishment> GetLevelData(bool, const levels::LevelProxy&) override { return Unused(), nullptr; }

private:
    static int Unused() { throw std::logic_error("not read by the glue"); }
    engine::Event<> cheated;
};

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
