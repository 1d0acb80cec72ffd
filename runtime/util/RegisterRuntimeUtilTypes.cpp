// The registration function of the runtime_util library.
#include "runtime/util/RegisterRuntimeUtilTypes.h"

#include "core/reflection/ClassBuilder.h"
#include "runtime/json/JsonAttributes.h"
#include "runtime/util/assets/BuildSupportSystemBuilder.h"
#include "runtime/util/assets/TextAssetResource.h"
#include "runtime/util/assets/TextureResource.h"

namespace runtime::util {

void RegisterRuntimeUtilTypes(core::reflection::Registry& registry) {
    namespace Foundation = VantrelModules::Foundation;
    using namespace VantrelModules::BuildSupport;

    registry.Interface<IBuildProperties>("VantrelModules.BuildSupport.IBuildProperties");
    registry.Class<BuildProperties>("VantrelModules.BuildSupport.BuildProperties")
        .Implements<IBuildProperties>()
        .Attribute(SingletonAssetPath{BuildProperties::AssetPath})
        .Constructor<>()
        .Property("buildId", &BuildProperties::buildId, JsonSerializable("buildId"));
    registry.Class<BuildSupportSystem>("VantrelModules.BuildSupport.BuildSupportSystem")
        .Implements<Foundation::ISystem>()
        .Field("buildProperties", &BuildSupportSystem::buildProperties);
    Foundation::RegisterSystemBuilder<BuildSupportSystemBuilder>(registry, "VantrelModules.BuildSupport.BuildSupportSystemBuilder")
        .Constructor<>();

    registry.Class<TextAssetResource>("TextAssetResource").Constructor<>().Property("path", &TextAssetResource::path, JsonSerializable("path"));
    registry.Class<TextureResource>("TextureResource").Constructor<>().Property("path", &TextureResource::path, JsonSerializable("path"));
}

}  // namespace runtime::util
