// What decides a daily quest node's look: its kind from its rewards, the chest skin of a booster
// node, the ticket of a ticket node, and the texts of the missed-days view.
#pragma once

#include "core/game/ItemAmount.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace VantrelModules::DailyQuest {

enum class NodeType { Coins = 0, Boosters = 1, Tickets = 2 };
enum class ItemKind { Other, Booster, Ticket };

// How an item's metadata classifies it; the view is handed one by its opener.
using ItemClassifier = std::function<ItemKind(const std::string& itemId)>;

inline constexpr const char* kChestSkins[] = {"chest_1", "chest_2", "chest_3", "chest_4", "chest_05"};
inline constexpr std::string_view kTicketGold = "TicketGold", kTicketSilver = "TicketSilver", kTicketBronze = "TicketBronze";

// Any ticket makes a ticket node; else any booster a booster node; else a coin node. No
// classifier: the three ticket items only.
NodeType NodeTypeOf(const std::vector<game::ItemAmount>& rewards, const ItemClassifier& classify);
// The skin at index n − 1, clamped to the list: the first two booster nodes share "chest_1".
std::string ChestSkin(int chestNumber);
// Gold over silver over bronze.
std::string TicketItemOf(const std::vector<game::ItemAmount>& rewards);
// The missed-days message, translated, with the number put in.
std::string MissedDaysMessage(int missed);
// "{0}" of a text, filled.
std::string FillPlaceholder(std::string text, const std::string& value);
// The text translated where a translation runs, else itself.
std::string Translated(const std::string& text);

}  // namespace VantrelModules::DailyQuest
