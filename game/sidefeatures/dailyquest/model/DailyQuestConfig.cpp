/*
 * Registers the daily quest's configuration types with the reflection registry, so that a section
 * of JSON can be read into DailyQuestConfig with its list of DailyQuestInfo entries.
 */
#include "game/sidefeatures/dailyquest/model/DailyQuestConfig.h"

#include "core/reflection/Registry.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonAttributes.h"

namespace VantrelModules::DailyQuest {

void DailyQuestConfig::Describe(core::reflection::Registry& registry) {
    // The entry type of the section's quest list, with a default constructor so that entries can
    // be made empty and then filled by property.
    registry.Class<DailyQuestInfo>(std::string(DailyQuestInfo::QualifiedName))
        .Constructor<>()
        .Property("Title", &DailyQuestInfo::Title, JsonSerializable("Title"))
        .Property("Rewards", &DailyQuestInfo::Rewards, JsonSerializable("Rewards"));
    // Property names follow the C++ members, JSON names the remote data. The two differ for
    // Quests, which is read from "DailyQuests".
    Vantrel::RegisterConfigSection<DailyQuestConfig>(registry, std::string(SectionName))
        .Property("InUse", &DailyQuestConfig::InUse, JsonSerializable("InUse"))
        .Property("LevelRequiredForDailyQuests", &DailyQuestConfig::LevelRequiredForDailyQuests, JsonSerializable("LevelRequiredForDailyQuests"))
        .Property("DailyQuestSkipPrice", &DailyQuestConfig::DailyQuestSkipPrice, JsonSerializable("DailyQuestSkipPrice"))
        .Property("Quests", &DailyQuestConfig::Quests, JsonSerializable("DailyQuests"))
        .Property("DaysToEndNotification", &DailyQuestConfig::DaysToEndNotification, JsonSerializable("DaysToEndNotification"))
        .Property("HeadStartAmountInDays", &DailyQuestConfig::HeadStartAmountInDays, JsonSerializable("HeadStartAmountInDays"));
}

}  // namespace VantrelModules::DailyQuest
