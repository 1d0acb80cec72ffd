// The registration function of the core_game library.
#include "core/game/RegisterCoreGameTypes.h"

#include "core/game/ExperienceConfig.h"
#include "core/game/GameSessionConfig.h"
#include "core/game/GameSessionManager.h"
#include "core/game/LivesConfig.h"
#include "core/game/PushNotificationConfig.h"
#include "core/game/SocialConfig.h"

namespace game {

// Passes one registry to the Describe functions of the library's types and adds two interfaces
// directly. ItemAmount and SocialNetworkReward come before SocialConfig, which holds them, and
// IGameSessionManager comes before the manager that implements it. A new section needs its own
// call here.
void RegisterCoreGameTypes(core::reflection::Registry& registry) {
    ItemAmount::Describe(registry);
    SocialNetworkReward::Describe(registry);
    ExperienceConfig::Describe(registry);
    LivesConfig::Describe(registry);
    PushNotificationConfig::Describe(registry);
    SocialConfig::Describe(registry);
    GameSessionConfig::Describe(registry);
    registry.Interface<IExternalAccountLoginState>();
    registry.Interface<IGameSessionManager>();
    GameSessionManager::Describe(registry);
}

}  // namespace game
