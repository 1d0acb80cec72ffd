// An item id and an amount, as configuration reward lists carry them ({"Type", "Amount"}).
#pragma once

#include <string>

namespace game {

// Stands in for the inventory's own record until the rewards layer lands; same JSON keys.
struct ItemAmount {
    std::string ItemId;  // "Type"
    int Amount = 0;      // "Amount"

    bool operator==(const ItemAmount&) const = default;
};

}  // namespace game
