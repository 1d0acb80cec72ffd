// The text of the reminders scheduled before a level rush ends, with a greeting by first name for
// a signed-in player.
#pragma once

#include <memory>

#include "game/mapevents/levelrush/model/LevelRushFeatureHandler.h"

namespace VantrelModules::AccountModule {
class IAccount;
}

namespace VantrelModules::PuzzleGames::LevelRush {

class LevelRushNotificationProvider final : public ILevelRushNotificationProvider {
public:
    // A null account reads as nobody signed in. Held weakly: the account is the run's, and the
    // feature manager that holds this provider's handler is among what the account reaches.
    explicit LevelRushNotificationProvider(const std::shared_ptr<AccountModule::IAccount>& account) : account(account) {}
    std::string GetTextForNotification(const runtime::util::TimeSpan& timeLeft,
                                       const std::shared_ptr<FM::ActivatedFeatureInstanceData>& instance) override;

private:
    std::weak_ptr<AccountModule::IAccount> account;
};

}  // namespace VantrelModules::PuzzleGames::LevelRush
