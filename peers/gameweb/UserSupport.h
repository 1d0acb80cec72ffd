// The game web service's side of user support: one conversation per install id, kept in memory,
// served over a GameWebServicePeer (all nine paths Device-signed) with the records of the support
// endpoints; and SupportAgent, a scriptable support member who answers each submit.
//
// get-all answers every message under "messages"; check-unread the support messages not yet read
// (with "bulkMessage": false) and their count under "unread"; set-conversation-read marks them
// read; submit stores the message (its "meta" kept for tests) and answers "_id" and
// "conversationId"; claim-attachments and claim-all-attachments mark the asked (or every)
// unclaimed attachment claimed and answer each once, under "claimedAttachments", with "claimed"
// true; apply-backup and dismiss-backup set the message's backup "state" to "applied" or
// "dismissed" (an unknown message id answers kUnknownMessage); generate-partial-upload-request
// answers "result" with "postUrl" (the object store's base, ending in "/") and the six presigned
// fields under "partialRequest".
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/json/JsonValue.h"

namespace peers {

class GameWebServicePeer;

struct PeerSupportAttachment {
    std::string name;
    std::int32_t amount = 0;
    bool claimed = false;
};

struct PeerSupportFile {
    std::string url;
    std::string fileType;
    std::string fileName;
};

// What the agent writes back to one submit.
struct PeerSupportReply {
    std::string body;
    std::string bodyTranslated;
    std::vector<PeerSupportAttachment> attachments;
    std::vector<PeerSupportFile> files;
    // A backup offered with state "pending"; none without one.
    std::optional<std::string> backupData;
    std::string backupLastModified = "2026-01-02T03:04:05Z";
};

class UserSupportService : public std::enable_shared_from_this<UserSupportService> {
public:
    static constexpr const char* kPrefix = "/game/v1/user-support-conversations/";
    static constexpr const char* kGetAllPath = "/game/v1/user-support-conversations/get-all";
    static constexpr const char* kSubmitPath = "/game/v1/user-support-conversations/submit";
    static constexpr const char* kCheckUnreadPath = "/game/v1/user-support-conversations/check-unread";
    static constexpr const char* kSetReadPath = "/game/v1/user-support-conversations/set-conversation-read";
    static constexpr const char* kClaimPath = "/game/v1/user-support-conversations/claim-attachments";
    static constexpr const char* kClaimAllPath = "/game/v1/user-support-conversations/claim-all-attachments";
    static constexpr const char* kApplyBackupPath = "/game/v1/user-support-conversations/apply-backup";
    static constexpr const char* kDismissBackupPath = "/game/v1/user-support-conversations/dismiss-backup";
    static constexpr const char* kUploadParametersPath = "/game/v1/user-support-conversations/generate-partial-upload-request";
    static constexpr int kUnknownMessage = -404;

    // Installs the nine paths on the peer; the peer keeps this service alive.
    void ServeOn(GameWebServicePeer& peer);

    // Adds a support message to the install's conversation at once; returns its "_id".
    std::string AddSupportMessage(const std::string& installId, const PeerSupportReply& reply);
    // Each submit stored, oldest first, from the `first`: the install and the new message's "_id".
    std::vector<std::pair<std::string, std::string>> Submits(std::size_t first = 0) const;
    // Deep copies of the install's messages, oldest first.
    std::vector<VantrelModules::JSON::HashtablePtr> Messages(const std::string& installId) const;
    // The base URL (ending in "/") and key prefix the upload parameters name.
    void SetUploadTarget(std::string postUrl, std::string keyPrefix);

    // The agent: each submit takes the next scripted reply (none when the script is empty). The
    // reply joins the conversation at the install's next request, or at ReleaseReplies(); each
    // time, the hook is told the install and the new message's id.
    void ScriptReply(PeerSupportReply reply);
    void ReleaseReplies();
    void SetReplyHook(std::function<void(const std::string& installId, const std::string& messageId)> hook);

private:
    struct Pending {
        std::string installId;
        PeerSupportReply reply;
    };
    // Called with the lock held; returns the hook calls to make once it is released.
    std::vector<std::pair<std::string, std::string>> DeliverLocked(const std::string& installId);
    std::string AddLocked(const std::string& installId, const PeerSupportReply& reply);
    void CallHook(const std::vector<std::pair<std::string, std::string>>& delivered);
    VantrelModules::JSON::HashtablePtr FindLocked(const std::string& installId, const std::string& messageId);

    mutable std::mutex mutex_;
    std::map<std::string, std::vector<VantrelModules::JSON::HashtablePtr>> conversations_;
    std::deque<PeerSupportReply> script_;
    std::vector<Pending> pending_;
    std::vector<std::pair<std::string, std::string>> submits_;
    // submits_'s size, stored under the lock with each submit; submits are never taken out.
    std::atomic<std::size_t> submitCount_{0};
    std::function<void(const std::string&, const std::string&)> hook_;
    std::string postUrl_ = "http://127.0.0.1/";
    std::string keyPrefix_ = "support/";
    int nextId_ = 1;
};

}  // namespace peers
