// Tests of the claim flow over the loopback game web service, stepped frame by frame: what the
// player sees, what is logged, what is handed over and what stays pending.
#include <chrono>
#include <thread>

#include "core/fibers/Fiber.h"
#include "game/rewards/engagement/ClaimFlow.h"
#include "tests/game/rewards/engagement/EngagementOverPeer.h"

namespace engagement_test {
namespace {

namespace EF = VantrelModules::EngagementRewardsFlow;

// The views the player sees, by name, each open until the test taps its button.
class Screen {
public:
    class Controller : public EF::IViewController {
    public:
        Controller(Screen& screen, std::string name) : screen_(screen), name_(std::move(name)) {}
        // Opens at the first step and then yields once a frame until a tap is seen, so the flow
        // awaiting it cannot go on before the player has answered.
        Fibers::Coroutine ShowView() override {
            // The reference is copied into the coroutine's frame. The controller is read before
            // the first yield and no later, so the wait goes on correctly even if the flow lets go
            // of the controller meanwhile.
            Screen& screen = screen_;
            screen.shown.push_back(name_);
            screen.open = name_;
            while (!screen.tapped) co_yield nullptr;
            // The tap is used up here; left set, it would close the next view in the same step it
            // opened.
            screen.tapped = false;
            // An empty name is how the tests tell that no view is up, so it has to be cleared
            // before the coroutine ends.
            screen.open.clear();
        }

    private:
        Screen& screen_;
        std::string name_;
    };
    // Makes a new controller per call but hands each the same Screen, which must outlive them.
    class Factory : public EF::IViewControllerFactory {
    public:
        explicit Factory(Screen& screen) : screen_(screen) {}
        std::shared_ptr<EF::IViewController> CreateClaimViewController() override { return std::make_shared<Controller>(screen_, "claim"); }
        std::shared_ptr<EF::IViewController> CreateAlreadyClaimedViewController() override {
            return std::make_shared<Controller>(screen_, "alreadyClaimed");
        }
        std::shared_ptr<EF::IViewController> CreateFailedViewController() override { return std::make_shared<Controller>(screen_, "failed"); }

    private:
        Screen& screen_;
    };

    // Names in the order of opening. Nothing clears the list, so a test that runs two flows finds
    // the views of both here.
    std::vector<std::string> shown;
    std::string open;
    bool tapped = false;
};

// Keeps the indicator's present state apart from its history: `up` answers whether it shows now,
// `texts` what it has shown so far.
class RecordingSpinner : public EF::IEngagementRewardsFlowWaitForProgressViewController {
public:
    void ShowView(const std::string& text) override {
        // A text is recorded only when the indicator goes from down to up. Showing it again while
        // it is up adds nothing, so "Claiming Reward" appears once however often the flow repeats
        // the call.
        if (!up) texts.push_back(text);
        up = true;
    }
    void CloseView() override { up = false; }
    bool up = false;
    std::vector<std::string> texts;
};

class RecordingGifts : public EF::IEngagementRewardsFlowRewardFlowProvider {
public:
    Fibers::Coroutine GiveItems(std::vector<game::ItemAmount> itemAmounts) override {
        // Written amount first, as the log writes prizes: 100 of Coin becomes "100xCoin". The
        // order of the items is kept.
        for (const auto& item : itemAmounts) given.push_back(std::to_string(item.Amount) + "x" + item.ItemId);
        // Makes this a coroutine that ends without yielding, so handing over prizes costs the flow
        // no waiting.
        co_return;
    }
    std::vector<std::string> given;
};

class ClaimFlowTest : public EngagementOverPeerTest {
public:
    // Takes the module as composed at the time of the call, with a new view factory and reporter.
    // Spinner, gifts, screen and analytics are the fixture's own, so what they record adds up over
    // several runs in one test.
    EF::ClaimFlowParts Parts() {
        return {system->engagementRewards, spinner, gifts, std::make_shared<Screen::Factory>(screen), std::make_shared<EF::AnalyticsReporter>(analytics)};
    }
    // Runs one claim flow to its end, tapping each view's button a frame after it opens. False
    // when it does not end.
    bool RunFlow() {
        // The fiber is stepped by hand below. The flow factory is a temporary and is gone when
        // this statement ends, so the running flow cannot count on it.
        Fibers::Fiber fiber(EF::ClaimFlowFactory(Parts()).CreateClaimFlow()->Run(), Fibers::FiberBucket::Manual);
        // The bound turns a hanging flow into a failed test. 20000 rounds of at least 200
        // microseconds give the service four seconds or more to answer.
        for (int i = 0; i < 20000 && !fiber.IsTerminated(); ++i) {
            // Set before the step, from what the previous step left open. A view opened in step 1
            // is tapped before step 2 and closes in it; with no view open the tap is withdrawn, so
            // none is left over for a later view.
            screen.tapped = !screen.open.empty();
            fiber.Step();
            // The answers come over real HTTP, so the loop has to let time pass between steps.
            // After the last step there is nothing left to wait for.
            if (!fiber.IsTerminated()) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return fiber.IsTerminated();
    }
    // Other events, such as client errors about prizes, are passed over, so the tests can compare
    // the whole list of requests logged.
    std::vector<std::map<std::string, std::string>> Requested() const {
        std::vector<std::map<std::string, std::string>> logged;
        for (const auto& e : analytics->events) {
            if (e.EventName == "engagementRewardsRequested") logged.push_back(e.Params);
        }
        return logged;
    }
    // The expected parameters as a complete map. Comparing maps for equality also fails on a
    // parameter too many, not just on a wrong or absent one.
    static std::map<std::string, std::string> Event(std::string rewards, std::string source, std::string id, std::string campaign, std::string state) {
        return {{"Rewards", rewards}, {"Source", source}, {"Id", id}, {"CampaignId", campaign}, {"State", state}};
    }

    Screen screen;
    std::shared_ptr<RecordingSpinner> spinner = std::make_shared<RecordingSpinner>();
    std::shared_ptr<RecordingGifts> gifts = std::make_shared<RecordingGifts>();
};

TEST_F(ClaimFlowTest, WithoutAPendingIdItEndsAtOnceShowingAndLoggingNothing) {
    // Not run through RunFlow, since the point is that a single step is enough: a flow that waited
    // even one frame would still be alive after it.
    Fibers::Fiber fiber(EF::ClaimFlowFactory(Parts()).CreateClaimFlow()->Run(), Fibers::FiberBucket::Manual);
    fiber.Step();
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_TRUE(screen.shown.empty());
    EXPECT_TRUE(spinner->texts.empty());
    EXPECT_TRUE(analytics->events.empty());
    // The flow must know from the stored ids alone that there is nothing to do, without asking the
    // service.
    EXPECT_TRUE(peer.Requests().empty());
}

TEST_F(ClaimFlowTest, AClaimedRewardIsLoggedAndHandedOverAndEachRunTakesOnlyTheFirstId) {
    rewards->Add(CoinsAndShields("abc123"));
    // The second reward differs in campaign, network and prize, so a mix-up between the two ids
    // would show in the log or in the gifts.
    rewards->Add({"second", "c2", "instagram", {{5, "Inventory", "Gem"}}});
    Open("scheme://engagement-reward/abc123");
    Open("scheme://engagement-reward/second");

    ASSERT_TRUE(RunFlow());
    EXPECT_EQ(screen.shown, (std::vector<std::string>{"claim"}));
    EXPECT_EQ(spinner->texts, (std::vector<std::string>{"Claiming Reward"}));
    EXPECT_FALSE(spinner->up);
    // One entry in the list also proves that the second id was not asked for in this run.
    EXPECT_EQ(Requested(), (std::vector{Event("100xCoin,2xBoosterShield", "facebook", "abc123", "spring-campaign", "Success")}));
    EXPECT_EQ(gifts->given, (std::vector<std::string>{"100xCoin", "2xBoosterShield"}));
    EXPECT_EQ(Pending(), (std::vector<std::string>{"second"}));
    // Still pending and unclaimed at the service: the first run did not touch it at all.
    EXPECT_EQ(rewards->ClaimedBy("second"), std::nullopt);

    ASSERT_TRUE(RunFlow());
    // The gifts of the first run are still in the list, so the newest entry is the one to look at:
    // "100xCoin", "2xBoosterShield", then "5xGem".
    EXPECT_EQ(gifts->given.back(), "5xGem");
    EXPECT_TRUE(Pending().empty());
}

// Claims the reward as another player would, so the service reports it claimed.
void ClaimElsewhere(ClaimFlowTest& t) {
    Fibers::EnumeratorResult<ER::ClaimOutcome> outcome;
    // Goes to the service directly and not through the composed module, so the claim leaves the
    // module's pending id in place. Without that id the flow would end at once and show no view.
    webrequest_test::RunOverPeer(ER::EngagementRewardsCloud(t.factory, nullptr).ConsumeReward("abc123", outcome));
    ASSERT_EQ(outcome.value(), ER::ClaimOutcome::Claimed);
}

// One way a claim can go wrong, with what the player sees, what is logged and whether the id is
// kept. The logged id is not a column because it is "abc123" in every case.
struct OutcomeCase {
    const char* name;
    // Runs after the reward was added and its link opened, so a case states just what differs from
    // a claim that would succeed.
    void (*arrange)(ClaimFlowTest&);
    std::vector<std::string> shown;
    std::string rewards, source, campaign, state;
    bool stillPending;
};

class ClaimOutcomeTest : public ClaimFlowTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(ClaimOutcomeTest, ShowsItsViewLogsItsStateAndKeepsOrDropsTheId) {
    const OutcomeCase& c = GetParam();
    rewards->Add(CoinsAndShields("abc123"));
    Open("scheme://engagement-reward/abc123");
    // An ASSERT inside the arranging function returns from that function alone. This wrapper stops
    // the test as well, so the flow is not run on a half-made arrangement.
    ASSERT_NO_FATAL_FAILURE(c.arrange(*this));
    ASSERT_TRUE(RunFlow());
    EXPECT_EQ(screen.shown, c.shown);
    // The comparison covers the whole list: every outcome here logs exactly one event, failures
    // included.
    EXPECT_EQ(Requested(), (std::vector{Event(c.rewards, c.source, "abc123", c.campaign, c.state)}));
    // No case in this suite may hand over prizes; the successful claim has its own test.
    EXPECT_TRUE(gifts->given.empty());
    EXPECT_FALSE(spinner->up);
    EXPECT_EQ(!Pending().empty(), c.stillPending);
}

const std::string kBoth = "100xCoin,2xBoosterShield";

// The first three cases fail before the prizes are known, so the log has no rewards and "Error"
// for source and campaign. In the last three the reward was read, so its details are logged
// whatever the claim then gives. The id is dropped where the service says the reward is taken and
// kept where the flow ends in the failed view, so that it can be tried again.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, ClaimOutcomeTest,
    ::testing::Values(
        OutcomeCase{"FailedGet", [](ClaimFlowTest& t) { t.peer.Script(peers::EngagementRewardsService::kGetPath, Http500()); },
                    {"claim", "failed"}, "", "Error", "Error", "Error", true},
        OutcomeCase{"UnknownReward", [](ClaimFlowTest& t) { t.rewards->Add(CoinsAndShields("other")); t.rewards->Remove("abc123"); },
                    {"claim", "failed"}, "", "Error", "Error", "Error", true},
        OutcomeCase{"OnlyPrizesTakingItems", [](ClaimFlowTest& t) { t.rewards->Add({"abc123", "c1", "facebook", {{-50, "Inventory", "Coin"}}}); },
                    {"claim", "failed"}, "", "Error", "Error", "Error", true},
        OutcomeCase{"ClaimedAlready", ClaimElsewhere, {"claim", "alreadyClaimed"}, kBoth, "facebook", "spring-campaign", "AlreadyClaimed", false},
        OutcomeCase{"ClaimRefused",
                    [](ClaimFlowTest& t) {
                        // A proper answer that says no, unlike the HTTP 500 of the next case. The
                        // player sees the same view as for a reward claimed already, but the
                        // logged state tells the two apart.
                        t.peer.SetHandler(peers::EngagementRewardsService::kClaimPath,
                                          [](const VantrelModules::JSON::Hashtable&, VantrelModules::JSON::Hashtable& answer) { answer.set("claimed", false); });
                    },
                    {"claim", "alreadyClaimed"}, kBoth, "facebook", "spring-campaign", "CampaignAlreadyClaimed", false},
        OutcomeCase{"ClaimWithoutAnswer", [](ClaimFlowTest& t) { t.peer.Script(peers::EngagementRewardsService::kClaimPath, Http500()); },
                    {"claim", "failed"}, kBoth, "facebook", "spring-campaign", "Error", true}),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.name); });

TEST_F(ClaimFlowTest, AClaimThatGotNoAnswerIsClaimedOnTheNextRun) {
    rewards->Add(CoinsAndShields("abc123"));
    Open("scheme://engagement-reward/abc123");
    // Only the claim fails; the reward itself is still read, so the flow gets as far as the last
    // step before the prizes.
    peer.Script(peers::EngagementRewardsService::kClaimPath, Http500());
    ASSERT_TRUE(RunFlow());
    EXPECT_TRUE(gifts->given.empty());
    EXPECT_EQ(Pending(), (std::vector<std::string>{"abc123"}));

    // The service answers claims again from here on. The second run starts from the kept id, with
    // no link opened anew.
    peer.ClearScript(peers::EngagementRewardsService::kClaimPath);
    ASSERT_TRUE(RunFlow());
    EXPECT_EQ(gifts->given, (std::vector<std::string>{"100xCoin", "2xBoosterShield"}));
    // The first run logged its failure too, so the success is the last of the logged requests.
    EXPECT_EQ(Requested().back().at("State"), "Success");
    EXPECT_TRUE(Pending().empty());
    // The fixture sets the install id "install-1", and the service names the claimant
    // "device-install-1".
    EXPECT_EQ(rewards->ClaimedBy("abc123"), "device-install-1");
}

TEST_F(ClaimFlowTest, TheWaitingIndicatorIsUpWhileTheServiceHoldsTheAnswer) {
    rewards->Add(CoinsAndShields("abc123"));
    Open("scheme://engagement-reward/abc123");
    peers::PeerScript stall;
    // The service takes the request but holds its answer, which keeps the flow in its waiting
    // state for as long as the test needs.
    stall.stall = true;
    peer.Script(peers::EngagementRewardsService::kGetPath, stall);
    Fibers::Fiber fiber(EF::ClaimFlowFactory(Parts()).CreateClaimFlow()->Run(), Fibers::FiberBucket::Manual);
    // Steps until the request has reached the service, tapping the claim view on the way. The
    // bound of 200 rounds, a millisecond or more each, ends the loop if no request comes.
    for (int i = 0; i < 200 && peer.Requests().empty(); ++i) {
        screen.tapped = !screen.open.empty();
        fiber.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(peer.Requests().empty());
    // Twenty more steps with the answer still held: the flow must neither end nor take the
    // indicator down by itself.
    for (int i = 0; i < 20; ++i) fiber.Step();
    EXPECT_FALSE(fiber.IsTerminated());
    EXPECT_TRUE(spinner->up);
    EXPECT_TRUE(screen.open.empty()) << "the claim view closed before the request";

    peer.ClearScript(peers::EngagementRewardsService::kGetPath);
    peer.ReleaseStalled();
    // No taps in this loop. A successful claim opens no further view, so a view that did open
    // would keep the flow waiting and fail the check below.
    for (int i = 0; i < 20000 && !fiber.IsTerminated(); ++i) {
        fiber.Step();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_TRUE(fiber.IsTerminated());
    EXPECT_FALSE(spinner->up);
    // One entry per kind of prize, "100xCoin" and "2xBoosterShield", not one per item.
    EXPECT_EQ(gifts->given.size(), 2u);
}

}  // namespace
}  // namespace engagement_test
