// The inventory's item metadata: the booster kind of it, and the table of every item's asset read
// from the resources folder "InventoryMetaData" (one JSON asset per item, named by its id).
#pragma once

#include "runtime/util/tools/ManagerWithMetaData.h"
#include "services/economy/ports/IInventoryManager.h"

#include <string>
#include <string_view>

namespace core::reflection {
class Registry;
}

namespace VantrelModules::Inventory {

// A booster's metadata ("_type_": "booster").
struct BoosterMetaData : economy::InventoryItemMetaData {
    // The main level index the booster unlocks at (-1: from the start).
    int unlockAtLevelIndex = -1;
    // The template shown when it unlocks.
    std::string unlockPrefab;
    // Chosen before a level rather than in it.
    bool preGame = false;
    std::string preGameShopItemIdentifier;
    std::string inGameShopItemIdentifier;
};

class InventoryMetaData final : public Vantrel::ManagerWithMetaData<economy::InventoryItem, economy::InventoryItemMetaData> {
public:
    static constexpr std::string_view kMetaDataAssetFolder = "Assets/[Inventory]/Resources/InventoryMetaData";
    // Reads every asset of the folder once.
    explicit InventoryMetaData(std::string metaDataAssetFolder = std::string(kMetaDataAssetFolder))
        : ManagerWithMetaData(std::move(metaDataAssetFolder)) {}
};

// The quantity format, the metadata and the booster metadata as their assets read them.
void DescribeInventoryMetaData(core::reflection::Registry& registry);

}  // namespace VantrelModules::Inventory
