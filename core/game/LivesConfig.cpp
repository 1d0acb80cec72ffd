// The lives maximum by log-in state.
#include "core/game/LivesConfig.h"

#include "core/bootstrap/ManagerRepository.h"

namespace game {

int LivesConfig::LifeRegenerationMaxCount() const {
    auto loginState = VantrelModules::Foundation::ManagerRepository::TryGet<IExternalAccountLoginState>();
    return loginState && loginState->IsLoggedInToExternalAccount() ? LoggedInMaxlives : NotLoggedInMaxlives;
}

}  // namespace game
