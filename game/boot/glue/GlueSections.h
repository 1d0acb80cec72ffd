// The configuration sections that the game's glue objects read: the ad mediation's section (its
// switches, priorities and placement names), the tournament's lives, and the inventory's settings
// object, which a new player's defaults fill.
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
#include <vector>

namespace core::reflection {
class Registry;
}

namespace Fablewick {

// One placement's SDK placement name ("ad unit").
struct AdUnitSettings {
    static constexpr std::string_view QualifiedName = "Fablewick.IronsourceConfig+AdUnitConfig";
    virtual ~AdUnitSettings() = default;
    // One of the placement names of the ads ("OutOfMoves", "Default", ...).
    std::string AdGroupContext;
    std::string AdUnit;
};

struct RewardedVideoSettings {
    static constexpr std::string_view QualifiedName = "Fablewick.IronsourceConfig+RewardedVideoConfig";
    virtual ~RewardedVideoSettings() = default;
    bool Enabled = false;
    std::vector<std::shared_ptr<AdUnitSettings>> AdUnitConfig;
    // Higher shows first.
    int Priority = 0;
};

struct InterstitialSettings {
    static constexpr std::string_view QualifiedName = "Fablewick.IronsourceConfig+InterstitialConfig";
    virtual ~InterstitialSettings() = default;
    bool Enabled = false;
    // None or empty shows interstitials without a placement name.
    std::string AdUnit;
    int Priority = 0;
};

// The section "IronsourceConfig": the ad mediation's switches, priorities and placement names.
struct IronsourceConfig {
    static constexpr std::string_view QualifiedName = "Fablewick.IronsourceConfig";
    virtual ~IronsourceConfig() = default;
    std::shared_ptr<InterstitialSettings> InterstitialConfig = std::make_shared<InterstitialSettings>();
    std::shared_ptr<RewardedVideoSettings> RewardedVideoConfig = std::make_shared<RewardedVideoSettings>();
};

// The section "TournamentConfig", which the ranked tournament owns and describes.
using TournamentConfig = VantrelModules::Tournament::TournamentConfig;

// The inventory's settings object "in", which the inventory module owns and describes.
using InventoryPersistableState = VantrelModules::Inventory::InventoryPersistableState;

// The sections, under their class names.
void DescribeGlueSections(core::reflection::Registry& registry);

}  // namespace Fablewick
