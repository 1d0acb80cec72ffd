// The hunt's three map popups over the real feature manager: the level the start needs, the offer
// checked again when the start runs, the reminder of a running hunt, and the end of an expired
// hunt with the ended view or silently once the chest was claimed.
#include "tests/game/mapevents/treasurehunt/TreasureHuntFakes.h"

#include "game/mapevents/treasurehunt/TreasureHuntPopups.h"
#include "tests/game/screens/placements/KeepingPopups.h"

namespace th_popups_test {

using namespace th_test;

using placements_test::KeepingPopups;

// Registers the three popups once per test. The unlocked level is passed as a function that reads
// the field on each call, so a test can change the level after the registration.
class TreasureHuntPopupsTest : public TreasureHuntTest {
public:
    TreasureHuntPopupsTest() {
        TH::RegisterTreasureHuntPopups({handler, [this] { return farthestUnlocked; }}, popups);
    }
    // What the popup at `index` (end 0, session start 1, start 2) adds now.
    std::unique_ptr<placements::PopupFlow> Ask(std::size_t index) {
        // Each call gets a new flow, so the answer reflects the state at that moment and nothing
        // is left over from an earlier question. Asking only collects what would run.
        auto flow = std::make_unique<placements::PopupFlow>(popups.popups.at(index));
        popups.popups.at(index)->TryShowPopup(-1, *flow);
        return flow;
    }
    // Runs every collected popup to its end, one after the other, and then the silent actions. The
    // popups are moved out of the flow, so a flow can be run only once.
    void RunPopups(placements::PopupFlow& flow) {
        for (auto& popup : flow.GetPopups()) {
            Fibers::Fiber fiber(std::move(popup), Fibers::FiberBucket::Manual);
            RunToEnd(fiber);
        }
        for (const auto& action : flow.GetSilentActions()) action();
    }

    KeepingPopups popups;
    int farthestUnlocked = 30;
};

TEST_F(TreasureHuntPopupsTest, TheThreeRegisterInOrderUnderTheirClassNames) {
    // The order matters beyond this test, because Ask picks the end, the session start and the
    // start popup by the indices 0, 1 and 2.
    ASSERT_EQ(popups.popups.size(), 3u);
    EXPECT_TRUE(std::dynamic_pointer_cast<TH::TreasureHuntEndPopup>(popups.popups[0]));
    EXPECT_TRUE(std::dynamic_pointer_cast<TH::TreasureHuntSessionStartPopup>(popups.popups[1]));
    EXPECT_TRUE(std::dynamic_pointer_cast<TH::TreasureHuntStartPopup>(popups.popups[2]));
    // The class name is what follows the last dot. Without a dot, npos + 1 wraps to 0 and the
    // whole text would be compared.
    EXPECT_EQ(TH::TreasureHuntStartPopup::QualifiedName.substr(TH::TreasureHuntStartPopup::QualifiedName.rfind('.') + 1), "TreasureHuntStartPopup");
}

TEST_F(TreasureHuntPopupsTest, TheStartNeedsTheLevelThenActivatesTheOfferAndShowsTheInformation) {
    OfferHunt();
    struct Case {
        const char* what;
        int farthest;
        bool enabled;
        bool adds;
    };
    // Level 30 is the first that is enough: 29 is refused. The switch and the level must both
    // hold, and these questions only look at NeedsToRun, so the offer is still free after the
    // loop.
    const Case cases[] = {
        {"one level short", 29, true, false},
        {"switched off", 30, false, false},
        {"at the level", 30, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        farthestUnlocked = c.farthest;
        config->value->FeatureEnabled = c.enabled;
        EXPECT_EQ(Ask(2)->NeedsToRun(), c.adds);
    }
    auto flow = Ask(2);
    EXPECT_FALSE(manager->HasActiveFeature(*handler)) << "nothing activates until the popup runs";
    RunPopups(*flow);
    ASSERT_TRUE(handler->CustomData());
    EXPECT_EQ(handler->FarthestCompletedLevel(), -1);
    EXPECT_EQ(views->shown, (std::vector<std::string>{"info"}));
    EXPECT_FALSE(Ask(2)->NeedsToRun()) << "a running hunt is not offered again";
}

TEST_F(TreasureHuntPopupsTest, AStartWhoseOfferWasTakenMeanwhileShowsNothing) {
    OfferHunt();
    auto first = Ask(2);
    // Both flows are asked before either runs, so both hold a start for the same offer. The second
    // has to check again when it runs, since the first has activated the hunt by then.
    auto second = Ask(2);
    RunPopups(*first);
    views->shown.clear();
    const std::string id = handler->ActiveInstance()->Id();
    RunPopups(*second);
    EXPECT_TRUE(views->shown.empty()) << "no information view over an instance that this popup did not start";
    EXPECT_EQ(handler->ActiveInstance()->Id(), id);
}

TEST_F(TreasureHuntPopupsTest, TheReminderShowsWhileTheHuntRunsWithTimeLeft) {
    // No hunt is active yet. The reminder needs a running hunt with time left, so it is refused
    // here and again once the clock has passed the end.
    EXPECT_FALSE(Ask(1)->NeedsToRun());
    ASSERT_TRUE(Activate());
    auto flow = Ask(1);
    ASSERT_TRUE(flow->NeedsToRun());
    RunPopups(*flow);
    EXPECT_EQ(views->shown, (std::vector<std::string>{"info"}));
    Advance(7201);
    EXPECT_FALSE(Ask(1)->NeedsToRun());
}

TEST_F(TreasureHuntPopupsTest, AnExpiredHuntEndsWithTheEndedViewEvenSwitchedOffAndSilentlyOnceClaimed) {
    ASSERT_TRUE(Activate());
    EXPECT_FALSE(Ask(0)->NeedsToRun()) << "time is left";
    Advance(7201);
    // The switch stays off for the rest of the test. Ending a hunt must not depend on it, or an
    // expired hunt would stay active after the feature was turned off.
    config->value->FeatureEnabled = false;
    auto flow = Ask(0);
    ASSERT_EQ(flow->GetPopups().size(), 1u);
    RunPopups(*flow);
    EXPECT_FALSE(manager->HasActiveFeature(*handler));
    EXPECT_EQ(views->shown, (std::vector<std::string>{"ended"}));
    EXPECT_TRUE(rewardFlow->granted.empty()) << "no chest without reaching it";

    for (const bool expired : {false, true}) {
        SCOPED_TRACE(expired ? "expired after the chest" : "time left, after a restart during the gift");
        views->shown.clear();
        ASSERT_TRUE(handler->TryActivate(OfferHunt(expired ? "hunt-3" : "hunt-2", R"({})")));
        // Sets the flag directly, as a record saved during the gift would have it. A claimed hunt
        // is ended by a silent action instead of a popup, whether or not time is left, and that
        // makes room for the next round's activation.
        handler->CustomData()->rewardClaimed = true;
        if (expired) Advance(7201);
        auto silent = Ask(0);
        EXPECT_TRUE(silent->GetPopups().empty());
        ASSERT_EQ(silent->GetSilentActions().size(), 1u);
        RunPopups(*silent);
        EXPECT_FALSE(manager->HasActiveFeature(*handler));
        EXPECT_TRUE(views->shown.empty());
    }
}

}  // namespace th_popups_test
