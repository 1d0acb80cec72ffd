/*
 * Answers the leaderboards' questions from the signed-in account and merges its two events, user
 * changed and logged out, into one without a payload.
 */
#include "game/leaderboards/scores/LeaderboardsAccount.h"

#include <stdexcept>

#include "services/sync/usersettings/UserSettingsPorts.h"

namespace VantrelModules::PuzzleCloud {

AccountOverSignedInUser::AccountOverSignedInUser(std::shared_ptr<UserSettings::IAccount> account) : account(std::move(account)) {
    // The member is tested through this->, because the parameter of the same name has already been
    // moved from.
    if (!this->account) throw std::invalid_argument("The leaderboards' account needs the signed-in account");
    subscriptions += this->account->UserChanged().Subscribe([this](const VantrelCloud::Api::CloudUser&) { userChanged.Invoke(); });
    subscriptions += this->account->LoggedOut().Subscribe([this] { userChanged.Invoke(); });
}

bool AccountOverSignedInUser::HasValidCloudUser() { return !CloudId().empty(); }

std::string AccountOverSignedInUser::CloudId() {
    const auto user = account->GetCloudUser();
    // No user and a user without an id both give the empty text that HasValidCloudUser takes as
    // invalid.
    return user && user->CloudId ? *user->CloudId : std::string();
}

VantrelCloud::Api::CloudUser AccountOverSignedInUser::GetCloudUser() { return account->GetCloudUser().value_or(VantrelCloud::Api::CloudUser{}); }

}  // namespace VantrelModules::PuzzleCloud
