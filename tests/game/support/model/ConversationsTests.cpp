// Tests of the conversations store: the AdsOff hand-over, the attachment filter, the pending backup,
// the unread lists and the claim notice; the default catalogue and the inert store.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/support/model/Conversations.h"
#include "tests/game/support/model/SupportModelFakes.h"

namespace conversations_test {

using namespace support_model_test;

class ConversationsTest : public ::testing::Test {
protected:
    // The members are built in the order of their declaration, not of this list: listener and game
    // must stay declared before store, which is built from them.
    ConversationsTest()
        : listener(std::make_shared<RecordingAttachmentsListener>()),
          game(std::make_shared<GameCatalogue>(std::vector<std::string>{"Coin", "BoosterShield"})),
          store(std::make_shared<US::Conversations>(listener, std::make_shared<US::DefaultSupportedAttachments>(*game))) {
        subscriptions += store->AdsOffClaimed().Subscribe([this](const US::MessagePtr& m) { adsOffEvents.push_back(m); });
        // Notes how many AdsOff events had come when the load was raised. Were the load raised
        // first, the count would miss the events of that load.
        subscriptions += store->Loaded().Subscribe([this] {
            ++loads;
            adsOffBeforeLoad = static_cast<int>(adsOffEvents.size());
        });
    }

    // Sets a single conversation, replacing what an earlier Load set.
    void Load(const std::string& messagesJson) {
        store->Set({std::make_shared<US::Conversation>(DecodeMessages(messagesJson))});
    }
    static std::vector<std::string> Names(const US::MessagePtr& message) {
        std::vector<std::string> names;
        // A missing name becomes a visible marker, so it cannot pass for an empty one.
        for (const auto& a : message->Attachments) names.push_back(a->Name.value_or("<none>"));
        return names;
    }

    SupportRegistry registry;
    std::shared_ptr<RecordingAttachmentsListener> listener;
    std::shared_ptr<GameCatalogue> game;
    std::shared_ptr<US::Conversations> store;
    std::vector<US::MessagePtr> adsOffEvents;
    int loads = 0;
    // Starts at -1, so a load without any AdsOff, which gives 0, differs from no load at all.
    int adsOffBeforeLoad = -1;
    // Declared last and so destroyed first: the handlers end before the events and counters they
    // write to.
    engine::Subscriptions subscriptions;
};

TEST_F(ConversationsTest, AdsOffIsAnnouncedOncePerMessageBeforeTheLoadButNotGranted) {
    struct Case {
        const char* what;
        const char* messages;
        int expected;
    };
    // The count goes by message, not by attachment: two AdsOff on one message raise one event, one
    // on each of two messages raise two. One already claimed raises none.
    const Case cases[] = {
        {"no AdsOff", R"([{"attachments":[{"name":"Coin","amount":5}]}])", 0},
        {"two unclaimed AdsOff on one message",
         R"([{"attachments":[{"name":"AdsOff","amount":1},{"name":"AdsOff","amount":1}]}])", 1},
        {"two messages with one each",
         R"([{"attachments":[{"name":"AdsOff","amount":1}]},{"body":"x"},{"attachments":[{"name":"AdsOff","amount":1}]}])", 2},
        {"a claimed AdsOff", R"([{"attachments":[{"name":"AdsOff","amount":1,"claimed":true}]}])", 0},
    };
    for (const Case& c : cases) {
        // Claims and events start anew for each case; loads runs on through them.
        listener->adsOffClaims = 0;
        adsOffEvents.clear();
        Load(c.messages);
        EXPECT_EQ(listener->adsOffClaims, 0) << c.what << ": only a confirmed claim makes the player paying";
        EXPECT_EQ(static_cast<int>(adsOffEvents.size()), c.expected) << c.what;
        EXPECT_EQ(adsOffBeforeLoad, c.expected) << c.what;
    }
    // One load per Set, also for the cases without an AdsOff.
    EXPECT_EQ(loads, 4);
}

TEST_F(ConversationsTest, OnlyAttachmentsTheGameCanGrantAndShowStay) {
    // Five attachments, of which two stay. AdsOff is supported but hidden, Unknown is not in the
    // catalogue and the last has no name. The claimed BoosterShield stays, as being claimed does
    // not take an attachment out.
    Load(R"([{"attachments":[{"name":"AdsOff","amount":1},{"name":"Coin","amount":100},{"name":"Unknown","amount":3},
              {"name":"BoosterShield","amount":2,"claimed":true},{"amount":4}]}])");
    const US::MessagePtr message = store->GetConversation()->Messages().at(0);
    EXPECT_EQ(Names(message), (std::vector<std::string>{"Coin", "BoosterShield"}));
    // The AdsOff was handed over before it was dropped, with the message that carried it.
    ASSERT_EQ(adsOffEvents.size(), 1u);
    // Compares pointers: the event carries the very message the store keeps, so by now its own
    // list no longer holds the AdsOff.
    EXPECT_EQ(adsOffEvents[0], message);
    // Two attachments are shown but only Coin can still be claimed.
    EXPECT_EQ(store->GetConversation()->GetUnclaimedAttachments().size(), 1u);
}

TEST_F(ConversationsTest, TheAttachmentTestsAskTheCatalogueAndTheHiddenNames) {
    struct Case {
        std::optional<std::string> name;
        bool supported;
        bool renderable;
    };
    // The two answers are independent. Support is an exact match with the catalogue, so "coin"
    // fails where "Coin" passes; rendering is refused for AdsOff alone among these, even a missing
    // name passing. An attachment has to pass both to stay in a loaded message.
    for (const Case& c : {Case{"AdsOff", true, false}, Case{"Coin", true, true}, Case{"coin", false, true},
                          Case{"Life", false, true}, Case{std::nullopt, false, true}}) {
        US::Attachment attachment;
        attachment.Name = c.name;
        EXPECT_EQ(store->IsAttachmentSupported(attachment), c.supported) << c.name.value_or("<none>");
        EXPECT_EQ(store->IsAttachmentRenderable(attachment), c.renderable) << c.name.value_or("<none>");
    }
}

TEST_F(ConversationsTest, AnEmptyListIsAnEmptyConversation) {
    store->Set({});
    // An empty list still counts as a load, so whoever waits for the event is told.
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(store->GetConversation()->Messages().empty());
    EXPECT_FALSE(store->HasPendingBackup());
    EXPECT_EQ(store->GetPendingBackup(), nullptr);
    EXPECT_TRUE(store->GetUnreadConversationMessages().empty());
    EXPECT_TRUE(store->GetEntries().empty());
    // Not kept: each read is a new conversation.
    EXPECT_NE(store->GetConversation(), store->GetConversation());
}

TEST_F(ConversationsTest, TheLaterPendingBackupInListOrderWins) {
    // The state is compared with its case, so "Pending" does not count, nor does "applied". That
    // leaves a and b, and b comes later.
    Load(R"([{"_id":"a","backup":{"state":"pending"}},{"_id":"b","backup":{"state":"pending"}},
             {"_id":"c","backup":{"state":"Pending"}},{"_id":"d","backup":{"state":"applied"}}])");
    ASSERT_TRUE(store->HasPendingBackup());
    EXPECT_EQ(store->GetPendingBackup()->Id, "b");
}

TEST_F(ConversationsTest, OnlyTheFirstConversationCounts) {
    store->Set({std::make_shared<US::Conversation>(DecodeMessages(R"([{"_id":"first","sender":"support","read":false}])")),
                std::make_shared<US::Conversation>(DecodeMessages(R"([{"_id":"second","backup":{"state":"pending"}}])"))});
    // Both conversations are kept as entries, but the backup in the second and its messages are
    // not looked at by the other queries.
    EXPECT_EQ(store->GetEntries().size(), 2u);
    EXPECT_FALSE(store->HasPendingBackup());
    ASSERT_EQ(store->GetUnreadConversationMessages().size(), 1u);
    EXPECT_EQ(store->GetUnreadConversationMessages()[0]->Id, "first");
}

TEST_F(ConversationsTest, TheConversationKeepsItsFirstUnreadListUntilItIsAssigned) {
    auto conversation = std::make_shared<US::Conversation>(
        DecodeMessages(R"([{"_id":"1","sender":"support","read":false},{"_id":"2","sender":"user","read":false},
                           {"_id":"3","sender":"support","read":true}])"));
    store->Set({conversation});
    // Only message 1 counts: 2 is the player's own and passes as read despite its flag, and 3 is
    // read. This first call also fixes the list.
    ASSERT_EQ(conversation->UnreadMessages().size(), 1u);
    // Makes message 3 unread after the list was fixed, so the conversation still answers 1 while
    // the store finds 1 and 3.
    conversation->Messages()[2]->SetIsRead(false);
    EXPECT_EQ(conversation->UnreadMessages().size(), 1u);             // cached
    EXPECT_EQ(store->GetUnreadConversationMessages().size(), 2u);    // computed anew
    // An assigned list is kept even when it is empty; it does not cause the unread messages to be
    // gathered again.
    conversation->SetUnreadMessages({});
    EXPECT_TRUE(conversation->UnreadMessages().empty());
    // Goes by the sender, whatever the read flag says.
    EXPECT_EQ(conversation->GetMessagesFromUser().size(), 1u);
}

TEST_F(ConversationsTest, AttachmentsClaimedFollowsTheGamesCompletionOnly) {
    int claimed = 0;
    subscriptions += store->AttachmentsClaimed().Subscribe([&] { ++claimed; });
    store->NotifyClaimed({{"Coin", 100}, {"BoosterShield", 2}});
    ASSERT_EQ(listener->claims.size(), 1u);
    // The items arrive in one call and in the order given.
    EXPECT_EQ(listener->claims[0], (std::vector<game::ItemAmount>{{"Coin", 100}, {"BoosterShield", 2}}));
    // Handing the claim to the game is not enough; the event waits until the listener's completion
    // is run.
    EXPECT_EQ(claimed, 0);
    listener->pendingCompletion();
    EXPECT_EQ(claimed, 1);
    // A completion that comes after the store is gone does nothing.
    store->NotifyClaimed({{"Coin", 1}});
    // Copied out so that it can be run after the store is gone. It must not reach into the
    // destroyed store, and the count stays at 1.
    auto late = listener->pendingCompletion;
    store.reset();
    late();
    EXPECT_EQ(claimed, 1);
}

TEST(DefaultSupportedAttachmentsTest, TheCatalogueStartsWithAdsOffThenTheGamesEntriesOnce) {
    GameCatalogue game({"Coin", "Life"});
    US::DefaultSupportedAttachments catalogue(game);
    EXPECT_EQ(catalogue.GetSupportedAttachments(), (std::vector<std::string>{"AdsOff", "Coin", "Life"}));
    // A second call gives the same list, so asking does not add the entries again.
    EXPECT_EQ(catalogue.GetSupportedAttachments(), catalogue.GetSupportedAttachments());
    // Two reads of the names have left the game's own counter at 0.
    EXPECT_EQ(game.supportedAsked, 0);
    const auto entries = catalogue.GetAttachmentData();
    // Three entries for three names; AdsOff leads here too, as an on-or-off item with a largest
    // amount of 1.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0]->Name, "Ads off");
    EXPECT_EQ(entries[0]->MaxAmount, 1);
    EXPECT_EQ(entries[0]->Type, US::DisplayType::boolean);
    EXPECT_EQ(entries[0]->Description, "Set the user to be a paying user, and thus the game stops displaying ads.");
    // Without a game the catalogue holds AdsOff alone.
    EXPECT_EQ(US::DefaultSupportedAttachments().GetSupportedAttachments(), (std::vector<std::string>{"AdsOff"}));
}

TEST(NullConversationsTest, AnswersEmptyAndNeverRaises) {
    SupportRegistry registry;
    US::NullConversations store;
    int raised = 0;
    engine::Subscriptions subscriptions;
    subscriptions += store.Loaded().Subscribe([&] { ++raised; });
    subscriptions += store.AttachmentsClaimed().Subscribe([&] { ++raised; });
    subscriptions += store.AdsOffClaimed().Subscribe([&](const US::MessagePtr&) { ++raised; });
    // Carries what the real store would react to: an unclaimed AdsOff, a pending backup and a read
    // flag of false. Nothing of it may be kept or announced.
    store.Set({std::make_shared<US::Conversation>(
        DecodeMessages(R"([{"attachments":[{"name":"AdsOff","amount":1}],"backup":{"state":"pending"},"read":false}])"))});
    store.NotifyClaimed({{"Coin", 1}});
    US::Attachment coin;
    coin.Name = "Coin";
    // One counter serves the three events, so a single one raised would show.
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(store.GetConversation()->Messages().empty());
    EXPECT_TRUE(store.GetEntries().empty());
    EXPECT_TRUE(store.GetUnreadConversationMessages().empty());
    // The fixture's store above answers true to both questions for Coin; this one refuses any
    // reward it is asked about here.
    EXPECT_FALSE(store.IsAttachmentSupported(coin));
    EXPECT_FALSE(store.IsAttachmentRenderable(coin));
    EXPECT_FALSE(store.HasPendingBackup());
    // Null goes with HasPendingBackup being false, so callers can ask either way, as with the real
    // store.
    EXPECT_EQ(store.GetPendingBackup(), nullptr);
}

}  // namespace conversations_test
