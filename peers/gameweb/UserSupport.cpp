/*
 * Keeps user support conversations in memory and answers the support requests a game web service
 * peer receives for them. A request is tied to an install id, then under one lock the replies
 * waiting for that install join its conversation and the path's own handler reads or changes it.
 * Submits go into a log and may each take one scripted reply, which waits in a pending list until
 * a later request or an explicit release. The reply hook is called only after the lock is dropped.
 * Functions ending in Locked expect the caller to hold the mutex, which is not recursive.
 */
#include "peers/gameweb/UserSupport.h"

#include <algorithm>

#include "peers/GameWebServicePeer.h"

namespace peers {

namespace JSON = VantrelModules::JSON;

namespace {

// A request without a "context" table gets the empty string, so it is served under the empty
// install id rather than refused.
std::string InstallOf(const JSON::Hashtable& body) {
    const JSON::HashtablePtr context = body.getHashtable("context");
    return context ? context->getString("installId") : std::string();
}

JSON::HashtablePtr AttachmentEntry(const std::string& name, std::int32_t amount, bool claimed) {
    return JSON::Hashtable::Make({{"name", name}, {"amount", amount}, {"claimed", claimed}});
}

// Deep copies keep an answer apart from the stored messages: it is still in use after the lock is
// released, when another request may already be marking those messages read or claimed.
JSON::ArrayListPtr CopyAll(const std::vector<JSON::HashtablePtr>& messages) {
    auto list = JSON::ArrayList::Make();
    for (const auto& message : messages) list->push_back(JSON::JsonValue(message).DeepCopy());
    return list;
}

bool IsUnreadSupport(const JSON::Hashtable& message) {
    return message.getString("sender") == "support" && !message.getBool("read");
}

}  // namespace

void UserSupportService::ServeOn(GameWebServicePeer& peer) {
    // The service must already be owned by a shared_ptr here, or shared_from_this throws. The
    // handlers hold this pointer by value, while the peer reference is used only during this call.
    std::shared_ptr<UserSupportService> self = shared_from_this();
    using Body = const JSON::Hashtable&;
    using Answer = JSON::Hashtable&;
    // Every path first hands the install its agent's waiting replies, then answers.
    auto serve = [&peer, self](const char* path, std::function<void(const std::string&, Body, Answer)> handle) {
        peer.SetMode(path, PeerAuthMode::Device);
        peer.SetHandler(path, [self, handle](Body body, Answer answer) {
            const std::string install = InstallOf(body);
            std::vector<std::pair<std::string, std::string>> delivered;
            {
                // One lock spans delivery and handling, so a handler sees the new replies and no
                // other thread changes the conversation in between. Handlers must therefore use
                // the Locked helpers: a public method such as AddSupportMessage would lock the
                // same mutex again.
                std::lock_guard lock(self->mutex_);
                delivered = self->DeliverLocked(install);
                handle(install, body, answer);
            }
            // Runs outside the locked block because CallHook takes the mutex itself.
            self->CallHook(delivered);
        });
    };
    serve(kGetAllPath, [self](const std::string& install, Body, Answer answer) {
        // Indexing the map creates an empty conversation for a new install, so its answer is an
        // empty list.
        answer.set("messages", CopyAll(self->conversations_[install]));
    });
    serve(kCheckUnreadPath, [self](const std::string& install, Body, Answer answer) {
        auto unread = JSON::ArrayList::Make();
        // Looking does not mark anything read, so the same messages come back until the set-read
        // path runs. With one user message, one read reply and one unread reply, the count is 1.
        for (const auto& message : self->conversations_[install]) {
            if (!IsUnreadSupport(*message)) continue;
            // The copy is made before "bulkMessage" is set, so that key appears in the answer only
            // and not in the stored message.
            JSON::HashtablePtr copy = JSON::JsonValue(message).DeepCopy().tryHashtable();
            copy->set("bulkMessage", false);
            unread->push_back(copy);
        }
        answer.set("unread", static_cast<std::int32_t>(unread->size()));
        answer.set("messages", unread);
    });
    serve(kSetReadPath, [self](const std::string& install, Body, Answer) {
        // A reply delivered at the start of this same request is in the conversation by now and is
        // marked read too.
        for (const auto& message : self->conversations_[install]) message->set("read", true);
    });
    serve(kSubmitPath, [self](const std::string& install, Body body, Answer answer) {
        const JSON::HashtablePtr sent = body.getHashtable("message");
        // User and support messages draw on the same counter, so ids are unique over all installs:
        // a first submit is "msg-1" and its reply, if nothing comes between, "msg-2".
        const std::string id = "msg-" + std::to_string(self->nextId_++);
        auto message = JSON::Hashtable::Make({{"_id", id},
                                              {"createdAt", "2026-01-01T00:00:00Z"},
                                              {"updatedAt", "2026-01-01T00:00:00Z"},
                                              {"read", true},
                                              {"sender", "user"},
                                              {"conversationId", "conversation-" + install},
                                              {"device", GameWebServicePeer::CallingDeviceId(body)},
                                              {"attachments", JSON::ArrayList::Make()}});
        // Without a "message" table the submit is still stored, with just the fields above.
        if (sent) {
            // Only these keys are taken from the client, so it cannot replace "_id", "sender" or
            // "read". A key it did not send stays absent.
            for (const char* key : {"body", "senderEmail", "senderName", "context", "fileAttachments", "meta"}) {
                if (const JSON::JsonValue* value = sent->find(key)) message->set(key, value->DeepCopy());
            }
        }
        self->conversations_[install].push_back(message);
        self->submits_.emplace_back(install, id);
        // Stored after the log has grown; the release order pairs with the acquire load in
        // Submits.
        self->submitCount_.store(self->submits_.size(), std::memory_order_release);
        // This request's delivery has already run, so the reply queued here waits for the
        // install's next request or for ReleaseReplies. It then lands after the message it
        // answers.
        if (!self->script_.empty()) {
            self->pending_.push_back(Pending{install, std::move(self->script_.front())});
            self->script_.pop_front();
        }
        answer.set("_id", id);
        answer.set("conversationId", "conversation-" + install);
    });
    // Marks the stored attachments in place and appends a fresh record of each one to the answer.
    // Those already claimed are skipped, so repeating a claim yields nothing new: with 100 gold
    // unclaimed and 5 gems claimed, the first claim of everything answers the gold and the second
    // an empty list. Unclaimed attachments that share an asked name are all claimed.
    auto claimed = [](const JSON::HashtablePtr& message, const std::function<bool(const std::string&)>& asked, JSON::ArrayList& into) {
        const JSON::ArrayListPtr attachments = message->getArrayList("attachments");
        if (!attachments) return;
        for (const JSON::JsonValue& entry : *attachments) {
            const JSON::HashtablePtr attachment = entry.tryHashtable();
            if (!attachment || attachment->getBool("claimed") || !asked(attachment->getString("name"))) continue;
            attachment->set("claimed", true);
            into.push_back(AttachmentEntry(attachment->getString("name"), attachment->getInt("amount"), true));
        }
    };
    serve(kClaimPath, [self, claimed](const std::string& install, Body body, Answer answer) {
        auto list = JSON::ArrayList::Make();
        std::vector<std::string> names;
        if (const JSON::ArrayListPtr asked = body.getArrayList("attachmentNames")) {
            for (const JSON::JsonValue& name : *asked) {
                // Entries that are not strings are ignored.
                if (const std::string* text = name.tryString()) names.push_back(*text);
            }
        }
        // An unknown message id leaves the list empty; unlike the backup paths, no return code is
        // set.
        if (const JSON::HashtablePtr message = self->FindLocked(install, body.getString("messageId"))) {
            claimed(message, [&](const std::string& name) { return std::find(names.begin(), names.end(), name) != names.end(); }, *list);
        }
        answer.set("claimedAttachments", list);
    });
    serve(kClaimAllPath, [self, claimed](const std::string& install, Body, Answer answer) {
        auto list = JSON::ArrayList::Make();
        for (const auto& message : self->conversations_[install]) claimed(message, [](const std::string&) { return true; }, *list);
        answer.set("claimedAttachments", list);
    });
    // Builds the handler for one target state. Keeping the bare pointer works because both callers
    // pass string literals, which live as long as the program.
    auto backupState = [self](const char* state) {
        return [self, state](const std::string& install, Body body, Answer answer) {
            const JSON::HashtablePtr message = self->FindLocked(install, body.getString("messageId"));
            const JSON::HashtablePtr backup = message ? message->getHashtable("backup") : nullptr;
            // A message that exists but carries no backup gets the same return code as an unknown
            // id.
            if (!backup) {
                answer.set("returnCode", kUnknownMessage);
                return;
            }
            // The previous state is not checked, so the last call wins: applying and then
            // dismissing leaves "dismissed".
            backup->set("state", std::string(state));
        };
    };
    serve(kApplyBackupPath, backupState("applied"));
    serve(kDismissBackupPath, backupState("dismissed"));
    // The target is read at each request, so a changed one applies from the next answer. With the
    // default prefix, install "abc" gets the key "support/abc".
    serve(kUploadParametersPath, [self](const std::string& install, Body, Answer answer) {
        auto partial = JSON::Hashtable::Make({{"AWSAccessKeyId", "AKIA-LOOPBACK"},
                                              {"policy", "cG9saWN5"},
                                              {"signature", "c2lnbmF0dXJl"},
                                              {"acl", "public-read"},
                                              {"Cache-Control", "max-age=31536000"},
                                              {"key", self->keyPrefix_ + install}});
        answer.set("result", JSON::Hashtable::Make({{"postUrl", self->postUrl_}, {"partialRequest", partial}}));
    });
}

// Does not go through the pending list, so the reply hook is not called for this message.
std::string UserSupportService::AddSupportMessage(const std::string& installId, const PeerSupportReply& reply) {
    std::lock_guard lock(mutex_);
    return AddLocked(installId, reply);
}

// Needs the mutex held. Storing "read" as false with sender "support" is what makes the message
// count as unread, and an attachment given as claimed is never handed out by the claim paths.
std::string UserSupportService::AddLocked(const std::string& installId, const PeerSupportReply& reply) {
    const std::string id = "msg-" + std::to_string(nextId_++);
    auto attachments = JSON::ArrayList::Make();
    for (const auto& a : reply.attachments) attachments->push_back(AttachmentEntry(a.name, a.amount, a.claimed));
    auto files = JSON::ArrayList::Make();
    for (const auto& f : reply.files) {
        files->push_back(JSON::Hashtable::Make({{"url", f.url}, {"fileType", f.fileType}, {"fileName", f.fileName}}));
    }
    auto message = JSON::Hashtable::Make({{"_id", id},
                                          {"createdAt", "2026-01-01T00:00:01Z"},
                                          {"updatedAt", "2026-01-01T00:00:01Z"},
                                          {"body", reply.body},
                                          {"bodyTranslated", reply.bodyTranslated},
                                          {"bodyLanguage", "es"},
                                          {"read", false},
                                          {"sender", "support"},
                                          {"senderName", "Support"},
                                          {"conversationId", "conversation-" + installId},
                                          {"attachments", attachments},
                                          {"fileAttachments", files}});
    // Without backup data the key is left out altogether, which the backup handlers rely on to
    // refuse the message.
    if (reply.backupData) {
        message->set("backup", JSON::Hashtable::Make({{"state", "pending"}, {"data", *reply.backupData}, {"lastModified", reply.backupLastModified}}));
    }
    conversations_[installId].push_back(message);
    return id;
}

// With three submits logged, a `first` of 1 returns the last two and a `first` of 3 returns
// nothing.
std::vector<std::pair<std::string, std::string>> UserSupportService::Submits(std::size_t first) const {
    // Asked after every frame, mostly with nothing new: that needs no lock.
    if (first >= submitCount_.load(std::memory_order_acquire)) return {};
    std::lock_guard lock(mutex_);
    if (first >= submits_.size()) return {};
    return {submits_.begin() + static_cast<std::ptrdiff_t>(first), submits_.end()};
}

std::vector<JSON::HashtablePtr> UserSupportService::Messages(const std::string& installId) const {
    std::lock_guard lock(mutex_);
    std::vector<JSON::HashtablePtr> copies;
    // Uses find so that asking about an unknown install does not create a conversation.
    const auto found = conversations_.find(installId);
    if (found == conversations_.end()) return copies;
    for (const auto& message : found->second) copies.push_back(JSON::JsonValue(message).DeepCopy().tryHashtable());
    return copies;
}

void UserSupportService::SetUploadTarget(std::string postUrl, std::string keyPrefix) {
    // Both strings change under one lock, so an upload answer cannot mix an old base with a new
    // prefix.
    std::lock_guard lock(mutex_);
    postUrl_ = std::move(postUrl);
    keyPrefix_ = std::move(keyPrefix);
}

// Replies are used in the order they were scripted, and only by submits that come later: one
// stored while the script was empty does not get a reply afterwards.
void UserSupportService::ScriptReply(PeerSupportReply reply) {
    std::lock_guard lock(mutex_);
    script_.push_back(std::move(reply));
}

void UserSupportService::ReleaseReplies() {
    std::vector<std::pair<std::string, std::string>> delivered;
    {
        std::lock_guard lock(mutex_);
        std::vector<std::string> installs;
        // The ids are copied first because DeliverLocked replaces the pending list. An install may
        // be listed twice; its first turn delivers everything and the second finds nothing.
        // Pending A, B, A is thus delivered as A, A, B.
        for (const Pending& p : pending_) installs.push_back(p.installId);
        for (const std::string& install : installs) {
            auto some = DeliverLocked(install);
            delivered.insert(delivered.end(), some.begin(), some.end());
        }
    }
    CallHook(delivered);
}

void UserSupportService::SetReplyHook(std::function<void(const std::string&, const std::string&)> hook) {
    std::lock_guard lock(mutex_);
    hook_ = std::move(hook);
}

// Needs the mutex held. Splits the pending list: this install's replies become messages in their
// queued order, and the others are kept in theirs.
std::vector<std::pair<std::string, std::string>> UserSupportService::DeliverLocked(const std::string& installId) {
    std::vector<std::pair<std::string, std::string>> delivered;
    std::vector<Pending> kept;
    for (Pending& p : pending_) {
        if (p.installId == installId) {
            delivered.emplace_back(installId, AddLocked(installId, p.reply));
        } else {
            kept.push_back(std::move(p));
        }
    }
    pending_ = std::move(kept);
    return delivered;
}

void UserSupportService::CallHook(const std::vector<std::pair<std::string, std::string>>& delivered) {
    std::function<void(const std::string&, const std::string&)> hook;
    {
        std::lock_guard lock(mutex_);
        // The hook is called from a copy without the lock, so it may call back into this service
        // or even replace itself. A replacement applies from the next CallHook.
        hook = hook_;
    }
    // Deliveries made while no hook is set are not reported later.
    if (!hook) return;
    for (const auto& [install, id] : delivered) hook(install, id);
}

// Returns the stored message itself, not a copy, so callers change the conversation through it and
// must hold the mutex.
JSON::HashtablePtr UserSupportService::FindLocked(const std::string& installId, const std::string& messageId) {
    for (const auto& message : conversations_[installId]) {
        if (message->getString("_id") == messageId) return message;
    }
    return nullptr;
}

}  // namespace peers
