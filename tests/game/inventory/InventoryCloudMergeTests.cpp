// The inventory's merge through the real settings store, with a copy downloaded from the loopback
// game web service after another device changed the record.
#include "game/inventory/InventorySystemBuilder.h"
#include "game/inventory/core/InventoryManager.h"
#include "game/inventory/core/InventoryPersistableState.h"
#include "tests/services/sync/usersettings/UserSettingsCloudFixture.h"

namespace usersettings_test {
namespace {

using VantrelModules::Inventory::InventoryManager;
using VantrelModules::Inventory::InventoryPersistableState;

class InventoryCloudMergeTest : public UserSettingsCloudTest {
protected:
    Vantrel::SettingsRegistry SettingsClasses() const override {
        Vantrel::SettingsRegistry classes = settings_test::TestRegistry();
        classes.Replace(InventoryPersistableState::Descriptor());
        return classes;
    }
    void SetUp() override {
        UserSettingsCloudTest::SetUp();
        VantrelModules::Inventory::RegisterInventoryTypes(registry.Get());
        Restart();
        manager = InventoryManager::CreateInstance(system->userSettings);
        heard = manager->InventoryChanged().Subscribe([this](const economy::ItemChangeInfo* change) { changes.push_back(*change); });
    }
    void TearDown() override {
        heard.Unsubscribe();
        manager.reset();
        UserSettingsCloudTest::TearDown();
    }

    std::shared_ptr<InventoryManager> manager;
    engine::Subscription heard;
    std::vector<economy::ItemChangeInfo> changes;
};

TEST_F(InventoryCloudMergeTest, ADownloadedCopyIsMergedThreeWaysLivesByMaximumAndEachItemAnnounced) {
    SignIn("user-1");
    manager->SetAmount("Coin", 100, "start");
    manager->SetAmount("Life", 100, "start");
    ASSERT_FALSE(Sync());  // the record is made from this device's tables
    ASSERT_TRUE(peer.UserSettingsRecord("user-1"));

    // Another device spent coins and lives and won a ticket; this one earned.
    JSON::HashtablePtr newer = peer.UserSettingsRecord("user-1");
    newer->set("version", 6);
    newer->getHashtable("privateSettings")->set("in", settings_test::Table(R"({"it":{"Coin":90,"Life":90,"TicketGold":3}})"));
    peer.SetUserSettingsRecord("user-1", newer);
    manager->Add("Coin", 20, "level");
    manager->Add("Life", 20, "level");
    manager->Add("BoosterShield", 2, "level");
    changes.clear();

    EXPECT_TRUE(Sync());

    EXPECT_EQ(manager->Coins(), 110);
    EXPECT_EQ(manager->Lives(), 120);
    EXPECT_EQ(manager->GetAmount("TicketGold"), 3);
    EXPECT_EQ(manager->GetAmount("BoosterShield"), 2);
    std::map<std::string, int> announced;
    for (const auto& change : changes) {
        EXPECT_EQ(change.ProductOrCause, std::optional<std::string>("mergeFromCloud")) << change.Item;
        announced[change.Item] = change.ChangeByAmount;
    }
    EXPECT_EQ(announced, (std::map<std::string, int>{{"Coin", -10}, {"Life", 0}, {"TicketGold", 3}}));
    // The merged amounts are what the service holds now, in the stored form "it".
    const JSON::HashtablePtr it = peer.UserSettingsRecord("user-1")->getHashtable("privateSettings")->getHashtable("in")->getHashtable("it");
    ASSERT_TRUE(it);
    EXPECT_EQ(it->getInt("Coin"), 110);
    EXPECT_EQ(it->getInt("Life"), 120);
    EXPECT_EQ(it->getInt("BoosterShield"), 2);
}

}  // namespace
}  // namespace usersettings_test
