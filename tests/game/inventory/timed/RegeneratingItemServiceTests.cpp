// An item that comes back one unit per period up to its maximum: the catch-up after time away,
// the timer started below the maximum (never restarted) and removed at it, and other timers left alone.
#include "game/inventory/timed/RegeneratingItemService.h"
#include "services/economy/ports/InMemoryInventory.h"
#include "tests/game/inventory/timed/TimedFakes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace timed_test {
namespace {

// The timer's name is made of the service's name and the item's, so each regenerating item has a
// timer of its own.
constexpr const char* kTimer = "RegeneratingItemService_Life";

class RegeneratingItemServiceTest : public ::testing::Test {
protected:
    // The service is given the tracker and inventory held at the time of the call, so a test that
    // replaces them must do so first. Assigning done also drops the subscription to an earlier
    // service.
    std::unique_ptr<Vantrel::RegeneratingItemService> Service(int max, int period) {
        auto service = std::make_unique<Vantrel::RegeneratingItemService>(tracker, inventory, economy::InventoryItem::Life, max, period);
        done = service->TimerDone().Subscribe([this] { ++timersDone; });
        return service;
    }
    std::shared_ptr<ClockTimeTracker> tracker = std::make_shared<ClockTimeTracker>();
    std::shared_ptr<economy::InMemoryInventory> inventory = std::make_shared<economy::InMemoryInventory>();
    int timersDone = 0;
    engine::Subscription done;
};

TEST_F(RegeneratingItemServiceTest, AnExpiryCreditsOneUnitAndEveryWholePeriodMissedUpToTheMaximum) {
    struct Case {
        const char* what;
        int period;
        int amount;
        std::int64_t timerDuration;
        // Seconds between the timer's expiry and the check that notices it.
        std::int64_t expiredAgo;
        int expectedAmount;
        std::optional<std::int64_t> nextTimer;  // its duration; none: no timer runs
    };
    // The expiry gives one unit, and each whole period since gives another. In the second case 650
    // / 300 adds 2 more, so 1 becomes 4, and the 50 seconds left over shorten the next timer to
    // 250. The first case reaches 5 the same way and needs no timer. A year holds 17520 periods of
    // 1800 seconds, but the amount stops at 5. With a period of 0 nothing is divided: one unit is
    // added, and the next timer of 0 - 650 is already over.
    const Case cases[] = {
        {"away long enough to fill up", 300, 2, 300, 650, 5, std::nullopt},
        {"away, short of the maximum", 300, 1, 300, 650, 4, 250},
        {"noticed at once", 300, 1, 300, 0, 2, 300},
        {"a year away", 1800, 0, 1800, 365LL * 24 * 3600, 5, std::nullopt},
        {"no regeneration time: no catch-up, the next unit at the next check", 0, 1, 0, 650, 2, -650},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        inventory = std::make_shared<economy::InMemoryInventory>();
        tracker = std::make_shared<ClockTimeTracker>();
        timersDone = 0;
        inventory->SetAmount(economy::InventoryItem::Life, c.amount);
        // Puts in a timer begun before the service existed: 300 long and started 950 seconds ago
        // means it expired 650 ago. It has to be there before the service is built, which must
        // take it over and not start a new one.
        tracker->Started(kTimer, c.timerDuration, c.timerDuration + c.expiredAgo);
        auto service = Service(5, c.period);
        std::vector<int> credits;
        // Subscribed after the starting amount is set, so only the service's own credits are
        // collected.
        engine::Subscription heard = inventory->InventoryChanged().Subscribe([&](const economy::ItemChangeInfo* change) {
            credits.push_back(change->ChangeByAmount);
            EXPECT_EQ(change->ProductOrCause, std::nullopt) << "regeneration stays out of analytics";
        });

        tracker->Check();

        EXPECT_EQ(inventory->GetAmount(economy::InventoryItem::Life), c.expectedAmount);
        // At most one credit for the expiry and one for all missed periods together, even after a
        // year away.
        EXPECT_LE(credits.size(), 2u) << "the missed periods are credited at once, not one by one";
        EXPECT_EQ(timersDone, 1);
        if (c.nextTimer)
            EXPECT_EQ(tracker->Duration(kTimer), *c.nextTimer);
        else
            EXPECT_FALSE(tracker->HasTimer(kTimer));
    }
}

TEST_F(RegeneratingItemServiceTest, BelowTheMaximumATimerRunsAndIsNeverRestartedAndAtTheMaximumNoneDoes) {
    inventory->SetAmount(economy::InventoryItem::Life, 5);
    auto service = Service(5, 300);
    EXPECT_FALSE(tracker->HasTimer(kTimer));
    EXPECT_EQ(service->GetSecondsLeftForRegeneration(), 0);

    inventory->Consume(economy::InventoryItem::Life, 1, std::string("level"));
    EXPECT_EQ(tracker->Left(kTimer), 300);
    tracker->Pass(100);
    inventory->Consume(economy::InventoryItem::Life, 1, std::string("level"));
    // The second unit was lost 100 seconds into the timer and 200 remain. A restart would show 300
    // and cost the player the time already waited.
    EXPECT_EQ(service->GetSecondsLeftForRegeneration(), 200) << "a running timer is kept";

    // Reaching the maximum by any change stops it; a lower maximum too.
    inventory->Add(economy::InventoryItem::Life, 2, std::string("ShopItemLives"));
    EXPECT_FALSE(tracker->HasTimer(kTimer));
    inventory->Consume(economy::InventoryItem::Life, 2, std::string("level"));
    ASSERT_TRUE(tracker->HasTimer(kTimer));
    // The amount is 3 after the last consumption, so a maximum of 3 makes it full without any
    // change to the inventory.
    service->ChangeMaxItems(3);
    EXPECT_FALSE(tracker->HasTimer(kTimer));
    service->ChangeMaxItems(8);
    // Raising the maximum to 8 starts a new timer with a full period; nothing is kept of the one
    // removed before.
    EXPECT_EQ(tracker->Left(kTimer), 300);
    EXPECT_TRUE(service->LivesAreRegenerating());
}

TEST_F(RegeneratingItemServiceTest, OtherTimersAndOtherItemsAreLeftAlone) {
    inventory->SetAmount(economy::InventoryItem::Life, 1);
    auto service = Service(5, 300);
    // Shares the prefix with the service's own timer, so a service that compared only the
    // beginning of the name would credit a life when it expires.
    tracker->AddTimer("RegeneratingItemService_TournamentLife", 10);
    tracker->Pass(10);
    inventory->Add(economy::InventoryItem::TournamentLife, 3);
    EXPECT_EQ(inventory->GetAmount(economy::InventoryItem::Life), 1);
    EXPECT_EQ(timersDone, 0);
    // The 10 seconds passed for both timers, and the service's own one runs on from 300 to 290.
    EXPECT_EQ(tracker->Left(kTimer), 290);

    service->AdjustExistingTimeStampDuration(60);
    // The adjustment sets the time left: 60 from now, not 60 less the 10 seconds already passed.
    EXPECT_EQ(tracker->Left(kTimer), 60);
    tracker->Pass(60);
    EXPECT_EQ(inventory->GetAmount(economy::InventoryItem::Life), 2);
    // Only the running timer was shortened. The one after it has the full period of 300 again.
    EXPECT_EQ(tracker->Left(kTimer), 300);
}

}  // namespace
}  // namespace timed_test
