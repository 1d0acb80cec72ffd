/*
 * Derives a node's type, chest skin, ticket and missed-days text from plain values, without
 * touching the scene. Each function depends only on its arguments, apart from the translation
 * lookup.
 */
#include "game/sidefeatures/dailyquest/views/DailyQuestNodeRules.h"

#include "services/localisation/L.h"

#include <algorithm>
#include <iterator>

namespace VantrelModules::DailyQuest {

namespace {
ItemKind KindOf(const std::string& id, const ItemClassifier& classify) {
    // A classifier decides alone, even for the three ticket ids. Without one no item counts as a
    // booster, so the node can only be a ticket or coin node.
    if (classify) return classify(id);
    return id == kTicketGold || id == kTicketSilver || id == kTicketBronze ? ItemKind::Ticket : ItemKind::Other;
}
bool Holds(const std::vector<game::ItemAmount>& rewards, std::string_view id) {
    return std::any_of(rewards.begin(), rewards.end(), [id](const game::ItemAmount& reward) { return reward.ItemId == id; });
}
}  // namespace

NodeType NodeTypeOf(const std::vector<game::ItemAmount>& rewards, const ItemClassifier& classify) {
    bool booster = false;
    for (const game::ItemAmount& reward : rewards) {
        const ItemKind kind = KindOf(reward.ItemId, classify);
        if (kind == ItemKind::Ticket) return NodeType::Tickets;
        // A booster is only noted, because a ticket later in the list still wins. An empty list
        // ends as Coins.
        booster = booster || kind == ItemKind::Booster;
    }
    return booster ? NodeType::Boosters : NodeType::Coins;
}

std::string ChestSkin(int chestNumber) {
    const int last = static_cast<int>(std::size(kChestSkins)) - 1;
    // Number 3 gives index 2, "chest_3"; 9 is clamped to index 4, "chest_05".
    return kChestSkins[std::clamp(chestNumber - 1, 0, last)];
}

std::string TicketItemOf(const std::vector<game::ItemAmount>& rewards) {
    if (Holds(rewards, kTicketGold)) return std::string(kTicketGold);
    if (Holds(rewards, kTicketSilver)) return std::string(kTicketSilver);
    return std::string(kTicketBronze);
}

std::string FillPlaceholder(std::string text, const std::string& value) {
    // The search resumes behind the inserted value, so a value that itself contains "{0}" cannot
    // loop forever.
    for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size())) text.replace(at, 3, value);
    return text;
}

std::string Translated(const std::string& text) { return Localization::L::HasRuntime() ? Localization::L::Get(text) : text; }

std::string MissedDaysMessage(int missed) {
    // Translated before filling, since the lookup needs the text with its placeholder. Zero also
    // takes the singular form.
    const std::string text = Translated(missed < 2 ? "You missed {0} daily quest!" : "You missed {0} daily quests!");
    return FillPlaceholder(text, std::to_string(missed));
}

}  // namespace VantrelModules::DailyQuest
