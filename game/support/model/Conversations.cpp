/*
 * Keeps the support conversations and decides which message attachments the player gets to see.
 * Set replaces the whole list, announces unclaimed ads-off attachments, filters the attachments
 * and only then reports that loading is done. The other methods read the front conversation
 * through GetConversation. Claimed items go out to the attachments listener, whose answer raises
 * an event. DefaultSupportedAttachments supplies a catalogue of names that such a filter can use,
 * with ads-off built in.
 */
#include "game/support/model/Conversations.h"

#include <algorithm>

namespace VantrelModules::UserSupport {

namespace {

std::shared_ptr<AttachmentData> AdsOffEntry() {
    auto entry = std::make_shared<AttachmentData>();
    entry->GameEnum = std::string(Attachment::ADS_OFF);
    entry->Name = "Ads off";
    entry->MaxAmount = 1;
    entry->Type = DisplayType::boolean;
    entry->Description = "Set the user to be a paying user, and thus the game stops displaying ads.";
    return entry;
}

}  // namespace

DefaultSupportedAttachments::DefaultSupportedAttachments() : catalogue{AdsOffEntry()} {}

// The delegated constructor runs first, so the ads-off entry stays at the front and the client's
// entries follow in their own order. Entries with an equal name are not removed.
DefaultSupportedAttachments::DefaultSupportedAttachments(ISupportedAttachments& clientSupportedAttachments)
    : DefaultSupportedAttachments() {
    for (auto& entry : clientSupportedAttachments.GetAttachmentData()) catalogue.push_back(std::move(entry));
}

std::vector<std::string> DefaultSupportedAttachments::GetSupportedAttachments() {
    std::vector<std::string> names;
    names.reserve(catalogue.size());
    // An entry without a GameEnum still adds a string, so the names match the catalogue in length
    // and order.
    for (const auto& entry : catalogue) names.push_back(entry->GameEnum.value_or(""));
    return names;
}

Conversations::Conversations(std::shared_ptr<IAttachmentsListener> attachmentsListener,
                             std::shared_ptr<ISupportedAttachments> supportedAttachments)
    : attachmentsListener(std::move(attachmentsListener)), supportedAttachments(std::move(supportedAttachments)) {}

// Never returns null. The substitute is not stored, so each call on an empty store makes a
// different object and changes made to it are lost.
std::shared_ptr<IConversation> Conversations::GetConversation() {
    if (conversations.empty() || !conversations.front()) return std::make_shared<Conversation>();
    return conversations.front();
}

void Conversations::Set(std::vector<std::shared_ptr<Conversation>> replacement) {
    conversations = std::move(replacement);
    const std::shared_ptr<IConversation> conversation = GetConversation();
    // Must run before the filter below, which may drop the ads-off attachment this test looks for.
    for (const MessagePtr& message : conversation->Messages()) {
        // The player is made paying only once the service confirms the claim (the requests' side).
        if (message->HasUnclaimedAdsOff()) adsOffClaimed.Invoke(message);
    }
    for (const MessagePtr& message : conversation->Messages()) {
        std::vector<std::shared_ptr<Attachment>> kept;
        for (auto& attachment : message->Attachments) {
            // Both tests must pass. An attachment without a name counts as renderable but not as
            // supported, so it is dropped.
            if (IsAttachmentSupported(*attachment) && IsAttachmentRenderable(*attachment)) kept.push_back(std::move(attachment));
        }
        message->Attachments = std::move(kept);
    }
    // Raised last, so listeners that read the conversation find the filtered attachments.
    loaded.Invoke();
}

void Conversations::NotifyClaimed(std::vector<game::ItemAmount> items) {
    // The listener may answer after this object is gone. The callback therefore holds a weak
    // pointer to the event instead of this, and an answer that comes too late does nothing.
    std::weak_ptr<engine::Event<>> event = attachmentsClaimed;
    attachmentsListener->AttachmentClaimed(std::move(items), [event] {
        if (auto claimed = event.lock()) claimed->Invoke();
    });
}

MessageList Conversations::GetUnreadConversationMessages() {
    MessageList unread;
    // Held: a conversation made for an empty store lives only as long as this pointer.
    const std::shared_ptr<IConversation> conversation = GetConversation();
    for (const MessagePtr& message : conversation->Messages()) {
        if (!message->IsRead()) unread.push_back(message);
    }
    return unread;
}

bool Conversations::IsAttachmentSupported(const Attachment& attachment) {
    const std::vector<std::string> supported = supportedAttachments->GetSupportedAttachments();
    return attachment.Name && std::find(supported.begin(), supported.end(), *attachment.Name) != supported.end();
}

bool Conversations::IsAttachmentRenderable(const Attachment& attachment) {
    const std::vector<std::string> hidden = Attachment::GetNonRenderableNames();
    return !attachment.Name || std::find(hidden.begin(), hidden.end(), *attachment.Name) == hidden.end();
}

MessagePtr Conversations::GetPendingBackup() {
    const std::shared_ptr<IConversation> conversation = GetConversation();
    const MessageList& messages = conversation->Messages();
    // Searches from the end, so the last pending backup in the list wins: with pending ones at
    // positions 1 and 4, the message at 4 is returned. Null means there is none.
    for (auto it = messages.rbegin(); it != messages.rend(); ++it) {
        if ((*it)->HasPendingBackup()) return *it;
    }
    return nullptr;
}

}  // namespace VantrelModules::UserSupport
