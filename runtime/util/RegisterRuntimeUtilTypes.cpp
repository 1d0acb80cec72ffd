// The registration function of the runtime_util library.
#include "runtime/util/RegisterRuntimeUtilTypes.h"

#include "runtime/util/assets/BuildSupportSystemBuilder.h"
#include "runtime/util/assets/TextAssetResource.h"
#include "runtime/util/assets/TextureResource.h"

namespace runtime::util {

// Adds the build-support and resource-reference types to the given registry by running each
// class's own Describe, with IBuildProperties registered directly because it has no Describe of
// its own.
void RegisterRuntimeUtilTypes(core::reflection::Registry& registry) {
    using namespace VantrelModules::BuildSupport;
    registry.Interface<IBuildProperties>();
    BuildProperties::Describe(registry);
    BuildSupportSystem::Describe(registry);
    BuildSupportSystemBuilder::Describe(registry);
    TextAssetResource::Describe(registry);
    TextureResource::Describe(registry);
}

}  // namespace runtime::util
