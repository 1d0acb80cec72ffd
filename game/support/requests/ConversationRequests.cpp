/*
 * Runs support requests in order and turns their outcome into events. A public operation builds
 * its requests at the call and hands them to Run, which waits for the whole sequence and raises
 * one event if any request was logged as invalid. An AdsOff claim goes another way: a store event
 * starts ClaimAdsOff on a pool fiber, and that routine works on the shared AdsOffClaims alone.
 */
#include "game/support/requests/ConversationRequests.h"

#include <algorithm>

#include "core/fibers/FiberCtrl.h"

namespace VantrelModules::UserSupport {

Fibers::Coroutine CloudRequestsSequence::Execute() {
    invalidRequests.clear();
    while (!queue.empty()) {
        std::shared_ptr<ICloudRequest> request = queue.front();
        queue.pop_front();
        co_yield request->Execute();
        // A request that ends with no response is judged on a default CloudResponse, so IsValid
        // and the handlers still get a value to read.
        const CloudResponse response = request->GetResponse().value_or(CloudResponse{});
        if (request->IsValid(response)) {
            requestSuccess.Invoke(request, response);
        } else {
            // Logged before the event is raised, so a handler that reads InvalidRequests already
            // finds this failure there.
            invalidRequests.push_back(RequestLog{request, response});
            requestFailed.Invoke(request, response);
        }
    }
    complete.Invoke();
}

// The factory is copied into its member, not moved, because the AdsOffClaims initializer reads the
// same parameter afterwards.
ConversationRequests::ConversationRequests(std::shared_ptr<ICloudRequestFactory> cloudRequestFactory, std::shared_ptr<IConversations> conversations,
                                           std::shared_ptr<IUser> user, std::shared_ptr<IUnreadMessages> unreadMessages,
                                           std::shared_ptr<IMessageMetaData> metaData, std::shared_ptr<IAttachmentsListener> attachmentsListener)
    : cloudRequestFactory(cloudRequestFactory), conversations(std::move(conversations)), user(std::move(user)),
      unreadMessages(std::move(unreadMessages)), metaData(std::move(metaData)),
      adsOffClaims(std::make_shared<AdsOffClaims>(AdsOffClaims{cloudRequestFactory, std::move(attachmentsListener), {}})) {
    std::shared_ptr<AdsOffClaims> claims = adsOffClaims;
    // Captures the claims and not this. The store is reached through this-> because the parameter
    // of the same name has been moved from.
    adsOffSubscription = this->conversations->AdsOffClaimed().Subscribe([claims](const MessagePtr& message) {
        Fibers::Coroutine claim = ClaimAdsOff(claims, message);
        Fibers::FiberCtrl::Pool().Run(std::move(claim));
    });
}

Fibers::Coroutine ConversationRequests::ClaimAdsOff(std::shared_ptr<AdsOffClaims> claims, MessagePtr message) {
    auto request = claims->cloudRequestFactory->Create<ClaimMessageAttachmentsCloudRequest>();
    request->Message = message;
    request->AttachmentNames = {std::string(Attachment::ADS_OFF)};
    co_yield request->Execute();
    const auto& response = request->GetResponse();
    if (!response || !request->IsValid(*response)) co_return;
    const auto& names = request->GetClaimedNames();
    if (std::find(names.begin(), names.end(), Attachment::ADS_OFF) == names.end()) co_return;
    // The id is recorded only after the confirmation, so a refused claim leaves no mark. If two
    // loads start two claims for one message and both are confirmed, the second insert returns
    // false and the listener is told once.
    if (!claims->granted.insert(message ? message->Id.value_or("") : std::string()).second) co_return;
    claims->attachmentsListener->AdsOffClaimed();
}

std::shared_ptr<ICloudRequest> ConversationRequests::GetAll() { return cloudRequestFactory->Create<GetAllCloudRequest>(); }

Fibers::Coroutine ConversationRequests::Run(std::vector<std::shared_ptr<ICloudRequest>> requests) {
    auto sequence = std::make_shared<CloudRequestsSequence>(std::move(requests));
    co_yield sequence->Execute();
    if (!sequence->Success()) requestsFailed.Invoke(sequence);
}

Fibers::Coroutine ConversationRequests::LoadMessages() { return Run({GetAll()}); }

Fibers::Coroutine ConversationRequests::SubmitMessage(std::string message) {
    SubmitMessageData data;
    data.Message = std::move(message);
    // Name and email are read at the call, since this overload is a plain function that returns
    // the other's routine.
    data.Name = user->Name();
    data.Email = user->Email();
    return SubmitMessage(std::move(data));
}

Fibers::Coroutine ConversationRequests::SubmitMessage(SubmitMessageData data) {
    auto submit = cloudRequestFactory->Create<SubmitCloudRequest>();
    submit->MessageData = std::move(data);
    submit->MessageMetaData = metaData ? metaData->CreateMetaData() : nullptr;
    return Run({submit, GetAll()});
}

Fibers::Coroutine ConversationRequests::SetRead() {
    auto checkUnread = cloudRequestFactory->Create<CheckUnreadCloudRequest>();
    checkUnread->UnreadMessages = unreadMessages;
    // The unread check goes second, so it is sent after the request that marks the messages read
    // has ended.
    return Run({cloudRequestFactory->Create<SetReadCloudRequest>(), checkUnread});
}

Fibers::Coroutine ConversationRequests::Claim() { return Run({cloudRequestFactory->Create<ClaimCloudRequest>(), GetAll()}); }

Fibers::Coroutine ConversationRequests::BackupDismissed(MessagePtr message) {
    auto dismiss = cloudRequestFactory->Create<DismissBackupCloudRequest>();
    dismiss->Message = std::move(message);
    return Run({dismiss, GetAll()});
}

}  // namespace VantrelModules::UserSupport
