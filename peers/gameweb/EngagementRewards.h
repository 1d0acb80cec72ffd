// The game web service's side of engagement rewards: the rewards that campaign links hand out,
// and which device claimed each. Served over a GameWebServicePeer (both paths Device-signed):
// "get" answers the reward under "reward" (with "claimedByDeviceId" once claimed), an unknown id
// the return code kUnknownReward; "claim" marks the reward claimed by the calling device and
// answers {"claimed": true}, then {"claimed": false} to every later claim, and to an unknown id.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace peers {

class GameWebServicePeer;

struct PeerPrize {
    int amount = 0;
    std::string name;      // the game-item type, such as "Inventory"
    std::string gameEnum;  // the item id, such as "Coin"
};

struct PeerEngagementReward {
    std::string rewardId;
    std::string campaignId;
    std::string network;
    std::vector<PeerPrize> prizes;
};

class EngagementRewardsService : public std::enable_shared_from_this<EngagementRewardsService> {
public:
    static constexpr const char* kGetPath = "/game/v1/engagement-reward/get";
    static constexpr const char* kClaimPath = "/game/v1/engagement-reward/claim";
    static constexpr int kUnknownReward = -30;

    // Adds the reward, or replaces the one with its id (which is then unclaimed again).
    void Add(PeerEngagementReward reward);
    void Remove(const std::string& rewardId);
    // The device ("device-" + the request's install id) that claimed it; none while unclaimed.
    std::optional<std::string> ClaimedBy(const std::string& rewardId) const;
    // Installs both paths on the peer; the peer keeps this service alive.
    void ServeOn(GameWebServicePeer& peer);

private:
    struct Entry {
        PeerEngagementReward reward;
        std::optional<std::string> claimedBy;
    };
    mutable std::mutex mutex_;
    std::map<std::string, Entry> rewards_;
};

}  // namespace peers
