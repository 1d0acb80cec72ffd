// The unread badge: hidden at start, the count it is given while some unread message is an
// answer rather than an engagement reward, and following the unread checks and conversation loads;
// the game's registered conversations and unread messages are its sources.
#include "tests/game/support/views/popup/PopupTestSupport.h"

#include "core/bootstrap/ManagerRepository.h"
#include "game/support/views/popup/MessagesBadgeBehaviour.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace support_views_test {
namespace {

using namespace VantrelModules::UserSupport;
using VantrelModules::Foundation::ManagerRepository;

class MessagesBadgeTest : public ControllersTest {
protected:
    // The repository is static. Sources registered by one test would otherwise reach the next, and
    // the first test relies on finding none.
    ~MessagesBadgeTest() override { ManagerRepository::Reset(); }

    // A help button with the badge and its count under it, as a screen's template places them.
    MessagesBadgeBehaviour* PlaceBadge() {
        // The tree is HelpButton, then Badge with its sprite, then Label. It is complete before
        // the behaviour is added, so badge and label are there to be found, and the Step gives the
        // behaviour its first frame.
        engine::GameObject* button = engine.CreateGameObject("HelpButton");
        engine::GameObject* badge = engine.CreateGameObject("Badge");
        badge->transform()->SetParent(button->transform());
        badge->AddComponent<OmbrelUI::UISprite>();
        engine::GameObject* count = engine.CreateGameObject("Label");
        count->transform()->SetParent(badge->transform());
        count->AddComponent<OmbrelUI::UILabel>();
        auto* behaviour = button->AddComponent<MessagesBadgeBehaviour>();
        engine.Step();
        return behaviour;
    }
    static std::string Count(MessagesBadgeBehaviour& badge) { return badge.label ? badge.label->Text() : "(no label)"; }

    std::shared_ptr<UnreadMessages> unread = std::make_shared<UnreadMessages>();
};

// No context, or any other than the engagement reward's, makes the message an answer: "review"
// counts as one below.
MessagePtr WithContext(std::string id, std::optional<std::string> context) {
    MessagePtr message = SupportSays(std::move(id), "text");
    message->Context = std::move(context);
    return message;
}

TEST_F(MessagesBadgeTest, ItShowsTheCountOnlyWhileAnAnswerIsUnread) {
    MessagesBadgeBehaviour* badge = PlaceBadge();
    EXPECT_FALSE(badge->IsBadgeShown()) << "no module registered: the null sources report nothing";
    // From here the badge follows the fixture's store and unread list instead of the null sources.
    badge->Initialize(store, unread);
    EXPECT_FALSE(badge->IsBadgeShown());

    const std::string reward(kEngagementRewardContext);
    struct Case {
        const char* what;
        // count is null where the badge is hidden, and the label's text is then not checked.
        MessageList unread;
        bool shown;
        const char* count;
    };
    // An answer decides whether the badge shows, but the whole list gives the number: two rewards
    // and one answer make 3, not 1.
    const Case cases[] = {
        {"an answer", {WithContext("a1", std::nullopt)}, true, "1"},
        {"rewards count too, beside an answer", {WithContext("r1", reward), WithContext("a1", std::string("review")), WithContext("r2", reward)}, true, "3"},
        {"only rewards", {WithContext("r1", reward)}, false, nullptr},
        {"nothing", {}, false, nullptr},
    };
    // The same badge goes through the cases in order, so "only rewards" also proves that a badge
    // showing 3 is hidden again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        unread->SetNewMessagesAvailable(c.unread);
        EXPECT_EQ(badge->IsBadgeShown(), c.shown);
        if (c.count) {
            EXPECT_EQ(Count(*badge), c.count);
        }
    }
}

TEST_F(MessagesBadgeTest, AConversationLoadShowsItsUnreadCountAndZeroHidesTheBadge) {
    MessagesBadgeBehaviour* badge = PlaceBadge();
    // Set before Initialize, so the 2 must be read from the list at that moment and not from a
    // later change.
    unread->SetNewMessagesAvailable({WithContext("a1", std::nullopt), WithContext("a2", std::nullopt)});
    badge->Initialize(store, unread);
    EXPECT_TRUE(badge->IsBadgeShown()) << "the count at start";
    EXPECT_EQ(Count(*badge), "2");

    MessagePtr unreadAnswer = SupportSays("a1", "We fixed it");
    unreadAnswer->SetIsRead(false);
    // The unread list still holds two messages, yet the badge goes from 2 to 1: the latest source
    // to report sets the count.
    Loaded({unreadAnswer});
    EXPECT_TRUE(badge->IsBadgeShown());
    EXPECT_EQ(Count(*badge), "1");

    // The same answer, now read, brings the conversation's unread count to 0.
    Loaded({SupportSays("a1", "We fixed it")});
    EXPECT_FALSE(badge->IsBadgeShown()) << "a count of 0 hides it, though the answers are still listed as unread";
}

TEST_F(MessagesBadgeTest, TheGamesRegisteredSourcesReachTheBadgeAndItsEndUnsubscribes) {
    // Registered under their interface types and before the badge is placed. This test never calls
    // Initialize, so the behaviour must fetch both sources itself when it starts.
    ManagerRepository::Register(std::shared_ptr<IConversations>(store), core::reflection::TypeOf<IConversations>());
    ManagerRepository::Register(std::shared_ptr<IUnreadMessages>(unread), core::reflection::TypeOf<IUnreadMessages>());
    unread->SetNewMessagesAvailable({WithContext("a1", std::nullopt)});
    MessagesBadgeBehaviour* badge = PlaceBadge();
    EXPECT_TRUE(badge->IsBadgeShown());

    // The Ref can tell that the object is gone, which the raw pointer cannot; badge must not be
    // used after the Step below.
    engine::Ref<MessagesBadgeBehaviour> held(badge);
    engine::Object::Destroy(badge->gameObject());
    engine.Step();
    ASSERT_FALSE(held);
    // Both sources report once more after the badge's end. A subscription left behind would call
    // into the destroyed behaviour.
    EXPECT_NO_THROW(unread->SetNewMessagesAvailable({WithContext("a2", std::nullopt)}));
    EXPECT_NO_THROW(Loaded({}));
}

// The button has no children here. Initialize must accept that, even with an unread answer that
// would otherwise show the badge.
TEST_F(MessagesBadgeTest, WithoutABadgeNothingIsShown) {
    engine::GameObject* button = engine.CreateGameObject("HelpButton");
    auto* behaviour = button->AddComponent<MessagesBadgeBehaviour>();
    engine.Step();
    unread->SetNewMessagesAvailable({WithContext("a1", std::nullopt)});
    EXPECT_NO_THROW(behaviour->Initialize(store, unread));
    EXPECT_FALSE(behaviour->IsBadgeShown());
}

}  // namespace
}  // namespace support_views_test
