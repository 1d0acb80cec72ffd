/*
 * Pairs the C++ name of each item constant with the constant itself, and derives from that one
 * table the list of ids a configuration may use. Both results follow the table's order.
 */
#include "services/economy/ports/InventoryItem.h"

namespace economy {

// Built on the first call and shared by later ones. It is kept by hand, so a new constant in
// InventoryItem needs a row here too, or the schema list will lack it. The rows hold addresses,
// not copies, which stay valid because the constants have static storage.
const std::vector<std::pair<std::string_view, const InventoryItem*>>& InventoryItemConstants() {
    static const std::vector<std::pair<std::string_view, const InventoryItem*>> constants{
        {"BonusDrop", &InventoryItem::BonusDrop},
        {"BoosterRainbowBubble", &InventoryItem::BoosterRainbowBubble},
        {"BoosterFinalPower", &InventoryItem::BoosterFinalPower},
        {"BoosterExtraMoves", &InventoryItem::BoosterExtraMoves},
        {"BoosterPaintbrush", &InventoryItem::BoosterPaintbrush},
        {"BoosterSuperQueue", &InventoryItem::BoosterSuperQueue},
        {"BoosterShield", &InventoryItem::BoosterShield},
        {"BoosterSuperAim", &InventoryItem::BoosterSuperAim},
        {"BoosterSuperQueue_Unlimited", &InventoryItem::BoosterSuperQueue_Unlimited},
        {"BoosterShield_Unlimited", &InventoryItem::BoosterShield_Unlimited},
        {"BoosterSuperAim_Unlimited", &InventoryItem::BoosterSuperAim_Unlimited},
        {"Continue", &InventoryItem::Continue},
        {"ExtraLives", &InventoryItem::ExtraLives},
        {"UnlimitedLives", &InventoryItem::UnlimitedLives},
        {"VariableExtraMoves", &InventoryItem::VariableExtraMoves},
        {"Coin", &InventoryItem::Coin},
        {"Life", &InventoryItem::Life},
        {"None", &InventoryItem::None},
        {"TicketBronze", &InventoryItem::TicketBronze},
        {"TicketSilver", &InventoryItem::TicketSilver},
        {"TicketGold", &InventoryItem::TicketGold},
        {"TournamentLife", &InventoryItem::TournamentLife},
        {"SeasonPassTicket", &InventoryItem::SeasonPassTicket},
        {"SeasonPassPoints", &InventoryItem::SeasonPassPoints},
        {"SeasonPassExtraStages", &InventoryItem::SeasonPassExtraStages},
    };
    return constants;
}

std::vector<std::string> GetInventoryItemsForConfigSchema() {
    std::vector<std::string> ids;
    // Emits the item's id, not the constant's name: the row "BoosterRainbowBubble" yields
    // "BoosterRainbow", and "SeasonPassTicket" yields "season-pass".
    for (const auto& [name, item] : InventoryItemConstants())
        if (!item->empty()) ids.push_back(item->value);
    return ids;
}

}  // namespace economy
