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

// Describes social settings as a nested structure: SocialConfig points to up to four
// SocialNetworkReward objects, and each of these may hold a list of ItemAmount. Either level can
// be absent, so a reader must test the reward pointer and then the list before walking it. The
// reward type is registered as a plain class, while SocialConfig is registered as a configuration
// section.
struct SocialNetworkReward {
    static constexpr std::string_view QualifiedName = "Game.SocialNetworkReward";
    static void Describe(core::reflection::Registry& registry) {
        registry.Class<SocialNetworkReward>().Constructor<>().BUBBLES_JSON_PROPERTY(SocialNetworkReward, Rewards);
    }

    virtual ~SocialNetworkReward() = default;
    // No value and an empty list are different states: has_value() is false for the first and true
    // for the second.
    std::optional<std::vector<ItemAmount>> Rewards;
};

// A fresh object has no links, null rewards and thresholds of 0. The links are optional strings,
// so an unset one can be told from an empty one and must be tested before it is dereferenced.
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
    // The reward pointers are shared: copying the config copies the pointers only, so a change to
    // a reward made through one copy shows in the other.
    std::shared_ptr<SocialNetworkReward> FacebookRewards;
    std::shared_ptr<SocialNetworkReward> TwitterRewards;
    std::shared_ptr<SocialNetworkReward> InstagramRewards;
    std::shared_ptr<SocialNetworkReward> YouTubeRewards;
    int RequiredLevel = 0;
};

// Defined inline because the header may be included by several sources. A field added to the
// struct is not bound to the section until it is also listed here.
inline void SocialConfig::Describe(core::reflection::Registry& registry) {
    Vantrel::RegisterConfigSection<SocialConfig>(registry, "SocialConfig")
        .BUBBLES_JSON_PROPERTY(SocialConfig, TwitterTrackUrl)
        .BUBBLES_JSON_PROPERTY(SocialConfig, GooglePlusTrackUrl)
        .BUBBLES_JSON_PROPERTY(SocialConfig, FacebookAppUrl)
        .BUBBLES_JSON_PROPERTY(SocialConfig, FacebookAppUrlAndroid)
        .BUBBLES_JSON_PROPERTY(SocialConfig, InstagramAppUrl)
        .BUBBLES_JSON_PROPERTY(SocialConfig, YouTubeAppUrl)
        .BUBBLES_JSON_PROPERTY(SocialConfig, FacebookNormalUrl)
        .BUBBLES_JSON_PROPERTY(SocialConfig, TwitterAppUrl)
        .BUBBLES_JSON_PROPERTY(SocialConfig, TwitterNormalUrl)
        .BUBBLES_JSON_PROPERTY(SocialConfig, InstagramNormalUrl)
        .BUBBLES_JSON_PROPERTY(SocialConfig, YouTubeNormalUrl)
        .BUBBLES_JSON_PROPERTY(SocialConfig, LevelRequiredForLoginToFacebookView)
        .BUBBLES_JSON_PROPERTY(SocialConfig, LevelRequiredForSharingLevelCompleted)
        .BUBBLES_JSON_PROPERTY(SocialConfig, MinimumStarsRequiredToShowSubsequentShareBee)
        .BUBBLES_JSON_PROPERTY(SocialConfig, FacebookRewards)
        .BUBBLES_JSON_PROPERTY(SocialConfig, TwitterRewards)
        .BUBBLES_JSON_PROPERTY(SocialConfig, InstagramRewards)
        .BUBBLES_JSON_PROPERTY(SocialConfig, YouTubeRewards)
        .BUBBLES_JSON_PROPERTY(SocialConfig, RequiredLevel);
}

}  // namespace game
