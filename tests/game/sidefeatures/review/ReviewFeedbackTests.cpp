// The feedback goes to the loopback game web service's support conversations over real HTTP.
#include "tests/game/sidefeatures/review/ReviewFakes.h"
#include "tests/game/support/requests/SupportOverPeer.h"

namespace review_test {
namespace {

using Service = peers::UserSupportService;

// The review fixture first, so the support fixture's engine (with the HTTP transport) is current.
class ReviewFeedbackTest : public ReviewFixture, public support_cloud_test::SupportOverPeerTest {
protected:
    // Asks on the first run (N = 1, no interval) and answers up to the entered text, so the
    // manager reaches the point of sending. Inside this class the name Feedback means this method,
    // hence the qualified review_test::Feedback::NOW.
    std::shared_ptr<ScriptedReviewManager> Feedback(const std::string& text) {
        auto manager = Make(1, 0, "7", factory, std::make_shared<support_cloud_test::FixedUser>());
        manager->script = {Ask::FOUR_OR_LESS, false, review_test::Feedback::NOW, Keyboard::ENTERED, text};
        return manager;
    }
    // MarkRunOnce steps without pause; here the run has to wait for a reply from the peer, so the
    // support helper drives it.
    bool RunOverPeer(ReviewManagerBase& manager) {
        bool didShow = false;
        webrequest_test::RunOverPeer(manager.MarkRun([&didShow](bool shown) { didShow = shown; }));
        return didShow;
    }
};

TEST_F(ReviewFeedbackTest, EnteredFeedbackIsPostedWithTheReviewContextAndThenThanked) {
    auto manager = Feedback("More levels, please");
    ASSERT_TRUE(RunOverPeer(*manager));
    const auto bodies = Received(Service::kSubmitPath);
    ASSERT_EQ(bodies.size(), 1u);
    const VantrelModules::JSON::HashtablePtr message = bodies[0]->getHashtable("message");
    ASSERT_TRUE(message);
    EXPECT_EQ(message->getString("body"), "More levels, please");
    EXPECT_EQ(message->getString("context"), "review");
    EXPECT_EQ(message->getString("senderName"), "Ann");
    EXPECT_EQ(service->Messages(kInstall).size(), 1u) << "the service keeps the message";
    EXPECT_EQ(manager->shown, (std::vector<std::string>{"ask", "feedback", "keyboard", "thanks"}));
    // Choosing to give feedback is stored as not asking again.
    EXPECT_FALSE(ShouldAskAgain());
}

TEST_F(ReviewFeedbackTest, FeedbackTheServiceRefusesIsNotThankedFor) {
    // Set before the run, so the first post already meets the 500.
    peer.Script(Service::kSubmitPath, support_cloud_test::Http500());
    auto manager = Feedback("The last level is too hard");
    ASSERT_TRUE(RunOverPeer(*manager));
    // The run ends with one request received: the refusal is not retried. MarkRun still reports
    // true, because the ask view was shown.
    EXPECT_EQ(Received(Service::kSubmitPath).size(), 1u);
    EXPECT_EQ(manager->shown, (std::vector<std::string>{"ask", "feedback", "keyboard", "failed"}));
}

}  // namespace
}  // namespace review_test
