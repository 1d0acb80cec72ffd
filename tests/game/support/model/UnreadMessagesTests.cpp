// Tests of the unread holder, its event, the context queries and the inert holder.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/support/model/UnreadMessages.h"
#include "tests/game/support/model/SupportModelFakes.h"

namespace unread_messages_test {

using namespace support_model_test;

// Exercises the holder of unread messages, its change event and the three queries that look at
// message contexts. A test puts a list into the holder, and the queries then read that same
// holder, so their answers follow the latest list set. The inert holder offers the same calls but
// keeps nothing. WithContext makes a message with only its context filled, the one member these
// queries are tested on.
US::MessagePtr WithContext(std::optional<std::string> context) {
    auto message = std::make_shared<US::Message>();
    message->Context = std::move(context);
    return message;
}

// Setting an empty list twice raises the event twice, so listeners hear about every set and not
// only about changes. The recorded sizes 2, 0, 0 match the three calls in order.
TEST(UnreadMessagesTest, EverySetReplacesTheListAndRaisesTheEventEvenWhenEmpty) {
    auto holder = std::make_shared<US::UnreadMessages>();
    std::vector<std::size_t> raised;
    // The subscription is held in a local so that it lasts through all the sets below.
    engine::Subscription subscription =
        holder->NewMessagesAvailable().Subscribe([&](const US::MessageList& list) { raised.push_back(list.size()); });
    holder->SetNewMessagesAvailable({WithContext(std::nullopt), WithContext("review")});
    EXPECT_EQ(holder->GetNumberOfUnreadMessagesAvailableOnServer(), 2);
    holder->SetNewMessagesAvailable({});
    holder->SetNewMessagesAvailable({});
    EXPECT_EQ(raised, (std::vector<std::size_t>{2, 0, 0}));
    EXPECT_EQ(holder->GetNumberOfUnreadMessagesAvailableOnServer(), 0);
    EXPECT_TRUE(holder->GetNewMessagesAvailableOnServer().empty());
}

// A missing context is a value like any other: it equals another missing one and differs from
// every text. Texts are compared with case.
TEST(UnreadMessagesTest, ContextsCompareExactlyWithAMissingContextAsItsOwnValue) {
    const std::optional<std::string> none;
    const std::string reward(US::MessageContext::FACEBOOK);
    struct Case {
        const char* what;
        std::vector<std::optional<std::string>> unread;
        std::optional<std::string> asked;
        std::size_t withContext;
        bool differs;
    };
    // The two questions are not opposites. A reward message beside an ordinary one answers yes to
    // both, and an empty list answers no to both, so neither may be computed by negating the
    // other.
    const Case cases[] = {
        {"a message without context differs from the reward context", {none}, reward, 0, true},
        {"only reward messages", {reward, reward}, reward, 2, false},
        {"a reward message beside an ordinary one", {reward, none}, reward, 1, true},
        {"missing equals missing", {none, none}, none, 2, false},
        {"missing differs from any text", {reward}, none, 0, true},
        {"case counts", {std::string("Facebook_Engagement_Reward")}, reward, 0, true},
        {"nothing unread", {}, reward, 0, false},
    };
    for (const Case& c : cases) {
        auto holder = std::make_shared<US::UnreadMessages>();
        US::MessageList messages;
        for (const auto& context : c.unread) messages.push_back(WithContext(context));
        holder->SetNewMessagesAvailable(messages);
        const US::MessageList found = US::ContextMessagesQuery(holder).GetMessagesWithContext(c.asked);
        EXPECT_EQ(found.size(), c.withContext) << c.what;
        // Comparing the optionals directly also covers the case where the asked context is
        // missing, when every message found must have none either.
        for (const auto& message : found) EXPECT_EQ(message->Context, c.asked) << c.what;
        // Must agree with the list query for the same holder: true exactly when at least one
        // message was found.
        EXPECT_EQ(US::HasContextMessageQuery(holder).HasMessageWithContext(c.asked), c.withContext > 0) << c.what;
        EXPECT_EQ(US::HasMessageWithDifferentContextQuery(holder).HasMessageWithDifferentContext(c.asked), c.differs) << c.what;
    }
}

// Subscribing to the inert holder still works, so callers need no special case for it; the list
// handed to it is dropped without raising the event.
TEST(NullUnreadMessagesTest, HoldsNothingAndNeverRaises) {
    US::NullUnreadMessages holder;
    int raised = 0;
    engine::Subscription subscription = holder.NewMessagesAvailable().Subscribe([&](const US::MessageList&) { ++raised; });
    holder.SetNewMessagesAvailable({WithContext(std::nullopt)});
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(holder.GetNumberOfUnreadMessagesAvailableOnServer(), 0);
    EXPECT_TRUE(holder.GetNewMessagesAvailableOnServer().empty());
}

}  // namespace unread_messages_test
