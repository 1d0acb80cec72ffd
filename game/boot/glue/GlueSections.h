// The least of the configuration sections that the game's glue objects read and that their modules
// (ads, tournaments) will own once they are built: the ad mediation's rewarded-video flag and the
// tournament's lives; and the inventory's settings object, which a new player's defaults fill.
#pragma once

#include "game/inventory/core/InventoryPersistableState.h"
#include "game/tournaments/ranked/data/TournamentConfig.h"
#include "services/sync/settings/IPersistableState.h"
#include "services/sync/settings/SettingsDescriptor.h"
#include "services/sync/settings/SettingsProviderAttribute.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace core::reflection {
class Registry;
}

namespace Fablewick {

struct RewardedVideoSettings {
    static constexpr std::string_view QualifiedName = "Fablewick.IronsourceConfig+RewardedVideoConfig";
    virtual ~RewardedVideoSettings() = default;
    bool Enabled = false;
};

// The section "IronsourceConfig", as far as the game reads it.
struct IronsourceConfig {
    static constexpr std::string_view QualifiedName = "Fablewick.IronsourceConfig";
    virtual ~IronsourceConfig() = default;
    std::shared_ptr<RewardedVideoSettings> RewardedVideoConfig;
};

// The section "TournamentConfig", which the ranked tournament owns and describes.
using TournamentConfig = VantrelModules::Tournament::TournamentConfig;

// The inventory's settings object "in", which the inventory module owns and describes.
using InventoryPersistableState = VantrelModules::Inventory::InventoryPersistableState;

// The sections, under their class names.
void DescribeGlueSections(core::reflection::Registry& registry);

}  // namespace Fablewick
