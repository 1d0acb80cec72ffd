#include "peers/gameweb/EngagementRewards.h"

#include "peers/GameWebServicePeer.h"
#include "runtime/json/JsonValue.h"

namespace peers {

namespace JSON = VantrelModules::JSON;

void EngagementRewardsService::Add(PeerEngagementReward reward) {
    std::lock_guard lock(mutex_);
    std::string id = reward.rewardId;
    rewards_[std::move(id)] = Entry{std::move(reward), std::nullopt};
}

void EngagementRewardsService::Remove(const std::string& rewardId) {
    std::lock_guard lock(mutex_);
    rewards_.erase(rewardId);
}

std::optional<std::string> EngagementRewardsService::ClaimedBy(const std::string& rewardId) const {
    std::lock_guard lock(mutex_);
    const auto found = rewards_.find(rewardId);
    return found == rewards_.end() ? std::nullopt : found->second.claimedBy;
}

void EngagementRewardsService::ServeOn(GameWebServicePeer& peer) {
    peer.SetMode(kGetPath, PeerAuthMode::Device);
    peer.SetMode(kClaimPath, PeerAuthMode::Device);
    std::shared_ptr<EngagementRewardsService> self = shared_from_this();
    peer.SetHandler(kGetPath, [self](const JSON::Hashtable& body, JSON::Hashtable& answer) {
        std::lock_guard lock(self->mutex_);
        const auto found = self->rewards_.find(body.getString("rewardId"));
        if (found == self->rewards_.end()) {
            answer.set("returnCode", kUnknownReward);
            return;
        }
        const PeerEngagementReward& reward = found->second.reward;
        auto prizes = JSON::ArrayList::Make();
        for (const PeerPrize& prize : reward.prizes) {
            prizes->push_back(JSON::Hashtable::Make({{"amount", prize.amount}, {"name", prize.name}, {"gameEnum", prize.gameEnum}}));
        }
        auto dto = JSON::Hashtable::Make({{"campaignId", reward.campaignId},
                                          {"rewardId", reward.rewardId},
                                          {"network", reward.network},
                                          {"prizes", prizes}});
        if (found->second.claimedBy) dto->set("claimedByDeviceId", *found->second.claimedBy);
        answer.set("reward", dto);
    });
    peer.SetHandler(kClaimPath, [self](const JSON::Hashtable& body, JSON::Hashtable& answer) {
        std::lock_guard lock(self->mutex_);
        const auto found = self->rewards_.find(body.getString("rewardId"));
        const bool claimed = found != self->rewards_.end() && !found->second.claimedBy;
        if (claimed) found->second.claimedBy = GameWebServicePeer::CallingDeviceId(body);
        answer.set("claimed", claimed);
    });
}

}  // namespace peers
