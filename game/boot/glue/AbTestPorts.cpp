/*
 * Wraps the beehive system's test in a port; a null system gives one answering false.
 */
#include "game/boot/glue/AbTestPorts.h"

namespace Fablewick {

std::shared_ptr<board::IBeehiveAbTest> MakeBeehiveAbTestPort(const VantrelModules::AbTesting::BeehiveAbTestSystem* system) {
    return std::make_shared<BeehiveAbTestPort>(system ? system->beehiveAbTest : nullptr);
}

}  // namespace Fablewick
