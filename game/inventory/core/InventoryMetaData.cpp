/*
 * Tells the reflection registry how an item's JSON asset maps onto the C++ metadata structs. Each
 * property ties a field to the key in its JsonSerializable attribute, so changing a key here also
 * means changing the assets. The booster class builds on the general metadata class, which is why
 * it lists just its own fields.
 */
#include "game/inventory/core/InventoryMetaData.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "runtime/json/JsonAttributes.h"

namespace VantrelModules::Inventory {

void DescribeInventoryMetaData(core::reflection::Registry& registry) {
    using economy::InventoryItemMetaData;
    // The strings are the registered spellings of the two values and are independent of the C++
    // enumerator names.
    registry.Enum<economy::QuantityFormat>("VantrelModules.Inventory.InventoryItemMetaData+QuantityFormat")
        .Value("Units", economy::QuantityFormat::Units)
        .Value("Seconds", economy::QuantityFormat::Seconds);
    registry.Class<InventoryItemMetaData>("VantrelModules.Inventory.InventoryItemMetaData")
        .Constructor<>()
        .Property("title", &InventoryItemMetaData::title, JsonSerializable("title"))
        .Property("description", &InventoryItemMetaData::description, JsonSerializable("description"))
        .Property("iconSpriteName", &InventoryItemMetaData::iconSpriteName, JsonSerializable("iconSpriteName"))
        .Property("quantityFormat", &InventoryItemMetaData::quantityFormat, JsonSerializable("quantityFormat"));
    // The base supplies title, description, icon and quantity format. The attribute's "booster" is
    // the "_type_" value that marks an asset as this kind.
    registry.Class<BoosterMetaData>("VantrelModules.Inventory.BoosterMetaData")
        .Base<InventoryItemMetaData>()
        .Attribute(JsonTypeAttribute{"booster"})
        .Constructor<>()
        .Property("unlockAtLevelIndex", &BoosterMetaData::unlockAtLevelIndex, JsonSerializable("unlockAtLevelIndex"))
        .Property("unlockPrefab", &BoosterMetaData::unlockPrefab, JsonSerializable("unlockPrefab"))
        .Property("preGame", &BoosterMetaData::preGame, JsonSerializable("preGame"))
        .Property("preGameShopItemIdentifier", &BoosterMetaData::preGameShopItemIdentifier, JsonSerializable("preGameShopItemIdentifier"))
        .Property("inGameShopItemIdentifier", &BoosterMetaData::inGameShopItemIdentifier, JsonSerializable("inGameShopItemIdentifier"));
}

}  // namespace VantrelModules::Inventory
