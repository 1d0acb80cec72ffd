// The devices of one player whose user settings travel through the loopback game web service: each
// start of the app builds the cloud synchronizer and the user-settings module over a device's
// installation as start-up builds them; what a test builds over the store is its own. And the
// types the main progression's settings are written with, for the tests that play it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/fibers/FiberCtrl.h"
#include "core/game/ItemAmount.h"
#include "core/reflection/Registry.h"
#include "game/progression/RegisterProgressionTypes.h"
#include "services/sync/cloud/RegisterSyncCloudTypes.h"
#include "services/sync/cloud/synchronizer/CloudSynchronizableSystem.h"
#include "services/sync/settings/SettingsRegistry.h"
#include "services/sync/usersettings/RegisterSyncUserSettingsTypes.h"
#include "services/sync/usersettings/UserSettingsSystemBuilder.h"
#include "tests/e2e/support/PeerInstallation.h"
#include "tests/services/sync/settings/SettingsFakes.h"
#include "tests/services/sync/usersettings/UserSettingsCloudFakes.h"

namespace e2e_test {

// A fresh type registry holding the progression's settings and the synchronisation's records, for
// one test.
class ProgressionSettingsTypes {
public:
    ProgressionSettingsTypes() {
        ::JsonSerializer::Reset();
        settings_test::RegisterTestTypes(registry.Get());
        game::ItemAmount::Describe(registry.Get());
        VantrelModules::PuzzleGame::RegisterProgressionTypes(registry.Get());
        VantrelModules::CloudSynchronization::RegisterSyncCloudTypes(registry.Get());
        VantrelModules::UserSettings::RegisterSyncUserSettingsTypes(registry.Get());
    }
    ~ProgressionSettingsTypes() { ::JsonSerializer::Reset(); }
    ProgressionSettingsTypes(const ProgressionSettingsTypes&) = delete;
    ProgressionSettingsTypes& operator=(const ProgressionSettingsTypes&) = delete;

    core::reflection::ScopedRegistry registry;
};

// The player's account on the service is "user-1"; each device signs in to it on its own.
class UserSettingsDevicesTest : public DevicesTest {
protected:
    explicit UserSettingsDevicesTest(std::string_view prefix) : DevicesTest(prefix) {
        peer.ServeUserSettings();
        peer.Start(0);
        peer.IssueAuthSecret("user-1", "secret-1");
    }

    // A device of the player, its installation named `name` in the test's folder.
    Installation Device(const std::string& name, const std::string& deviceId) const {
        return Installation((root / name).string(), deviceId, peer.BaseUrl());
    }
    static void SignIn(Installation& device) { device.account->SignIn("user-1", "secret-1"); }

    // A start of the app on `device`: its preferences read from its file, its user settings those
    // `settings` describe.
    void OpenSettings(Installation& device, Vantrel::SettingsRegistry settings) {
        run.Open(device);
        cloud = VantrelModules::CloudSynchronization::CloudSynchronizableSystemBuilder(device.fakes.repository, analytics, application)
                    .BuildSystem();
        system = VantrelModules::UserSettings::UserSettingsSystemBuilder(device.factory, friends, device.account, lifeCycle,
                                                                         cloud->cloudSynchronizer, {}, provider, device.fakes.systemInfo,
                                                                         analytics, std::move(settings), application)
                     .BuildSystem();
    }
    // The app goes away and what it saved is in its file; what the test built over the user
    // settings is released first.
    void CloseSettings() {
        system.reset();
        cloud.reset();
        Fibers::FiberCtrl::TerminateAll();
        run.Close();
    }
    bool Sync() { return SyncOverPeer(*system->userSettingsCloudSynchronizer); }

    std::shared_ptr<usersettings_test::QuittingApplication> application = std::make_shared<usersettings_test::QuittingApplication>();
    std::shared_ptr<usersettings_test::FakeLifeCycle> lifeCycle = std::make_shared<usersettings_test::FakeLifeCycle>();
    std::shared_ptr<usersettings_test::ScriptedSettingsProvider> provider = std::make_shared<usersettings_test::ScriptedSettingsProvider>();
    std::shared_ptr<settings_test::FakeFriendsCache> friends = std::make_shared<settings_test::FakeFriendsCache>();
    std::shared_ptr<VantrelModules::CloudSynchronization::CloudSynchronizableSystem> cloud;
    std::shared_ptr<VantrelModules::UserSettings::UserSettingsSystem> system;
};

}  // namespace e2e_test
