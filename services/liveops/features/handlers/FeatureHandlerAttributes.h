// Marker attributes on handler classes, attached where a handler class describes itself:
//   registry.Class<HotStreakManager>().Attribute(MainMapFeatureAttribute{});
#pragma once

#include <string>

#include "services/liveops/features/handlers/IFeatureTypeHandler.h"

namespace VantrelModules::FeatureManager {

// The type is a main-map feature.
struct MainMapFeatureAttribute {};

// Descriptive only: nothing reads them at run time.
struct DisplayNameAttribute {
    std::string DisplayName;
};
struct VersionDescriptionAttribute {
    std::string Description;
};

// Whether the handler's own class is registered with MainMapFeatureAttribute.
bool IsMainMapFeature(const IFeatureTypeHandler& handler);

}  // namespace VantrelModules::FeatureManager
