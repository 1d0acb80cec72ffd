// The booster items of the inventory, one row each: the template that carries the logic and what
// the level does with the item. Adding a booster is its logic class (with BOOSTER_TEMPLATE) and one row.
#pragma once

#include <span>
#include <string_view>

namespace powers {

class BoosterCatalog;

// The item ids the level's own rules name.
inline constexpr const char* kBoosterExtraMoves = "BoosterExtraMoves";
inline constexpr const char* kBoosterShield = "BoosterShield";
inline constexpr const char* kBoosterSuperAim = "BoosterSuperAim";
inline constexpr const char* kBoosterSuperQueue = "BoosterSuperQueue";
inline constexpr const char* kBoosterRainbow = "BoosterRainbow";
inline constexpr const char* kBoosterFinalPower = "BoosterFinalPower";
inline constexpr const char* kBoosterPaintbrush = "BoosterPaintbrush";

// What the level counts and raises for an item.
enum class BoosterGroup {
    // Moves given by re-engagement, the advertisement and the continues.
    Other,
    // Counted among the pre-game booster uses.
    Pregame,
    // In the level's bar: counted among the in-level uses, and InGameBoosterUsed when spent.
    InLevel,
};

struct BoosterItem {
    std::string_view id;
    // The template that carries the item's logic (the logic class's TemplateName).
    std::string_view logicTemplate;
    BoosterGroup group = BoosterGroup::Other;
    // The booster is shot as a ball, so the bar refuses it while a special piece is loaded.
    bool isThrownAsBall = false;
};

// Every booster item; in-level items in the order the bar offers them.
std::span<const BoosterItem> BoosterItems();
// The row of the item, or none when the item is no booster of the table.
const BoosterItem* FindBoosterItem(std::string_view id);

// The metadata of every row and the templates of the rows, the freebies, the jars and the
// tutorial's free fill, under the names the shipped metadata uses.
void RegisterBoosterTemplates(BoosterCatalog& catalog);

}  // namespace powers
