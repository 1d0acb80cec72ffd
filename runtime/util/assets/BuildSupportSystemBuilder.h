// The build-support module: a system builder that offers the build properties to other modules.
#pragma once

#include "core/bootstrap/ISystemBuilder.h"
#include "core/logging/ILogCategory.h"
#include "runtime/util/assets/BuildProperties.h"

#include <memory>
#include <string_view>

namespace VantrelModules::BuildSupport {

struct BuildSupportSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.BuildSupport.BuildSupportSystem";
    static void Describe(core::reflection::Registry& registry) {
        registry.Class<BuildSupportSystem>()
            .Implements<Foundation::ISystem>()
            .Field("buildProperties", &BuildSupportSystem::buildProperties);
    }

    std::shared_ptr<IBuildProperties> buildProperties;
};

class BuildSupportSystemBuilder : public Foundation::SystemBuilderFor<BuildSupportSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.BuildSupport.BuildSupportSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    // The asset's single instance; without the asset, properties whose build id is -1, so every
    // reader (the web-service request context) still gets a number.
    static std::shared_ptr<BuildProperties> GetBuildProperties();
    std::shared_ptr<Foundation::ISystem> Build() override;
};

}  // namespace VantrelModules::BuildSupport

namespace VantrelModules::NSMainBundle::Logging {

// The category of the main-bundle module; nothing in this build logs under it.
inline const VantrelLogging::NamedLogCategory LogCategory{"NSMainBundle"};

}  // namespace VantrelModules::NSMainBundle::Logging
