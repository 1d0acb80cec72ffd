// The configuration section "SocialConfig": social-network links, level thresholds and follow rewards.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game/ItemAmount.h"

namespace game {

struct SocialNetworkReward {
    virtual ~SocialNetworkReward() = default;
    std::optional<std::vector<ItemAmount>> Rewards;
};

struct SocialConfig {
    virtual ~SocialConfig() = default;
    std::optional<std::string> TwitterTrackUrl;
    std::optional<std::string> GooglePlusTrackUrl;
    std::optional<std::string> FacebookAppUrl;
    std::optional<std::string> FacebookAppUrlAndroid;
    std::optional<std::string> InstagramAppUrl;
    std::optional<std::string> YouTubeAppUrl;
    std::optional<std::string> FacebookNormalUrl;
    std::optional<std::string> TwitterAppUrl;
    std::optional<std::string> TwitterNormalUrl;
    std::optional<std::string> InstagramNormalUrl;
    std::optional<std::string> YouTubeNormalUrl;
    int LevelRequiredForLoginToFacebookView = 0;
    int LevelRequiredForSharingLevelCompleted = 0;
    int MinimumStarsRequiredToShowSubsequentShareBee = 0;
    std::shared_ptr<SocialNetworkReward> FacebookRewards;
    std::shared_ptr<SocialNetworkReward> TwitterRewards;
    std::shared_ptr<SocialNetworkReward> InstagramRewards;
    std::shared_ptr<SocialNetworkReward> YouTubeRewards;
    int RequiredLevel = 0;
};

}  // namespace game
