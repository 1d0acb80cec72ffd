// A user-settings store for the tests of a module that reads and saves one settings object: it
// serves that object under its class's key and counts saves; the rest of the store's face fails
// loudly, as no such module uses it.
#pragma once

#include "services/sync/settings/IUserSettings.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace settings_test {

// `State` is a settings class with its own SettingsProvider(); `user` names the module in the
// failure of an unused call.
template <class State>
class OneObjectUserSettings : public Vantrel::IUserSettings {
public:
    explicit OneObjectUserSettings(std::string user) : user_(std::move(user)) {}

    // Null serves a store that has no such object.
    std::shared_ptr<State> state = std::make_shared<State>();
    int saves = 0;

    engine::EventView<> SettingsSynced() override { return synced_; }
    engine::EventView<> SettingsSaved() override { return saved_; }
    std::vector<std::pair<std::string, Vantrel::PersistableStatePtr>> GetAllSettings() override { return {{Key(), state}}; }
    Vantrel::PersistableStatePtr GetSettingsOfClass(const Vantrel::SettingsClassId& settingsClass) override {
        return settingsClass == Vantrel::SettingsClassId::Of<State>() ? state : nullptr;
    }
    Vantrel::PersistableStatePtr GetSettingsForKey(std::string_view key) override { return key == Key() ? state : nullptr; }
    Vantrel::PersistableStatePtr GetFriendSettingsOfClass(const Vantrel::SettingsClassId&,
                                                          const VantrelModules::VantrelCloud::Api::CloudUser&) override {
        return nullptr;
    }
    void SaveLocalSettings() override { ++saves; }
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
    void AddMergeDependency(const Vantrel::SettingsClassId&, const Vantrel::SettingsClassId&) override { Unused(); }

private:
    static std::string Key() { return State::SettingsProvider().Name; }
    void Unused() const { throw std::logic_error("not used by " + user_); }

    std::string user_;
    engine::Event<> synced_, saved_;
};

}  // namespace settings_test
