/*
 * Binds the section's fields to their JSON keys, which differ from the field names for all but
 * RewardPool: PresentsRequiredForBonus, for one, fills ItemsRequiredForPrize.
 */
#include "game/sidefeatures/bonusdrop/BonusDropConfig.h"

#include "core/reflection/Registry.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonAttributes.h"

namespace VantrelModules::BonusDrop {

// The first string names the property and JsonSerializable carries the key, so renaming a field
// must leave its key alone.
void BonusDropConfig::Describe(core::reflection::Registry& registry) {
    Vantrel::RegisterConfigSection<BonusDropConfig>(registry, std::string(SectionName))
        .Property("SpawnIntervalInMoves", &BonusDropConfig::SpawnIntervalInMoves, JsonSerializable("PresentsSpawnIntervalInMoves"))
        .Property("ItemsRequiredForPrize", &BonusDropConfig::ItemsRequiredForPrize, JsonSerializable("PresentsRequiredForBonus"))
        .Property("LevelRequired", &BonusDropConfig::LevelRequired, JsonSerializable("LevelRequiredForPresents"))
        .Property("RewardPool", &BonusDropConfig::RewardPool, JsonSerializable("RewardPool"));
}

}  // namespace VantrelModules::BonusDrop
