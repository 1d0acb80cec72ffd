/*
 * Registers the gate configuration and its reward entries with the type registry, naming the
 * members that take part in JSON.
 */
#include "game/progression/gates/GateConfig.h"

#include "core/reflection/Registry.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonAttributes.h"

namespace VantrelModules::PuzzleGame::Gates {

void GateRewardsInfo::Describe(core::reflection::Registry& registry) {
    registry.Class<GateRewardsInfo>()
        .Constructor<>()
        .BUBBLES_JSON_PROPERTY(GateRewardsInfo, Index)
        .BUBBLES_JSON_PROPERTY(GateRewardsInfo, Rewards);
}

// The section is registered under SectionName; the entries of GateRewards and RewardsCycle are
// GateRewardsInfo, described separately above.
void GateConfig::Describe(core::reflection::Registry& registry) {
    Vantrel::RegisterConfigSection<GateConfig>(registry, std::string(SectionName))
        .BUBBLES_JSON_PROPERTY(GateConfig, QuestRegenerationTime)
        .BUBBLES_JSON_PROPERTY(GateConfig, GateRewards)
        .BUBBLES_JSON_PROPERTY(GateConfig, RewardsCycle);
}

}  // namespace VantrelModules::PuzzleGame::Gates
