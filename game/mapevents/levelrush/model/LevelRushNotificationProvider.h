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
    // A null account reads as nobody signed in.
    explicit LevelRushNotificationProvider(std::shared_ptr<AccountModule::IAccount> account) : account(std::move(account)) {}
    std::string GetTextForNotification(const runtime::util::TimeSpan& timeLeft,
                                       const std::shared_ptr<FM::ActivatedFeatureInstanceData>& instance) override;

private:
    std::shared_ptr<AccountModule::IAccount> account;
};

}  // namespace VantrelModules::PuzzleGames::LevelRush
