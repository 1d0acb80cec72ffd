// The lives inbox through two devices and the loopback game web service: "leps" travels with the
// user settings, and a device's lives requested or claimed since its last upload survive a merge
// with what the other device uploaded meanwhile.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/game/ItemAmount.h"
#include "game/sidefeatures/livesexchange/model/LivesExchangeManager.h"
#include "peers/GameWebServicePeer.h"
#include "tests/e2e/support/UserSettingsDevices.h"
#include "tests/game/progression/ProgressionFakes.h"
#include "tests/game/sidefeatures/livesexchange/LivesExchangeFakes.h"
#include "tests/peers/CoreOverPeer.h"
#include "tests/services/sync/usersettings/UserSettingsCloudFakes.h"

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

class LivesExchangeTwoDevices : public e2e_test::UserSettingsDevicesTest {
protected:
    LivesExchangeTwoDevices() : UserSettingsDevicesTest("bubbles-e2e-livesexchange") {}
    void TearDown() override { Stop(); }

    void Start(Installation& device) {
        Stop();
        OpenSettings(device, LivesExchangeRegistry());
        manager = std::make_shared<LE::LivesExchangeManager>(LE::LivesExchangeServices{system->store, livesexchange_test::ThreeRewards(), lives,
                                                                                        inventory, nullptr, nullptr});
    }
    void Stop() {
        manager.reset();
        CloseSettings();
    }
    int Ordinary() { return manager->GetAllInboxItems().empty() ? 0 : manager->GetItemAmountInInbox(kLife); }
    int ServiceLives() {
        const JSON::HashtablePtr leps = peer.UserSettingsRecord("user-1")->getHashtable("privateSettings")->getHashtable("leps");
        const JSON::HashtablePtr table = leps ? leps->getHashtable("i")->getHashtable("id")->getHashtable("d") : nullptr;
        return table ? table->getInt("Life;SomeoneSent", 0) : -1;
    }

    e2e_test::ProgressionSettingsTypes types;
    std::shared_ptr<economy::InMemoryInventory> inventory = std::make_shared<economy::InMemoryInventory>();
    std::shared_ptr<livesexchange_test::FakeLives> lives = std::make_shared<livesexchange_test::FakeLives>(inventory);
    std::shared_ptr<LE::LivesExchangeManager> manager;
};

TEST_F(LivesExchangeTwoDevices, LivesRequestedOnOneDeviceSurviveTheOthersUpload) {
    Installation a = Device("device-a", "aaaa0001");
    Installation b = Device("device-b", "bbbb0002");

    // A: two lives in the inbox, uploaded.
    Start(a);
    SignIn(a);
    manager->AddItemToInbox(kLife, 2, LE::ObtainType::SomeoneSent);
    Sync();
    ASSERT_EQ(ServiceLives(), 2);

    // B, the same player: downloads the two, then asks for three more without uploading.
    Start(b);
    SignIn(b);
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
