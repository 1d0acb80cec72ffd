// InventoryItem: the id of something the player owns in counts ("Coin", "Life", "BoosterShield"),
// a value over one string that converts to and from text, with the ids game code names.
#pragma once

#include <compare>
#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace economy {

// Its whole state is one string, and equality, order and hash are all computed from it, so they
// agree and an item can be a key in ordered and hashed containers. The constructors are implicit,
// so a literal or string can be passed wherever an item is expected. No text is checked against
// the named constants.
class InventoryItem {
public:
    // Gives an empty id, for which empty() is true; ItemChangeInfo and InventoryItemMetaData start
    // with such an item.
    InventoryItem() = default;
    InventoryItem(std::string id) : value(std::move(id)) {}
    // Needed for literals: going through std::string would take two user-defined conversions, and
    // the language applies only one implicitly. The pointer must not be null.
    InventoryItem(const char* id) : value(id) {}
    // Copies the characters, so the viewed text need not outlive the item.
    InventoryItem(std::string_view id) : value(id) {}

    // This reference, like the view below, points into the item and must not outlive it; take a
    // copy when the item is a temporary.
    operator const std::string&() const noexcept { return value; }
    operator std::string_view() const noexcept { return value; }
    const std::string& ToString() const noexcept { return value; }
    bool empty() const noexcept { return value.empty(); }

    // Ordinal: byte by byte, case counts.
    friend bool operator==(const InventoryItem& a, const InventoryItem& b) noexcept { return a.value == b.value; }
    // The operators <, <=, > and >= come from this one, and the maps in InMemoryInventory sort by
    // it. Upper-case letters precede lower-case ones, so "Life" sorts before "season-pass".
    friend std::strong_ordering operator<=>(const InventoryItem& a, const InventoryItem& b) noexcept { return a.value <=> b.value; }
    // Joining gives a plain string, not an item. BoosterShield + "_Unlimited" is
    // "BoosterShield_Unlimited", which equals the id of the constant with that name.
    friend std::string operator+(const InventoryItem& a, std::string_view b) { return a.value + std::string(b); }
    friend std::string operator+(std::string_view a, const InventoryItem& b) { return std::string(a) + b.value; }
    friend std::ostream& operator<<(std::ostream& out, const InventoryItem& item) { return out << item.value; }

    // Any text is an id; these are the ones game code names, in declaration order.
    static const InventoryItem BonusDrop;
    static const InventoryItem BoosterRainbowBubble;
    static const InventoryItem BoosterFinalPower;
    static const InventoryItem BoosterExtraMoves;
    static const InventoryItem BoosterPaintbrush;
    static const InventoryItem BoosterSuperQueue;
    static const InventoryItem BoosterShield;
    static const InventoryItem BoosterSuperAim;
    static const InventoryItem BoosterSuperQueue_Unlimited;
    static const InventoryItem BoosterShield_Unlimited;
    static const InventoryItem BoosterSuperAim_Unlimited;
    static const InventoryItem Continue;
    static const InventoryItem ExtraLives;
    static const InventoryItem UnlimitedLives;
    static const InventoryItem VariableExtraMoves;
    static const InventoryItem Coin;
    static const InventoryItem Life;
    static const InventoryItem None;
    static const InventoryItem TicketBronze;
    static const InventoryItem TicketSilver;
    static const InventoryItem TicketGold;
    static const InventoryItem TournamentLife;
    static const InventoryItem SeasonPassTicket;
    static const InventoryItem SeasonPassPoints;
    static const InventoryItem SeasonPassExtraStages;

    std::string value;
};

// The constants are defined after the class because it is still incomplete inside its own body.
// Being inline, they can sit in a header that many source files include and still be one object
// each, which the address table in InventoryItemConstants relies on.
inline const InventoryItem InventoryItem::BonusDrop{"BonusDrop"};
// The id is shorter than the constant's name. Lookups compare the id, so the text
// "BoosterRainbowBubble" would not match this item.
inline const InventoryItem InventoryItem::BoosterRainbowBubble{"BoosterRainbow"};
inline const InventoryItem InventoryItem::BoosterFinalPower{"BoosterFinalPower"};
inline const InventoryItem InventoryItem::BoosterExtraMoves{"BoosterExtraMoves"};
inline const InventoryItem InventoryItem::BoosterPaintbrush{"BoosterPaintbrush"};
inline const InventoryItem InventoryItem::BoosterSuperQueue{"BoosterSuperQueue"};
inline const InventoryItem InventoryItem::BoosterShield{"BoosterShield"};
inline const InventoryItem InventoryItem::BoosterSuperAim{"BoosterSuperAim"};
inline const InventoryItem InventoryItem::BoosterSuperQueue_Unlimited{"BoosterSuperQueue_Unlimited"};
inline const InventoryItem InventoryItem::BoosterShield_Unlimited{"BoosterShield_Unlimited"};
inline const InventoryItem InventoryItem::BoosterSuperAim_Unlimited{"BoosterSuperAim_Unlimited"};
inline const InventoryItem InventoryItem::Continue{"Continue"};
inline const InventoryItem InventoryItem::ExtraLives{"ExtraLives"};
inline const InventoryItem InventoryItem::UnlimitedLives{"UnlimitedLives"};
inline const InventoryItem InventoryItem::VariableExtraMoves{"VariableExtraMoves"};
// ShopItem::CoinAmount searches rewards for the literal "Coin", so the two texts must stay equal.
inline const InventoryItem InventoryItem::Coin{"Coin"};
inline const InventoryItem InventoryItem::Life{"Life"};
inline const InventoryItem InventoryItem::None{""};
inline const InventoryItem InventoryItem::TicketBronze{"TicketBronze"};
inline const InventoryItem InventoryItem::TicketSilver{"TicketSilver"};
inline const InventoryItem InventoryItem::TicketGold{"TicketGold"};
inline const InventoryItem InventoryItem::TournamentLife{"TournamentLife"};
// The three season pass ids are lower case with hyphens, unlike their constants' names.
inline const InventoryItem InventoryItem::SeasonPassTicket{"season-pass"};
inline const InventoryItem InventoryItem::SeasonPassPoints{"season-pass-points"};
inline const InventoryItem InventoryItem::SeasonPassExtraStages{"season-pass-extra-stages"};

// The constants' names and ids, in declaration order ("None" with the empty id).
const std::vector<std::pair<std::string_view, const InventoryItem*>>& InventoryItemConstants();

// The non-empty constant ids in declaration order: the values a configuration may name as items.
std::vector<std::string> GetInventoryItemsForConfigSchema();

}  // namespace economy

template <>
struct std::hash<economy::InventoryItem> {
    // Hashes the same string that equality compares, so equal items hash alike, as unordered
    // containers require.
    std::size_t operator()(const economy::InventoryItem& item) const noexcept { return std::hash<std::string>{}(item.value); }
};
