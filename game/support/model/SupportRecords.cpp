/*
 * Maps the support records to their JSON keys and answers questions about decoded messages. A
 * message is filled through its registered properties, then PostDeserialize removes null list
 * entries, which the attachment and file queries rely on because they dereference every entry. A
 * conversation builds its answers by filtering its messages in order. The filtered lists share the
 * same objects as the messages, so a change made through one is seen through the other.
 */
#include "game/support/model/SupportRecords.h"

#include <algorithm>

#include "core/reflection/ClassBuilder.h"

namespace VantrelModules::UserSupport {

// In each Property the first text is the registry's name and the JsonSerializable text is the key
// in the JSON; changing the key changes what is read and written.
void Attachment::Describe(core::reflection::Registry& registry) {
    registry.Class<Attachment>()
        .Constructor<>()
        .Property("Name", &Attachment::Name, JsonSerializable("name"))
        .Property("Amount", &Attachment::Amount, JsonSerializable("amount"))
        .Property("Claimed", &Attachment::Claimed, JsonSerializable("claimed"));
}

void FileAttachment::Describe(core::reflection::Registry& registry) {
    registry.Class<FileAttachment>()
        .Constructor<>()
        .Property("Url", &FileAttachment::Url, JsonSerializable("url"))
        .Property("Type", &FileAttachment::Type, JsonSerializable("fileType"));
}

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<std::string_view>& FileAttachment::SupportedImageTypes() {
    // Both "image/jpeg" and "image/jpg" are listed because the match is exact and either spelling
    // must count as a picture.
    static const std::vector<std::string_view> types{MimeTypes::JPG, MimeTypes::JPEG, MimeTypes::PNG};
    return types;
}

const std::vector<std::string_view>& FileAttachment::SupportedFileTypes() {
    static const std::vector<std::string_view> types{MimeTypes::PDF, MimeTypes::MP4};
    return types;
}

bool FileAttachment::IsSupportedFileAttachmentFormat(const std::vector<std::string_view>& types) const {
    if (!Type || Type->empty()) return false;
    // The comparison is case-sensitive and takes the whole text: "image/png" matches, "image/PNG"
    // or "image/png; q=1" does not.
    return std::find(types.begin(), types.end(), std::string_view(*Type)) != types.end();
}

// Covers the same two types as SupportedFileTypes; a type added there has no icon until it gets a
// line here.
std::string FileAttachment::GetIconPathForMimeType(std::string_view type) {
    if (type == MimeTypes::MP4) return "UserSupportFileIcons/mp4";
    if (type == MimeTypes::PDF) return "UserSupportFileIcons/pdf";
    return "";
}

void Backup::Describe(core::reflection::Registry& registry) {
    registry.Class<Backup>()
        .Constructor<>()
        .Property("State", &Backup::State, JsonSerializable("state"))
        .Property("Data", &Backup::Data, JsonSerializable("data"))
        .Property("LastModifiedAsString", &Backup::LastModifiedAsString, JsonSerializable("lastModified"));
}

// The text is parsed again on each call and stays the stored value, so the date always follows
// LastModifiedAsString.
runtime::util::DateTime Backup::LastModified() const {
    if (!LastModifiedAsString || LastModifiedAsString->empty()) return runtime::util::DateTime::MinValue;
    return runtime::util::DateTime::Parse(*LastModifiedAsString);
}

std::string Backup::GetPrettyFormattedDate() const {
    const runtime::util::DateTime date = LastModified();
    // The minimum date stands for "no date" and must not be shown as a real day in year 1.
    return date == runtime::util::DateTime::MinValue ? std::string() : date.ToString("D");
}

void Message::Describe(core::reflection::Registry& registry) {
    registry.Class<Message>()
        .Implements<IJsonSerializationCallback>()
        .Constructor<>()
        .Property("Id", &Message::Id, JsonSerializable("_id"))
        .Property("TicketId", &Message::TicketId, JsonSerializable("ticketId"))
        .Property("CreatedAt", &Message::CreatedAt, JsonSerializable("createdAt"))
        .Property("UpdatedAt", &Message::UpdatedAt, JsonSerializable("updatedAt"))
        .Property("Subject", &Message::Subject, JsonSerializable("subject"))
        .Property("BodyTranslated", &Message::BodyTranslated, JsonSerializable("bodyTranslated"))
        .Property("Context", &Message::Context, JsonSerializable("context"))
        .Property("IsRead", &Message::IsRead, &Message::SetIsRead, JsonSerializable("read"))
        .Property("Body", &Message::Body, JsonSerializable("body"))
        .Property("Sender", &Message::Sender, JsonSerializable("sender"))
        .Property("SenderEmail", &Message::SenderEmail, JsonSerializable("senderEmail"))
        .Property("SenderName", &Message::SenderName, JsonSerializable("senderName"))
        .Property("Attachments", &Message::Attachments, JsonSerializable("attachments"))
        .Property("FileAttachments", &Message::FileAttachments, JsonSerializable("fileAttachments"))
        .Property("Backup", &Message::Backup, JsonSerializable("backup"));
}

// The sender decides first: "user" with isRead false is still read, while "support" with isRead
// false is unread. A message whose setter was never called counts as read, since isRead starts
// true.
bool Message::IsRead() const { return Sender == MessageSender::USER || isRead; }

// A missing backup or a missing state gives false, as an empty optional never equals a text.
bool Message::HasPendingBackup() const { return Backup && Backup->State == Backup::PENDING; }

bool Message::HasUnclaimedAdsOff() const {
    // An attachment without a name does not match. One unclaimed match is enough, even beside
    // claimed ones.
    return std::any_of(Attachments.begin(), Attachments.end(),
                       [](const auto& a) { return a->Name == Attachment::ADS_OFF && !a->Claimed; });
}

std::vector<std::shared_ptr<Attachment>> Message::GetUnclaimedAttachments() const {
    // Copies pointers, not attachments: setting Claimed on a returned entry changes this message,
    // and the next call leaves it out.
    std::vector<std::shared_ptr<Attachment>> unclaimed;
    std::copy_if(Attachments.begin(), Attachments.end(), std::back_inserter(unclaimed),
                 [](const auto& a) { return !a->Claimed; });
    return unclaimed;
}

bool Message::HasFiles() const {
    return std::any_of(FileAttachments.begin(), FileAttachments.end(), [](const auto& f) { return f->IsFile(); });
}

bool Message::HasImages() const {
    return std::any_of(FileAttachments.begin(), FileAttachments.end(), [](const auto& f) { return f->IsImage(); });
}

void Message::PostDeserialize() {
    // Must run before the queries above, whose lambdas dereference entries without a null check.
    std::erase(Attachments, nullptr);
    std::erase(FileAttachments, nullptr);
}

const MessageList& Conversation::UnreadMessages() {
    // No value means not computed yet; an empty list means computed with nothing unread, and is
    // kept too. The returned reference is to this stored list, so SetUnreadMessages changes what
    // its holders see.
    if (!unreadMessages) {
        unreadMessages.emplace();
        std::copy_if(messages.begin(), messages.end(), std::back_inserter(*unreadMessages),
                     [](const MessagePtr& m) { return !m->IsRead(); });
    }
    return *unreadMessages;
}

MessageList Conversation::GetMessagesFromUser() const {
    MessageList fromUser;
    std::copy_if(messages.begin(), messages.end(), std::back_inserter(fromUser),
                 [](const MessagePtr& m) { return m->Sender == MessageSender::USER; });
    return fromUser;
}

std::vector<std::shared_ptr<Attachment>> Conversation::GetUnclaimedAttachments() const {
    std::vector<std::shared_ptr<Attachment>> unclaimed;
    for (const MessagePtr& message : messages) {
        // The inner call returns a fresh list, so moving its pointers out leaves the message's own
        // attachments untouched. Order is by message, then by position: two unclaimed in the first
        // and one in the second give three entries.
        for (auto& attachment : message->GetUnclaimedAttachments()) unclaimed.push_back(std::move(attachment));
    }
    return unclaimed;
}

void UploadedFile::Describe(core::reflection::Registry& registry) {
    registry.Class<UploadedFile>()
        .Constructor<>()
        .Property("Url", &UploadedFile::Url, JsonSerializable("url"))
        .Property("FileType", &UploadedFile::FileType, JsonSerializable("fileType"))
        .Property("FileName", &UploadedFile::FileName, JsonSerializable("fileName"));
}

// "type" is bound to the text TypeValue, which PreSerialize fills from Type just before writing.
// Reading sets only the text and leaves Type as it was.
void AttachmentData::Describe(core::reflection::Registry& registry) {
    registry.Class<AttachmentData>()
        .Implements<IJsonSerializationCallback>()
        .Constructor<>()
        .Property("GameEnum", &AttachmentData::GameEnum, JsonSerializable("gameEnum"))
        .Property("Name", &AttachmentData::Name, JsonSerializable("name"))
        .Property("Description", &AttachmentData::Description, JsonSerializable("description"))
        .Property("DisplayGroup", &AttachmentData::DisplayGroup, JsonSerializable("displayGroup"))
        .Property("DisplayGroupName", &AttachmentData::DisplayGroupName, JsonSerializable("displayGroupName"))
        .Property("MaxAmount", &AttachmentData::MaxAmount, JsonSerializable("maxAmount"))
        .Property("TypeValue", &AttachmentData::TypeValue, JsonSerializable("type"));
}

std::string_view AttachmentData::TypeName(DisplayType type) {
    switch (type) {
        case DisplayType::number: return "number";
        case DisplayType::boolean: return "boolean";
        case DisplayType::time: return "time";
    }
    // Reached only by a value outside the enum, such as a cast 3. The switch has no default, so
    // compilers can warn when a new enumerator lacks a case.
    return "";
}

}  // namespace VantrelModules::UserSupport
