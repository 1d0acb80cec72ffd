// The new-messages flow over the unread list: nothing unread ends at once, reward messages are
// claimed on their own screen before anything else, an answer shows the popup that leads to the
// inbox, and a flow with only rewards marks the conversation read instead.
#include "tests/game/support/views/popup/PopupTestSupport.h"

#include <algorithm>

namespace support_views_test {
namespace {

using namespace VantrelModules::UserSupport;

int Steps(const std::vector<std::string>& stepped, const std::string& what) {
    return static_cast<int>(std::count(stepped.begin(), stepped.end(), what));
}

TEST_F(PopupFlowTest, TheUnreadListDecidesWhatTheFlowShows) {
    struct Case {
        const char* what;
        MessageList unread;
        // What the mediator shows until the flow waits on the player, and once the claim is over.
        std::vector<std::string> shownFirst;
        std::vector<std::string> shownAfterClaim;
        bool marksRead;
    };
    const Case cases[] = {
        {"nothing unread", {}, {}, {}, false},
        {"only rewards", {Reward("r1", "Thanks for the like!", {{"Coin", 50}})}, {"Engagement"}, {"Engagement"}, true},
        {"a reward and an answer", {Answer("a1"), Reward("r1", "Thanks for the like!", {{"Coin", 50}})}, {"Engagement"},
         {"Engagement", "Available"}, false},
        {"an answer", {Answer("a1")}, {"Available"}, {"Available"}, false},
        {"an answer without a context beside one of another", {Answer("a1"), Unread("a2", std::string("review"), "Thanks")}, {"Available"},
         {"Available"}, false},
    };
    claimAnswers["r1"] = std::vector<game::ItemAmount>{{"Coin", 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shows->shown.clear();
        requests->stepped.clear();
        listener->claims.clear();
        unread->SetNewMessagesAvailable(c.unread);
        ViewControllerPtr popup = factory->CreatePopupViewController();
        int closed = 0;
        auto subscription = popup->ViewClosed().Subscribe([&] { ++closed; });
        popup->ShowView();
        EXPECT_EQ(shows->shown, c.shownFirst);
        if (c.unread.empty()) {
            EXPECT_EQ(closed, 1) << "closed before ShowView returned";
            EXPECT_FALSE(popup->IsShowing());
            continue;
        }
        EXPECT_TRUE(popup->IsShowing());
        if (c.shownFirst.front() == "Engagement") {
            TapClaim();
            ASSERT_TRUE(FramesUntil([&] { return shows->shown == c.shownAfterClaim && listener->claims.size() == 1; }));
            engine.Step();
            StepPool();
        }
        EXPECT_EQ(shows->shown, c.shownAfterClaim);
        EXPECT_EQ(Steps(requests->stepped, "SetRead"), c.marksRead ? 1 : 0);
        if (c.shownAfterClaim.back() == "Available") {
            EXPECT_TRUE(popup->IsShowing()) << "until the player closes the popup";
            EXPECT_EQ(closed, 0);
            Click(shows->Last<OmbrelUI::UIView>("Available"), "CloseButton");
            engine.Step();
        }
        EXPECT_FALSE(popup->IsShowing());
        EXPECT_EQ(closed, 1);
        engine.Step();
    }
}

TEST_F(PopupFlowTest, GoToMessagesOpensTheInboxOverThePopupWhichClosesWithIt) {
    unread->SetNewMessagesAvailable({Answer("a1")});
    ViewControllerPtr popup = factory->CreatePopupViewController();
    popup->ShowView();
    auto* available = shows->Last<OmbrelUI::UIView>("Available");
    ASSERT_NE(available, nullptr);

    Click(available, "GotoMessagesButton");
    EXPECT_EQ(shows->shown, (std::vector<std::string>{"Available", "Conversation"}));
    engine.Step();
    EXPECT_EQ(shows->Last<OmbrelUI::UIView>("Available"), available) << "the popup stays underneath";
    EXPECT_TRUE(popup->IsShowing());

    Click(shows->Last<OmbrelUI::UIView>("Conversation"), "DismissButton");
    engine.Step();
    EXPECT_FALSE(popup->IsShowing()) << "closing the inbox ends the flow";
    for (int frame = 0; frame < 5; ++frame) engine.Step();
    EXPECT_EQ(shows->Last<OmbrelUI::UIView>("Available"), nullptr) << "the popup has closed";
}

// The flow answers its questions from the list as it stood when it started: an unread check that
// empties the list during the claim does not take away the popup of the answer.
TEST_F(PopupFlowTest, TheFlowKeepsToTheListAsItWasWhenItStarted) {
    claimAnswers["r1"] = std::vector<game::ItemAmount>{{"Coin", 50}};
    unread->SetNewMessagesAvailable({Reward("r1", "Thanks for the like!", {{"Coin", 50}}), Answer("a1")});
    ViewControllerPtr popup = factory->CreatePopupViewController();
    popup->ShowView();
    unread->SetNewMessagesAvailable({});
    TapClaim();
    ASSERT_TRUE(FramesUntil([&] { return shows->Count("Available") == 1; }));
    EXPECT_EQ(Steps(requests->stepped, "SetRead"), 0);
    // The player closes the popup, which ends the flow and lets go of what it holds.
    Click(shows->Last<OmbrelUI::UIView>("Available"), "CloseButton");
    EXPECT_TRUE(FramesUntil([&] { return !popup->IsShowing(); }));
}

TEST_F(PopupFlowTest, ThePlacementsRunnerMayDropThePopupWhileItsFlowRuns) {
    unread->SetNewMessagesAvailable({Answer("a1")});
    std::weak_ptr<IUIViewController> weak;
    {
        ViewControllerPtr popup = factory->CreatePopupViewController();
        weak = popup;
        popup->ShowView();
    }
    EXPECT_FALSE(weak.expired()) << "its flow keeps it";
    Click(shows->Last<OmbrelUI::UIView>("Available"), "CloseButton");
    for (int frame = 0; frame < 3; ++frame) engine.Step();
    EXPECT_TRUE(weak.expired()) << "and lets it go at its end";
}

}  // namespace
}  // namespace support_views_test
