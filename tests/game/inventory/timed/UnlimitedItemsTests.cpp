// Unlimited boosters as time: a grant becomes (or extends) the ordinary item's timer, is logged and
// announced, and leaves the inventory as it was; the ordinary item is asked for its time; the end
// of the time is announced with the variant.
#include "game/boot/glue/api/ModuleProviderInterfaces.h"
#include "game/inventory/timed/UnlimitedItems.h"
#include "game/inventory/timed/UnlimitedItemsAnalytics.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "tests/game/inventory/InventoryFixture.h"
#include "tests/game/inventory/timed/TimedFakes.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace inventory_test {
namespace {

namespace Timed = VantrelModules::PuzzleGame::Inventory;
using timed_test::ClockTimeTracker;

// The game's three variants, and one the game calls unlimited without naming its ordinary item.
class Provider final : public Fablewick::IUnlimitedItemsProvider {
public:
    bool IsUnlimitedType(const std::string& item) override { return std::find(list.begin(), list.end(), item) != list.end(); }
    std::string GetCorrespondingNonUnlimitedItem(const std::string& item) override {
        const auto found = ordinary.find(item);
        // Without a mapping the item itself comes back, so the caller gets a usable id and not an
        // empty one.
        return found == ordinary.end() ? item : found->second;
    }
    const std::vector<std::string>& GetItemsThatCouldBeUnlimited() override { return list; }

    // BoosterMystery_Unlimited is in this list but not in `ordinary`, which makes it the unmapped
    // variant.
    std::vector<std::string> list{"BoosterShield_Unlimited", "BoosterSuperAim_Unlimited", "BoosterSuperQueue_Unlimited", "BoosterMystery_Unlimited"};
    std::map<std::string, std::string> ordinary{{"BoosterShield_Unlimited", "BoosterShield"},
                                                {"BoosterSuperAim_Unlimited", "BoosterSuperAim"},
                                                {"BoosterSuperQueue_Unlimited", "BoosterSuperQueue"}};
};

class UnlimitedItemsTest : public InventoryTest {
protected:
    UnlimitedItemsTest() {
        // Both handlers write to one list with a prefix, so a test checks the order across the two
        // events as well as their number.
        activated = unlimited.UnlimitedItemActivated().Subscribe([this](const economy::InventoryItem& item) { heard.push_back("activated " + item); });
        expired = unlimited.TimeExpired().Subscribe([this](const economy::InventoryItem& item) { heard.push_back("expired " + item); });
    }

    std::shared_ptr<ClockTimeTracker> tracker = std::make_shared<ClockTimeTracker>();
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    // Built from `tracker` and `analytics`, so it has to be declared after them: members are
    // initialised in order of declaration.
    Timed::UnlimitedItems unlimited{manager, tracker, std::make_shared<Provider>(), std::make_shared<Timed::UnlimitedItemsAnalytics>(analytics)};
    std::vector<std::string> heard;
    // Declared after `heard` and `unlimited`, the subscriptions are destroyed before the list
    // their handlers write to.
    engine::Subscription activated;
    engine::Subscription expired;
};

TEST_F(UnlimitedItemsTest, AGrantStartsOrExtendsTheOrdinaryItemsTimerAndLeavesTheInventoryAsItWas) {
    struct Case {
        const char* what;
        std::optional<int> secondsLeft;  // of BoosterShield_TimeStamp before the grant; none: no timer
        int granted;
        int total;
        const char* currentlyActive;
    };
    // The total is what was left plus the grant: 600 + 3600 = 4200. With 0 s left it is the grant
    // alone, and the booster counts as inactive although its timer still exists.
    const Case cases[] = {
        {"no timer runs", std::nullopt, 3600, 3600, "False"},
        {"600 s are left", 600, 3600, 4200, "True"},
        {"the timer ran out but was not checked yet", 0, 1800, 1800, "False"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before left its timer running; without this the next one would not start from
        // its own `secondsLeft`.
        if (const auto timer = tracker->GetTimer("BoosterShield_TimeStamp")) tracker->RemoveTimer(timer);
        // For 600 s left the timer is backdated by 3000 of its 3600 s. For 0 it is backdated by
        // all 3600, and as no check runs it is still in the tracker at the grant.
        if (c.secondsLeft) tracker->Started("BoosterShield_TimeStamp", 3600, 3600 - *c.secondsLeft);
        analytics->events.clear();
        heard.clear();
        // An amount other than 0 shows that the grant neither adds to the stored count nor clears
        // it.
        Stored("BoosterShield_Unlimited", 2);

        manager->Add("BoosterShield_Unlimited", c.granted, std::string("ShopItemShield"));

        // One timer, because an extension goes under the same name and adds no second one.
        EXPECT_EQ(tracker->Count(), 1u);
        EXPECT_EQ(tracker->Left("BoosterShield_TimeStamp"), c.total);
        EXPECT_EQ(manager->GetStoredAmount("BoosterShield_Unlimited"), 2);
        EXPECT_EQ(heard, std::vector<std::string>{"activated BoosterShield_Unlimited"});
        // Asserted and not just expected, as the next line reads the first event.
        ASSERT_EQ(analytics->Names(), std::vector<std::string>{"unlimitedItemActivated"});
        const auto& event = analytics->events[0];
        EXPECT_EQ(event.Param("ItemType"), "BoosterShield_Unlimited");
        // The grant by itself; the next parameter carries the sum with the time that was left.
        EXPECT_EQ(event.Param("TimeUnlimited"), std::to_string(c.granted));
        EXPECT_EQ(event.Param("TotalTimeUnlimited"), std::to_string(c.total));
        EXPECT_EQ(event.Param("CurrentlyActive"), c.currentlyActive);
        EXPECT_EQ(event.Param("ShopItemProduct"), "ShopItemShield");
    }
}

TEST_F(UnlimitedItemsTest, TheOrdinaryItemIsAskedForItsTimeAndAnUnmappedVariantIsTimedUnderItsOwnId) {
    // Without a timer the answer is 0, unlike the fake tracker's `Left`, which gives -1.
    EXPECT_EQ(unlimited.GetTimeLeftInSeconds("BoosterShield"), 0);
    EXPECT_FALSE(unlimited.HasUnlimitedTime("BoosterShield"));

    manager->Add("BoosterSuperAim_Unlimited", 900, std::string("gift"));
    manager->Add("BoosterMystery_Unlimited", 60, std::string("gift"));
    // One step serves both items: 900 - 100 leaves 800, while the 60 s timer runs out and is
    // reported and removed.
    tracker->Pass(100);

    EXPECT_EQ(unlimited.GetTimeLeftInSeconds("BoosterSuperAim"), 800);
    EXPECT_TRUE(unlimited.HasUnlimitedTime("BoosterSuperAim"));
    // The running timer is keyed by the ordinary item, so asking with the variant's own id finds
    // no time.
    EXPECT_FALSE(unlimited.HasUnlimitedTime("BoosterSuperAim_Unlimited"));
    // The provider maps this item to itself, so its timer's name is built from the variant's full
    // id.
    EXPECT_EQ(tracker->Left("BoosterMystery_Unlimited_TimeStamp"), -1) << "the expired timer is gone";
    EXPECT_EQ(heard, (std::vector<std::string>{"activated BoosterSuperAim_Unlimited", "activated BoosterMystery_Unlimited",
                                                "expired BoosterMystery_Unlimited"}));
}

TEST_F(UnlimitedItemsTest, TakingAVariantAndChangingAnOrdinaryItemStartNoTime) {
    Stored("BoosterShield_Unlimited", 5);
    // A change that lowers the amount of a variant is not a grant and must not reach the timers.
    manager->Consume("BoosterShield_Unlimited", 3, std::string("fix"));
    // The same number that would be an hour for the variant is a plain count for the ordinary
    // item, as the last check of this test shows.
    manager->Add("BoosterShield", 3600, std::string("ShopItemShield"));
    EXPECT_EQ(tracker->Count(), 0u);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_EQ(manager->GetStoredAmount("BoosterShield"), 3600);
}

// Timers are keyed by the ordinary item: its expiry names the variant, once.
TEST_F(UnlimitedItemsTest, TheEndOfATimerIsAnnouncedWithItsVariantOnce) {
    manager->Add("BoosterShield_Unlimited", 60, std::string("gift"));
    // A timer that belongs to no booster. It expires in the first step, and its expiry must not be
    // announced as an item's.
    tracker->AddTimer("SomethingElse_TimeStamp", 10);
    // Drops the "activated" entry of the grant, so that what follows is about expiry alone.
    heard.clear();
    tracker->Pass(30);
    EXPECT_TRUE(heard.empty());
    // Brings the total to 60 s, where nothing is left and the check reports the timer.
    tracker->Pass(30);
    EXPECT_EQ(heard, std::vector<std::string>{"expired BoosterShield_Unlimited"});
    EXPECT_FALSE(unlimited.HasUnlimitedTime("BoosterShield"));
}

}  // namespace
}  // namespace inventory_test
