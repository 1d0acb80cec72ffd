/*
 * Describes the stored custom data of a map feature instance on top of its base class's own
 * description, adding the participation flag under the JSON key "ip". RegisterMapFeatureTypes is
 * the entry point that runs it.
 */
#include "game/map/features/mapfeature/MapFeatureHandler.h"

#include "core/reflection/Registry.h"
#include "runtime/json/JsonAttributes.h"

namespace VantrelModules::MapFeature {

void MapFeatureInstanceCustomData::Describe(core::reflection::Registry& registry) {
    FM::DescribeCustomData<MapFeatureInstanceCustomData, FM::FeatureInstanceCustomData>(registry).Property(
        "IsParticipating", &MapFeatureInstanceCustomData::IsParticipating, JsonSerializable("ip"));
}

void RegisterMapFeatureTypes(core::reflection::Registry& registry) { MapFeatureInstanceCustomData::Describe(registry); }

}  // namespace VantrelModules::MapFeature
