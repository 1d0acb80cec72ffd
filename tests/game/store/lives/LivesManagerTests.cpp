// The player's lives: the cap by login state and raised maximum, the fill of the first login, the
// catch-up after time away, refill tokens and unlimited lives, the charge after a lost level, and
// the events in the order features hear them.
#include "tests/game/store/lives/LivesFixture.h"

#include <optional>
#include <string>
#include <vector>

namespace lives_test {
namespace {

// Drives the manager from outside, through the inventory, the account, the tracker and boot, and
// compares lives, timers and the order of events. A test usually sets amounts and running timers,
// starts a manager, drops the events of the start where they do not matter, and then checks one
// step at a time. A new start of the game is played by releasing the manager and replacing the
// life cycle while inventory, stores, account and tracker stay. The constant is the key under
// which the tests look up or plant the regeneration timer, so it must equal the manager's own.
constexpr const char* kRegeneration = "RegeneratingItemService_Life";

TEST_F(LivesTest, TheCapFollowsTheLoginAndOnlyTheFirstLoginOnTheDeviceFills) {
    inventory->SetAmount(InventoryItem::Life, 3);
    auto lives = Start();
    EXPECT_EQ(lives->RegenerationCap(), 5);
    EXPECT_EQ(lives->LifeRegenerationMaxCount(), 5);
    Take();

    account->LogIn();
    EXPECT_EQ(lives->RegenerationCap(), 7);
    EXPECT_EQ(Lives(), 7);
    // The cap goes from 5 to 7 and the lives from 3 to 7, so the login reports 4. The order is
    // part of the check: the new count comes first, then the fill, then the login's share.
    EXPECT_EQ(Take(), (std::vector<std::string>{"LivesChanged 7/7 every 1800", "LivesFilled", "FilledUpByLoggingIn 4"}));
    EXPECT_EQ(record->value, std::optional<std::string>("{\"hcp\":true}"));

    // A logout keeps the higher cap until the next start; a second login does not fill.
    inventory->Consume(InventoryItem::Life, 2, std::string("level"));
    account->LogOut();
    EXPECT_EQ(lives->RegenerationCap(), 7);
    account->LogIn();
    EXPECT_EQ(Lives(), 5);
    // The one event comes from consuming 2 of 7 lives; neither the logout nor the second login
    // adds another.
    EXPECT_EQ(Take(), std::vector<std::string>{"LivesChanged 5/7 every 1800"});

    account->LogOut();
    // The old manager is released before the next one starts, so that two managers do not both
    // answer the shared inventory and account.
    lives.reset();
    lifeCycle = std::make_shared<LifeCycle>();
    auto nextStart = Start();
    EXPECT_EQ(nextStart->RegenerationCap(), 5);
    account->LogIn();
    EXPECT_EQ(Lives(), 5) << "this device has filled on a login before";
    EXPECT_EQ(Take(), std::vector<std::string>{});
}

TEST_F(LivesTest, TimeAwayIsCreditedAtTheFirstCheckAndTheNextLifeKeepsItsSchedule) {
    // Left with 1 of 5 lives and a full interval to go; back 3.5 intervals later.
    inventory->SetAmount(InventoryItem::Life, 1);
    // The arguments are the timer's length and the time already gone. 6300 s at 1800 s a life is
    // 3.5 intervals: three lives are due, taking 1 to 4, and the half interval already served
    // leaves 900 s to the next.
    tracker->Started(kRegeneration, 1800, 6300);
    auto lives = Start();
    tracker->Check();
    EXPECT_EQ(Lives(), 4);
    EXPECT_EQ(lives->GetRegenerationTimeLeft(), 900);
    // The first life is announced by itself and the other two together, while the regeneration
    // event comes once for the whole catch-up.
    EXPECT_EQ(Take(), (std::vector<std::string>{"LivesChanged 2/5 every 1800", "LivesChanged 4/5 every 1800", "LifeWasRegenerated"}));
    tracker->Pass(900);
    EXPECT_EQ(Lives(), 5);
    // At the cap no next life is due, so the time left is 0.
    EXPECT_EQ(lives->GetRegenerationTimeLeft(), 0);
}

TEST_F(LivesTest, LivesAboveTheCapStayAndNothingRegenerates) {
    inventory->SetAmount(InventoryItem::Life, 12);
    auto lives = Start();
    EXPECT_FALSE(tracker->HasTimer(kRegeneration));
    EXPECT_EQ(lives->GetRegenerationTimeLeft(), 0);
    // With 12 lives and a cap of 5, filling must not cut the amount down. Both this call and the
    // token still announce a fill, but no change of lives, since the count stays the same.
    lives->FillAllLives();
    inventory->Add(InventoryItem::ExtraLives, 1, std::string("ShopItemExtraLives"));
    EXPECT_EQ(Lives(), 12);
    EXPECT_EQ(Take(), (std::vector<std::string>{"LivesFilled", "LivesFilled"}));
}

TEST_F(LivesTest, ExtraLivesFillAndLeaveNoToken) {
    inventory->SetAmount(InventoryItem::Life, 1);
    auto lives = Start();
    Take();
    // Two tokens arrive in one change: both are used up, yet the lives are filled and announced
    // once.
    inventory->Add(InventoryItem::ExtraLives, 2, std::string("ShopItemExtraLives"));
    EXPECT_EQ(Lives(), 5);
    EXPECT_EQ(inventory->GetAmount(InventoryItem::ExtraLives), 0);
    EXPECT_FALSE(tracker->HasTimer(kRegeneration));
    EXPECT_EQ(Take(), (std::vector<std::string>{"LivesChanged 5/5 every 1800", "LivesFilled"}));
}

// The grant's own consume is a change of "UnlimitedLives" too: it must not grant again.
TEST_F(LivesTest, AnUnlimitedLivesGrantStacksOnTheTimeLeftOnceAndLeavesNoToken) {
    inventory->SetAmount(InventoryItem::Life, 2);
    // 3000 of 3600 s are gone, so 600 s are left when the grant arrives.
    tracker->Started(LivesManager::kUnlimitedLivesTimer, 3600, 3000);
    auto lives = Start();
    Take();

    inventory->Add(InventoryItem::UnlimitedLives, 3600, std::string("ShopItemUnlimitedLives"));

    // The granted amount counts seconds: 600 left plus 3600 gives 4200. A second grant would show
    // here as a longer time and below as another log line.
    EXPECT_EQ(tracker->Left(LivesManager::kUnlimitedLivesTimer), 4200);
    EXPECT_EQ(lives->GetTimeLeftForInfiniteLives(), 4200);
    EXPECT_TRUE(lives->HasUnlimitedLives());
    EXPECT_EQ(Lives(), 5);
    EXPECT_EQ(inventory->GetAmount(InventoryItem::UnlimitedLives), 0);
    EXPECT_EQ(analytics->logged, std::vector<std::string>{"UnlimitedLives 3600 after 600"});
    // The grant also fills the lives from 2 to 5, but announces this as a change of lives and not
    // as LivesFilled.
    EXPECT_EQ(Take(), (std::vector<std::string>{"LivesChanged 5/5 every 1800", "UnlimitedLivesChanged"}));

    tracker->Pass(4200);
    EXPECT_FALSE(lives->HasUnlimitedLives());
    EXPECT_EQ(Lives(), 5) << "the end of unlimited lives takes none";
    EXPECT_EQ(Take(), std::vector<std::string>{"UnlimitedLivesChanged"});
}

TEST_F(LivesTest, AGrantOfMinusOneLastsTheConfiguredLength) {
    auto lives = Start();
    // Calls the manager directly, without a token in the inventory; -1 stands for the configured
    // 3600 s.
    lives->EnableUnlimitedLives(economy::ItemChangeInfo{InventoryItem::UnlimitedLives, -1, std::string("reward")});
    EXPECT_EQ(lives->GetTimeLeftForInfiniteLives(), 3600);
}

TEST_F(LivesTest, ALifeIsChargedUnlessASecondOfUnlimitedLivesIsLeft) {
    struct Case {
        const char* what;
        // No value means that no timer exists, whereas 0 means a timer that has run out but is
        // still registered.
        std::optional<std::int64_t> unlimitedLeft;
        int lives;
        int livesAfter;
        bool outOfLivesAfter;
    };
    const Case cases[] = {
        {"no unlimited lives", std::nullopt, 3, 2, false},
        {"the last life", std::nullopt, 1, 0, true},
        {"none left to take", std::nullopt, 0, 0, true},
        {"unlimited lives run", 1, 1, 1, false},
        {"unlimited lives ran out", 0, 1, 0, true},
        {"out of lives while unlimited lives run", 600, 0, 0, true},
    };
    auto lives = Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one manager and one tracker, so a timer left by the case before would
        // decide this one.
        if (const auto timer = tracker->GetTimer(LivesManager::kUnlimitedLivesTimer)) tracker->RemoveTimer(timer);
        // The tracker wants the time gone: 1 s left is a timer started 3599 s ago. With 0 left the
        // timer is still present, so the charge has to depend on the remaining time and not on the
        // timer's existence.
        if (c.unlimitedLeft) tracker->Started(LivesManager::kUnlimitedLivesTimer, 3600, 3600 - *c.unlimitedLeft);
        inventory->SetAmount(InventoryItem::Life, c.lives);
        lives->UseLifeIfNotUnlimited("");
        EXPECT_EQ(Lives(), c.livesAfter);
        // Being out of lives looks at the count alone, so it is true at 0 lives even with 600 s of
        // unlimited lives left.
        EXPECT_EQ(lives->IsOutOfLives(), c.outOfLivesAfter);
    }
}

TEST_F(LivesTest, ARaisedMaximumIsStoredAndFilledAndDroppingItRestoresTheConfiguredOne) {
    inventory->SetAmount(InventoryItem::Life, 2);
    auto lives = Start();
    Take();

    lives->ChangeMaxLives(10);
    EXPECT_EQ(maxLives->value, std::optional<std::string>("10"));
    EXPECT_EQ(lives->RegenerationCap(), 10);
    EXPECT_EQ(Lives(), 10);
    EXPECT_EQ(Take(), (std::vector<std::string>{"LivesChanged 10/10 every 1800", "LivesFilled", "MaxLivesChanged 10"}));

    // Kept across a start.
    lives.reset();
    lifeCycle = std::make_shared<LifeCycle>();
    lives = Start();
    EXPECT_EQ(lives->RegenerationCap(), 10);

    // Zero removes the stored maximum, so the configured 5 applies again. The 10 lives stay above
    // that cap, and the event carries the restored 5, not the 0 passed in.
    lives->ChangeMaxLives(0);
    EXPECT_EQ(maxLives->value, std::nullopt);
    EXPECT_EQ(lives->RegenerationCap(), 5);
    EXPECT_EQ(Lives(), 10);
    EXPECT_EQ(Take(), std::vector<std::string>{"MaxLivesChanged 5 restored"});
}

TEST_F(LivesTest, AnUnreadableStoreCountsAsNothingStored) {
    maxLives->value = "ten";
    record->value = "{not json";
    auto lives = Start();
    EXPECT_EQ(lives->LifeRegenerationMaxCount(), 5);
    account->LogIn();
    EXPECT_EQ(Lives(), 7) << "a fresh record: the first login fills";
}

TEST_F(LivesTest, NothingHappensBeforeBootCompletes) {
    inventory->SetAmount(InventoryItem::Life, 1);
    auto lives = Start(false);
    inventory->Add(InventoryItem::ExtraLives, 1, std::string("gift"));
    // The token and the login both arrive before boot, when the manager must not react: no timer,
    // no fill and no event.
    account->LogIn();
    EXPECT_EQ(tracker->Count(), 0u);
    EXPECT_EQ(lives->GetRegenerationTimeLeft(), 0);
    EXPECT_EQ(Lives(), 1);
    EXPECT_TRUE(events.empty());

    lifeCycle->BootWasCompleted();
    // At boot the manager takes up the login that already happened, so the cap is 7, and
    // regeneration starts with a full interval.
    EXPECT_EQ(lives->RegenerationCap(), 7);
    EXPECT_EQ(tracker->Left(kRegeneration), 1800);
}

}  // namespace
}  // namespace lives_test
