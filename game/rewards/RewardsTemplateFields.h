// The fields that the reward view's templates set on the rewards library's components.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace VantrelModules::Rewards {

// After the components themselves are registered.
void DescribeRewardsTemplateFields(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::Rewards
