// The beehive section's registration.
#include "game/powers/beehive/BeehiveConfig.h"

#include "core/reflection/Registry.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonAttributes.h"

#include <string>

namespace powers {

// Ties the section name to the struct and lists its JSON properties one by one, so a field added
// to the struct needs its own line here. The name is a string_view and is copied into a string for
// the call.
void BeehiveConfig::Describe(core::reflection::Registry& registry) {
    Vantrel::RegisterConfigSection<BeehiveConfig>(registry, std::string(SectionName))
        .BUBBLES_JSON_PROPERTY(BeehiveConfig, BeehiveCost)
        .BUBBLES_JSON_PROPERTY(BeehiveConfig, MinLevelForBeehive)
        .BUBBLES_JSON_PROPERTY(BeehiveConfig, BeeCountMultiplier)
        .BUBBLES_JSON_PROPERTY(BeehiveConfig, MinMovesToAllowReduce)
        .BUBBLES_JSON_PROPERTY(BeehiveConfig, MovesReductionPercentage)
        .BUBBLES_JSON_PROPERTY(BeehiveConfig, MinLevelForMovesAdjustment);
}

}  // namespace powers
