// The operations the support screens run: each a serial sequence of requests that never stops on a
// failure and reports every failed request once, after the last; and the claim of an "AdsOff"
// attachment the store finds on a loaded message.
#pragma once

#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Event.h"
#include "game/support/model/MessageMetaData.h"
#include "game/support/model/SupportUser.h"
#include "game/support/requests/CloudRequests.h"

namespace VantrelModules::UserSupport {

// One failed request with what it left behind.
struct RequestLog {
    std::shared_ptr<ICloudRequest> Request;
    CloudResponse Response;
};

class ICloudRequestsSequence {
public:
    virtual ~ICloudRequestsSequence() = default;
    virtual engine::EventView<> Complete() = 0;
    virtual engine::EventView<const std::shared_ptr<ICloudRequest>&, const CloudResponse&> RequestSuccess() = 0;
    virtual engine::EventView<const std::shared_ptr<ICloudRequest>&, const CloudResponse&> RequestFailed() = 0;
    virtual const std::vector<RequestLog>& InvalidRequests() const = 0;
    // The sequence outlives the coroutine. The queue is consumed: a second run only raises Complete.
    [[nodiscard]] virtual Fibers::Coroutine Execute() = 0;
};

class CloudRequestsSequence final : public ICloudRequestsSequence {
public:
    explicit CloudRequestsSequence(std::vector<std::shared_ptr<ICloudRequest>> requests) : queue(requests.begin(), requests.end()) {}

    engine::EventView<> Complete() override { return complete; }
    engine::EventView<const std::shared_ptr<ICloudRequest>&, const CloudResponse&> RequestSuccess() override { return requestSuccess; }
    engine::EventView<const std::shared_ptr<ICloudRequest>&, const CloudResponse&> RequestFailed() override { return requestFailed; }
    const std::vector<RequestLog>& InvalidRequests() const override { return invalidRequests; }
    bool Success() const { return invalidRequests.empty(); }
    Fibers::Coroutine Execute() override;

private:
    std::deque<std::shared_ptr<ICloudRequest>> queue;
    std::vector<RequestLog> invalidRequests;
    engine::Event<> complete;
    engine::Event<const std::shared_ptr<ICloudRequest>&, const CloudResponse&> requestSuccess;
    engine::Event<const std::shared_ptr<ICloudRequest>&, const CloudResponse&> requestFailed;
};

class IConversationRequests {
public:
    virtual ~IConversationRequests() = default;
    virtual engine::EventView<const std::shared_ptr<CloudRequestsSequence>&> RequestsFailed() = 0;
    // Each a routine the caller runs as a fiber; the operations object outlives it.
    [[nodiscard]] virtual Fibers::Coroutine LoadMessages() = 0;
    [[nodiscard]] virtual Fibers::Coroutine SubmitMessage(std::string message) = 0;
    [[nodiscard]] virtual Fibers::Coroutine SubmitMessage(SubmitMessageData data) = 0;
    [[nodiscard]] virtual Fibers::Coroutine SetRead() = 0;
    [[nodiscard]] virtual Fibers::Coroutine Claim() = 0;
    [[nodiscard]] virtual Fibers::Coroutine BackupDismissed(MessagePtr message) = 0;
};

// The player is made paying only when the service confirms the "AdsOff" claim, and once per
// message: the store announces every unclaimed "AdsOff" on each load, the service answers a claim
// once, and a refused claim is tried again at the next load.
class ConversationRequests final : public IConversationRequests {
public:
    ConversationRequests(std::shared_ptr<ICloudRequestFactory> cloudRequestFactory, std::shared_ptr<IConversations> conversations,
                         std::shared_ptr<IUser> user, std::shared_ptr<IUnreadMessages> unreadMessages,
                         std::shared_ptr<IMessageMetaData> metaData, std::shared_ptr<IAttachmentsListener> attachmentsListener);

    engine::EventView<const std::shared_ptr<CloudRequestsSequence>&> RequestsFailed() override { return requestsFailed; }
    Fibers::Coroutine LoadMessages() override;
    Fibers::Coroutine SubmitMessage(std::string message) override;
    Fibers::Coroutine SubmitMessage(SubmitMessageData data) override;
    Fibers::Coroutine SetRead() override;
    Fibers::Coroutine Claim() override;
    Fibers::Coroutine BackupDismissed(MessagePtr message) override;

    // What the AdsOff claims share with their pool fibers, which may outlive this object.
    struct AdsOffClaims {
        std::shared_ptr<ICloudRequestFactory> cloudRequestFactory;
        std::shared_ptr<IAttachmentsListener> attachmentsListener;
        std::set<std::string> granted;
    };

private:
    Fibers::Coroutine Run(std::vector<std::shared_ptr<ICloudRequest>> requests);
    std::shared_ptr<ICloudRequest> GetAll();
    static Fibers::Coroutine ClaimAdsOff(std::shared_ptr<AdsOffClaims> claims, MessagePtr message);

    std::shared_ptr<ICloudRequestFactory> cloudRequestFactory;
    std::shared_ptr<IConversations> conversations;
    std::shared_ptr<IUser> user;
    std::shared_ptr<IUnreadMessages> unreadMessages;
    std::shared_ptr<IMessageMetaData> metaData;
    std::shared_ptr<AdsOffClaims> adsOffClaims;
    engine::Event<const std::shared_ptr<CloudRequestsSequence>&> requestsFailed;
    engine::Subscription adsOffSubscription;
};

}  // namespace VantrelModules::UserSupport
