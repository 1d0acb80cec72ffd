// The local player as the tournament cloud tells its rows apart: the registered device and the
// signed-in cloud user. No account face of the game gives the device's cloud id yet, so the cloud
// declares what it reads.
#pragma once

#include <string>
#include <string_view>

#include "services/web/records/CloudUser.h"

namespace VantrelModules::Tournament {

// Port: filled at composition over the accounts (not built yet; until then the account stand-in
// and the device registration); stand-in: tests/game/tournaments/ranked/RankedFakes.h (FixedAccount).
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
