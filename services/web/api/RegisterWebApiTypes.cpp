#include "services/web/api/RegisterWebApiTypes.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "services/web/api/VantrelQrvApiSystem.h"

namespace VantrelModules::VantrelCloud {

void RegisterWebApiTypes(core::reflection::Registry& registry) {
    registry.Interface<Api::IRequestFactory>(Api::IRequestFactory::QualifiedName);
    GameWebServiceApi::VantrelQrvApiSystem::Describe(registry);
    GameWebServiceApi::VantrelQrvApiSystemBuilder::Describe(registry);
}

}  // namespace VantrelModules::VantrelCloud
