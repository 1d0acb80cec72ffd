// What the leaderboards and their view read of the player's account, and the adapter that answers
// it from the account the boot composes.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Event.h"
#include "services/web/records/CloudUser.h"

namespace VantrelModules::UserSettings {
class IAccount;
}

namespace VantrelModules::PuzzleCloud {

// Port: filled at composition by AccountOverSignedInUser over the account facade's settings port
// (game/accounts/AccountPorts.h); stand-in: tests/game/leaderboards/LeaderboardsFakes.h
class IAccount {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleCloud.IAccount";
    virtual ~IAccount() = default;
    virtual bool HasValidCloudUser() = 0;
    // The cloud user's id; empty without a valid cloud user.
    virtual std::string CloudId() = 0;
    // The current cloud user; read only when HasValidCloudUser() is true.
    virtual VantrelCloud::Api::CloudUser GetCloudUser() = 0;
    virtual std::vector<VantrelCloud::Api::CloudUser> GetFriendsUsers() = 0;
    // Raised when the cloud user changes (signed in, switched, signed out).
    virtual engine::EventView<> UserChanged() = 0;
};

// The signed-in cloud user of the account that signs the player's requests; no friends, until the
// accounts subsystem keeps them. A user is valid with an id.
// Lifetime: holds the account for the run.
class AccountOverSignedInUser final : public IAccount {
public:
    explicit AccountOverSignedInUser(std::shared_ptr<UserSettings::IAccount> account);
    bool HasValidCloudUser() override;
    std::string CloudId() override;
    VantrelCloud::Api::CloudUser GetCloudUser() override;
    std::vector<VantrelCloud::Api::CloudUser> GetFriendsUsers() override { return {}; }
    engine::EventView<> UserChanged() override { return userChanged; }

private:
    std::shared_ptr<UserSettings::IAccount> account;
    engine::Event<> userChanged;
    engine::Subscriptions subscriptions;
};

}  // namespace VantrelModules::PuzzleCloud
