// The support inbox model's names, for headers that only pass them on.
#pragma once

#include <memory>
#include <vector>

namespace VantrelModules::UserSupport {
struct Attachment;
struct FileAttachment;
struct Backup;
struct BackupSummary;
// Must come before the two aliases below, which name it. A shared_ptr to an incomplete type can be
// declared and passed on, but code that reads a Message's members needs the full definition.
class Message;
using MessagePtr = std::shared_ptr<Message>;
using MessageList = std::vector<MessagePtr>;
class IConversation;
class Conversation;
struct UploadedFile;
struct SubmitMessageData;
class AttachmentData;
class IAttachmentsListener;
class ISupportedAttachments;
class DefaultSupportedAttachments;
class IConversations;
class Conversations;
class NullConversations;
// Declared with the same keyword, struct or class, as the definition, which keeps compilers that
// warn about a mismatch quiet.
struct UserDetails;
class IUserStorageFactory;
class UserStorageFactory;
class IUser;
class User;
class IUnreadMessages;
class UnreadMessages;
class NullUnreadMessages;
class IClientMessageMetaDataProvider;
class IMessageMetaData;
class MessageMetaData;
class UrlCollection;
class IUrlsTextParser;
class RegexUrlsTextParser;
class IUrlService;
class EngineUrlService;
}  // namespace VantrelModules::UserSupport
