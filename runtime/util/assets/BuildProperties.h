// The build number of the app, read from the asset the build pipeline writes.
#pragma once

#include "core/reflection/Registry.h"
#include "runtime/json/JsonAttributes.h"
#include "runtime/util/assets/SingletonAsset.h"

#include <string_view>

namespace VantrelModules::BuildSupport {

class IBuildProperties {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.BuildSupport.IBuildProperties";
    virtual ~IBuildProperties() = default;
    virtual int GetBuildId() const = 0;
};

// The asset "Assets/Resources/BuildProperties.asset" (resource "BuildProperties").
class BuildProperties : public runtime::util::SingletonAsset<BuildProperties>, public IBuildProperties {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.BuildSupport.BuildProperties";
    static constexpr const char* AssetPath = "Assets/Resources/BuildProperties.asset";
    static void Describe(core::reflection::Registry& registry) {
        registry.Class<BuildProperties>()
            .Implements<IBuildProperties>()
            .Attribute(runtime::util::SingletonAssetPath{AssetPath})
            .Constructor<>()
            .BUBBLES_JSON_PROPERTY(BuildProperties, buildId);
    }

    // -1 until the build pipeline sets it in the asset.
    int buildId = -1;

    int GetBuildId() const override { return buildId; }
};

}  // namespace VantrelModules::BuildSupport
