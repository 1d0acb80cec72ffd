// The support inbox's requests to the game web service: one class per endpoint, each run once,
// keeping whether the service accepted it and, when it did, writing its result into the
// conversations store or the unread holder.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "core/fibers/ThreadEnumerator.h"
#include "core/game/ItemAmount.h"
#include "game/support/model/Conversations.h"
#include "game/support/model/UnreadMessages.h"
#include "runtime/json/JsonValue.h"
#include "services/web/api/RequestFactory.h"

namespace VantrelModules::UserSupport {

// What a request left behind: accepted or not, and the service's error text.
struct CloudResponse {
    bool wasSuccessful = false;
    std::string errorInfo;
    bool WasSuccessful() const { return wasSuccessful; }
    const std::string& GetErrorInfo() const { return errorInfo; }
    // Accepted when the return code is 0 or more; no reply at all counts as refused.
    static CloudResponse FromICloudResponse(const VantrelCloud::RequestManagement::ICloudResponse* reply);
};

class ICloudRequest {
public:
    virtual ~ICloudRequest() = default;
    // Nothing before Execute() has finished.
    virtual const std::optional<CloudResponse>& GetResponse() const = 0;
    // The request outlives the coroutine.
    [[nodiscard]] virtual Fibers::Coroutine Execute() = 0;
    virtual bool IsValid(const CloudResponse& response) const = 0;
};

// The order in which conversation loads were sent, shared by every get-all of one module: a reply
// older than the one already in the store is dropped, so a slow load cannot undo a newer one.
struct LoadOrder {
    std::uint64_t issued = 0;
    std::uint64_t applied = 0;
};

// What every request is built over.
struct CloudRequestContext {
    std::shared_ptr<IConversations> conversations;
    std::shared_ptr<VantrelCloud::Api::IRequestFactory> requestFactory;
    // Runs the conversion of reply messages off the main thread.
    std::shared_ptr<RuntimeTools::IThreadEnumerator> threadEnumerator;
    std::shared_ptr<LoadOrder> loadOrder;
};

class CloudRequest : public ICloudRequest {
public:
    explicit CloudRequest(CloudRequestContext context) : context(std::move(context)) {}
    const std::optional<CloudResponse>& GetResponse() const override { return response; }
    bool IsValid(const CloudResponse& reply) const override { return reply.WasSuccessful(); }

protected:
    template <class Reply>
    void SetResponse(const Reply& reply) {
        response = CloudResponse::FromICloudResponse(reply.get());
    }
    // Messages of a list reply, converted by their keys on the worker; the calling fiber waits.
    template <class Dto>
    Fibers::Coroutine ConvertOnWorker(std::vector<std::shared_ptr<Dto>> dtos, std::shared_ptr<MessageList> into);

    CloudRequestContext context;
    std::optional<CloudResponse> response;
};

// Writes each wire message out by its keys and reads it back as a Message: keys the Message lacks
// are dropped, and the ones the wire lacks stay empty.
MessageList ConvertMessages(const std::vector<std::shared_ptr<VantrelCloud::Api::UserSupportMessageDTO>>& dtos);
MessageList ConvertMessages(const std::vector<std::shared_ptr<VantrelCloud::Api::UserSupportVantrelMessageDTO>>& dtos);

class GetAllCloudRequest final : public CloudRequest {
public:
    using CloudRequest::CloudRequest;
    Fibers::Coroutine Execute() override;
    // False when a newer load had already filled the store and this reply was dropped.
    bool Applied() const { return applied; }

private:
    bool applied = false;
};

class SubmitCloudRequest : public CloudRequest {
public:
    using CloudRequest::CloudRequest;
    Fibers::Coroutine Execute() override;
    SubmitMessageData MessageData;
    // Sent as "meta"; null when none was set.
    JSON::HashtablePtr MessageMetaData;
};

// The review prompt's feedback: the caller sets the context and no metadata.
class SubmitCloudRequestWithContext final : public SubmitCloudRequest {
public:
    using SubmitCloudRequest::SubmitCloudRequest;
};

class CheckUnreadCloudRequest final : public CloudRequest {
public:
    using CloudRequest::CloudRequest;
    Fibers::Coroutine Execute() override;
    std::shared_ptr<IUnreadMessages> UnreadMessages;
};

class SetReadCloudRequest final : public CloudRequest {
public:
    using CloudRequest::CloudRequest;
    Fibers::Coroutine Execute() override;
};

class ClaimMessageAttachmentsCloudRequest final : public CloudRequest {
public:
    using CloudRequest::CloudRequest;
    Fibers::Coroutine Execute() override;
    // The claimed attachments the game can grant; empty before a successful run.
    const std::vector<game::ItemAmount>& GetClaimedAttachments() const { return claimed; }
    // Every name the reply lists as claimed, granted by the game or not ("AdsOff" among them).
    const std::vector<std::string>& GetClaimedNames() const { return claimedNames; }

    MessagePtr Message;
    std::vector<std::string> AttachmentNames;

private:
    std::vector<game::ItemAmount> claimed;
    std::vector<std::string> claimedNames;
};

class ClaimCloudRequest final : public CloudRequest {
public:
    using CloudRequest::CloudRequest;
    Fibers::Coroutine Execute() override;
};

class ApplyBackupCloudRequest final : public CloudRequest {
public:
    using CloudRequest::CloudRequest;
    Fibers::Coroutine Execute() override;
    MessagePtr Message;
};

class DismissBackupCloudRequest final : public CloudRequest {
public:
    using CloudRequest::CloudRequest;
    Fibers::Coroutine Execute() override;
    MessagePtr Message;
};

struct PartialRequest {
    std::string AWSAccessKeyId;  // "AWSAccessKeyId"
    std::string Policy;          // "policy"
    std::string Signature;       // "signature"
    std::string Acl;             // "acl"
    std::string CacheControl;    // "Cache-Control"
    std::string Key;             // "key": the object-name prefix the service assigns
};

// Where and how one picture is uploaded.
struct ImageUploadParameters {
    struct PartialRequest PartialRequest;
    std::string PostUrl;
};

class UploadParametersRequest final : public CloudRequest {
public:
    using CloudRequest::CloudRequest;
    Fibers::Coroutine Execute() override;
    // None before a successful run.
    const std::optional<ImageUploadParameters>& GetParameters() const { return parameters; }

private:
    std::optional<ImageUploadParameters> parameters;
};

struct AttachmentsConverter {
    // The reply's attachments that are claimed, in the game's catalogue and shown: "AdsOff" and
    // unknown names never become items.
    static std::vector<game::ItemAmount> ConvertToFilteredItemAmounts(
        const std::vector<std::shared_ptr<VantrelCloud::Api::UserSupportAttachmentDTO>>& attachments, IConversations& conversations);
};

class ICloudRequestFactory {
public:
    virtual ~ICloudRequestFactory() = default;
    virtual const CloudRequestContext& Context() const = 0;
    // A fresh, single-use request.
    template <class T>
    std::shared_ptr<T> Create() {
        return std::make_shared<T>(Context());
    }
};

class CloudRequestFactory final : public ICloudRequestFactory {
public:
    // Without an enumerator, the conversion runs on the engine's worker pool.
    CloudRequestFactory(std::shared_ptr<IConversations> conversations, std::shared_ptr<VantrelCloud::Api::IRequestFactory> requestFactory,
                        std::shared_ptr<RuntimeTools::IThreadEnumerator> threadEnumerator = nullptr);
    const CloudRequestContext& Context() const override { return context; }

private:
    CloudRequestContext context;
};

}  // namespace VantrelModules::UserSupport
