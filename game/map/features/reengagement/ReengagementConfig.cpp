/*
 * Registers Config as the configuration section named by SectionName, with its two fields as JSON
 * properties. RegisterReengagementTypes calls it before registering the module's interfaces and
 * classes.
 */
#include "game/map/features/reengagement/ReengagementConfig.h"

#include "core/reflection/Registry.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonAttributes.h"

namespace VantrelModules::PuzzleGame::ReengagementRewards {

void Config::Describe(core::reflection::Registry& registry) {
    Vantrel::RegisterConfigSection<Config>(registry, std::string(SectionName))
        .BUBBLES_JSON_PROPERTY(Config, DaysAwayRequired)
        .BUBBLES_JSON_PROPERTY(Config, Items);
}

}  // namespace VantrelModules::PuzzleGame::ReengagementRewards
