// The booster bar: its buttons and plank, the free paintbrush, enabling rules, taps and the use and
// purchase flows, on fake dialogs stepped a frame at a time.
#include "game/presentation/level/hud/BoosterBar.h"

#include "tests/game/presentation/level/hud/HudFakes.h"

#include <gtest/gtest.h>

namespace hud::testing {
namespace {

constexpr const char* kPaintbrush = "BoosterPaintbrush";
constexpr const char* kRainbow = "BoosterRainbow";
constexpr const char* kFinalPower = "BoosterFinalPower";

// Builds a bar on fakes that write their calls into one shared log. Game events and the bar's own
// announcement go into the same log, so a test can compare the order of steps across all of them.
struct BarFixture : ::testing::Test {
    BarFixture() {
        // The tests rely on two of these values: 12 is the level at which the paintbrush is free,
        // and the last flag, set for the rainbow alone, marks a booster that is thrown as a ball.
        inventory->meta[kPaintbrush] = testing::Meta("Paintbrush", "icon_pb", 12, "ShopPaintbrush", false);
        inventory->meta[kRainbow] = testing::Meta("Rainbow", "icon_rb", 3, "ShopRainbow", true);
        inventory->meta[kFinalPower] = testing::Meta("Final", "icon_fp", 5, "ShopFinal", false);
        shop->Add("ShopPaintbrush");
        shop->Add("ShopRainbow");
        shop->Add("ShopFinal");
        // Lets the fake shop dialog put a bought booster into the same inventory the bar reads, as
        // the purchase test needs.
        dialogs->inventory = inventory.get();
        events = gameEvents->Subscribe([this](const board::GameEvent& e) {
            // An event whose context is not an inventory item is logged with a question mark
            // instead of failing on the null pointer.
            const auto* id = e.ContextAs<board::InventoryItem>();
            log.push_back("Event(" + e.type.ToString() + "," + (id ? std::string(*id) : std::string("?")) + ")");
        });
        bar = std::make_unique<BoosterBar>(Services());
        // The bar asks this function when a button is tapped, so a test can change the flag after
        // the bar has been built.
        bar->ButtonsEnabled = [this] { return buttonsEnabled; };
        activated = bar->BoosterActivated().Subscribe([this](const board::InventoryItem& id) { log.push_back("Activated(" + id + ")"); });
    }
    BoosterBarServices Services() {
        BoosterBarServices s;
        s.inventory = inventory;
        s.shop = shop;
        s.dialogs = dialogs;
        s.gameEvents = gameEvents;
        // Answers true for the paintbrush tutorial alone, so a bar asking about some other
        // tutorial would not offer the free paintbrush.
        s.hasCompletedTutorial = [this](const std::string& id) { return id == "PaintbrushTutorial" && paintbrushTutorialDone; };
        return s;
    }
    BoosterBarLevel Level(int index = 1) {
        BoosterBarLevel level;
        // Copied when the level is made, unlike the beehive and special piece flags, which are
        // read through functions at the time of asking. A test must therefore set mainDatabase
        // before it calls Level.
        level.isMainLevelDatabase = mainDatabase;
        level.levelIndex = index;
        level.beehiveActive = [this] { return beehive; };
        level.specialPieceWaiting = [this] { return specialPiece; };
        return level;
    }
    // The use and purchase flows move on only when the bar is stepped. Five frames are enough for
    // the fake dialogs to open, close and hand over their result.
    void Run(int frames = 5) {
        for (int i = 0; i < frames; ++i) bar->Step();
    }

    // Declared first because the initializers below pass it to the fakes. The two subscriptions
    // come last, so they are destroyed before the bar and the event bus they listen to.
    CallLog log;
    std::shared_ptr<FakeBoosterInventory> inventory = std::make_shared<FakeBoosterInventory>(log);
    std::shared_ptr<FakeShop> shop = std::make_shared<FakeShop>();
    std::shared_ptr<FakeBoosterDialogs> dialogs = std::make_shared<FakeBoosterDialogs>(log);
    std::shared_ptr<board::GameEventBus> gameEvents = std::make_shared<board::GameEventBus>();
    std::unique_ptr<BoosterBar> bar;
    engine::Subscription activated;
    board::GameEventSubscription events;
    bool buttonsEnabled = true, beehive = false, specialPiece = false, mainDatabase = true, paintbrushTutorialDone = true;
};

TEST_F(BarFixture, ButtonsAreNamedByIndexAndIdAndThePlankFitsThem) {
    bar->Initialize({kRainbow, kFinalPower, kPaintbrush}, Level());
    ASSERT_EQ(bar->GetBoosterButtons().size(), 3u);
    // The name is the position, the word Button and the booster's id, so the same booster gets
    // another name when the order changes. The payload is the plain id, which is what a click
    // passes on.
    EXPECT_EQ(bar->GetBoosterButtons()[0]->Name(), "0ButtonBoosterRainbow");
    EXPECT_EQ(bar->GetBoosterButtons()[2]->Name(), "2ButtonBoosterPaintbrush");
    EXPECT_EQ(bar->GetBoosterButtons()[1]->Payload(), kFinalPower);
    EXPECT_STREQ(BoosterButton::kClickMessage, "ButtonClicked");
    EXPECT_TRUE(bar->PlankShown());
    EXPECT_FLOAT_EQ(bar->PlankWidth(), 350.0f);

    // A second Initialize replaces the buttons instead of adding to them, and an empty list hides
    // the plank too.
    bar->Initialize({}, Level());
    EXPECT_TRUE(bar->GetBoosterButtons().empty());
    EXPECT_FALSE(bar->PlankShown());
}

TEST_F(BarFixture, ThePaintbrushIsFreeOnlyOnItsUnlockLevelOfTheMainMapAfterItsTutorial) {
    struct Case {
        const char* name;
        bool main, tutorial, withLevel;
        int levelIndex;
        // The first case meets every condition, and each of the others breaks a single one, so a
        // failure points to the condition that is not being checked.
        bool free;
    } cases[] = {
        {"unlock level", true, true, true, 12, true},
        {"another level", true, true, true, 13, false},
        {"not the main map", false, true, true, 12, false},
        {"tutorial not done", true, false, true, 12, false},
        {"no session", true, true, false, 12, false},
    };
    for (const Case& c : cases) {
        mainDatabase = c.main;
        paintbrushTutorialDone = c.tutorial;
        // The level is made after the flags of the case have been set, because it copies the main
        // map flag. Without a level there is no index to compare with 12, and nothing is free.
        bar->Initialize({kRainbow, kPaintbrush}, c.withLevel ? std::optional(Level(c.levelIndex)) : std::nullopt);
        EXPECT_EQ(bar->FindButton(kPaintbrush)->free, c.free) << c.name;
        EXPECT_FALSE(bar->FindButton(kRainbow)->free) << c.name;
    }
}

TEST_F(BarFixture, TheFreePaintbrushIsUsedWithoutConfirmationOrConsumptionAndNeverFreeAgain) {
    // With none owned, a bar that ignored the free offer would open the shop, and that call would
    // appear in the log.
    inventory->amounts[kPaintbrush] = 0;
    bar->Initialize({kPaintbrush}, Level(12));
    bar->ButtonClicked(kPaintbrush);
    Run();
    // The log holds the two events and the announcement, with no confirmation and no consumption
    // between them.
    EXPECT_EQ(log, (CallLog{"Event(3,BoosterPaintbrush)", "Event(4,BoosterPaintbrush)", "Activated(BoosterPaintbrush)"}));
    EXPECT_FALSE(bar->FindButton(kPaintbrush)->free);
    EXPECT_TRUE(bar->WasFreePaintbrushUsed());
    // Enabling the buttons must not bring the offer back, although the level is still the one that
    // grants it; the bar remembers that the free use is spent.
    bar->EnableAllButtons();
    EXPECT_FALSE(bar->FindButton(kPaintbrush)->free);

    // A new attempt at the level offers it again.
    bar->Initialize({kPaintbrush}, Level(12));
    EXPECT_TRUE(bar->FindButton(kPaintbrush)->free);
}

TEST_F(BarFixture, DisableAllButCanOfferOneFreeAndEnableAllKeepsThoseDisabledForTheLevel) {
    bar->Initialize({kRainbow, kFinalPower, kPaintbrush}, Level(1));
    // The booster named here is the exception: it stays enabled and becomes free, while the others
    // are disabled.
    bar->DisableAllButtons(kFinalPower);
    EXPECT_TRUE(bar->FindButton(kRainbow)->disabled);
    EXPECT_FALSE(bar->FindButton(kFinalPower)->disabled);
    EXPECT_TRUE(bar->FindButton(kFinalPower)->free);
    EXPECT_TRUE(bar->FindButton(kPaintbrush)->disabled);

    // Disabling by id lasts for the level, so the rainbow stays off after EnableAllButtons. The
    // paintbrush was disabled by DisableAllButtons alone and comes back.
    bar->DisableButtonWithBoosterId(kRainbow);
    bar->EnableAllButtons();
    EXPECT_TRUE(bar->FindButton(kRainbow)->disabled);
    EXPECT_FALSE(bar->FindButton(kFinalPower)->disabled);
    // The free offer belongs to the time when the other buttons were disabled, so it ends when
    // they are enabled again.
    EXPECT_FALSE(bar->FindButton(kFinalPower)->free);
    EXPECT_FALSE(bar->FindButton(kPaintbrush)->disabled);

    bar->DisableAllButtons();
    for (const auto& b : bar->GetBoosterButtons()) EXPECT_TRUE(b->disabled && !b->free) << b->Name();
}

TEST_F(BarFixture, TapsAreIgnoredWhileTheRulesSaySo) {
    // Both boosters are owned, so a tap that got through would leave an entry in the log. With an
    // empty log, the rule under test is what stopped it.
    inventory->amounts[kRainbow] = 2;
    inventory->amounts[kFinalPower] = 2;
    struct Case {
        const char* name;
        bool enabled, hive, special;
        const char* booster;
    } cases[] = {
        {"buttons disabled by the HUD", false, false, false, kFinalPower},
        {"during the beehive", true, true, false, kFinalPower},
        {"a thrown-as-ball booster while a special piece waits", true, false, true, kRainbow},
    };
    for (const Case& c : cases) {
        buttonsEnabled = c.enabled;
        beehive = c.hive;
        specialPiece = c.special;
        // Each case starts with a fresh bar, while the log is left to gather entries, so one from
        // an earlier case would show up in the later ones too.
        bar->Initialize({kRainbow, kFinalPower}, Level());
        bar->ButtonClicked(c.booster);
        Run();
        EXPECT_TRUE(log.empty()) << c.name;
    }
    // A booster not thrown as a ball is used while a special piece waits.
    bar->ButtonClicked(kFinalPower);
    Run();
    EXPECT_FALSE(log.empty());

    log.clear();
    buttonsEnabled = true;
    specialPiece = false;
    bar->Initialize({kRainbow}, Level());
    bar->DisableButtonWithBoosterId(kRainbow);
    bar->ButtonClicked(kRainbow);
    Run();
    EXPECT_TRUE(log.empty()) << "a disabled button";
    bar->ButtonsEnabled = nullptr;
    bar->EnableAllButtons();
    bar->ButtonClicked(kFinalPower);
    Run();
    EXPECT_TRUE(log.empty()) << "no ButtonsEnabled";
}

TEST_F(BarFixture, AnOwnedBoosterIsConsumedAfterConfirmationAndAnnouncedAfterItsEvents) {
    inventory->amounts[kRainbow] = 2;
    bar->Initialize({kRainbow}, Level());
    bar->ButtonClicked(kRainbow);
    Run();
    // The first event comes with the tap, before the player has confirmed anything. The second
    // follows the consumption, and the announcement comes last, so a listener that acts on it
    // finds the inventory already reduced.
    EXPECT_EQ(log, (CallLog{"Event(3,BoosterRainbow)", "ShowConfirmUse(BoosterRainbow)", "Consume(BoosterRainbow,1,BoosterBar)",
                            "Event(4,BoosterRainbow)", "Activated(BoosterRainbow)"}));
    EXPECT_EQ(inventory->amounts[kRainbow], 1);
}

TEST_F(BarFixture, AConfirmationClosedWithAnythingButZeroUsesNothing) {
    inventory->amounts[kRainbow] = 2;
    struct Case {
        const char* name;
        // The result is of any type, and only an int of 0 confirms. The string "0" is there to
        // show that a wrong type counts as a refusal and does not throw.
        std::any result;
    } cases[] = {{"cancel payload", 1}, {"closed without a result", std::any()}, {"a result of another type", std::string("0")}};
    for (const Case& c : cases) {
        log.clear();
        dialogs->confirmResult = c.result;
        bar->Initialize({kRainbow}, Level());
        bar->ButtonClicked(kRainbow);
        Run();
        // The first event is already out when the dialog closes, so it appears for a refused use
        // too and must not be taken as a sign that a booster was spent.
        EXPECT_EQ(log, (CallLog{"Event(3,BoosterRainbow)", "ShowConfirmUse(BoosterRainbow)"})) << c.name;
        EXPECT_EQ(inventory->amounts[kRainbow], 2) << c.name;
    }
}

TEST_F(BarFixture, WithNoneOwnedASuccessfulPurchaseIsConsumedAndAnnouncedOnce) {
    dialogs->buyAddsToInventory = kFinalPower;
    bar->Initialize({kFinalPower}, Level());
    bar->ButtonClicked(kFinalPower);
    Run();
    // The order differs from that of an owned booster: the purchase takes the place of the
    // confirmation, and both events follow the consumption.
    EXPECT_EQ(log, (CallLog{"ShowBuyShopItem(ShopFinal,false)", "Consume(BoosterFinalPower,1,BoosterBar)",
                            "Event(3,BoosterFinalPower)", "Event(4,BoosterFinalPower)", "Activated(BoosterFinalPower)"}));
    // The purchase adds one and the use takes it away again, which leaves 0.
    EXPECT_EQ(inventory->amounts[kFinalPower], 0);
}

TEST_F(BarFixture, AFailedOrDismissedPurchaseUsesNothing) {
    struct Case {
        const char* name;
        // The int 1 is not a BuyResult, so it must be treated like a dialog closed without a
        // result.
        std::any result;
    } cases[] = {{"failed", BuyResult::FailedToBuy}, {"closed without a result", std::any()}, {"failed as an int", 1}};
    for (const Case& c : cases) {
        log.clear();
        dialogs->buyResult = c.result;
        bar->Initialize({kFinalPower}, Level());
        bar->ButtonClicked(kFinalPower);
        Run();
        // No event is sent either, because in this flow the first one waits for a successful
        // purchase.
        EXPECT_EQ(log, (CallLog{"ShowBuyShopItem(ShopFinal,false)"})) << c.name;
    }
}

TEST_F(BarFixture, ABarDestroyedWhileItsFlowWaitsAnnouncesNothing) {
    inventory->amounts[kRainbow] = 1;
    bar->Initialize({kRainbow}, Level());
    bar->ButtonClicked(kRainbow);
    // One step is enough to open the confirmation, and the flow is then waiting for its result
    // when the bar goes away. Nothing may be consumed or announced after that.
    bar->Step();
    bar.reset();
    EXPECT_EQ(log, (CallLog{"Event(3,BoosterRainbow)", "ShowConfirmUse(BoosterRainbow)"}));
}

TEST(BoosterButtonLooks, FollowTheFlagsAndTheAmount) {
    BoosterButton button("0ButtonX", "X");
    BoosterButtonLooks none = button.Looks(0);
    // Looks takes the owned amount and returns what to show. With 0 owned the badge holds the plus
    // sign, and with 3 it holds the number; the two are not shown together.
    EXPECT_TRUE(none.enabledPivot && none.badgePivot && none.plusPivot && !none.amountPivot);
    BoosterButtonLooks some = button.Looks(3);
    EXPECT_TRUE(some.amountPivot && !some.plusPivot);
    EXPECT_EQ(some.amountText, "3");

    button.selected = true;
    BoosterButtonLooks selected = button.Looks(3);
    // Selection puts a check mark in place of the badge's content, so even an amount of 3 is
    // hidden.
    EXPECT_TRUE(selected.selectedPivot && selected.checkMark && !selected.amountPivot && !selected.plusPivot);
    button.selected = false;
    button.unlimited = true;
    BoosterButtonLooks unlimited = button.Looks(0);
    // Unlimited use hides the plus sign although the amount is 0, since there is nothing to buy.
    EXPECT_TRUE(unlimited.unlimitedPivot && !unlimited.amountPivot && !unlimited.plusPivot);

    // The unlimited flag is still set from the step above, and being disabled wins over it: the
    // badge goes and the button is dimmed to one half.
    button.disabled = true;
    BoosterButtonLooks disabled = button.Looks(3);
    EXPECT_TRUE(disabled.disabledPivot && !disabled.enabledPivot && !disabled.badgePivot);
    EXPECT_FLOAT_EQ(disabled.dimmed, 0.5f);

    BoosterButton lockedButton("0ButtonY", "Y");
    // The button is also told that it has a locked pivot to show, and the locked look checked
    // below is set up with both flags.
    lockedButton.hasLockedPivot = true;
    lockedButton.locked = true;
    EXPECT_TRUE(lockedButton.Looks(0).lockedPivot);
    EXPECT_FALSE(lockedButton.Looks(0).enabledPivot);
    lockedButton.disabled = true;
    // Disabling takes precedence over the lock, so Locked answers false although the locked flag
    // itself is still set.
    EXPECT_FALSE(lockedButton.Locked());
}

TEST(BoosterButtonLooks, TheUnlimitedTimerShowsHoursMinutesAndSeconds) {
    EXPECT_EQ(BoosterButton::UnlimitedTimerText(0), "00:00:00");
    // Time that has run out may come as a negative number; it is shown as zero rather than with a
    // minus sign.
    EXPECT_EQ(BoosterButton::UnlimitedTimerText(-5), "00:00:00");
    // The parts are 10800 + 240 + 5 = 11045 seconds, and each one is padded to two digits.
    EXPECT_EQ(BoosterButton::UnlimitedTimerText(3 * 3600 + 4 * 60 + 5), "03:04:05");
}

}  // namespace
}  // namespace hud::testing

namespace hud::testing {
namespace {

// Gives the same time for whatever item is asked about, so a label that stays empty does so
// because its button is not unlimited, not for lack of time.
class FakeUnlimited final : public IUnlimitedItems {
public:
    int GetTimeLeftInSeconds(const InventoryItem&) const override { return secondsLeft; }
    int secondsLeft = 0;
};

TEST(BoosterBarUnlimited, TheTimerShowsTheTimeLeftAtOnceAndThenEverySecond) {
    auto unlimited = std::make_shared<FakeUnlimited>();
    unlimited->secondsLeft = 65;
    // The other services are left unset, so refreshing the timer has to work without an inventory,
    // a shop or dialogs.
    BoosterBarServices services;
    services.unlimited = unlimited;
    BoosterBar bar(services);
    bar.Initialize({"BoosterRainbow", "BoosterShield"}, std::nullopt);
    bar.FindButton("BoosterRainbow")->unlimited = true;
    // The first update fills the label at once, although only 0.016 s have passed; otherwise it
    // would stay empty for a second. The 65 seconds left read as one minute and five.
    bar.Update(0.016f);
    EXPECT_EQ(bar.FindButton("BoosterRainbow")->unlimitedTimerLabel, "00:01:05");
    EXPECT_EQ(bar.FindButton("BoosterShield")->unlimitedTimerLabel, "");

    unlimited->secondsLeft = 0;
    bar.Update(0.5f);
    // Half a second after the refresh the label still shows the old time, although the source
    // already says 0. The next half second completes the interval, and the label catches up.
    EXPECT_EQ(bar.FindButton("BoosterRainbow")->unlimitedTimerLabel, "00:01:05");
    bar.Update(0.5f);
    EXPECT_EQ(bar.FindButton("BoosterRainbow")->unlimitedTimerLabel, "00:00:00");
}

}  // namespace
}  // namespace hud::testing
