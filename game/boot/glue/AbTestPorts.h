// The game's A/B tests behind the ports that lower libraries declared: the level session, the
// hive beside the cannon and the beehive tutorial ask board::IBeehiveAbTest, which the beehive
// test of the live-ops module answers.
#pragma once

#include <memory>

#include "game/board/session/LevelSessionPorts.h"
#include "services/liveops/abtests/GameAbTests.h"

namespace Fablewick {

class BeehiveAbTestPort final : public board::IBeehiveAbTest {
public:
    // Without a test (no A/B module built) the beehive stays off.
    explicit BeehiveAbTestPort(std::shared_ptr<VantrelModules::AbTesting::IBeehiveAbTest> beehiveAbTest)
        : beehiveAbTest(std::move(beehiveAbTest)) {}
    bool BeehiveEnabled() const override { return beehiveAbTest && beehiveAbTest->IsBeehiveEnabled(); }

private:
    std::shared_ptr<VantrelModules::AbTesting::IBeehiveAbTest> beehiveAbTest;
};

// The port over the beehive system's test; composition puts it into LevelSessionServices.beehiveAbTest,
// the hive's ports and the tutorial conditions.
std::shared_ptr<board::IBeehiveAbTest> MakeBeehiveAbTestPort(const VantrelModules::AbTesting::BeehiveAbTestSystem* system);

}  // namespace Fablewick
