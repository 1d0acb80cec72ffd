#include "services/web/api/VantrelQrvApiSystem.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"

namespace VantrelModules::VantrelCloud::GameWebServiceApi {

void VantrelQrvApiSystem::Describe(core::reflection::Registry& registry) {
    registry.Class<VantrelQrvApiSystem>()
        .Implements<Foundation::ISystem>()
        .Field("requestFactory", &VantrelQrvApiSystem::requestFactory);
}

void VantrelQrvApiSystemBuilder::Describe(core::reflection::Registry& registry) {
    Foundation::RegisterSystemBuilder<VantrelQrvApiSystemBuilder>(registry)
        .Constructor<std::shared_ptr<RequestManagement::ICloudRequestRunner>>();
}

std::shared_ptr<Foundation::ISystem> VantrelQrvApiSystemBuilder::Build() {
    return std::make_shared<VantrelQrvApiSystem>(std::make_shared<Api::RequestFactory>(cloudRequestRunner));
}

}  // namespace VantrelModules::VantrelCloud::GameWebServiceApi
