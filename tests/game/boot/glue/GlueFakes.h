// Recording stand-ins of what the game's glue objects read and call: the main progression, the
// settings store, the VIP manager and the cloud synchronisation handler.
#pragma once

#include "game/boot/glue/GluePorts.h"
#include "game/boot/glue/PurchaseSettings.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "services/sync/settings/IUserSettings.h"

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

// Only the purchase settings and the local save are served; the rest of the store's face fails loudly.
class RecordingUserSettings final : public Vantrel::IUserSettings {
public:
    explicit RecordingUserSettings(CallLog& log) : log_(log) {}
    std::shared_ptr<VantrelModules::InAppPurchase::Data::PersistableState> purchases =
        std::make_shared<VantrelModules::InAppPurchase::Data::PersistableState>();

    engine::EventView<> SettingsSynced() override { return synced; }
    engine::EventView<> SettingsSaved() override { return saved; }
    std::vector<std::pair<std::string, Vantrel::PersistableStatePtr>> GetAllSettings() override { return {{"iap", purchases}}; }
    Vantrel::PersistableStatePtr GetSettingsOfClass(const Vantrel::SettingsClassId& settingsClass) override {
        return settingsClass == Vantrel::SettingsClassId::Of<VantrelModules::InAppPurchase::Data::PersistableState>() ? purchases : nullptr;
    }
    Vantrel::PersistableStatePtr GetSettingsForKey(std::string_view key) override { return key == "iap" ? purchases : nullptr; }
    Vantrel::PersistableStatePtr GetFriendSettingsOfClass(const Vantrel::SettingsClassId&,
                                                          const VantrelModules::VantrelCloud::Api::CloudUser&) override {
        return nullptr;
    }
    void SaveLocalSettings() override { log_.push_back("save"); }
    void SyncUserSettings() override { Unused(); }
    void UserSettingsToHashTable(VantrelModules::JSON::HashtablePtr&, VantrelModules::JSON::HashtablePtr&) override { Unused(); }
    bool Restore(std::string_view) override { return Unused(), false; }
    bool Restore(const VantrelModules::JSON::HashtablePtr&, const VantrelModules::JSON::HashtablePtr&) override { return Unused(), false; }
    Vantrel::PersistableStatePtr GetSettingsFromRawDataOfClass(const Vantrel::SettingsClassId&, std::string_view) override {
        return Unused(), nullptr;
    }
    Vantrel::PersistableStatePtr GetSettingsFromRawDataOfClass(const Vantrel::SettingsClassId&, const VantrelModules::JSON::HashtablePtr&,
                                                              const VantrelModules::JSON::HashtablePtr&) override {
        return Unused(), nullptr;
    }
    Fibers::Coroutine SyncUserSettingsAndWaitForFinish() override {
        Unused();
        return {};
    }
    void ResetSettingsOfClass(const Vantrel::SettingsClassId&) override { Unused(); }

private:
    static void Unused() { throw std::logic_error("not used by the glue"); }
    CallLog& log_;
    engine::Event<> synced, saved;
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
