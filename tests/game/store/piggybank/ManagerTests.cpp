// The piggy bank's rules: when it starts and which state it is in, how it fills, what an opening
// does, how a purchase reaches it through the shop, and how two copies of "pb" merge.
#include "tests/game/store/piggybank/PiggyFakes.h"

#include <optional>

namespace piggy_test::manager {

using ManagerTest = PiggyTest;

TEST_F(ManagerTest, AStateFollowsTheStartTheTutorialTheFreeOpenLevelAndTheCoins) {
    struct Case {
        const char* what;
        bool enabled;
        int startingLevel;
        bool tutorialShown;
        // The level of the last free opening, or -1 before the first. The next one is due at
        // StartingLevel + 5 while this is -1, and at this level + 10 afterwards: 12 gives 17, and
        // 17 gives 27.
        int freeOpenLevel;
        int coins;
        int farthest;
        PiggyBankState expected;
    };
    // The rows also fix the precedence. A due free opening needs no coins and goes before a paid
    // one: 300 coins at level 30 are above the paid threshold of 100, yet the state is FreeOpening
    // because level 17 has been passed.
    const Case cases[] = {
        {"not started", true, -1, false, -1, 0, 12, PiggyBankState::Inactive},
        {"switched off", false, 12, true, -1, 0, 12, PiggyBankState::Inactive},
        {"started, tutorial to come", true, 12, false, -1, 0, 12, PiggyBankState::Tutorial},
        {"below the paid threshold", true, 12, true, -1, 99, 16, PiggyBankState::Locked},
        {"at the paid threshold", true, 12, true, -1, 100, 16, PiggyBankState::PaidOpening},
        {"first free-open level, few coins", true, 12, true, -1, 3, 17, PiggyBankState::FreeOpening},
        {"free-open level passed, full", true, 12, true, -1, 300, 30, PiggyBankState::FreeOpening},
        {"after a free opening at 17", true, 12, true, 17, 120, 26, PiggyBankState::PaidOpening},
        {"the next one at 27", true, 12, true, 17, 0, 27, PiggyBankState::FreeOpening},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        section->config->Enabled = c.enabled;
        // A new state object for each row keeps values from the row before out of this one. It has
        // to be in place before the State() lines, which fill it, and before Make builds the
        // manager on it.
        settings->state = std::make_shared<PB::PiggyBankPersistableState>();
        State().StartingLevel = c.startingLevel;
        State().TutorialShown = c.tutorialShown;
        State().FreeOpenLevel = c.freeOpenLevel;
        State().Capacity = 300;
        State().CollectedCoins = c.coins;
        // Below the required level, so the construction starts nothing.
        Make(1);
        // The state is worked out from the progression when asked for, so raising the level after
        // the construction is enough and no event is needed.
        progression->farthestUnlockedHumanNumber = c.farthest;
        EXPECT_EQ(manager->GetCurrentState(), c.expected);
    }
}

TEST_F(ManagerTest, ANewPlayerStartsAtTheFadeAfterReachingTheLevelAndEachFadeMovesTheStartUntilTheTutorialCloses) {
    Make(9);
    EXPECT_EQ(manager->GetCurrentState(), PiggyBankState::Inactive);
    EXPECT_EQ(State().Capacity, 300);  // the initial capacity is taken at once

    progression->farthestUnlockedHumanNumber = 10;
    // Reaching the required level of 10 does not start the piggy bank by itself. The start waits
    // for the fade to black that follows.
    EXPECT_EQ(manager->GetCurrentState(), PiggyBankState::Inactive);
    fadedToBlack.Invoke();
    EXPECT_EQ(manager->GetCurrentState(), PiggyBankState::Tutorial);
    EXPECT_EQ(State().StartingLevel, 10);

    progression->farthestUnlockedHumanNumber = 12;
    // While the tutorial is open, a fade moves the start to the level the player has now, from 10
    // to 12. The first free opening is counted from there, so it lands on 17 and not on 15.
    fadedToBlack.Invoke();
    EXPECT_EQ(State().StartingLevel, 12);
    manager->TutorialShown();
    EXPECT_EQ(manager->GetNextFreeOpenLevelHumanNumber(), 17);

    progression->farthestUnlockedHumanNumber = 14;
    // After TutorialShown the start is fixed. If this fade still moved it to 14, the free opening
    // would slip from 17 to 19 and keep running ahead of the player.
    fadedToBlack.Invoke();
    EXPECT_EQ(State().StartingLevel, 12);
    EXPECT_EQ(manager->GetNextFreeOpenLevelHumanNumber(), 17);
}

TEST_F(ManagerTest, APlayerFarAlreadyIsStartedByTheConstruction) {
    // Already past the required level, so no fade is needed. The start is the player's present
    // level and not the required one, which keeps free openings from being due at once for all the
    // levels behind.
    Make(25);
    EXPECT_EQ(State().StartingLevel, 25);
    EXPECT_EQ(manager->GetCurrentState(), PiggyBankState::Tutorial);
}

TEST_F(ManagerTest, FreeOpeningsStepByTheIntervalFromTheLastOneEvenFarBehindThePlayerAndPaidOnesKeepIt) {
    Active(12, 40);
    ASSERT_EQ(manager->GetNextFreeOpenLevelHumanNumber(), 17);
    manager->SetCollectedCoins(150);
    // The argument decides the kind of opening, not the current state: a free opening is due here,
    // and the claim still counts as paid. It therefore leaves the free-open level at 17.
    manager->ClaimContent(true);
    EXPECT_EQ(manager->GetNextFreeOpenLevelHumanNumber(), 17);

    std::vector<int> reached;
    // Each free claim moves the level on by 10 from the last opening, not from the player's level
    // 40, so missed openings are all given: 17, 27, 37. The loop ends because 47 is beyond 40, and
    // it relies on ClaimContent(false) to advance the level.
    while (manager->GetCurrentState() == PiggyBankState::FreeOpening) {
        reached.push_back(manager->GetNextFreeOpenLevelHumanNumber());
        manager->AddCoins(10);
        manager->ClaimContent(false);
    }
    EXPECT_EQ(reached, (std::vector<int>{17, 27, 37}));
    EXPECT_EQ(State().FreeOpenLevel, 37);
    EXPECT_EQ(manager->GetNextFreeOpenLevelHumanNumber(), 47);
    EXPECT_EQ(inventory->Coins(), 150 + 3 * 10);
}

TEST_F(ManagerTest, LevelsAndBoostersFillOnlyAnActivePiggyBankUpToItsCapacity) {
    // Level 12 starts the piggy bank at construction, but it stays in the tutorial state, where
    // play adds no coins.
    Make(12);
    provider->levelPlayed.Invoke();
    provider->boosterUsed.Invoke();
    EXPECT_EQ(State().CollectedCoins, 0);  // the tutorial has not closed

    manager->TutorialShown();
    manager->SetCapacity(100);
    // Five below the capacity, so that the coins for the next level played run into the limit and
    // stop at 100.
    manager->SetCollectedCoins(95);
    int updates = 0;
    // Subscribed after the amount was set to 95, so that change is not counted. The four updates
    // below are one level played, the direct set to 50 and two boosters at 5 coins each.
    auto counted = manager->ContentUpdated().Subscribe([&] { ++updates; });
    provider->levelPlayed.Invoke();
    EXPECT_EQ(State().CollectedCoins, 100);
    manager->SetCollectedCoins(50);
    provider->boosterUsed.Invoke();
    provider->boosterUsed.Invoke();
    EXPECT_EQ(State().CollectedCoins, 60);
    EXPECT_EQ(updates, 4);
    // The lower bound is kept by the setter too: a negative amount is stored as 0.
    manager->SetCollectedCoins(-5);
    EXPECT_EQ(State().CollectedCoins, 0);
}

TEST_F(ManagerTest, APaidOpeningEmptiesTheCoinsAndRaisesTheCapacityToItsMaximum) {
    // Level 14 is short of the first free opening at 17, so this is the ordinary case for a paid
    // one.
    Active(12, 14);
    manager->SetCollectedCoins(250);
    manager->UnlockVisualsHandled();
    // The tags are optional, so a change without a cause would be recorded as an empty entry and
    // fail the comparison. The one expected entry also shows that the 250 coins arrive in a single
    // inventory change.
    std::vector<std::optional<std::string>> tags;
    auto changes = inventory->InventoryChanged().Subscribe([&](const economy::ItemChangeInfo* change) { tags.push_back(change->ProductOrCause); });

    manager->ClaimContent(true);
    EXPECT_EQ(State().Capacity, 400);
    EXPECT_EQ(State().CollectedCoins, 0);
    EXPECT_EQ(State().FreeOpenLevel, -1);
    // The flag is cleared by the opening so that the unlock visuals can be handled again the next
    // time the piggy bank fills.
    EXPECT_FALSE(State().UnlockVisualsHandled);
    EXPECT_EQ(inventory->Coins(), 250);
    EXPECT_EQ(tags, (std::vector<std::optional<std::string>>{"PiggyBank"}));
    // This has to be an assertion, since the next lines read events.back(), which is undefined on
    // an empty list.
    ASSERT_EQ(Logged("piggyBankContentPurchased"), 1);
    EXPECT_EQ(analytics->events.back().Param("Content"), "250");
    // The event carries the values from before the opening, 300 and not the new 400, and 250 coins
    // and not 0. They have to be read before the state is changed.
    EXPECT_EQ(analytics->events.back().Param("Capacity"), "300");
    // The capacity went from 300 to 400 and no further increase is left, so 400 is the maximum
    // here.
    EXPECT_EQ(manager->AvailableCapacityIncrease(), 0);
}

TEST_F(ManagerTest, AFreeOpeningLogsTheClaimAndSetsTheLevelJustReached) {
    Active(12, 17);
    manager->SetCollectedCoins(7);
    manager->ClaimContent(false);
    // Here the opening's level and the player's level are both 17. Where they differ, the
    // opening's own level is stored, as the run from 17 to 37 with a player at 40 shows.
    EXPECT_EQ(State().FreeOpenLevel, 17);
    // A free opening empties the coins but does not raise the capacity, unlike a paid one.
    EXPECT_EQ(State().Capacity, 300);
    EXPECT_EQ(inventory->Coins(), 7);
    ASSERT_EQ(Logged("piggyBankContentClaimed"), 1);
    EXPECT_EQ(analytics->events.back().Param("Content"), "7");
    EXPECT_EQ(Logged("piggyBankContentPurchased"), 0);
}

TEST_F(ManagerTest, BothProductsAreBoughtThroughTheShopAndDeliveredAsPiggyBankItems) {
    Active(12, 14);
    manager->SetCollectedCoins(120);
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    Fibers::EnumeratorResult<economy::PurchaseResult> opened;
    fiber.Start(manager->Buy(manager->GetBuyOpenInAppProduct(), opened));
    Steps(fiber);
    ASSERT_EQ(shop->bought.size(), 1u);
    const auto* purchase = dynamic_cast<const P::IAPPurchase*>(shop->bought[0].get());
    ASSERT_NE(purchase, nullptr);
    EXPECT_EQ(purchase->IAPIdentifier(), "PiggyBankOpen");
    // The shop sells one "PiggyBank" item named after the product, not an amount of coins. What it
    // is worth is settled on delivery, when the manager claims the content it holds at that
    // moment.
    EXPECT_EQ(purchase->Rewards(), (std::vector<GI::GameItem>{{"PiggyBank", provider->open->Identifier(), 1}}));
    EXPECT_EQ(State().CollectedCoins, 120);  // nothing before the payment

    shop->Answer(true);
    Steps(fiber);
    EXPECT_TRUE(opened.value().Success);
    EXPECT_EQ(State().CollectedCoins, 0);
    EXPECT_EQ(State().Capacity, 400);
    EXPECT_EQ(inventory->Coins(), 120);

    Fibers::EnumeratorResult<economy::PurchaseResult> offered;
    fiber.Start(manager->Buy(manager->GetOfferInAppProduct(), offered));
    shop->Answer(true);
    Steps(fiber);
    EXPECT_TRUE(offered.value().Success);
    EXPECT_EQ(inventory->GetAmount("BoosterShield"), 2);
    // The offer adds 150 coins to the 120 from the opening, along with the two boosters.
    EXPECT_EQ(inventory->Coins(), 270);
}

TEST_F(ManagerTest, AFailedPaymentAMissingProductOrAnotherProductGivesNothing) {
    Active(12, 14);
    manager->SetCollectedCoins(120);
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    // Starts out as a success, so that the false below must have been written by Buy and cannot be
    // a default left untouched. The missing product is tested the same way.
    Fibers::EnumeratorResult<economy::PurchaseResult> failed(economy::PurchaseResult{true});
    fiber.Start(manager->Buy(manager->GetBuyOpenInAppProduct(), failed));
    shop->Answer(false);
    Steps(fiber);
    EXPECT_FALSE(failed.value().Success);

    Fibers::EnumeratorResult<economy::PurchaseResult> missing(economy::PurchaseResult{true});
    fiber.Start(manager->Buy(nullptr, missing));
    Steps(fiber);
    EXPECT_FALSE(missing.value().Success);
    // Still the one purchase from the failed payment: a null product is answered with a failure
    // before the shop is asked.
    EXPECT_EQ(shop->bought.size(), 1u);

    // Two near misses: the right type with a foreign id, and the right id under another type. Both
    // have to match before a delivery opens the piggy bank.
    delivery->GiveItems({{"PiggyBank", "SomethingElse", 1}, {"Inventory", provider->open->Identifier(), 1}}, {});
    // Without a product from the provider there is nothing to compare the identifier with, so even
    // the right name must leave the state alone.
    provider->open = nullptr;
    manager->HandleIAPSuccess("PiggyBankOpen");
    EXPECT_EQ(State().CollectedCoins, 120);
    EXPECT_EQ(State().Capacity, 300);
    EXPECT_EQ(inventory->Coins(), 0);
}

TEST(PiggyBankMerge, TheLaterFreeOpeningWinsAndTheLargerCapacityAndEitherFlagAlwaysDo) {
    using S = PB::PiggyBankPersistableState;
    auto make = [](int start, int freeOpen, int coins, int capacity, bool tutorial, bool unlock) {
        S s;
        s.StartingLevel = start;
        s.FreeOpenLevel = freeOpen;
        s.CollectedCoins = coins;
        s.Capacity = capacity;
        s.TutorialShown = tutorial;
        s.UnlockVisualsHandled = unlock;
        return s;
    };
    struct Case {
        const char* what;
        S local, cloud, merged;
    };
    // The side with the higher FreeOpenLevel supplies the start, that level and the coins. In the
    // first row the cloud's 20 beats 10, so its 30 coins replace the local 80, which belong to an
    // earlier opening. The capacity is the larger of the two, 500, and a flag set on either side
    // stays set. At equal levels the result has the 80 coins and not the 30.
    const Case cases[] = {
        {"the cloud opened later", make(5, 10, 80, 500, true, false), make(7, 20, 30, 300, false, true), make(7, 20, 30, 500, true, true)},
        {"this device opened later", make(7, 20, 30, 300, false, false), make(5, 10, 80, 500, false, false), make(7, 20, 30, 500, false, false)},
        {"the same opening", make(5, 10, 30, 300, false, false), make(7, 10, 80, 300, true, false), make(7, 10, 80, 300, true, false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The merge changes the object it is called on, so it works on a copy of the constant row.
        S local = c.local;
        local.MergeFromOther(c.cloud, nullptr);
        EXPECT_TRUE(local.DataEqual(c.merged));
    }
    S reset = make(5, 10, 30, 300, true, true);
    reset.Reset();
    // Compared with a newly constructed state, so the defaults are not repeated here and can
    // change without touching this test.
    EXPECT_TRUE(reset.DataEqual(S()));
}

}  // namespace piggy_test::manager
