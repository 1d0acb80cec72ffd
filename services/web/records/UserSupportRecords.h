// The records of the player's support conversation: messages, gifts, backups and image uploads.
#pragma once

#include "core/reflection/fwd.h"
#include "services/web/records/ICloudDto.h"
#include "services/web/records/RecordTypes.h"

namespace VantrelModules::VantrelCloud::Api {

// ---- messages ----------------------------------------------------------------------------------

// A gift attached to a message.
struct UserSupportAttachmentDTO : ICloudDto {
    BUBBLES_WEB_RECORD(UserSupportAttachmentDTO);
    Text Name;                // "name"
    std::int32_t Amount = 0;  // "amount"
    bool Claimed = false;     // "claimed"
};

// An uploaded file a message refers to.
struct UserSupportFileAttachmentDTO : ICloudDto {
    BUBBLES_WEB_RECORD(UserSupportFileAttachmentDTO);
    Text Url;       // "url"
    Text FileType;  // "fileType"
    Text FileName;  // "fileName"
};

// A progress backup offered in a message.
struct UserSupportBackupDTO : ICloudDto {
    BUBBLES_WEB_RECORD(UserSupportBackupDTO);
    Text State;         // "state"
    Text Data;          // "data"
    Text LastModified;  // "lastModified"
};

// One message of the conversation.
struct UserSupportMessageDTO : ICloudDto {
    BUBBLES_WEB_RECORD(UserSupportMessageDTO);
    Text Id;                                                   // "_id"
    Text CreatedAt;                                            // "createdAt"
    Text UpdatedAt;                                            // "updatedAt"
    Text BodyTranslated;                                       // "bodyTranslated"
    Text BodyLanguage;                                         // "bodyLanguage"
    Text Context;                                              // "context"
    bool Read = false;                                         // "read"
    Text Body;                                                 // "body"
    Text Sender;                                               // "sender"
    Text SenderEmail;                                          // "senderEmail"
    Text SenderName;                                           // "senderName"
    Text ConversationId;                                       // "conversationId"
    RecordList<UserSupportAttachmentDTO> Attachments;          // "attachments"
    Text Device;                                               // "device"
    RecordList<UserSupportFileAttachmentDTO> FileAttachments;  // "fileAttachments"
    Nested<UserSupportBackupDTO> Backup;                       // "backup"
};

// A message of the check-unread answer: the message's keys, then its own.
struct UserSupportVantrelMessageDTO : UserSupportMessageDTO {
    BUBBLES_WEB_RECORD(UserSupportVantrelMessageDTO);
    std::optional<bool> BulkMessage;  // "bulkMessage"
};

// A message the player sends; with no files, "fileAttachments" is an empty list.
struct UserSupportMessageCreateDTO : ICloudDto {
    BUBBLES_WEB_RECORD(UserSupportMessageCreateDTO);
    Text Body;                                                 // "body"
    Text SenderEmail;                                          // "senderEmail"
    Text SenderName;                                           // "senderName"
    Text Context;                                              // "context"
    RecordList<UserSupportFileAttachmentDTO> FileAttachments;  // "fileAttachments"
    FreeObject Meta;                                           // "meta"
};

// ---- per endpoint ------------------------------------------------------------------------------

// The answer of get-all.
struct UserSupportMessagesResult : ICloudDto {
    BUBBLES_WEB_RECORD(UserSupportMessagesResult);
    RecordList<UserSupportMessageDTO> Messages;  // "messages"
};

struct UserSupportConversationCheckUnreadResult : ICloudDto {
    BUBBLES_WEB_RECORD(UserSupportConversationCheckUnreadResult);
    RecordList<UserSupportVantrelMessageDTO> Messages;  // "messages"
    std::int32_t Unread = 0;                            // "unread"
};

struct UserSupportConversationsSubmitParameters : ICloudDto {
    BUBBLES_WEB_RECORD(UserSupportConversationsSubmitParameters);
    Nested<UserSupportMessageCreateDTO> Message;  // "message"
};

struct UserSupportConversationsSubmitResult : ICloudDto {
    BUBBLES_WEB_RECORD(UserSupportConversationsSubmitResult);
    Text Id;              // "_id"
    Text ConversationId;  // "conversationId"
};

struct UserSupportConversationsSetConversationsReadParameters : ICloudDto {
    BUBBLES_WEB_RECORD(UserSupportConversationsSetConversationsReadParameters);
    bool Read = false;  // "read"
};

struct UserSupportConversationsClaimAttachmentsParameters : ICloudDto {
    BUBBLES_WEB_RECORD(UserSupportConversationsClaimAttachmentsParameters);
    Text MessageId;                     // "messageId"
    List<std::string> AttachmentNames;  // "attachmentNames"
};

struct UserSupportConversationsClaimAttachmentsResult : ICloudDto {
    BUBBLES_WEB_RECORD(UserSupportConversationsClaimAttachmentsResult);
    RecordList<UserSupportAttachmentDTO> ClaimedAttachments;  // "claimedAttachments"
};

struct UserSupportConversationsClaimAllAttachmentsResult : ICloudDto {
    BUBBLES_WEB_RECORD(UserSupportConversationsClaimAllAttachmentsResult);
    RecordList<UserSupportAttachmentDTO> ClaimedAttachments;  // "claimedAttachments"
};

// Apply and dismiss alike.
struct UserSupportBackupParameters : ICloudDto {
    BUBBLES_WEB_RECORD(UserSupportBackupParameters);
    Text MessageId;  // "messageId"
};

// The form fields of a signed upload, under the storage service's own field names.
struct PartialRequestDTO : ICloudDto {
    BUBBLES_WEB_RECORD(PartialRequestDTO);
    Text AWSAccessKeyId;  // "AWSAccessKeyId"
    Text Policy;          // "policy"
    Text Signature;       // "signature"
    Text Acl;             // "acl"
    Text CacheControl;    // "Cache-Control"
    Text Key;             // "key"
};

// Where and how to upload one image; used once, by the upload that follows.
struct ImageUploadParameters : ICloudDto {
    BUBBLES_WEB_RECORD(ImageUploadParameters);
    Nested<PartialRequestDTO> PartialRequest;  // "partialRequest"
    Text PostUrl;                              // "postUrl"
};

struct UserSupportConversationsGeneratePartialUploadRequestResult : ICloudDto {
    BUBBLES_WEB_RECORD(UserSupportConversationsGeneratePartialUploadRequestResult);
    Nested<ImageUploadParameters> Result;  // "result"
};

// Registers the records above, in this order.
void DescribeUserSupportRecords(core::reflection::Registry& registry);

}  // namespace VantrelModules::VantrelCloud::Api
