// The inventory behind the ports of the features, the visual inventory and the developer tools:
// grants with their causes, the stored items, the editable face.
#include "game/boot/economy/InventoryAdapters.h"
#include "game/inventory/boosters/BoostersForSagaSystemBuilder.h"
#include "services/economy/ports/InMemoryInventory.h"
#include "tests/game/inventory/InventoryFixture.h"

#include <algorithm>
#include <stdexcept>

namespace {

namespace Economy = Fablewick::Economy;

// Exercises the adapters that put one inventory manager behind the narrow interfaces of features,
// level start, booster bar and developer tools. A test usually acts through an adapter, then reads
// amounts from the manager and causes from the changes the fixture heard, so both the effect and
// its tag are checked. Stock is set up directly where a case needs it. Adapters that take optional
// services are also built without them, to pin down what they answer then.
class InventoryAdaptersTest : public inventory_test::InventoryTest {
protected:
    // Lists the causes in the order the changes were heard. A change without a cause appears as
    // "-", so it still counts in the comparison.
    std::vector<std::string> Causes() const {
        std::vector<std::string> causes;
        for (const auto& heard : changes) causes.push_back(heard.change.ProductOrCause.value_or("-"));
        return causes;
    }
};

TEST_F(InventoryAdaptersTest, FeaturesGrantWithTheirCausesAndABoosterThatCouldNotRunIsGivenBack) {
    // One object serves all five features; the casts below call it through each feature's own
    // interface.
    auto grants = std::make_shared<Economy::InventoryGrants>(manager);
    static_cast<VantrelModules::PuzzleGame::ReengagementRewards::IReengagementInventory&>(*grants).Add("BoosterExtraMoves", 1, "Reengagement");
    static_cast<VantrelModules::QuenbyGamesClub::IClubInventory&>(*grants).Add("BoosterSuperAim", 3, "QuenbyGamesClub");
    static_cast<VantrelModules::Survey::ISurveyInventory&>(*grants).Add("Coin", 50, "Survey");
    static_cast<powers::IEndlessInventory&>(*grants).AddItem("Coin", 5, "EndlessCheckpoint");
    // The call names no amount: one booster is given back, as the count below shows.
    static_cast<powers::IBoosterRefund&>(*grants).GiveBack("BoosterRainbow", "BoosterBar");
    EXPECT_EQ(Causes(), (std::vector<std::string>{"Reengagement", "QuenbyGamesClub", "Survey", "EndlessCheckpoint", "BoosterBar"}));
    EXPECT_EQ(manager->Coins(), 55);
    EXPECT_EQ(manager->GetAmount("BoosterRainbow"), 1);
    EXPECT_THROW(Economy::InventoryGrants(nullptr), std::invalid_argument);
}

// The welcome reward's grants are composed before the inventory exists: one asked before the
// inventory is attached fails loudly instead of vanishing.
TEST_F(InventoryAdaptersTest, TheWelcomeRewardGrantsOnlyOnceAttachedAndNeverDropsOneBefore) {
    Economy::ReengagementInventory grants;
    EXPECT_THROW(grants.Add("Coin", 40, "Reengagement"), std::logic_error);
    // A refused attach leaves the object usable, since attaching the real manager right after it
    // works.
    EXPECT_THROW(grants.Attach(nullptr), std::invalid_argument);
    grants.Attach(manager);
    grants.Add("Coin", 40, "Reengagement");
    grants.Add("BoosterExtraMoves", 1, "Reengagement");
    EXPECT_EQ(manager->Coins(), 40);
    EXPECT_EQ(manager->GetAmount("BoosterExtraMoves"), 1);
    // The grant refused before the attach has left no trace: there are two causes, not three, and
    // the coins stand at 40, not 80.
    EXPECT_EQ(Causes(), (std::vector<std::string>{"Reengagement", "Reengagement"}));
}

TEST_F(InventoryAdaptersTest, AMapEventsPayoutGrantsInOrderWithItsIdOrTheEventsCauseAndNeverTakes) {
    Stored("Coin", 10);
    Economy::EventInventoryGrants grants(manager, "SlidesAndLadders");
    // Each entry of a payout is its own change, so the id appears twice among the causes.
    grants.AddToInventory({{"Coin", 50}, {"Life", 1}}, "snlChestReward2");
    grants.AddToInventory({{"Coin", 5}}, "");
    // Entries of 0 and -20 are skipped without raising a change, which is why this id is missing
    // from the causes below.
    grants.AddToInventory({{"Coin", 0}, {"Coin", -20}}, "snlWheelReward");
    EXPECT_EQ(Causes(), (std::vector<std::string>{"snlChestReward2", "snlChestReward2", "SlidesAndLadders"}));
    // The 10 stored coins plus 50 and 5 make 65; had the -20 been applied, 45 would remain.
    EXPECT_EQ(manager->Coins(), 65) << "an entry below 1 takes nothing";
    EXPECT_EQ(manager->GetAmount("Life"), 1);
    EXPECT_THROW(Economy::EventInventoryGrants(nullptr, "SlidesAndLadders"), std::invalid_argument);
}

TEST_F(InventoryAdaptersTest, TheLevelStartConsumesItsBoostersWithTheirTag) {
    Stored("BoosterShield", 1);
    Economy::GameViewInventory inventory(manager);
    inventory.Consume("BoosterShield", 1, "LevelStarted");
    EXPECT_EQ(manager->GetAmount("BoosterShield"), 0);
    EXPECT_EQ(Causes(), std::vector<std::string>{"LevelStarted"});
    EXPECT_FALSE(inventory.ShouldUseSuperAimMonocular()) << "no pre-game boosters, no monocular";
    EXPECT_THROW(Economy::GameViewInventory(nullptr), std::invalid_argument);
}

// Super aim's monocular follows the pre-game boosters' section as it is when the level starts.
TEST_F(InventoryAdaptersTest, SuperAimShowsItsMonocularAsThePreGameBoostersConfigureIt) {
    struct Section : VantrelModules::PuzzleGames::Configuration::IConfigGetter<VantrelModules::PuzzleCore::LevelPlaying::BoosterConfig> {
        // Handed out as a shared pointer, so the test can either edit the section in place or
        // replace it.
        std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::BoosterConfig> config =
            std::make_shared<VantrelModules::PuzzleCore::LevelPlaying::BoosterConfig>();
        std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::BoosterConfig> Get() override { return config; }
    };
    auto section = std::make_shared<Section>();
    // The care argument is left null, as only the pre-game boosters matter here.
    Economy::GameViewInventory inventory(manager, nullptr, std::make_shared<VantrelModules::PuzzleCore::LevelPlaying::PreGameBoosters>(section));
    EXPECT_FALSE(inventory.ShouldUseSuperAimMonocular());
    // Edits the very object the section hands out, after the adapter was built. The adapter has to
    // ask again on each call, because a value kept from the first one would still be false.
    section->config->UseSuperAimMonocular = true;
    EXPECT_TRUE(inventory.ShouldUseSuperAimMonocular());
    section->config = nullptr;
    EXPECT_FALSE(inventory.ShouldUseSuperAimMonocular()) << "no section, no monocular";
}

TEST_F(InventoryAdaptersTest, TheBoosterBarReadsSpendsAndHearsTheInventory) {
    Stored("BoosterRainbow", 2);
    // One of the two is reserved, so the bar should report 2 - 1 = 1.
    manager->Reserve("BoosterRainbow", 1);
    Economy::BoosterBarInventory bar(manager);
    std::vector<std::string> heard;
    // This local hides the fixture's list of the same name, but Causes() still reads the
    // fixture's. The vector above is declared first so that it outlives the subscription writing
    // to it.
    engine::Subscription changes = bar.InventoryChanged().Subscribe([&](const std::string& item) { heard.push_back(item); });
    EXPECT_EQ(bar.GetNumberOfBoosters("BoosterRainbow"), 1) << "as callers see it";
    EXPECT_EQ(bar.GetNumberOfBoosters(""), 0);
    bar.Consume("BoosterRainbow", 1, "InGame");
    manager->Add("BoosterPaintbrush", 1, "tag");
    // The bar passes on changes made through itself as well as those made directly on the manager.
    EXPECT_EQ(heard, (std::vector<std::string>{"BoosterRainbow", "BoosterPaintbrush"}));
    EXPECT_EQ(Causes(), (std::vector<std::string>{"InGame", "tag"}));
    // This bar was built without the unlock service, so it has no metadata to give even for a
    // booster in stock.
    EXPECT_FALSE(bar.GetBoosterMetaData("BoosterRainbow").has_value());
}

// The bar's metadata and unlocked list come from the unlocks: the fixture's shield unlocks at 4.
TEST_F(InventoryAdaptersTest, TheBoosterBarListsTheUnlockedBoostersWithTheirLogic) {
    struct Farthest final : board::IMainProgression {
        int GetFarthestUnlockedLevelIndex() const override { return index; }
        // Starts one below the shield's unlock level, so the first query falls just short of it.
        int index = 3;
    };
    struct Marks final : Vantrel::IUserSettingsGetter<VantrelModules::Inventory::BoosterManagerPersistableState> {
        std::shared_ptr<VantrelModules::Inventory::BoosterManagerPersistableState> Get() override { return state; }
        std::shared_ptr<VantrelModules::Inventory::BoosterManagerPersistableState> GetFriend(const VantrelModules::VantrelCloud::Api::CloudUser&) override {
            return nullptr;
        }
        // One state object is kept for the life of the stub, so marks written to it are seen by
        // later reads.
        std::shared_ptr<VantrelModules::Inventory::BoosterManagerPersistableState> state =
            std::make_shared<VantrelModules::Inventory::BoosterManagerPersistableState>();
    };
    auto farthest = std::make_shared<Farthest>();
    VantrelModules::Inventory::BoostersForSaga::Services services;
    services.inventory = manager;
    services.boosters = [this] { return VantrelModules::Inventory::BoosterAssetsOf(manager); };
    services.state = std::make_shared<Marks>();
    services.userSettings = store;
    // Shared with the test, which raises the index later without building the bar again.
    services.mainProgression = farthest;
    Economy::BoosterBarInventory bar(manager, std::make_shared<VantrelModules::Inventory::BoostersForSaga>(std::move(services)));
    EXPECT_TRUE(bar.GetUnlockedBoosters().empty());
    farthest->index = 4;
    // The limit is inclusive: level index 3 unlocks nothing, 4 unlocks the shield. The same bar
    // gives both answers, so the list cannot be fixed at construction.
    EXPECT_EQ(bar.GetUnlockedBoosters(), (std::vector<std::string>{"BoosterShield"}));
    const auto shield = bar.GetBoosterMetaData("BoosterShield");
    ASSERT_TRUE(shield.has_value());
    EXPECT_EQ(shield->LogicTemplate(), "ShieldBoosterLogic");
    EXPECT_EQ(shield->unlockAtLevelIndex, 4);
    // Coins are an inventory item but not a booster, so they have no booster metadata.
    EXPECT_FALSE(bar.GetBoosterMetaData("Coin").has_value());
}

TEST_F(InventoryAdaptersTest, TheSnapshotReadsWhatIsStored) {
    manager->Add("BoosterShield", 2, "tag");
    // Asks for 5 with only 2 in stock: the amount stops at 0 instead of falling to -3, and the
    // item stays in the snapshot with that 0.
    manager->Consume("BoosterShield", 5, "LevelStarted");
    manager->AddCoins(40, "tag");
    manager->Reserve("Coin", 10);
    // Coins read 40 and not 30, even though 10 of them are reserved.
    EXPECT_EQ(Economy::StoredInventoryItems(manager).items(), (std::map<std::string, int>{{"BoosterShield", 0}, {"Coin", 40}}))
        << "stored, reservations not counted";
}

TEST_F(InventoryAdaptersTest, TheRepositoryHoldsTheManagersEditableFaceWithItsMetaDataList) {
    const auto held = Economy::InventoryForRepository(manager);
    const auto editable = std::dynamic_pointer_cast<Fablewick::DevTools::IEditableInventory>(held);
    ASSERT_NE(editable, nullptr);
    // The grant made through the editable face must arrive in the manager itself, not in a copy.
    editable->Add("Coin", 3, "Console");
    EXPECT_EQ(manager->Coins(), 3);
    std::vector<std::string> ids;
    for (const auto& [item, metaData] : editable->AllMetaData()) ids.push_back(item);
    // Equal sizes show that the editable list leaves out none of the manager's entries.
    EXPECT_EQ(ids.size(), manager->GetAllMetaData().size());
    EXPECT_NE(std::find(ids.begin(), ids.end(), "BoosterShield"), ids.end());
    // Another inventory is held as it is.
    auto other = std::make_shared<economy::InMemoryInventory>();
    EXPECT_EQ(Economy::InventoryForRepository(other), other);
}

}  // namespace
