// The engagement-reward screen: the first reward message's text, the claims sent one after the
// other in message order behind one spinner, one presentation of everything claimed, and an alert
// only when nothing at all could be claimed.
#include "tests/game/support/views/popup/PopupTestSupport.h"

#include "game/support/views/AlertView.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace support_views_test {
namespace {

using namespace VantrelModules::UserSupport;
namespace parts = widgets::template_parts;

// A missing view or label gives a text instead of a crash, so a failed check prints "(no label)"
// and the test goes on.
std::string LabelOf(OmbrelUI::UIView* view, const std::string& path) {
    auto* label = view ? parts::ChildComponent<OmbrelUI::UILabel>(*view, path) : nullptr;
    return label ? label->Text() : "(no label)";
}

TEST_F(PopupFlowTest, TheScreenShowsTheFirstRewardMessageAndClaimsEveryOneInOrder) {
    // The answer stands first on purpose: the screen has to pass over it and take its text from
    // r1.
    unread->SetNewMessagesAvailable({Answer("a1"), Reward("r1", "Thanks for the like!", {{"Coin", 50}}),
                                     Reward("r2", "And for sharing", {{"Coin", 20}, {"Gems", 1}})});
    claimAnswers["r1"] = std::vector<game::ItemAmount>{{"Coin", 50}};
    // r2 offers Gems as well, but the service grants only the coins. The presentation below must
    // follow the grant, not the offer.
    claimAnswers["r2"] = std::vector<game::ItemAmount>{{"Coin", 20}};
    ViewControllerPtr claim = factory->CreateClaimEngagementRewardsViewController(std::string(kEngagementRewardContext));
    claim->ShowView();
    EXPECT_TRUE(claim->IsShowing());
    EXPECT_EQ(LabelOf(shows->Last<OmbrelUI::UIView>("Engagement"), "Message"), "Thanks for the like!");

    // The second tap falls while the first is being worked on. It must not start another round,
    // which would show as repeated ids or a second spinner.
    TapClaim();
    TapClaim();
    ASSERT_TRUE(FramesUntil([&] { return !claim->IsShowing(); }));
    EXPECT_EQ(ClaimedIds(), (std::vector<std::string>{"r1", "r2"})) << "each message once, in order";
    EXPECT_EQ(spinner->shown, 1);
    EXPECT_EQ(spinner->closed, 1);
    EXPECT_EQ(spinner->messages, std::vector<std::string>{""});
    ASSERT_EQ(listener->claims.size(), 1u) << "one presentation";
    // Grants are joined in message order and not summed: 50 and 20 stay two entries, not one of
    // 70.
    EXPECT_EQ(listener->claims.front(), (std::vector<game::ItemAmount>{{"Coin", 50}, {"Coin", 20}}));
    EXPECT_EQ(shows->Count("Alert"), 0);
}

TEST_F(PopupFlowTest, AnAlertShowsOnlyWhenNothingCouldBeClaimed) {
    // In answers a number refuses the claim, a list of items grants it, and an id without an entry
    // counts as claimed already. granted holds one inner list for each presentation.
    struct Case {
        const char* what;
        std::map<std::string, ClaimAnswer> answers;
        std::vector<std::vector<game::ItemAmount>> granted;
        const char* alert;  // none when no alert shows
    };
    const Case cases[] = {
        {"one refused, one claimed", {{"r1", -3}, {"r2", std::vector<game::ItemAmount>{{"Coin", 20}}}}, {{{"Coin", 20}}}, nullptr},
        {"both refused: the service's first text, untranslated", {{"r1", -3}, {"r2", -4}}, {}, "refused"},
        {"both claimed already: nothing claimed, nothing refused", {}, {}, "<Something went wrong>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        claimAnswers = c.answers;
        listener->claims.clear();
        // The shown views are not cleared between cases, so alerts are counted from here: the
        // third case starts at 1 and waits for 2.
        const int alerts = shows->Count("Alert");
        unread->SetNewMessagesAvailable({Reward("r1", "Thanks for the like!", {{"Coin", 50}}), Reward("r2", "And for sharing", {{"Coin", 20}})});
        ViewControllerPtr claim = factory->CreateClaimEngagementRewardsViewController(std::string(kEngagementRewardContext));
        int closed = 0;
        // Declared after closed, so it goes first at the end of the round and never outlives the
        // counter it refers to.
        auto subscription = claim->ViewClosed().Subscribe([&] { ++closed; });
        claim->ShowView();
        TapClaim();
        // Either ending stops the wait; the checks below decide whether it was the right one.
        ASSERT_TRUE(FramesUntil([&] { return !claim->IsShowing() || shows->Count("Alert") > alerts; }));
        EXPECT_EQ(listener->claims, c.granted);
        if (!c.alert) {
            EXPECT_EQ(shows->Count("Alert"), alerts);
            EXPECT_FALSE(claim->IsShowing());
            EXPECT_EQ(closed, 1);
            continue;
        }
        auto* alert = shows->Last<AlertView>("Alert");
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(LabelOf(alert, "Message"), c.alert);
        // A frame passes with the alert open to show that the screen stays until the alert is
        // dismissed.
        engine.Step();
        EXPECT_TRUE(claim->IsShowing()) << "while the alert shows";
        alert->Dismiss();
        ASSERT_TRUE(FramesUntil([&] { return !claim->IsShowing(); }));
        EXPECT_EQ(closed, 1);
    }
}

TEST_F(PopupFlowTest, WithoutARewardMessageTheScreenClosesBeforeItShows) {
    unread->SetNewMessagesAvailable({Answer("a1")});
    ViewControllerPtr claim = factory->CreateClaimEngagementRewardsViewController(std::string(kEngagementRewardContext));
    int closed = 0;
    // Subscribed before ShowView, because the close happens inside that call and a later
    // subscriber would miss it.
    auto subscription = claim->ViewClosed().Subscribe([&] { ++closed; });
    claim->ShowView();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(claim->IsShowing());
    // Nothing reached the mediator, so the screen does not flash up and vanish.
    EXPECT_TRUE(shows->shown.empty());
}

}  // namespace
}  // namespace support_views_test
