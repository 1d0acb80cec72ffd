// The seagull in the composed game: its manager over the run's "SeagullConfig" and the device's
// stored counter, its flight from the effect pool, its rewards into the inventory and its
// "SeagullSeen" through the game's analytics. The game view installs it as each level begins.
#pragma once

#include <memory>

namespace board {
struct SeagullServices;
}
namespace economy {
class IInventoryManager;
}
namespace effects {
class IEffectPool;
}
namespace VantrelModules::Configuration {
class IConfigurationGetterFactory;
}

namespace Fablewick::Economy {

struct SeagullParts {
    std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> configuration;
    std::shared_ptr<economy::IInventoryManager> inventory;
    std::shared_ptr<effects::IEffectPool> effects;
};

// Without the configuration the seagull never flies (its section reads as inactive); without the
// effect pool a flight cannot be shown, so none starts; without the inventory nothing is paid.
std::shared_ptr<board::SeagullServices> BuildSeagull(SeagullParts parts);

}  // namespace Fablewick::Economy
