// The lives exchange's screens and navigation over recorded views: badges, the request and send
// screens with their cooldowns and rewards, claims from the inbox, long navigation and the tutorial.
#include "tests/game/sidefeatures/livesexchange/LivesExchangeScreens.h"

#include <gtest/gtest.h>

namespace livesexchange_test {
namespace {

// The id of the items in the inbox. Claiming one raises economy::kLife in the inventory, so both
// name the same item.
const std::string kLife = "Life";

class LivesExchangeFlowsTest : public LivesExchangeScreensTest {};

TEST_F(LivesExchangeFlowsTest, MainScreenBadgesFollowCooldownsAndInbox) {
    // The second case uses the configured capacity of 5: a full inbox hides the request alert
    // although asking would be allowed by time. The inbox badge shows the number of lives, and
    // nothing at 0.
    struct Case {
        const char* what;
        bool requestCooldown, sendCooldown;
        int inbox;
        std::string request, send, inboxBadge;
    } cases[] = {
        {"all open, two lives waiting", false, false, 2, "!", "!", "2"},
        {"request cooldown over but the inbox full", false, false, 5, "", "!", "5"},
        {"send cooldown running, empty inbox", true, true, 0, "", "", ""},
    };
    for (const Case& c : cases) {
        // All cases share one world, so each first empties the inbox and sets both cooldowns anew.
        // The year 2020 lies before the clock's start in 2026, which makes a cooldown count as
        // over.
        world.State().Inbox.ItemsDictionary.Clear();
        if (c.inbox) world.manager->AddItemToInbox(kLife, c.inbox, LE::ObtainType::SomeoneSent);
        if (c.requestCooldown) world.manager->ActivateRequestLivesCooldown();
        else world.State().NextAskForLivesDate = DateTime(2020, 1, 1);
        if (c.sendCooldown) world.manager->ActivateSendLivesCooldown();
        else world.State().NextSendLivesDate = DateTime(2020, 1, 1);
        Start(flows->CreateLivesExchangeMainFlow());
        MainView& view = *assets->main.back();
        EXPECT_EQ(view.request.shown, c.request) << c.what;
        EXPECT_EQ(view.send.shown, c.send) << c.what;
        EXPECT_EQ(view.inbox.shown, c.inboxBadge) << c.what;
        view.RaiseCloseClicked();
        Run(2);
        EXPECT_TRUE(view.closed) << c.what;
        EXPECT_FALSE(Running()) << "closing the main screen ends the exchange: " << c.what;
    }
}

TEST_F(LivesExchangeFlowsTest, RequestScreenStates) {
    // 30 hours and 5 minutes read as 06:05:00 because whole days are dropped: 30 - 24 = 6.
    EXPECT_EQ(LE::FormatCooldown(runtime::util::TimeSpan::FromMinutes(30 * 60 + 5)), "06:05:00");

    // Five lives fill the inbox while the cooldown also runs, so the screen has to choose, and the
    // full inbox comes first.
    world.manager->AddItemToInbox(kLife, 5, LE::ObtainType::SomeoneSent);
    world.manager->ActivateRequestLivesCooldown();
    Start(flows->CreateLivesExchangeRequestLivesFlow(false, false));
    RequestView& full = *assets->request.back();
    EXPECT_EQ(full.state, "full");
    // Gives a once-a-second timer several chances to write something before the check that it
    // stayed empty.
    Seconds(3);
    EXPECT_EQ(full.timer, "") << "no timer while the inbox is full";
    full.RaiseCloseClicked();
    Run(2);
    EXPECT_FALSE(Running()) << "dismissed, not returning to the main screen";

    world.State().Inbox.ItemsDictionary.Clear();
    world.manager->ActivateRequestLivesCooldown();
    // Leaves 3 of the 7200 seconds, so the end of the cooldown can be watched on the open screen.
    world.Advance(7200 - 3);
    Start(flows->CreateLivesExchangeRequestLivesFlow(false, false));
    RequestView& waiting = *assets->request.back();
    EXPECT_EQ(waiting.state, "cooldown");
    EXPECT_EQ(waiting.timer, "00:00:03");
    // Raised straight on the view, so the refusal has to come from the code behind it; the inbox
    // staying at 0 proves it.
    waiting.RaiseRequestLivesClicked();
    Run(1);
    EXPECT_EQ(world.manager->GetItemAmountInInbox(kLife), 0) << "a request during the cooldown does nothing";
    // Three seconds end the cooldown and the fourth leaves room for the next timer tick to switch
    // the state.
    Seconds(4);
    EXPECT_EQ(waiting.state, "normal") << "within about a second after the cooldown ended";
    EXPECT_EQ(waiting.title, "Ask our community for lives!");
    EXPECT_EQ(waiting.lifeType, "Life");
}

TEST_F(LivesExchangeFlowsTest, SendingThenAskingTheFavourBack) {
    world.Advance(1);
    Start(flows->CreateLivesExchangeMainFlow());
    assets->main.back()->RaiseSendLivesClicked();
    Run(2);
    ASSERT_EQ(LastShown(), "send");
    SendView& send = *assets->send.back();
    EXPECT_EQ(send.state, "normal");
    send.RaiseSendLivesClicked();
    Run(1);
    EXPECT_EQ(send.state, "cooldown");
    EXPECT_EQ(send.bar, "1/2");
    EXPECT_EQ(analytics->events.back().EventName, "livesExchangeLifeSent");
    // Closing after a successful send does not go back directly: it opens the request screen with
    // the favour title.
    send.RaiseCloseClicked();
    Run(2);
    ASSERT_EQ(LastShown(), "request");
    RequestView& request = *assets->request.back();
    EXPECT_EQ(request.title, "Ask the favour back!");
    request.RaiseRequestLivesClicked();
    Run(2);
    // The 5 is AmountOfLivesReceivedAfterRequest, and the lives are filed as SomeoneSentBack
    // because the request came by the favour path.
    EXPECT_EQ(world.State().Inbox.ItemsDictionary.TryGetValue({kLife, LE::ObtainType::SomeoneSentBack}), 5);
    EXPECT_TRUE(world.manager->IsRequestLivesCooldownActive());
    EXPECT_EQ(analytics->events.back().EventName, "livesExchangeLifeRequested");
    ASSERT_EQ(LastShown(), "result");
    assets->result.back()->RaiseCloseClicked();
    Run(2);
    EXPECT_EQ(LastShown(), "inbox");
    assets->inbox.back()->RaiseCloseClicked();
    Run(2);
    EXPECT_EQ(LastShown(), "main") << "the favour path returns to the main screen";
}

TEST_F(LivesExchangeFlowsTest, LastSendOfARequirementPaysAndTheRewardsCycle) {
    // Requirements 2, 3, 1: six sends pay all three, the seventh starts the first again.
    std::vector<std::string> bars;
    std::vector<std::string> chests;
    Start(flows->CreateLivesExchangeSendLivesFlow());
    for (int i = 0; i < 7; ++i) {
        // One second more than the send cooldown of 3600, so each pass is allowed to send.
        world.Advance(3601);
        Run(1);
        // The flow stays on one screen, so this is the same view in every pass.
        SendView& view = *assets->send.back();
        view.RaiseSendLivesClicked();
        Run(2);
        bars.push_back(view.bar);
        chests.push_back(view.chest);
    }
    // The second send reaches 2, pays and restarts at 0 of 3; the fifth pays the 3; the sixth
    // alone meets the requirement of 1, so the bar goes from 0/1 to 0/2.
    EXPECT_EQ(bars, (std::vector<std::string>{"1/2", "0/3", "1/3", "2/3", "0/1", "0/2", "1/2"}));
    EXPECT_EQ(rewards->presented, (std::vector<std::string>{"Coin", "Coin", "BoosterSuperAim"}));
    EXPECT_EQ(chests[1], "Coin 20");
    EXPECT_EQ(chests[5], "Coin 10") << "after the last reward the first comes again";
    // 10 from the first reward and 20 from the second. The recording flow adds nothing in this
    // path, so a double payment would show here.
    EXPECT_EQ(world.inventory->GetAmount("Coin"), 30);
    EXPECT_EQ(world.inventory->GetAmount("BoosterSuperAim"), 2);
}

TEST_F(LivesExchangeFlowsTest, RewardEarnedEarlierIsPaidOnOpening) {
    // Sets the progress to the first requirement of 2 without a send, as if the reward had been
    // earned but not yet paid.
    world.manager->SetSendLivesProgression(2);
    Start(flows->CreateLivesExchangeSendLivesFlow());
    EXPECT_EQ(rewards->presented, std::vector<std::string>{"Coin"});
    EXPECT_EQ(assets->send.back()->bar, "0/3");
}

TEST_F(LivesExchangeFlowsTest, WithoutUsableRewardsTheSendScreenShowsNoneAndSendingWorks) {
    // Both requirements count as reached before anything is sent. With no items behind them,
    // nothing may be presented, and sending must still start the cooldown.
    for (int requirement : {0, -1}) {
        // The config object is shared with the manager, so the new list applies without building
        // the controllers again.
        world.config->SendLivesRewards = {{requirement, {}}};
        Start(flows->CreateLivesExchangeSendLivesFlow());
        // Gets past the cooldown that the send in the previous pass started.
        world.Advance(3601);
        SendView& view = *assets->send.back();
        EXPECT_EQ(view.chest, "-");
        view.RaiseSendLivesClicked();
        Run(2);
        EXPECT_EQ(view.state, "cooldown") << requirement;
        EXPECT_TRUE(rewards->presented.empty()) << requirement;
        view.RaiseCloseClicked();
        Run(2);
        driven.reset();
    }
    // Now there is no reward entry at all, unlike the loop's single entry without items.
    world.config->SendLivesRewards.clear();
    Start(flows->CreateLivesExchangeSendLivesFlow());
    world.Advance(3601);
    assets->send.back()->RaiseSendLivesClicked();
    Run(2);
    EXPECT_EQ(assets->send.back()->state, "cooldown");
    EXPECT_EQ(assets->send.back()->chest, "-");
}

TEST_F(LivesExchangeFlowsTest, ClaimsRespectFullLives) {
    // Two obtain types make two entries: index 0 holds 2 lives and index 1 holds 1.
    world.manager->AddItemToInbox(kLife, 2, LE::ObtainType::SomeoneSent);
    world.manager->AddItemToInbox(kLife, 1, LE::ObtainType::SomeoneSentBack);
    world.inventory->SetAmount(economy::kLife, 5);
    Start(flows->CreateLivesExchangeInboxFlow(false));
    InboxView& full = *assets->inbox.back();
    EXPECT_EQ(full.title, "You have all your lives full!");
    EXPECT_EQ(full.Buttons(), (std::vector<bool>{false, false}));
    // Raises the click despite the disabled button, so the controller's own check is tested and
    // not only the button.
    full.RaiseClaimItemClicked(0);
    Run(2);
    EXPECT_TRUE(rewards->claimed.empty()) << "a claim with full lives is refused";
    full.RaiseCloseClicked();
    Run(2);

    // One below the maximum of 5, so exactly one claim fits.
    world.inventory->SetAmount(economy::kLife, 4);
    // Keeps the claim's presentation open so that clicks can arrive in the middle of it.
    rewards->hold = true;
    Start(flows->CreateLivesExchangeInboxFlow(false));
    InboxView& view = *assets->inbox.back();
    EXPECT_EQ(view.title, "Claim your lives!");
    view.RaiseClaimItemClicked(1);
    Run(1);
    EXPECT_EQ(view.Buttons(), (std::vector<bool>{false, false})) << "every button is disabled during a claim";
    // A second claim and a close during the first: neither may be carried out now or caught up
    // later, which the single "Life" in claimed confirms.
    view.RaiseClaimItemClicked(0);
    view.RaiseCloseClicked();
    Run(1);
    EXPECT_FALSE(view.closed) << "closing is ignored during a claim";
    rewards->hold = false;
    Run(2);
    EXPECT_EQ(rewards->claimed, std::vector<std::string>{"Life"});
    EXPECT_EQ(world.inventory->GetAmount(economy::kLife), 5);
    EXPECT_EQ(view.title, "You have all your lives full!");
    // Still disabled, but for another reason: the claim brought the lives from 4 to 5, so they are
    // full.
    EXPECT_EQ(view.Buttons(), (std::vector<bool>{false, false}));
    EXPECT_EQ(view.List().Entries()[1].data.Amount, 0) << "the emptied entry stays listed with 0";
    // Of the 3 lives, one was claimed from index 1; the 2 at index 0 are untouched.
    EXPECT_EQ(world.manager->GetItemAmountInInbox(kLife), 2);
}

TEST_F(LivesExchangeFlowsTest, ClaimsGoToTheTournamentLivesWhereTheyAreShown) {
    world.manager->AddItemToInbox(kLife, 1, LE::ObtainType::SomeoneSent);
    // The inbox still stores a Life; the current claim type decides only at the claim which item
    // the player is given.
    world.manager->SetCurrentClaimLifeType("TournamentLife");
    Start(flows->CreateLivesExchangeInboxFlow(false));
    assets->inbox.back()->RaiseClaimItemClicked(0);
    Run(2);
    EXPECT_EQ(rewards->claimed, std::vector<std::string>{"TournamentLife"});
}

TEST_F(LivesExchangeFlowsTest, HundredRoundTripsKeepTheCoroutineStackFlat) {
    Start(flows->CreateLivesExchangeMainFlow());
    // A manual fiber moves only when the test steps it, so each step of the navigation can be
    // counted.
    Fibers::Fiber probe{Fibers::FiberBucket::Manual};
    int deepest = 0;
    auto flow = flows->CreateLivesExchangeMainFlow();
    probe.Start(flow->Run());
    // Drops the flow begun by Start, so from here the probe's flow alone opens screens.
    driven.reset();
    for (int trip = 0; trip < 100; ++trip) {
        // In the first pass this step opens the probe's main screen; without it, back() would
        // still be the view of the dropped flow.
        probe.Step();
        assets->main.back()->RaiseInboxClicked();
        probe.Step();
        probe.Step();
        // Measured while the inbox is open, the deepest point of a trip. If each screen ran inside
        // the one before it, the count would climb with every trip and pass the limit long before
        // the hundredth.
        deepest = std::max(deepest, probe.Count());
        assets->inbox.back()->RaiseCloseClicked();
        probe.Step();
        probe.Step();
    }
    EXPECT_EQ(LastShown(), "main");
    EXPECT_LE(deepest, 6) << "the stack does not grow with each screen";
    assets->main.back()->RaiseCloseClicked();
    probe.Step();
    probe.Step();
    EXPECT_TRUE(probe.IsTerminated());
}

TEST_F(LivesExchangeFlowsTest, TutorialShowsOnceFromTheThirdLevel) {
    // One level short of the third, so the flow must end by itself without making a view.
    progression->farthestCompleted = 2;
    Start(flows->CreateLivesExchangeTutorialFlow());
    EXPECT_FALSE(Running());
    EXPECT_TRUE(assets->tutorial.empty());
    EXPECT_FALSE(world.manager->HasSeenTutorial()) << "not marked seen while it was not shown";

    progression->farthestCompleted = 3;
    LE::LivesExchangeTutorialPlacementRunnable runnable(flows);
    EXPECT_EQ(runnable.ID(), "LivesExchangeTutorial");
    // The runnable returns a coroutine and not a flow, so it is put on the driver directly instead
    // of through Start.
    driven = std::make_unique<widgets_test::Driven>(runnable.Run(nullptr));
    Run(2);
    ASSERT_EQ(assets->tutorial.size(), 1u);
    // Already marked while the tutorial is open, so leaving before closing it would not bring it
    // back.
    EXPECT_TRUE(world.manager->HasSeenTutorial());
    assets->tutorial.back()->RaiseCloseClicked();
    Run(2);
    EXPECT_FALSE(Running());

    Start(flows->CreateLivesExchangeTutorialFlow());
    // The size counts all tutorial views made in this test, so a second showing would raise it to
    // 2.
    EXPECT_EQ(assets->tutorial.size(), 1u) << "seen: never again";
}

}  // namespace
}  // namespace livesexchange_test
