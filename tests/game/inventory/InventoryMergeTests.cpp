// The merge of a downloaded cloud copy into the local "in": three ways for most items, by maximum
// for lives and without a last copy, never below 0, each merged item announced.
#include "tests/game/inventory/InventoryFixture.h"

#include <map>
#include <optional>

namespace inventory_test {
namespace {

InventoryPersistableState With(std::map<std::string, int> items) {
    InventoryPersistableState state;
    state.items = std::move(items);
    return state;
}

TEST_F(InventoryTest, TheMergeKeepsBothSidesChangesAndAnnouncesEveryMergedItem) {
    struct Case {
        const char* item;
        std::optional<int> last;  // none: no last cloud copy
        int local;
        int newest;
        int merged;
    };
    const Case cases[] = {
        {"Coin", 100, 120, 90, 110},
        {"Life", 100, 120, 90, 120},  // by maximum
        {"Coin", std::nullopt, 120, 90, 120},
        {"Coin", std::nullopt, 30, 90, 90},
        {"Coin", 100, 10, 20, 0},  // three ways below 0
        {"Coin", 5, 5, 5, 5},      // nothing changed: announced all the same
    };
    for (const Case& c : cases) {
        Stored(c.item, c.local);
        Stored("OnlyHere", 4);
        changes.clear();
        const InventoryPersistableState newest = With({{c.item, c.newest}});
        const InventoryPersistableState last = With(c.last ? std::map<std::string, int>{{c.item, *c.last}} : std::map<std::string, int>{});
        manager->Coins();  // the manager reads, and so listens to, the store's object
        store->state->MergeFromOther(newest, c.last ? &last : nullptr);
        EXPECT_EQ(store->state->items[c.item], c.merged) << c.item << " " << c.local << " " << c.newest;
        EXPECT_EQ(store->state->items["OnlyHere"], 4) << "an item only local is untouched";
        ASSERT_EQ(changes.size(), 1u) << c.item << " " << c.local << " " << c.newest;
        EXPECT_EQ(changes[0].change.Item, c.item);
        EXPECT_EQ(changes[0].change.ChangeByAmount, c.merged - c.local);
        EXPECT_EQ(changes[0].change.ProductOrCause, std::optional<std::string>("mergeFromCloud"));
        EXPECT_EQ(changes[0].change.TransactionId, std::nullopt);
    }
    EXPECT_EQ(store->saves, 0) << "the store saves after the merge, not the inventory";
}

TEST_F(InventoryTest, TheMergeLeavesReservationsAlone) {
    Stored("Coin", 100);
    manager->Reserve("Coin", 40);
    store->state->MergeFromOther(With({{"Coin", 150}}), nullptr);
    EXPECT_EQ(manager->GetReservedAmount("Coin"), 40);
    EXPECT_EQ(manager->Coins(), 110);
}

}  // namespace
}  // namespace inventory_test
