// The boosters' module as the boot composes it: the unlocks read the inventory's booster assets and
// the main progression, the marks go to the store's "bo" object, and the start view asks the same
// unlocks.
#include "game/inventory/boosters/BoostersForSagaSystemBuilder.h"
#include "tests/game/inventory/InventoryFixture.h"
#include "tests/game/progression/FixedMainProgression.h"

#include <stdexcept>

namespace boosters_system_test {

using VantrelModules::Inventory::BoosterManagerPersistableState;
using VantrelModules::Inventory::BoostersForSagaSystem;
using VantrelModules::Inventory::BoostersForSagaSystemBuilder;

// Hands the builder a getter factory over one given store. Whatever the factory makes then reads
// the same object the test inspects afterwards.
class Getters final : public Vantrel::IUserSettingsGetterFactory {
public:
    explicit Getters(std::shared_ptr<Vantrel::IUserSettings> store) : store(std::move(store)) {}

protected:
    std::shared_ptr<Vantrel::IUserSettings> Store() override { return store; }

private:
    std::shared_ptr<Vantrel::IUserSettings> store;
};

class BoostersSystemTest : public inventory_test::InventoryTest {
protected:
    // The marks store goes in twice, once behind the getter factory for reading and once directly
    // as the settings to save. Both have to be the same store, or a mark would be set in one and
    // saved in another.
    std::shared_ptr<BoostersForSagaSystem> Build() {
        return std::dynamic_pointer_cast<BoostersForSagaSystem>(
            BoostersForSagaSystemBuilder(manager, std::make_shared<Getters>(marks), marks, progression).Build());
    }

    // Kept by the fixture so that tests can look at the stored object and the save count after the
    // system has used them.
    std::shared_ptr<settings_test::OneObjectUserSettings<BoosterManagerPersistableState>> marks =
        std::make_shared<settings_test::OneObjectUserSettings<BoosterManagerPersistableState>>("the boosters");
    std::shared_ptr<progression_test::FixedMainProgression> progression = std::make_shared<progression_test::FixedMainProgression>();
};

TEST_F(BoostersSystemTest, TheShieldUnlocksAtItsAssetsLevelForTheSessionsAndTheStartView) {
    Stored("BoosterShield", 2);
    const auto system = Build();
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->startViewBoosters, nullptr);
    ASSERT_NE(system->boosterSuggesterFactory, nullptr);
    // The session side and the concrete manager have to be one object, so that both give the same
    // unlocks and marks.
    ASSERT_EQ(system->boostersForSaga, system->boosters);
    // The fixture's shield asset unlocks at index 4; the coin's asset is no booster.
    struct Case {
        int farthest;
        bool unlocked;
    };
    // The progression changes after the system was built, so both views have to read it at each
    // query. With the unlock index 4, farthest 3 is still locked and 4 is unlocked.
    for (const Case& c : {Case{3, false}, Case{4, true}}) {
        progression->farthestUnlockedIndex = c.farthest;
        EXPECT_EQ(system->boostersForSaga->IsBoosterUnlocked("BoosterShield"), c.unlocked) << c.farthest;
        EXPECT_EQ(system->startViewBoosters->IsBoosterUnlocked("BoosterShield"), c.unlocked) << c.farthest;
    }
    // This asks about the one level at which the booster unlocks, not about what is unlocked so
    // far.
    EXPECT_TRUE(system->startViewBoosters->IsBoosterUnlockedAtLevelIndex("BoosterShield", 4));
    EXPECT_EQ(system->startViewBoosters->GetNumberOfBoosters("BoosterShield"), 2);
    ASSERT_TRUE(system->startViewBoosters->GetBoosterMetaData("BoosterShield").has_value());
    EXPECT_EQ(system->startViewBoosters->GetBoosterMetaData("BoosterShield")->PreGameShopItemIdentifier, "ShopShield");
    EXPECT_FALSE(system->startViewBoosters->GetBoosterMetaData("Coin").has_value());
    EXPECT_FALSE(system->boostersForSaga->IsInventoryItemABooster("Coin"));
    // The farthest index is still 4 from the last row, which is why the shield is listed.
    EXPECT_EQ(system->boosters->GetUnlockedBoosters(), (std::vector<board::InventoryItem>{"BoosterShield"}));
}

TEST_F(BoostersSystemTest, MarksAreTheStoresObject) {
    const auto system = Build();
    system->boostersForSaga->MarkBoosterToGetAttention("BoosterShield", true);
    // The mark is looked up in the store's own object, not through the system, so a mark held in a
    // private copy would fail here.
    EXPECT_EQ(marks->state->NeedAttention.count("BoosterShield"), 1u);
    EXPECT_EQ(marks->saves, 1);
}

TEST_F(BoostersSystemTest, EveryServiceIsNeeded) {
    // The constructor and Build are both inside the expectation, so it does not matter which of
    // them throws. Each line leaves out one service and passes the other three.
    EXPECT_THROW(BoostersForSagaSystemBuilder(manager, nullptr, marks, progression).Build(), std::invalid_argument);
    EXPECT_THROW(BoostersForSagaSystemBuilder(manager, std::make_shared<Getters>(marks), marks, nullptr).Build(), std::invalid_argument);
}

}  // namespace boosters_system_test
