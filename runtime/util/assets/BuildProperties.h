// The build number of the app, read from the asset the build pipeline writes.
#pragma once

#include "runtime/util/assets/SingletonAsset.h"

namespace VantrelModules::BuildSupport {

class IBuildProperties {
public:
    virtual ~IBuildProperties() = default;
    virtual int GetBuildId() const = 0;
};

// The asset "Assets/Resources/BuildProperties.asset" (resource "BuildProperties").
class BuildProperties : public runtime::util::SingletonAsset<BuildProperties>, public IBuildProperties {
public:
    static constexpr const char* AssetPath = "Assets/Resources/BuildProperties.asset";

    // -1 until the build pipeline sets it in the asset.
    int buildId = -1;

    int GetBuildId() const override { return buildId; }
};

}  // namespace VantrelModules::BuildSupport
