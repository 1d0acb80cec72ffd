// The support answers the service reports as unread, with their event and the queries that pick
// them out by context. Nothing here is stored on the device.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Event.h"
#include "game/support/model/SupportRecords.h"

namespace VantrelModules::UserSupport {

class IUnreadMessages {
public:
    virtual ~IUnreadMessages() = default;
    virtual engine::EventView<const MessageList&> NewMessagesAvailable() = 0;
    virtual std::int32_t GetNumberOfUnreadMessagesAvailableOnServer() = 0;
    virtual MessageList GetNewMessagesAvailableOnServer() = 0;
    // Replaces the list and raises NewMessagesAvailable with it, every time, also for an empty list.
    virtual void SetNewMessagesAvailable(MessageList messages) = 0;
};

class UnreadMessages final : public IUnreadMessages {
public:
    engine::EventView<const MessageList&> NewMessagesAvailable() override { return newMessagesAvailable; }
    std::int32_t GetNumberOfUnreadMessagesAvailableOnServer() override { return static_cast<std::int32_t>(messages.size()); }
    MessageList GetNewMessagesAvailableOnServer() override { return messages; }
    void SetNewMessagesAvailable(MessageList replacement) override;

private:
    MessageList messages;
    engine::Event<const MessageList&> newMessagesAvailable;
};

// What views hold before the module exists: nothing unread, no events.
class NullUnreadMessages final : public IUnreadMessages {
public:
    engine::EventView<const MessageList&> NewMessagesAvailable() override { return newMessagesAvailable; }
    std::int32_t GetNumberOfUnreadMessagesAvailableOnServer() override { return 0; }
    MessageList GetNewMessagesAvailableOnServer() override { return {}; }
    void SetNewMessagesAvailable(MessageList) override {}

private:
    engine::Event<const MessageList&> newMessagesAvailable;
};

// Context queries over the holder's current list. Contexts compare exactly; two missing contexts
// are equal and a missing one differs from any text. Lifetime: the holder outlives the query.
class ContextMessagesQuery {
public:
    explicit ContextMessagesQuery(std::shared_ptr<IUnreadMessages> unreadMessages) : unreadMessages(std::move(unreadMessages)) {}
    MessageList GetMessagesWithContext(const std::optional<std::string>& context);

private:
    std::shared_ptr<IUnreadMessages> unreadMessages;
};

class HasContextMessageQuery {
public:
    explicit HasContextMessageQuery(std::shared_ptr<IUnreadMessages> unreadMessages) : unreadMessages(std::move(unreadMessages)) {}
    bool HasMessageWithContext(const std::optional<std::string>& context);

private:
    std::shared_ptr<IUnreadMessages> unreadMessages;
};

class HasMessageWithDifferentContextQuery {
public:
    explicit HasMessageWithDifferentContextQuery(std::shared_ptr<IUnreadMessages> unreadMessages)
        : unreadMessages(std::move(unreadMessages)) {}
    bool HasMessageWithDifferentContext(const std::optional<std::string>& context);

private:
    std::shared_ptr<IUnreadMessages> unreadMessages;
};

}  // namespace VantrelModules::UserSupport
