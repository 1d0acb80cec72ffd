// The "PopupConfig" section's registration: its JSON keys start in lower case.
#include "game/screens/placements/PopupConfig.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonAttributes.h"

namespace placements {

// The first string of each property is the member's name, the second the JSON key. Changing a key
// here cuts the member off from configurations that are already written with the old one.
void PopupConfig::Describe(core::reflection::Registry& registry) {
    // The registered type names start with "MapPopups", not with the C++ namespace, and do not
    // follow it if the types move.
    registry.Enum<placements::PopupLocation>("MapPopups.PopupLocation")
        .Value("SessionStart", PopupLocation::SessionStart)
        .Value("PreProgress", PopupLocation::PreProgress)
        .Value("PostProgress", PopupLocation::PostProgress)
        .Value("Custom", PopupLocation::Custom);
    registry.Enum<placements::PopupType>("MapPopups.PopupType")
        .Value("Normal", PopupType::Normal)
        .Value("BlockStartView", PopupType::BlockStartView)
        .Value("BlockOtherPopups", PopupType::BlockOtherPopups)
        .Value("BlockFlow", PopupType::BlockFlow);
    // Besides the lower-case start, two keys are shortened: "location" fills PopupLocation and
    // "type" fills PopupType. An entry with "location": "PreProgress" and "type": "BlockFlow"
    // therefore holds the values 1 and 3.
    registry.Class<PopupConfigData>()
        .Constructor<>()
        .Property("PopupClassName", &PopupConfigData::PopupClassName, JsonSerializable("popupClassName"))
        .Property("Enabled", &PopupConfigData::Enabled, JsonSerializable("enabled"))
        .Property("IsUrgent", &PopupConfigData::IsUrgent, JsonSerializable("isUrgent"))
        .Property("Priority", &PopupConfigData::Priority, JsonSerializable("priority"))
        .Property("PopupLocation", &PopupConfigData::PopupLocation, JsonSerializable("location"))
        .Property("PopupType", &PopupConfigData::PopupType, JsonSerializable("type"));
    // "popupConfigDatas" is a list whose elements are the PopupConfigData entries registered
    // above.
    Vantrel::RegisterConfigSection<PopupConfig>(registry, "PopupConfig")
        .Property("MaxPopupSequence", &PopupConfig::MaxPopupSequence, JsonSerializable("maxPopupSequence"))
        .Property("TimePriorityIncreaseStep", &PopupConfig::TimePriorityIncreaseStep, JsonSerializable("timePriorityIncreaseStep"))
        .Property("PopupConfigDatas", &PopupConfig::PopupConfigDatas, JsonSerializable("popupConfigDatas"));
}

}  // namespace placements
