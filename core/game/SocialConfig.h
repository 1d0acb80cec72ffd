// The configuration section "SocialConfig": social-network links, level thresholds and follow rewards.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game/ItemAmount.h"
#include "core/reflection/Registry.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonAttributes.h"

namespace game {

struct SocialNetworkReward {
    static constexpr std::string_view QualifiedName = "Game.SocialNetworkReward";
    static void Describe(core::reflection::Registry& registry) {
        registry.Class<SocialNetworkReward>().Constructor<>().Property("Rewards", &SocialNetworkReward::Rewards, JsonSerializable("Rewards"));
    }

    virtual ~SocialNetworkReward() = default;
    std::optional<std::vector<ItemAmount>> Rewards;
};

struct SocialConfig {
    static constexpr std::string_view QualifiedName = "Game.SocialConfig";
    static void Describe(core::reflection::Registry& registry);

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

inline void SocialConfig::Describe(core::reflection::Registry& registry) {
    Vantrel::RegisterConfigSection<SocialConfig>(registry, "SocialConfig")
        .Property("TwitterTrackUrl", &SocialConfig::TwitterTrackUrl, JsonSerializable("TwitterTrackUrl"))
        .Property("GooglePlusTrackUrl", &SocialConfig::GooglePlusTrackUrl, JsonSerializable("GooglePlusTrackUrl"))
        .Property("FacebookAppUrl", &SocialConfig::FacebookAppUrl, JsonSerializable("FacebookAppUrl"))
        .Property("FacebookAppUrlAndroid", &SocialConfig::FacebookAppUrlAndroid, JsonSerializable("FacebookAppUrlAndroid"))
        .Property("InstagramAppUrl", &SocialConfig::InstagramAppUrl, JsonSerializable("InstagramAppUrl"))
        .Property("YouTubeAppUrl", &SocialConfig::YouTubeAppUrl, JsonSerializable("YouTubeAppUrl"))
        .Property("FacebookNormalUrl", &SocialConfig::FacebookNormalUrl, JsonSerializable("FacebookNormalUrl"))
        .Property("TwitterAppUrl", &SocialConfig::TwitterAppUrl, JsonSerializable("TwitterAppUrl"))
        .Property("TwitterNormalUrl", &SocialConfig::TwitterNormalUrl, JsonSerializable("TwitterNormalUrl"))
        .Property("InstagramNormalUrl", &SocialConfig::InstagramNormalUrl, JsonSerializable("InstagramNormalUrl"))
        .Property("YouTubeNormalUrl", &SocialConfig::YouTubeNormalUrl, JsonSerializable("YouTubeNormalUrl"))
        .Property("LevelRequiredForLoginToFacebookView", &SocialConfig::LevelRequiredForLoginToFacebookView, JsonSerializable("LevelRequiredForLoginToFacebookView"))
        .Property("LevelRequiredForSharingLevelCompleted", &SocialConfig::LevelRequiredForSharingLevelCompleted, JsonSerializable("LevelRequiredForSharingLevelCompleted"))
        .Property("MinimumStarsRequiredToShowSubsequentShareBee", &SocialConfig::MinimumStarsRequiredToShowSubsequentShareBee, JsonSerializable("MinimumStarsRequiredToShowSubsequentShareBee"))
        .Property("FacebookRewards", &SocialConfig::FacebookRewards, JsonSerializable("FacebookRewards"))
        .Property("TwitterRewards", &SocialConfig::TwitterRewards, JsonSerializable("TwitterRewards"))
        .Property("InstagramRewards", &SocialConfig::InstagramRewards, JsonSerializable("InstagramRewards"))
        .Property("YouTubeRewards", &SocialConfig::YouTubeRewards, JsonSerializable("YouTubeRewards"))
        .Property("RequiredLevel", &SocialConfig::RequiredLevel, JsonSerializable("RequiredLevel"));
}

}  // namespace game
