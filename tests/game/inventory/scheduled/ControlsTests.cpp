// The toggle and the instant-purchase button, stepped frame by frame over the real boosters: what a
// tap reserves, gives back, opens or ignores, and how the price is taken only by the level that
// starts with the booster, whichever way the player leaves the start view.
#include "game/inventory/scheduled/ScheduledBoosterControls.h"
#include "tests/game/flow/HookOnlyFlow.h"
#include "tests/game/inventory/scheduled/ScheduledFakes.h"
#include "ui/toolkit/elements/camera/UICamera.h"

namespace scheduled_controls_test {
namespace {

using namespace scheduled_test;
using SB::ScheduledBoosterLocation;

// Records each showing and closes with `answer` after one step.
class ScriptedInfoViews final : public SB::IScheduledBoosterInfoViews {
public:
    // The type comes by value, so the coroutine keeps its own copy across the suspension. The
    // single yield keeps the caller's routine waiting for one step, and the answer is set only
    // after it, so a test sees the view open before it sees a result.
    Fibers::Coroutine ShowInfo(std::string type, Fibers::EnumeratorResult<int> result) override {
        shown.push_back(type);
        co_yield nullptr;
        result.Set(answer);
    }
    std::vector<std::string> shown;
    int answer = 1;
};

// Adds the toggle and its information view to the scheduled-booster world. The Offer below hides
// the one that Schedule calls; Schedule still reaches its own, because the name is looked up in
// the base class.
class ControlsTest : public ScheduledTest {
protected:
    // A booster of price 300; paid unless told free.
    std::shared_ptr<SB::IScheduledBooster> Offer(bool free = false) {
        Schedule({Instance("brush-" + std::to_string(++instances), "Paintbrush", 300)});
        auto booster = Boosters().GetBooster("Paintbrush");
        EXPECT_NE(booster, nullptr);
        // EXPECT_NE only records the failure, and ASSERT cannot be used in a function that returns
        // a value. The throw ends the test before a null booster is dereferenced.
        if (!booster) throw std::logic_error("no booster offered");
        // One use on record means the free one is spent, so the booster now costs its price.
        if (!free) booster->GetInstanceCustomData()->NumberOfBoostersUsed = 1;
        // Comes last, so the toggle is set up on a booster that is already free or paid as the
        // test wants it.
        toggle.SetUp();
        return booster;
    }
    // The toggle's fiber is in the manual bucket and moves only when stepped here. The limit of 20
    // steps lets a routine that never ends fail the test's checks instead of hanging the run.
    void Settle() {
        for (int i = 0; i < 20 && toggle.IsBusy(); ++i) toggle.fiber().Step();
    }
    void Tap() {
        toggle.Tap({});
        Settle();
    }
    // The level's start, as the game view makes it.
    bool StartLevel() {
        return Boosters().UseScheduledBoosterIfPossible(Boosters().GetBoosterForLocation(ScheduledBoosterLocation::PreGame), "s", "Main");
    }

    // Each offer is a new instance: an ended one is not offered again.
    void EndOffer(const std::shared_ptr<SB::IScheduledBooster>& booster) {
        // Both steps are needed: the manager drops the instance and the collection drops its
        // booster. A Paintbrush still held would keep the next offer of the same type from getting
        // a booster of its own.
        manager->DeactivateFeature(*system->Handler(), booster->FeatureInstanceData());
        Boosters().RemoveBooster("Paintbrush");
    }

    int instances = 0;
    std::shared_ptr<ScriptedInfoViews> info = std::make_shared<ScriptedInfoViews>();
    // Must stay below info, since members are initialised in order of declaration and the toggle
    // is given that pointer.
    SB::ScheduledBoosterToggle toggle{system, info, Fibers::FiberBucket::Manual};
};

TEST_F(ControlsTest, ATapReservesThePriceAndASecondGivesItBack) {
    const auto booster = Offer();
    EXPECT_TRUE(toggle.Display().priceShown);
    EXPECT_EQ(toggle.Display().priceText, "300 [C]");
    Tap();
    EXPECT_TRUE(booster->IsActive());
    // A reservation lowers only what is available: 1000 stored less 300 reserved is 700, while the
    // stored coins stay at 1000 until a level takes them.
    EXPECT_EQ(coins->GetCoins(), 700);
    EXPECT_EQ(coins->reserved, 300);
    EXPECT_TRUE(toggle.Display().checkMark);
    EXPECT_FALSE(toggle.Display().priceShown);
    Tap();
    EXPECT_FALSE(booster->IsActive());
    EXPECT_EQ(coins->GetCoins(), 1000);
    EXPECT_EQ(coins->reserved, 0);
    EXPECT_EQ(views->log, (std::vector<std::string>{"coins", "coinsBack"}));
    EXPECT_TRUE(toggle.Display().priceShown);
    // Input must be enabled again once both routines are over, or the player could touch nothing
    // afterwards.
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());
}

TEST_F(ControlsTest, ThePriceIsTakenByTheLevelThatStartsWithTheBooster) {
    struct Case {
        const char* start;
        bool playTapped;
    };
    // The extra-moves button starts the level without Play.
    for (const Case& c : {Case{"play", true}, Case{"extra moves", false}}) {
        // The case before left 700 stored and one consumption on record; both are put back so each
        // case starts alike.
        coins->stored = 1000;
        coins->consumed.clear();
        const auto booster = Offer();
        Tap();
        if (c.playTapped) toggle.PlayTapped();
        // Play itself takes nothing: the 300 are still only reserved at this point, with or
        // without it.
        EXPECT_EQ(coins->reserved, 300) << c.start;
        EXPECT_TRUE(StartLevel()) << c.start;
        EXPECT_EQ(coins->stored, 700) << c.start;
        EXPECT_EQ(coins->reserved, 0) << c.start;
        EXPECT_EQ(coins->consumed, (std::vector<std::string>{"LimitedAvailabilityBooster_Paintbrush"})) << c.start;
        EXPECT_FALSE(booster->IsActive()) << c.start;
        // Offer set the count to 1 to make the booster paid, and the level's start adds one more.
        EXPECT_EQ(booster->GetInstanceCustomData()->NumberOfBoostersUsed, 2) << c.start;
        EndOffer(booster);
    }
}

TEST_F(ControlsTest, LeavingTheOutOfLivesViewOrTheFlowGivesTheReservedPriceBack) {
    flow_fakes::FlowEvents events;
    // The watch is what gives the coins back here: after Play the test calls neither the toggle
    // nor the booster, only the flow's own hooks and events.
    SB::ScheduledBoosterFlowWatch watch(events, system->ScheduledBoosters());
    for (const bool outOfLives : {true, false}) {
        const auto booster = Offer();
        auto flow = events.NewFlow();
        Tap();
        toggle.PlayTapped();
        ASSERT_EQ(coins->reserved, 300);
        if (outOfLives) {
            // The hooks are a coroutine, so they need a fiber and a few steps to run; the end of
            // the flow below is a plain event and needs none.
            Fibers::Fiber hooks(flow->UserDismissedOutOfLives().InvokeAll(nullptr), Fibers::FiberBucket::Manual);
            for (int i = 0; i < 5 && !hooks.IsTerminated(); ++i) hooks.Step();
        } else {
            flow->flowEnded.Invoke();
        }
        EXPECT_EQ(coins->reserved, 0) << outOfLives;
        // Still the full 1000: the reservation was lifted, not a payment refunded.
        EXPECT_EQ(coins->stored, 1000) << outOfLives;
        EXPECT_FALSE(booster->IsActive()) << outOfLives;
        // The next start finds nothing to take.
        EXPECT_FALSE(StartLevel()) << outOfLives;
        EXPECT_TRUE(coins->consumed.empty()) << outOfLives;
        EndOffer(booster);
    }
}

TEST_F(ControlsTest, WithoutEnoughCoinsATapOpensTheShop) {
    // 200 coins do not cover the price of 300, so the tap must stop before it reserves or switches
    // anything on.
    coins->stored = 200;
    const auto booster = Offer();
    Tap();
    EXPECT_FALSE(booster->IsActive());
    EXPECT_EQ(coins->reserved, 0);
    // The shop is the only entry, so no coin animation ran before it.
    EXPECT_EQ(views->log, (std::vector<std::string>{"shop"}));
}

TEST_F(ControlsTest, AFreeBoosterAsksTheInformationViewAndGoesOffWithoutIt) {
    struct Case {
        int answer;
        bool on;
    };
    // The answer 0 leaves the booster off and 1 switches it on, the same results the real
    // information view closes with.
    for (const Case& c : {Case{0, false}, Case{1, true}}) {
        info->shown.clear();
        info->answer = c.answer;
        const auto booster = Offer(true);
        EXPECT_TRUE(toggle.Display().freeShown);
        EXPECT_FALSE(toggle.Display().priceShown);
        Tap();
        EXPECT_EQ(info->shown, (std::vector<std::string>{"Paintbrush"})) << c.answer;
        EXPECT_EQ(booster->IsActive(), c.on) << c.answer;
        EXPECT_EQ(toggle.Display().checkMark, c.on) << c.answer;
        // Only the refused offer is ended. The accepted one stays on for the tap after the loop.
        if (!c.on) EndOffer(booster);
    }
    // On: the next tap switches it off without a view.
    info->shown.clear();
    Tap();
    EXPECT_FALSE(Boosters().GetBooster("Paintbrush")->IsActive());
    EXPECT_TRUE(info->shown.empty());
    EXPECT_EQ(coins->reserved, 0);
}

TEST_F(ControlsTest, DismissingGivesAPaidBoostersCoinsBackAndKeepsAFreeOneOn) {
    const auto paid = Offer();
    Tap();
    // Dismissed is not followed by Settle: the booster is off and the coins are back before a
    // single frame passes. Only the animation needs the two frames below to reach the log.
    toggle.Dismissed({});
    EXPECT_FALSE(paid->IsActive());
    EXPECT_EQ(coins->reserved, 0);
    features_test::Frames(2);
    EXPECT_EQ(views->log.back(), "coinsBack");

    // With no use on record the same instance is free again, and the second SetUp lets the toggle
    // take that in.
    paid->GetInstanceCustomData()->NumberOfBoostersUsed = 0;
    toggle.SetUp();
    Tap();
    ASSERT_TRUE(paid->IsActive());
    toggle.Dismissed({});
    EXPECT_TRUE(paid->IsActive());
}

TEST_F(ControlsTest, ATapWhileARoutineRunsIsIgnored) {
    Offer();
    // Calls the toggle directly, because the fixture's Tap would run the routine to its end and
    // leave nothing for the second tap to meet.
    toggle.Tap({});
    ASSERT_TRUE(toggle.IsBusy());
    toggle.Tap({});
    Settle();
    // A second tap that counted would show here as 600 reserved, or as 0 if it had switched the
    // booster off again.
    EXPECT_EQ(coins->reserved, 300);
    EXPECT_EQ(views->log, (std::vector<std::string>{"coins"}));
}

TEST_F(ControlsTest, AFeatureThatEndsWhileTheViewIsOpenShowsEnded) {
    // Scheduled directly because Offer has no end time to set. The instance ends 30 seconds after
    // T, so advancing by 60 passes it, and RefreshTime alone must change the text, without another
    // SetUp.
    Schedule({Instance("brush-1", "Paintbrush", 300, T + 30)});
    toggle.SetUp();
    EXPECT_NE(toggle.Display().timeText, "[Ended]");
    Advance(60);
    toggle.RefreshTime();
    EXPECT_EQ(toggle.Display().timeText, "[Ended]");
}

TEST_F(ControlsTest, TheInstantPurchaseButtonSellsOnlyBoostersBeforeALevel) {
    Schedule({Instance("brush-1", "Paintbrush", 300), Instance("rainbow-1", "Rainbow", 300)});
    for (const auto& booster : Boosters().GetBoosters()) booster->GetInstanceCustomData()->NumberOfBoostersUsed = 1;
    SB::ScheduledBoosterInstantPurchase inLevel(system, info, ScheduledBoosterLocation::InGame, Fibers::FiberBucket::Manual);
    // Rainbow is on offer during a level, so the refusal comes from the location and not from a
    // lack of boosters.
    EXPECT_FALSE(inLevel.SetUp());

    SB::ScheduledBoosterInstantPurchase before(system, info, ScheduledBoosterLocation::PreGame, Fibers::FiberBucket::Manual);
    ASSERT_TRUE(before.SetUp());
    EXPECT_TRUE(before.Display().priceShown);
    int closed = 0;
    before.Tap({}, [&closed] { ++closed; });
    for (int i = 0; i < 10 && before.IsBusy(); ++i) before.fiber().Step();
    EXPECT_TRUE(Boosters().GetBooster("Paintbrush")->IsActive());
    // The callback must run exactly once, after a purchase that went through.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(coins->reserved, 300);
    // The button only reserves as well; the price leaves the stored coins at the level's start,
    // 1000 to 700.
    EXPECT_TRUE(StartLevel());
    EXPECT_EQ(coins->stored, 700);
    EXPECT_EQ(coins->reserved, 0);
}

}  // namespace
}  // namespace scheduled_controls_test
