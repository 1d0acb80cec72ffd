// An item id and an amount, as configuration reward lists carry them ({"Type", "Amount"}).
#pragma once

#include <string>
#include <string_view>

#include "core/reflection/Registry.h"
#include "runtime/json/JsonAttributes.h"

namespace game {

// Stands in for the inventory's own record until the rewards layer lands; same JSON keys.
struct ItemAmount {
    static constexpr std::string_view QualifiedName = "Game.ItemAmount";
    static void Describe(core::reflection::Registry& registry) {
        registry.Class<ItemAmount>()
            .Constructor<>()
            .Property("ItemId", &ItemAmount::ItemId, JsonSerializable("Type"))
            .BUBBLES_JSON_PROPERTY(ItemAmount, Amount);
    }

    std::string ItemId;  // "Type"
    int Amount = 0;      // "Amount"

    bool operator==(const ItemAmount&) const = default;
};

}  // namespace game
