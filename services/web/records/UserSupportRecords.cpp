// The JSON forms of the user-support conversation records.
#include "services/web/records/UserSupportRecords.h"

#include "services/web/records/RecordRegistration.h"

namespace VantrelModules::VantrelCloud::Api {

// Gives the support conversation records their JSON keys, from messages and their attachments to
// the requests that submit, mark as read, claim and upload. DescribeUserSupportRecords passes one
// registry through each Describe, and each of these opens a DescribeRecord chain that pairs
// members with keys. Most keys are the member name with a small first letter, but a few follow
// other spellings and must be kept exactly. The functions share nothing but the registry.
void UserSupportAttachmentDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<UserSupportAttachmentDTO>(registry)
        .BUBBLES_RECORD_KEY(UserSupportAttachmentDTO, Name, "name")
        .BUBBLES_RECORD_KEY(UserSupportAttachmentDTO, Amount, "amount")
        .BUBBLES_RECORD_KEY(UserSupportAttachmentDTO, Claimed, "claimed");
}

// A different kind of attachment from UserSupportAttachmentDTO: this one points to a file by
// address, type and name, while the other has an amount and a claimed mark. A message lists them
// under separate keys.
void UserSupportFileAttachmentDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<UserSupportFileAttachmentDTO>(registry)
        .BUBBLES_RECORD_KEY(UserSupportFileAttachmentDTO, Url, "url")
        .BUBBLES_RECORD_KEY(UserSupportFileAttachmentDTO, FileType, "fileType")
        .BUBBLES_RECORD_KEY(UserSupportFileAttachmentDTO, FileName, "fileName");
}

void UserSupportBackupDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<UserSupportBackupDTO>(registry)
        .BUBBLES_RECORD_KEY(UserSupportBackupDTO, State, "state")
        .BUBBLES_RECORD_KEY(UserSupportBackupDTO, Data, "data")
        .BUBBLES_RECORD_KEY(UserSupportBackupDTO, LastModified, "lastModified");
}

// Id maps to "_id", not "id", so the usual small-letter pattern does not hold for it. The two
// attachment kinds stay apart as "attachments" and "fileAttachments", and the original and
// translated text as "body" and "bodyTranslated". Keys added here also concern
// UserSupportVantrelMessageDTO, which names this record as its base.
void UserSupportMessageDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<UserSupportMessageDTO>(registry)
        .BUBBLES_RECORD_KEY(UserSupportMessageDTO, Id, "_id")
        .BUBBLES_RECORD_KEY(UserSupportMessageDTO, CreatedAt, "createdAt")
        .BUBBLES_RECORD_KEY(UserSupportMessageDTO, UpdatedAt, "updatedAt")
        .BUBBLES_RECORD_KEY(UserSupportMessageDTO, BodyTranslated, "bodyTranslated")
        .BUBBLES_RECORD_KEY(UserSupportMessageDTO, BodyLanguage, "bodyLanguage")
        .BUBBLES_RECORD_KEY(UserSupportMessageDTO, Context, "context")
        .BUBBLES_RECORD_KEY(UserSupportMessageDTO, Read, "read")
        .BUBBLES_RECORD_KEY(UserSupportMessageDTO, Body, "body")
        .BUBBLES_RECORD_KEY(UserSupportMessageDTO, Sender, "sender")
        .BUBBLES_RECORD_KEY(UserSupportMessageDTO, SenderEmail, "senderEmail")
        .BUBBLES_RECORD_KEY(UserSupportMessageDTO, SenderName, "senderName")
        .BUBBLES_RECORD_KEY(UserSupportMessageDTO, ConversationId, "conversationId")
        .BUBBLES_RECORD_KEY(UserSupportMessageDTO, Attachments, "attachments")
        .BUBBLES_RECORD_KEY(UserSupportMessageDTO, Device, "device")
        .BUBBLES_RECORD_KEY(UserSupportMessageDTO, FileAttachments, "fileAttachments")
        .BUBBLES_RECORD_KEY(UserSupportMessageDTO, Backup, "backup");
}

// Lists one key, because the message keys are described by the base named in the second template
// argument. Repeating one of them here would describe it twice.
void UserSupportVantrelMessageDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<UserSupportVantrelMessageDTO, UserSupportMessageDTO>(registry)
        .BUBBLES_RECORD_KEY(UserSupportVantrelMessageDTO, BulkMessage, "bulkMessage");
}

// Stands alone and does not derive from UserSupportMessageDTO, although five of its keys are the
// same. It leaves out the id, the timestamps and the read mark, and adds "meta", which the message
// record does not have. A shared key that is renamed has to be changed in both places.
void UserSupportMessageCreateDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<UserSupportMessageCreateDTO>(registry)
        .BUBBLES_RECORD_KEY(UserSupportMessageCreateDTO, Body, "body")
        .BUBBLES_RECORD_KEY(UserSupportMessageCreateDTO, SenderEmail, "senderEmail")
        .BUBBLES_RECORD_KEY(UserSupportMessageCreateDTO, SenderName, "senderName")
        .BUBBLES_RECORD_KEY(UserSupportMessageCreateDTO, Context, "context")
        .BUBBLES_RECORD_KEY(UserSupportMessageCreateDTO, FileAttachments, "fileAttachments")
        .BUBBLES_RECORD_KEY(UserSupportMessageCreateDTO, Meta, "meta");
}

void UserSupportMessagesResult::Describe(core::reflection::Registry& registry) {
    DescribeRecord<UserSupportMessagesResult>(registry)
        .BUBBLES_RECORD_KEY(UserSupportMessagesResult, Messages, "messages");
}

// Has the "messages" key of UserSupportMessagesResult and "unread" beside it, but is not derived
// from that record, so a change to one leaves the other as it was.
void UserSupportConversationCheckUnreadResult::Describe(core::reflection::Registry& registry) {
    DescribeRecord<UserSupportConversationCheckUnreadResult>(registry)
        .BUBBLES_RECORD_KEY(UserSupportConversationCheckUnreadResult, Messages, "messages")
        .BUBBLES_RECORD_KEY(UserSupportConversationCheckUnreadResult, Unread, "unread");
}

void UserSupportConversationsSubmitParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<UserSupportConversationsSubmitParameters>(registry)
        .BUBBLES_RECORD_KEY(UserSupportConversationsSubmitParameters, Message, "message");
}

// Two ids come back and are easy to mix up: "_id" is the record's own, and "conversationId" names
// the conversation. UserSupportMessageDTO uses the same pair of keys.
void UserSupportConversationsSubmitResult::Describe(core::reflection::Registry& registry) {
    DescribeRecord<UserSupportConversationsSubmitResult>(registry)
        .BUBBLES_RECORD_KEY(UserSupportConversationsSubmitResult, Id, "_id")
        .BUBBLES_RECORD_KEY(UserSupportConversationsSubmitResult, ConversationId, "conversationId");
}

void UserSupportConversationsSetConversationsReadParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<UserSupportConversationsSetConversationsReadParameters>(registry)
        .BUBBLES_RECORD_KEY(UserSupportConversationsSetConversationsReadParameters, Read, "read");
}

// A claim names one message and the attachments wanted from it, so attachments of two messages
// take two such records.
void UserSupportConversationsClaimAttachmentsParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<UserSupportConversationsClaimAttachmentsParameters>(registry)
        .BUBBLES_RECORD_KEY(UserSupportConversationsClaimAttachmentsParameters, MessageId, "messageId")
        .BUBBLES_RECORD_KEY(UserSupportConversationsClaimAttachmentsParameters, AttachmentNames, "attachmentNames");
}

void UserSupportConversationsClaimAttachmentsResult::Describe(core::reflection::Registry& registry) {
    DescribeRecord<UserSupportConversationsClaimAttachmentsResult>(registry)
        .BUBBLES_RECORD_KEY(UserSupportConversationsClaimAttachmentsResult, ClaimedAttachments, "claimedAttachments");
}

// Has the same single key as the result of claiming by name, but is a type of its own and so needs
// its own registration.
void UserSupportConversationsClaimAllAttachmentsResult::Describe(core::reflection::Registry& registry) {
    DescribeRecord<UserSupportConversationsClaimAllAttachmentsResult>(registry)
        .BUBBLES_RECORD_KEY(UserSupportConversationsClaimAllAttachmentsResult, ClaimedAttachments, "claimedAttachments");
}

void UserSupportBackupParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<UserSupportBackupParameters>(registry)
        .BUBBLES_RECORD_KEY(UserSupportBackupParameters, MessageId, "messageId");
}

// These keys are the form fields of a browser-style POST upload to Amazon S3, so their mixed
// spelling is part of that interface. "AWSAccessKeyId" keeps its capitals, and "Cache-Control" has
// a hyphen that no C++ member name can hold, which is why the member is CacheControl. Bringing
// them into line with the other keys would change the field names the upload depends on.
void PartialRequestDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<PartialRequestDTO>(registry)
        .BUBBLES_RECORD_KEY(PartialRequestDTO, AWSAccessKeyId, "AWSAccessKeyId")
        .BUBBLES_RECORD_KEY(PartialRequestDTO, Policy, "policy")
        .BUBBLES_RECORD_KEY(PartialRequestDTO, Signature, "signature")
        .BUBBLES_RECORD_KEY(PartialRequestDTO, Acl, "acl")
        .BUBBLES_RECORD_KEY(PartialRequestDTO, CacheControl, "Cache-Control")
        .BUBBLES_RECORD_KEY(PartialRequestDTO, Key, "key");
}

// Keeps the form fields and the address they are posted to apart, so the fields under
// "partialRequest" can be handled as a group without the address among them.
void ImageUploadParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<ImageUploadParameters>(registry)
        .BUBBLES_RECORD_KEY(ImageUploadParameters, PartialRequest, "partialRequest")
        .BUBBLES_RECORD_KEY(ImageUploadParameters, PostUrl, "postUrl");
}

// The answer is wrapped in a single "result" key, so a reader has to go one level down to reach
// the content.
void UserSupportConversationsGeneratePartialUploadRequestResult::Describe(core::reflection::Registry& registry) {
    DescribeRecord<UserSupportConversationsGeneratePartialUploadRequestResult>(registry)
        .BUBBLES_RECORD_KEY(UserSupportConversationsGeneratePartialUploadRequestResult, Result, "result");
}

// UserSupportMessageDTO is described after the attachment and backup records and before
// UserSupportVantrelMessageDTO, which builds on it. PartialRequestDTO likewise precedes
// ImageUploadParameters. A new record needs its own call here, placed after its base and the
// records it holds. Without that call its Describe still compiles, but this function does not
// register it.
void DescribeUserSupportRecords(core::reflection::Registry& registry) {
    UserSupportAttachmentDTO::Describe(registry);
    UserSupportFileAttachmentDTO::Describe(registry);
    UserSupportBackupDTO::Describe(registry);
    UserSupportMessageDTO::Describe(registry);
    UserSupportVantrelMessageDTO::Describe(registry);
    UserSupportMessageCreateDTO::Describe(registry);
    UserSupportMessagesResult::Describe(registry);
    UserSupportConversationCheckUnreadResult::Describe(registry);
    UserSupportConversationsSubmitParameters::Describe(registry);
    UserSupportConversationsSubmitResult::Describe(registry);
    UserSupportConversationsSetConversationsReadParameters::Describe(registry);
    UserSupportConversationsClaimAttachmentsParameters::Describe(registry);
    UserSupportConversationsClaimAttachmentsResult::Describe(registry);
    UserSupportConversationsClaimAllAttachmentsResult::Describe(registry);
    UserSupportBackupParameters::Describe(registry);
    PartialRequestDTO::Describe(registry);
    ImageUploadParameters::Describe(registry);
    UserSupportConversationsGeneratePartialUploadRequestResult::Describe(registry);
}

}  // namespace VantrelModules::VantrelCloud::Api
