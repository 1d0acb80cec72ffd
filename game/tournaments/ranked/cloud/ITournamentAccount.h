// The local player as the tournament cloud tells its rows apart: the registered device and the
// signed-in cloud user, the little the cloud reads of the account.
#pragma once

#include <string>
#include <string_view>

#include "services/web/records/CloudUser.h"

namespace VantrelModules::Tournament {

// Port: filled by game/boot/liveevents/TournamentAdapters.h (TournamentAccount, over the account
// facade); stand-in: tests/game/tournaments/ranked/RankedFakes.h (FixedAccount).
class ITournamentAccount {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Tournament.ITournamentAccount";
    virtual ~ITournamentAccount() = default;
    virtual bool HasValidCloudDevice() = 0;
    // The registered device's cloud id; read only when HasValidCloudDevice() is true.
    virtual std::string CloudDeviceId() = 0;
    virtual bool HasValidCloudUser() = 0;
    // Read only when HasValidCloudUser() is true.
    virtual VantrelCloud::Api::CloudUser GetCloudUser() = 0;
};

}  // namespace VantrelModules::Tournament
