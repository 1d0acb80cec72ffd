// An item id and an amount: rewards, prices, packages and transactions ({"Type", "Amount"}).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/reflection/Registry.h"
#include "runtime/json/JsonAttributes.h"

namespace game {

struct ItemAmount {
    static constexpr std::string_view QualifiedName = "Game.ItemAmount";
    static void Describe(core::reflection::Registry& registry) {
        registry.Class<ItemAmount>()
            .Constructor<>()
            .Property("ItemId", &ItemAmount::ItemId, JsonSerializable("Type"))
            .BUBBLES_JSON_PROPERTY(ItemAmount, Amount)
            // Older clients wrote the id under "ItemId": read into the same field, never written.
            .Property("LegacyItemId", &ItemAmount::LegacyItemId, &ItemAmount::SetLegacyItemId,
                      JsonSerializable("ItemId", NullOmissionOption::AlwaysOmitNull));
    }

    std::string ItemId;  // "Type"
    int Amount = 0;      // "Amount"

    std::optional<std::string> LegacyItemId() const { return std::nullopt; }
    void SetLegacyItemId(std::optional<std::string> id) {
        if (id) ItemId = std::move(*id);
    }

    bool operator==(const ItemAmount&) const = default;
};

}  // namespace game
