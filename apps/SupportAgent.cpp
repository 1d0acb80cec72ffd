#include "apps/SupportAgent.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "peers/gameweb/UserSupport.h"
#include "platform/push/PushSdk.h"

namespace apps {

void SupportAgent::AfterInProcessWork() {
    if (pushDue_) {
        pushDue_ = false;
        platform::push::Notification push;
        push.notificationId = "support-" + std::to_string(answered_);
        push.title = "Support";
        push.body = kAnswer;
        push.additionalData = std::make_shared<const platform::push::DataDictionary>(
            platform::push::DataDictionary{{"event", std::string("newSupportMessage")}, {"unreadMessages", std::int64_t{1}}});
        platform::push::PushSdk::ForRun().ReceiveInForeground(push);
    }
    // Only those not seen yet: the agent looks after every frame.
    const std::vector<std::pair<std::string, std::string>> submits = service_->Submits(static_cast<std::size_t>(received_));
    for (const auto& submit : submits) {
        ++received_;
        // Only the first message gets an answer: the run's script has one.
        if (answered_ > 0) continue;
        peers::PeerSupportReply reply;
        reply.body = kAnswer;
        reply.attachments.push_back({kGiftItem, kGiftAmount, false});
        service_->AddSupportMessage(submit.first, reply);
        ++answered_;
        pushDue_ = true;
    }
}

}  // namespace apps
