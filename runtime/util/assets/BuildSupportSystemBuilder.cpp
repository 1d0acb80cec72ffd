// Building the build-support system around the build properties asset.
#include "runtime/util/assets/BuildSupportSystemBuilder.h"

namespace VantrelModules::BuildSupport {

// Registers the builder, whose Build wraps the build properties in a new BuildSupportSystem.
void BuildSupportSystemBuilder::Describe(core::reflection::Registry& registry) {
    Foundation::RegisterSystemBuilder<BuildSupportSystemBuilder>(registry).Constructor<>();
}

std::shared_ptr<BuildProperties> BuildSupportSystemBuilder::GetBuildProperties() {
    // Instance throws outside play mode and that exception reaches the caller; the default below
    // covers just a missing or unreadable asset.
    if (std::shared_ptr<BuildProperties> properties = BuildProperties::Instance()) return properties;
    // This object is not kept, so a later call tries the asset again.
    return std::make_shared<BuildProperties>();
}

std::shared_ptr<Foundation::ISystem> BuildSupportSystemBuilder::Build() {
    auto system = std::make_shared<BuildSupportSystem>();
    system->buildProperties = GetBuildProperties();
    return system;
}

}  // namespace VantrelModules::BuildSupport
