// The lives maximum by log-in state.
#include "core/game/LivesConfig.h"

#include "core/bootstrap/ManagerRepository.h"
#include "core/reflection/Registry.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonAttributes.h"

namespace game {

void LivesConfig::Describe(core::reflection::Registry& registry) {
    Vantrel::RegisterConfigSection<LivesConfig>(registry, "LivesConfig")
        .Property("LifeRegenerationTime", &LivesConfig::LifeRegenerationTime, JsonSerializable("LifeRegenerationTime"))
        .Property("InfiniteLivesDurationInSeconds", &LivesConfig::InfiniteLivesDurationInSeconds, JsonSerializable("InfiniteLivesDurationInSeconds"))
        .Property("InfiniteLivesPopupInterval", &LivesConfig::InfiniteLivesPopupInterval, JsonSerializable("InfiniteLivesPopupInterval"))
        .Property("LevelRequiredForInfiniteLivesPopup", &LivesConfig::LevelRequiredForInfiniteLivesPopup, JsonSerializable("LevelRequiredForInfiniteLivesPopup"))
        .Property("MinSecondsBetweenShowSendLivesAtStart", &LivesConfig::MinSecondsBetweenShowSendLivesAtStart, JsonSerializable("MinSecondsBetweenShowSendLivesAtStart"))
        .Property("NotLoggedInMaxlives", &LivesConfig::NotLoggedInMaxlives, JsonSerializable("NotLoggedInMaxlives"))
        .Property("LoggedInMaxlives", &LivesConfig::LoggedInMaxlives, JsonSerializable("LoggedInMaxlives"))
        .Property("LifeRegenerationMaxCount", &LivesConfig::LifeRegenerationMaxCount);
}

int LivesConfig::LifeRegenerationMaxCount() const {
    auto loginState = VantrelModules::Foundation::ManagerRepository::TryGet<IExternalAccountLoginState>();
    return loginState && loginState->IsLoggedInToExternalAccount() ? LoggedInMaxlives : NotLoggedInMaxlives;
}

}  // namespace game
