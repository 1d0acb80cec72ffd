// The support inbox's own records: messages with their reward attachments, files and pictures and
// a settings backup, the conversation that holds them, what the player sends, and the catalogue
// entry of an attachment the game can grant. Messages are decoded from the service's answers by the
// JSON serializer under the keys noted beside each member; texts may be missing.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game/ItemAmount.h"
#include "core/reflection/fwd.h"
#include "runtime/json/JsonAttributes.h"
#include "runtime/util/time/DateTime.h"

namespace VantrelModules::UserSupport {

using Text = std::optional<std::string>;

struct MessageSender {
    static constexpr std::string_view USER = "user";
    static constexpr std::string_view SUPPORT = "support";
};

struct MessageContext {
    // A message that carries an engagement reward.
    static constexpr std::string_view FACEBOOK = "facebook_engagement_reward";
};

struct UserSupportMessageContext {
    // Feedback sent by the review prompt.
    static constexpr std::string_view Review = "review";
};

// A reward attached to a message: an item id (or "AdsOff") and an amount.
struct Attachment {
    static constexpr std::string_view QualifiedName = "VantrelModules.UserSupport.Attachment";
    static void Describe(core::reflection::Registry& registry);
    static constexpr std::string_view ADS_OFF = "AdsOff";

    // The names the game never shows: "AdsOff" is granted the moment it arrives.
    static std::vector<std::string> GetNonRenderableNames() { return {std::string(ADS_OFF)}; }
    static game::ItemAmount ToItemAmount(const Attachment& attachment) {
        return game::ItemAmount{attachment.Name.value_or(""), attachment.Amount};
    }

    Text Name;               // "name"
    std::int32_t Amount = 0; // "amount"
    bool Claimed = false;    // "claimed"
};

// A file or picture support attached, by URL and MIME type.
struct FileAttachment {
    static constexpr std::string_view QualifiedName = "VantrelModules.UserSupport.FileAttachment";
    static void Describe(core::reflection::Registry& registry);

    struct MimeTypes {
        static constexpr std::string_view JPG = "image/jpeg";
        static constexpr std::string_view JPEG = "image/jpg";
        static constexpr std::string_view PNG = "image/png";
        static constexpr std::string_view PDF = "application/pdf";
        static constexpr std::string_view MP4 = "video/mp4";
    };
    static const std::vector<std::string_view>& SupportedImageTypes();
    static const std::vector<std::string_view>& SupportedFileTypes();

    // False for a missing or empty type; otherwise an exact match with one of `types`.
    bool IsSupportedFileAttachmentFormat(const std::vector<std::string_view>& types) const;
    bool IsFile() const { return IsSupportedFileAttachmentFormat(SupportedFileTypes()); }
    bool IsImage() const { return IsSupportedFileAttachmentFormat(SupportedImageTypes()); }
    // The resource path of the icon for a file type; "" for a type without one.
    static std::string GetIconPathForMimeType(std::string_view type);

    Text Url;   // "url"
    Text Type;  // "fileType"
};

// A copy of the player's settings that support offers to restore.
struct Backup {
    static constexpr std::string_view QualifiedName = "VantrelModules.UserSupport.Backup";
    static void Describe(core::reflection::Registry& registry);
    static constexpr std::string_view PENDING = "pending";
    static constexpr std::string_view DISMISSED = "dismissed";
    static constexpr std::string_view APPLIED = "applied";

    // The invariant-culture date of "lastModified"; the minimum date when it is missing or empty.
    // Text that is no date raises FormatException.
    runtime::util::DateTime LastModified() const;
    // "dddd, dd MMMM yyyy" in the invariant culture; empty for the minimum date.
    std::string GetPrettyFormattedDate() const;

    Text State;                 // "state"
    Text Data;                  // "data": what the game's restorer reads
    Text LastModifiedAsString;  // "lastModified"
};

// What the game reports of its current settings and of a backup, side by side in the dialogue.
struct BackupSummary {
    std::int32_t MaxReachedLevel = 0;
    std::int32_t Coins = 0;
};

class Message final : public IJsonSerializationCallback {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.UserSupport.Message";
    static void Describe(core::reflection::Registry& registry);

    // The player's own messages always count as read.
    bool IsRead() const;
    void SetIsRead(bool read) { isRead = read; }

    bool HasPendingBackup() const;
    bool HasUnclaimedAdsOff() const;
    std::vector<std::shared_ptr<Attachment>> GetUnclaimedAttachments() const;
    bool HasFiles() const;
    bool HasImages() const;
    bool HasTranslatedMessageBody() const { return BodyTranslated && !BodyTranslated->empty(); }
    Text GetTranslatedMessageBodyOrDefault() const { return HasTranslatedMessageBody() ? BodyTranslated : Body; }

    void PreSerialize() override {}
    // An answer's lists may hold nulls; they are dropped so no reader meets an empty slot.
    void PostDeserialize() override;

    Text Id;              // "_id"
    Text TicketId;        // "ticketId"
    Text CreatedAt;       // "createdAt"
    Text UpdatedAt;       // "updatedAt"
    Text Subject;         // "subject"
    Text BodyTranslated;  // "bodyTranslated"
    Text Context;         // "context"
    Text Body;            // "body"
    Text Sender;          // "sender"
    Text SenderEmail;     // "senderEmail"
    Text SenderName;      // "senderName"
    std::vector<std::shared_ptr<Attachment>> Attachments;          // "attachments"
    std::vector<std::shared_ptr<FileAttachment>> FileAttachments;  // "fileAttachments"
    std::shared_ptr<UserSupport::Backup> Backup;                   // "backup"

private:
    bool isRead = true;  // "read"
};

using MessagePtr = std::shared_ptr<Message>;
using MessageList = std::vector<MessagePtr>;

class IConversation {
public:
    virtual ~IConversation() = default;
    virtual const MessageList& Messages() const = 0;
    virtual void SetMessages(MessageList messages) = 0;
    // The unread messages when first asked, kept from then on.
    virtual const MessageList& UnreadMessages() = 0;
    virtual MessageList GetMessagesFromUser() const = 0;
    virtual std::vector<std::shared_ptr<Attachment>> GetUnclaimedAttachments() const = 0;
};

class Conversation final : public IConversation {
public:
    Conversation() = default;
    explicit Conversation(MessageList messages) : messages(std::move(messages)) {}

    const MessageList& Messages() const override { return messages; }
    void SetMessages(MessageList replacement) override { messages = std::move(replacement); }
    // Computed on the first read and not refreshed by later changes to the messages; assigning
    // replaces it.
    const MessageList& UnreadMessages() override;
    void SetUnreadMessages(MessageList unread) { unreadMessages = std::move(unread); }
    MessageList GetMessagesFromUser() const override;
    std::vector<std::shared_ptr<Attachment>> GetUnclaimedAttachments() const override;

private:
    MessageList messages;
    std::optional<MessageList> unreadMessages;
};

// A file the image uploader put in the object store.
struct UploadedFile {
    static constexpr std::string_view QualifiedName = "VantrelModules.UserSupport.UploadedFile";
    static void Describe(core::reflection::Registry& registry);
    Text Url;       // "url"
    Text FileType;  // "fileType"
    Text FileName;  // "fileName"
};

// What the player sends.
struct SubmitMessageData {
    Text Name;
    Text Email;
    Text Message;
    Text Context;
    std::vector<UploadedFile> Files;
};

enum class DisplayType { number = 0, boolean = 1, time = 2 };

// One kind of attachment the game can grant, as the catalogue lists it and exports it.
class AttachmentData final : public IJsonSerializationCallback {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.UserSupport.AttachmentData";
    static void Describe(core::reflection::Registry& registry);
    static std::string_view TypeName(DisplayType type);

    void PreSerialize() override { TypeValue = std::string(TypeName(Type)); }
    void PostDeserialize() override {}

    Text GameEnum;                    // "gameEnum": the name as Attachment.Name holds it
    Text Name;                        // "name"
    Text Description;                 // "description"
    std::int32_t DisplayGroup = 0;    // "displayGroup"
    Text DisplayGroupName;            // "displayGroupName"
    std::int32_t MaxAmount = 500;     // "maxAmount": advisory, not enforced
    DisplayType Type = DisplayType::number;
    Text TypeValue;                   // "type", written from Type
};

}  // namespace VantrelModules::UserSupport
