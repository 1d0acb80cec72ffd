// The components and views of the rewards library that templates name.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace VantrelModules::Rewards {

void RegisterRewardsComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::Rewards
