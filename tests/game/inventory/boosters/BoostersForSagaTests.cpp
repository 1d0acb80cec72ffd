// Booster unlocks over metadata and the farthest unlocked level, the wanted list with a seeded
// pick, and the attention marks in the settings object "bo".
#include "game/inventory/boosters/BoostersForSaga.h"
#include "services/economy/ports/InMemoryInventory.h"
#include "tests/services/liveops/features/manager/ServiceFakes.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

namespace boosters_unlock_test {

using VantrelModules::Inventory::BoosterManagerPersistableState;
using VantrelModules::Inventory::BoosterMetaData;
using VantrelModules::Inventory::BoostersForSaga;
using Items = std::vector<board::InventoryItem>;

// A plain field stands for the progression, so a test moves the player by assigning the index
// between two queries.
class Farthest final : public board::IMainProgression {
public:
    int GetFarthestUnlockedLevelIndex() const override { return index; }
    int index = 0;
};

// Gives out a shared object that a test can fill or replace. A manager that asks again at each
// query sees the replacement.
class StateGetter final : public Vantrel::IUserSettingsGetter<BoosterManagerPersistableState> {
public:
    std::shared_ptr<BoosterManagerPersistableState> Get() override { return state; }
    std::shared_ptr<BoosterManagerPersistableState> GetFriend(const VantrelModules::VantrelCloud::Api::CloudUser&) override { return nullptr; }
    std::shared_ptr<BoosterManagerPersistableState> state = std::make_shared<BoosterManagerPersistableState>();
};

// The id is set through SetName, and the tests later read it back as Id.
std::shared_ptr<const BoosterMetaData> Booster(const std::string& id, int unlockAt) {
    auto meta = std::make_shared<BoosterMetaData>();
    meta->SetName(id);
    meta->unlockAtLevelIndex = unlockAt;
    return meta;
}

// The boosters under test are declared last and so destroyed first, before the metadata and the
// random generator that their two callbacks reach through this fixture.
class BoostersForSagaTest : public ::testing::Test {
protected:
    BoostersForSagaTest() {
        BoostersForSaga::Services services;
        services.inventory = inventory;
        // Returns the list as it is at the time of the call, so a test can assign new metadata
        // after construction.
        services.boosters = [this] { return metadata; };
        services.state = getter;
        services.userSettings = settings;
        services.mainProgression = farthest;
        // Both ends of the distribution count, so n - 1 is the last valid index. For n = 0 the
        // range would be invalid, so the pick needs a list that is not empty.
        services.pick = [this](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
        boosters = std::make_unique<BoostersForSaga>(std::move(services));
    }

    VantrelModules::Inventory::BoosterList metadata{Booster("A", 20), Booster("B", 0), Booster("C", 5)};
    std::shared_ptr<economy::InMemoryInventory> inventory = std::make_shared<economy::InMemoryInventory>();
    std::shared_ptr<StateGetter> getter = std::make_shared<StateGetter>();
    std::shared_ptr<features_test::FakeUserSettings> settings = std::make_shared<features_test::FakeUserSettings>();
    std::shared_ptr<Farthest> farthest = std::make_shared<Farthest>();
    // The fixed seed makes a build draw the same picks on each run, so a failure can be repeated.
    std::mt19937 random{7};
    std::unique_ptr<BoostersForSaga> boosters;
};

TEST_F(BoostersForSagaTest, UnlocksFollowTheFarthestLevelAndTheUnlockIndex) {
    struct Case {
        int farthest;
        bool aUnlocked;
        Items unlockedList;
    };
    // B's index 0 is unlocked from the start but never listed; A unlocks at 20, C at 5.
    for (const Case& c : {Case{0, false, {}}, Case{5, false, {"C"}}, Case{19, false, {"C"}}, Case{20, true, {"A", "C"}}}) {
        farthest->index = c.farthest;
        EXPECT_EQ(boosters->IsBoosterUnlocked("A"), c.aUnlocked) << c.farthest;
        EXPECT_TRUE(boosters->IsBoosterUnlocked("B")) << c.farthest;
        EXPECT_EQ(boosters->GetUnlockedBoosters(), c.unlockedList) << c.farthest;
    }
    // Unlocking at a level is an exact match, so 21 answers false although A is unlocked by then.
    for (int level : {19, 20, 21}) EXPECT_EQ(boosters->IsBoosterUnlockedAtLevelIndex("A", level), level == 20) << level;
    EXPECT_TRUE(boosters->IsBoosterUnlocked("A", 20));
    // The farthest level is still 20 here, where A is unlocked. The level passed in decides in its
    // place, so 19 answers false.
    EXPECT_FALSE(boosters->IsBoosterUnlocked("A", 19));
    ASSERT_TRUE(boosters->GetBoosterUnlockingAt(5).has_value());
    EXPECT_EQ(boosters->GetBoosterUnlockingAt(5)->Id, "C");
    EXPECT_FALSE(boosters->GetBoosterUnlockingAt(6).has_value());
}

TEST_F(BoostersForSagaTest, OnlyBoosterMetadataMakesABooster) {
    EXPECT_TRUE(boosters->IsInventoryItemABooster("A"));
    EXPECT_FALSE(boosters->IsInventoryItemABooster("Coin"));
    EXPECT_FALSE(boosters->IsInventoryItemABooster("Unknown"));
    // Ids that are no boosters never unlock.
    EXPECT_FALSE(boosters->IsBoosterUnlocked("Coin", 1000));
    // The amount comes from the inventory and has nothing to do with unlocks. The empty id reads
    // as 0.
    inventory->Add("A", 3, std::nullopt);
    EXPECT_EQ(boosters->GetNumberOfBoosters("A"), 3);
    EXPECT_EQ(boosters->GetNumberOfBoosters(""), 0);
}

TEST_F(BoostersForSagaTest, TheWantedListGivesTheUnlockedOnesThenRepeatsThem) {
    farthest->index = 5;
    metadata = {Booster("A", 1), Booster("B", 10), Booster("C", 2)};
    struct Case {
        Items wanted;
        int n;
        std::size_t size;
        Items head;
    };
    // At farthest 5, A (1) and C (2) are unlocked and B (10) is not. Asking for 4 gives A, C and
    // two repeats. Asking for 1 still gives both, so the number is a minimum and cuts nothing off.
    // B alone is locked and yet given twice, while an empty wish gives an empty list.
    for (const Case& c : {Case{{"A", "B", "C"}, 4, 4, {"A", "C"}}, Case{{"A", "B", "C"}, 1, 2, {"A", "C"}}, Case{{"B"}, 2, 2, {"B", "B"}},
                          Case{{}, 2, 0, {}}}) {
        const Items given = boosters->GetUnlockedBoostersFromWantedList(c.wanted, c.n);
        // The size has to be right before the iterator arithmetic below, which would run past the
        // end of a shorter list.
        ASSERT_EQ(given.size(), c.size) << c.n;
        EXPECT_EQ(Items(given.begin(), given.begin() + static_cast<long>(c.head.size())), c.head);
        // The entries after the head are picked at random, so the check is which boosters they may
        // be, not their order.
        for (std::size_t i = c.head.size(); i < given.size(); ++i) EXPECT_TRUE(given[i] == "A" || given[i] == "C") << given[i];
    }
    // Neither wanted booster unlocked: the first one, as often as asked.
    metadata = {Booster("A", 30), Booster("B", 40)};
    EXPECT_EQ(boosters->GetUnlockedBoostersFromWantedList({"A", "B"}, 3), (Items{"A", "A", "A"}));
}

TEST_F(BoostersForSagaTest, TheRandomUnlockedBoosterIsOneOfTheUnlocked) {
    // At 5, B (0) and C (5) are unlocked and A (20) is not. B can be picked here although the list
    // of unlocked boosters leaves it out. Twenty draws give a wrong pick several chances to show.
    farthest->index = 5;
    for (int i = 0; i < 20; ++i) {
        const auto picked = boosters->GetRandomUnlockedBoosterType();
        ASSERT_NE(picked, nullptr);
        EXPECT_TRUE(picked->Id == "B" || picked->Id == "C") << picked->Id.ToString();
    }
    metadata = {Booster("A", 20)};
    // With A alone, locked until 20, there is nothing to pick from, and the answer is null instead
    // of a call to the pick with n = 0.
    EXPECT_EQ(boosters->GetRandomUnlockedBoosterType(), nullptr);
}

TEST_F(BoostersForSagaTest, MarksLiveInTheSettingsObjectAndSaveOnEveryChange) {
    boosters->MarkBoosterToGetAttention("A", true);
    EXPECT_TRUE(boosters->IsBoosterNeedingAttention("A"));
    EXPECT_EQ(getter->state->NeedAttention, (std::map<std::string, std::int32_t>{{"A", 1}}));
    EXPECT_EQ(settings->saves, 1);
    // The store may hand over another object: the next query reads it.
    getter->state = std::make_shared<BoosterManagerPersistableState>();
    EXPECT_FALSE(boosters->IsBoosterNeedingAttention("A"));
    boosters->MarkBoosterToGetAttention("A", true);
    boosters->MarkBoosterToGetAttention("A", false);
    EXPECT_FALSE(boosters->IsBoosterNeedingAttention("A"));
    // The first mark saved once; setting and then removing it on the new object saved twice more,
    // which makes 3. A removal is saved just as a mark is.
    EXPECT_EQ(settings->saves, 3);
}

TEST(BoosterManagerStateTest, AMergeAddsMarksAndRemovesNone) {
    struct Case {
        std::map<std::string, std::int32_t> local, incoming, merged;
    };
    // Counts are not added up: 1 here and 3 there give 3, not 4. A mark missing from the incoming
    // side keeps its local count of 2.
    for (const Case& c : {Case{{{"A", 1}}, {{"B", 1}}, {{"A", 1}, {"B", 1}}},
                          // Removed here, still marked elsewhere: it comes back.
                          Case{{}, {{"A", 1}}, {{"A", 1}}}, Case{{{"A", 1}}, {{"A", 3}}, {{"A", 3}}}, Case{{{"A", 2}}, {}, {{"A", 2}}}}) {
        BoosterManagerPersistableState local, incoming;
        local.NeedAttention = c.local;
        incoming.NeedAttention = c.incoming;
        local.MergeFromOther(incoming, nullptr);
        EXPECT_EQ(local.NeedAttention, c.merged);
    }
}

TEST_F(BoostersForSagaTest, TheStartFlowsMarksAreTheSettingsObjects) {
    getter->state->NeedAttention = {{"A", 3}, {"B", 1}};
    VantrelModules::Inventory::BoosterMarksState marks(getter, settings);
    auto& held = marks.Get();
    // The start flow works on a set of names, so the counts 3 and 1 are not visible in it.
    EXPECT_EQ(held.boostersNeedingAttention, (std::set<std::string>{"A", "B"}));
    held.boostersNeedingAttention.erase("B");
    held.boostersNeedingAttention.insert("C");
    marks.SaveLocalSettings();
    // Saving carries the set's changes back into the map: A was not touched and keeps its 3, B is
    // gone, and C is new and starts at 1. Writing the set back as plain ones would lose A's count.
    EXPECT_EQ(getter->state->NeedAttention, (std::map<std::string, std::int32_t>{{"A", 3}, {"C", 1}}));
    EXPECT_EQ(settings->saves, 1);
    EXPECT_TRUE(boosters->IsBoosterNeedingAttention("C"));
}

TEST(BoostersForSagaServicesTest, EveryServiceButThePickIsNeeded) {
    // Services with no member set are refused at construction, so a manager cannot exist that
    // would fail at its first query.
    EXPECT_THROW(BoostersForSaga(BoostersForSaga::Services{}), std::invalid_argument);
}

}  // namespace boosters_unlock_test
