/*
 * Holds the unread answers in memory and filters them by context. A new list replaces the old one
 * before the event is raised, so a handler that queries the holder already sees the new messages.
 * Each query fetches the list afresh on every call and keeps no result.
 */
#include "game/support/model/UnreadMessages.h"

#include <algorithm>
#include <utility>

namespace VantrelModules::UserSupport {

void UnreadMessages::SetNewMessagesAvailable(MessageList replacement) {
    messages = std::move(replacement);
    // A copy, so a handler that sets the list again does not change what later handlers get.
    const MessageList raised = messages;
    newMessagesAvailable.Invoke(raised);
}

MessageList ContextMessagesQuery::GetMessagesWithContext(const std::optional<std::string>& context) {
    MessageList matching;
    for (const MessagePtr& message : unreadMessages->GetNewMessagesAvailableOnServer()) {
        if (message->Context == context) matching.push_back(message);
    }
    return matching;
}

bool HasContextMessageQuery::HasMessageWithContext(const std::optional<std::string>& context) {
    const MessageList messages = unreadMessages->GetNewMessagesAvailableOnServer();
    return std::any_of(messages.begin(), messages.end(), [&](const MessagePtr& m) { return m->Context == context; });
}

bool HasMessageWithDifferentContextQuery::HasMessageWithDifferentContext(const std::optional<std::string>& context) {
    const MessageList messages = unreadMessages->GetNewMessagesAvailableOnServer();
    // Not the negation of HasMessageWithContext: with contexts "a" and "b", asking for "a" is true
    // in both, and an empty list is false in both.
    return std::any_of(messages.begin(), messages.end(), [&](const MessagePtr& m) { return m->Context != context; });
}

}  // namespace VantrelModules::UserSupport
