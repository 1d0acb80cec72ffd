// The components and views of the rewards library that templates name.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace VantrelModules::Rewards {

void RegisterRewardsComponents(engine::ComponentRegistry& registry);
// The fields that the reward view's templates set on those components; after them.
void DescribeRewardsTemplateFields(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::Rewards
