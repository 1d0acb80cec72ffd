// The registration function of the core_game library.
#include "core/game/RegisterCoreGameTypes.h"

#include "core/game/ExperienceConfig.h"
#include "core/game/GameSessionConfig.h"
#include "core/game/GameSessionManager.h"
#include "core/game/LivesConfig.h"
#include "core/game/PushNotificationConfig.h"
#include "core/game/SocialConfig.h"
#include "core/reflection/ClassBuilder.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonAttributes.h"

namespace game {

namespace {

// Registers a section under its name; its JSON names equal its property names.
template <class T>
core::reflection::ClassBuilder<T> Section(core::reflection::Registry& registry, std::string_view qualifiedName,
                                          std::string sectionName) {
    auto builder = registry.Class<T>(qualifiedName);
    builder.Attribute(Vantrel::ConfigProviderAttribute{std::move(sectionName)}).template Constructor<>();
    return builder;
}

#define BUBBLES_JSON_PROPERTY(Class, Name) Property(#Name, &Class::Name, JsonSerializable(#Name))

}  // namespace

void RegisterCoreGameTypes(core::reflection::Registry& registry) {
    registry.Class<ItemAmount>("Game.ItemAmount")
        .Constructor<>()
        .Property("ItemId", &ItemAmount::ItemId, JsonSerializable("Type"))
        .BUBBLES_JSON_PROPERTY(ItemAmount, Amount);
    registry.Class<SocialNetworkReward>("Game.SocialNetworkReward").Constructor<>().BUBBLES_JSON_PROPERTY(SocialNetworkReward, Rewards);

    Section<ExperienceConfig>(registry, "Game.ExperienceConfig", "ExperienceConfig")
        .BUBBLES_JSON_PROPERTY(ExperienceConfig, MediumSpeedAtLevel)
        .BUBBLES_JSON_PROPERTY(ExperienceConfig, HighSpeedAtLevel)
        .BUBBLES_JSON_PROPERTY(ExperienceConfig, FixedFirstFreebies);
    Section<LivesConfig>(registry, "Game.LivesConfig", "LivesConfig")
        .BUBBLES_JSON_PROPERTY(LivesConfig, LifeRegenerationTime)
        .BUBBLES_JSON_PROPERTY(LivesConfig, InfiniteLivesDurationInSeconds)
        .BUBBLES_JSON_PROPERTY(LivesConfig, InfiniteLivesPopupInterval)
        .BUBBLES_JSON_PROPERTY(LivesConfig, LevelRequiredForInfiniteLivesPopup)
        .BUBBLES_JSON_PROPERTY(LivesConfig, MinSecondsBetweenShowSendLivesAtStart)
        .BUBBLES_JSON_PROPERTY(LivesConfig, NotLoggedInMaxlives)
        .BUBBLES_JSON_PROPERTY(LivesConfig, LoggedInMaxlives)
        .Property("LifeRegenerationMaxCount", &LivesConfig::LifeRegenerationMaxCount);
    Section<PushNotificationConfig>(registry, "Game.PushNotificationConfig", "PushNotificationConfig")
        .BUBBLES_JSON_PROPERTY(PushNotificationConfig, LevelRequiredForRegistration);
    Section<SocialConfig>(registry, "Game.SocialConfig", "SocialConfig")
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
    Section<GameSessionConfig>(registry, "Game.GameSessionConfig", "GameSessionConfig")
        .BUBBLES_JSON_PROPERTY(GameSessionConfig, PlayPauseForNewSession);

    registry.Interface<IExternalAccountLoginState>("Game.IExternalAccountLoginState");
    registry.Interface<IGameSessionManager>("Game.IGameSessionManager");
    registry.Class<GameSessionManager>("Game.GameSessionManager").Implements<IGameSessionManager>();
}

#undef BUBBLES_JSON_PROPERTY

}  // namespace game
