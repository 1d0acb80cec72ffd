// The lives inbox through two devices and the loopback game web service: "leps" travels with the
// user settings, and a device's lives requested or claimed since its last upload survive a merge
// with what the other device uploaded meanwhile.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/fibers/FiberCtrl.h"
#include "core/game/ItemAmount.h"
#include "game/progression/RegisterProgressionTypes.h"
#include "game/sidefeatures/livesexchange/model/LivesExchangeManager.h"
#include "peers/GameWebServicePeer.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/sync/cloud/RegisterSyncCloudTypes.h"
#include "services/sync/cloud/synchronizer/CloudSynchronizableSystem.h"
#include "services/sync/usersettings/RegisterSyncUserSettingsTypes.h"
#include "services/sync/usersettings/UserSettingsSystemBuilder.h"
#include "tests/e2e/support/PeerInstallation.h"
#include "tests/game/progression/ProgressionFakes.h"
#include "tests/game/sidefeatures/livesexchange/LivesExchangeFakes.h"
#include "tests/peers/CoreOverPeer.h"
#include "tests/services/sync/usersettings/UserSettingsCloudFakes.h"
#include "tests/support/UniqueTestFolder.h"

namespace {

namespace US = VantrelModules::UserSettings;
namespace CS = VantrelModules::CloudSynchronization;
namespace LE = VantrelModules::LivesExchange;
using e2e_test::Installation;
using peers::GameWebServicePeer;

namespace JSON = VantrelModules::JSON;
const std::string kLife = "Life";

Vantrel::SettingsRegistry LivesExchangeRegistry() {
    Vantrel::SettingsRegistry registry = progression_test::ProgressionRegistry();
    registry.Replace(LE::LivesExchangePersistableState::Descriptor());
    return registry;
}

class LivesExchangeTwoDevices : public ::testing::Test {
protected:
    void SetUp() override {
        ::JsonSerializer::Reset();
        settings_test::RegisterTestTypes(registry.Get());
        game::ItemAmount::Describe(registry.Get());
        VantrelModules::PuzzleGame::RegisterProgressionTypes(registry.Get());
        CS::RegisterSyncCloudTypes(registry.Get());
        US::RegisterSyncUserSettingsTypes(registry.Get());
        root = test_support::UniqueTestFolder("bubbles-e2e-livesexchange");
        std::filesystem::remove_all(root);
        peer.ServeUserSettings();
        peer.Start(0);
    }
    void TearDown() override {
        Stop();
        ::JsonSerializer::Reset();
        std::filesystem::remove_all(root);
    }

    void Start(Installation& device) {
        Stop();
        run.Open(device);
        cloud = CS::CloudSynchronizableSystemBuilder(device.fakes.repository, analytics, application).BuildSystem();
        system = US::UserSettingsSystemBuilder(device.factory, friends, device.account, lifeCycle, cloud->cloudSynchronizer, {}, provider,
                                               device.fakes.systemInfo, analytics, LivesExchangeRegistry(), application)
                     .BuildSystem();
        manager = std::make_shared<LE::LivesExchangeManager>(LE::LivesExchangeServices{system->store, livesexchange_test::ThreeRewards(), lives,
                                                                                        inventory, nullptr, nullptr});
    }
    void Stop() {
        manager.reset();
        system.reset();
        cloud.reset();
        Fibers::FiberCtrl::TerminateAll();
        run.Close();
    }
    bool Sync() { return e2e_test::SyncOverPeer(*system->userSettingsCloudSynchronizer); }
    int Ordinary() { return manager->GetAllInboxItems().empty() ? 0 : manager->GetItemAmountInInbox(kLife); }
    int ServiceLives() {
        const JSON::HashtablePtr leps = peer.UserSettingsRecord("user-1")->getHashtable("privateSettings")->getHashtable("leps");
        const JSON::HashtablePtr table = leps ? leps->getHashtable("i")->getHashtable("id")->getHashtable("d") : nullptr;
        return table ? table->getInt("Life;SomeoneSent", 0) : -1;
    }

    core::reflection::ScopedRegistry registry;
    std::filesystem::path root;
    GameWebServicePeer peer{webrequest_test::kSharedSecret};
    e2e_test::RunEngine run;
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<usersettings_test::QuittingApplication> application = std::make_shared<usersettings_test::QuittingApplication>();
    std::shared_ptr<usersettings_test::FakeLifeCycle> lifeCycle = std::make_shared<usersettings_test::FakeLifeCycle>();
    std::shared_ptr<usersettings_test::ScriptedSettingsProvider> provider = std::make_shared<usersettings_test::ScriptedSettingsProvider>();
    std::shared_ptr<settings_test::FakeFriendsCache> friends = std::make_shared<settings_test::FakeFriendsCache>();
    std::shared_ptr<economy::InMemoryInventory> inventory = std::make_shared<economy::InMemoryInventory>();
    std::shared_ptr<livesexchange_test::FakeLives> lives = std::make_shared<livesexchange_test::FakeLives>(inventory);
    std::shared_ptr<CS::CloudSynchronizableSystem> cloud;
    std::shared_ptr<US::UserSettingsSystem> system;
    std::shared_ptr<LE::LivesExchangeManager> manager;
};

TEST_F(LivesExchangeTwoDevices, LivesRequestedOnOneDeviceSurviveTheOthersUpload) {
    const std::string url = peer.BaseUrl();
    Installation a((root / "device-a").string(), "aaaa0001", url);
    Installation b((root / "device-b").string(), "bbbb0002", url);
    peer.IssueAuthSecret("user-1", "secret-1");

    // A: two lives in the inbox, uploaded.
    Start(a);
    a.account->SignIn("user-1", "secret-1");
    manager->AddItemToInbox(kLife, 2, LE::ObtainType::SomeoneSent);
    Sync();
    ASSERT_EQ(ServiceLives(), 2);

    // B, the same player: downloads the two, then asks for three more without uploading.
    Start(b);
    b.account->SignIn("user-1", "secret-1");
    Sync();
    ASSERT_EQ(Ordinary(), 2);
    manager->AddItemToInbox(kLife, 3, LE::ObtainType::SomeoneSent);

    // A claims one meanwhile and uploads.
    Start(a);
    manager->UseInboxItem(kLife, 1, LE::ObtainType::SomeoneSent);
    EXPECT_TRUE(Sync());
    ASSERT_EQ(ServiceLives(), 1);

    // B merges: the service's one plus B's three, never A's claimed life back.
    Start(b);
    int events = 0;
    auto subscription = manager->InboxItemChanged().Subscribe([&](const LE::LivesExchangeInboxItemData&) { ++events; });
    EXPECT_TRUE(Sync());
    EXPECT_EQ(Ordinary(), 4);
    EXPECT_EQ(ServiceLives(), 4);
    manager->AddItemToInbox(kLife, 1, LE::ObtainType::SomeoneSent);
    EXPECT_EQ(events, 1) << "the inbox object and its subscribers survive the merge";
}

}  // namespace
