// The lives maximum by log-in state.
#include "core/game/LivesConfig.h"

#include "core/bootstrap/ManagerRepository.h"
#include "core/reflection/Registry.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonAttributes.h"

namespace game {

// Binds the lives settings to their section and picks the lives maximum from two of them.
// LifeRegenerationMaxCount is registered from a getter alone, so its value comes from the two
// limits and the log-in state, not from a field.
void LivesConfig::Describe(core::reflection::Registry& registry) {
    Vantrel::RegisterConfigSection<LivesConfig>(registry, "LivesConfig")
        .BUBBLES_JSON_PROPERTY(LivesConfig, LifeRegenerationTime)
        .BUBBLES_JSON_PROPERTY(LivesConfig, InfiniteLivesDurationInSeconds)
        .BUBBLES_JSON_PROPERTY(LivesConfig, InfiniteLivesPopupInterval)
        .BUBBLES_JSON_PROPERTY(LivesConfig, LevelRequiredForInfiniteLivesPopup)
        .BUBBLES_JSON_PROPERTY(LivesConfig, MinSecondsBetweenShowSendLivesAtStart)
        .BUBBLES_JSON_PROPERTY(LivesConfig, NotLoggedInMaxlives)
        .BUBBLES_JSON_PROPERTY(LivesConfig, LoggedInMaxlives)
        .Property("LifeRegenerationMaxCount", &LivesConfig::LifeRegenerationMaxCount);
}

int LivesConfig::LifeRegenerationMaxCount() const {
    auto loginState = VantrelModules::Foundation::ManagerRepository::TryGet<IExternalAccountLoginState>();
    // The pointer is tested first, so a missing log-in state is not dereferenced. With limits of 5
    // and 8, a logged-in player gets 8 and others get 5.
    return loginState && loginState->IsLoggedInToExternalAccount() ? LoggedInMaxlives : NotLoggedInMaxlives;
}

}  // namespace game
