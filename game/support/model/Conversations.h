// The loaded support conversation in memory: it announces each message's unclaimed "AdsOff" reward
// so that it is claimed, keeps only the attachments the game can show and claim, and finds a pending backup.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Event.h"
#include "game/support/model/SupportRecords.h"

namespace VantrelModules::UserSupport {

// The game's side of reward attachments.
class IAttachmentsListener {
public:
    virtual ~IAttachmentsListener() = default;
    // The game grants the items and calls `completion` once its celebration has finished.
    virtual void AttachmentClaimed(std::vector<game::ItemAmount> items, std::function<void()> completion) = 0;
    // The game makes the player a paying user.
    virtual void AdsOffClaimed() = 0;
};

// The catalogue of attachments the game can grant.
class ISupportedAttachments {
public:
    virtual ~ISupportedAttachments() = default;
    virtual std::vector<std::string> GetSupportedAttachments() = 0;
    virtual std::vector<std::shared_ptr<AttachmentData>> GetAttachmentData() = 0;
};

// The built-in "AdsOff" entry, then the game's entries once, in their order.
class DefaultSupportedAttachments final : public ISupportedAttachments {
public:
    DefaultSupportedAttachments();
    // Takes the game's GetAttachmentData(); its GetSupportedAttachments() is not asked.
    explicit DefaultSupportedAttachments(ISupportedAttachments& clientSupportedAttachments);

    std::vector<std::string> GetSupportedAttachments() override;
    std::vector<std::shared_ptr<AttachmentData>> GetAttachmentData() override { return catalogue; }

private:
    std::vector<std::shared_ptr<AttachmentData>> catalogue;
};

class IConversations {
public:
    virtual ~IConversations() = default;
    virtual engine::EventView<> Loaded() = 0;
    virtual engine::EventView<const MessagePtr&> AdsOffClaimed() = 0;
    virtual engine::EventView<> AttachmentsClaimed() = 0;
    // The first loaded conversation, or a new empty one (not kept) while none is loaded: hold the
    // pointer while reading its messages.
    virtual std::shared_ptr<IConversation> GetConversation() = 0;
    virtual void Set(std::vector<std::shared_ptr<Conversation>> conversations) = 0;
    virtual void NotifyClaimed(std::vector<game::ItemAmount> items) = 0;
    virtual std::vector<std::shared_ptr<Conversation>> GetEntries() = 0;
    virtual MessageList GetUnreadConversationMessages() = 0;
    virtual bool IsAttachmentSupported(const Attachment& attachment) = 0;
    virtual bool IsAttachmentRenderable(const Attachment& attachment) = 0;
    virtual bool HasPendingBackup() = 0;
    // The latest message, in list order, with a pending backup; none without one.
    virtual MessagePtr GetPendingBackup() = 0;
};

// Lifetime: the listener and the catalogue are the module's and live as long as the store.
class Conversations final : public IConversations {
public:
    Conversations(std::shared_ptr<IAttachmentsListener> attachmentsListener,
                  std::shared_ptr<ISupportedAttachments> supportedAttachments);

    engine::EventView<> Loaded() override { return loaded; }
    engine::EventView<const MessagePtr&> AdsOffClaimed() override { return adsOffClaimed; }
    engine::EventView<> AttachmentsClaimed() override { return *attachmentsClaimed; }
    std::shared_ptr<IConversation> GetConversation() override;
    // Replaces the list; announces each message's unclaimed "AdsOff" once (granting it waits for the
    // service's claim), drops every
    // attachment that is not in the catalogue or not shown, then raises Loaded.
    void Set(std::vector<std::shared_ptr<Conversation>> conversations) override;
    // AttachmentsClaimed follows the game's completion, not this call.
    void NotifyClaimed(std::vector<game::ItemAmount> items) override;
    std::vector<std::shared_ptr<Conversation>> GetEntries() override { return conversations; }
    MessageList GetUnreadConversationMessages() override;
    bool IsAttachmentSupported(const Attachment& attachment) override;
    bool IsAttachmentRenderable(const Attachment& attachment) override;
    bool HasPendingBackup() override { return GetPendingBackup() != nullptr; }
    MessagePtr GetPendingBackup() override;

private:
    std::shared_ptr<IAttachmentsListener> attachmentsListener;
    std::shared_ptr<ISupportedAttachments> supportedAttachments;
    std::vector<std::shared_ptr<Conversation>> conversations;
    engine::Event<> loaded;
    engine::Event<const MessagePtr&> adsOffClaimed;
    // Shared with the game's completion, which may come after the store is gone.
    std::shared_ptr<engine::Event<>> attachmentsClaimed = std::make_shared<engine::Event<>>();
};

// What views hold before the module exists: empty answers, no events.
class NullConversations final : public IConversations {
public:
    engine::EventView<> Loaded() override { return loaded; }
    engine::EventView<const MessagePtr&> AdsOffClaimed() override { return adsOffClaimed; }
    engine::EventView<> AttachmentsClaimed() override { return attachmentsClaimed; }
    std::shared_ptr<IConversation> GetConversation() override { return std::make_shared<Conversation>(); }
    void Set(std::vector<std::shared_ptr<Conversation>>) override {}
    void NotifyClaimed(std::vector<game::ItemAmount>) override {}
    std::vector<std::shared_ptr<Conversation>> GetEntries() override { return {}; }
    MessageList GetUnreadConversationMessages() override { return {}; }
    bool IsAttachmentSupported(const Attachment&) override { return false; }
    bool IsAttachmentRenderable(const Attachment&) override { return false; }
    bool HasPendingBackup() override { return false; }
    MessagePtr GetPendingBackup() override { return nullptr; }

private:
    engine::Event<> loaded;
    engine::Event<const MessagePtr&> adsOffClaimed;
    engine::Event<> attachmentsClaimed;
};

}  // namespace VantrelModules::UserSupport
