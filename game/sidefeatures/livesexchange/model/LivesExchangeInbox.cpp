/*
 * Keeps the amounts of inbox items under text keys, reports changes to subscribers and merges
 * copies of an inbox. Typed keys are turned into text for each lookup and parsed back only when
 * the table is listed, so a malformed stored key shows up on listing and not on loading.
 * LivesExchangeInbox changes its table through Add and Remove and then raises the event. The
 * mergers work on the plain entries and raise nothing.
 */
#include "game/sidefeatures/livesexchange/model/LivesExchangeInbox.h"

#include <algorithm>
#include <map>
#include <set>

namespace VantrelModules::LivesExchange {

// These names are part of the stored keys, so changing one makes entries already stored under it
// unreadable.
std::string_view ObtainTypeName(ObtainType type) { return type == ObtainType::SomeoneSentBack ? "SomeoneSentBack" : "SomeoneSent"; }

ObtainType ParseObtainType(const std::string& text) {
    if (text == "SomeoneSent" || text == "0") return ObtainType::SomeoneSent;
    if (text == "SomeoneSentBack" || text == "1") return ObtainType::SomeoneSentBack;
    throw ItemKeyFormatError("Can't parse `" + text + "` string to ObtainType.");
}

std::string ItemKey::ToString() const { return Item + ";" + std::string(ObtainTypeName(Type)); }

// The text is cut at every ";", so "Life;SomeoneSent" gives two parts, while "Life" gives one and
// "a;b;c" three, and both of those are refused. An item name must therefore not contain ";".
ItemKey ItemKey::Parse(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(';', start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    if (parts.size() != 2) throw ItemKeyFormatError("Can't parse `" + text + "` string to ItemKey.");
    return {parts[0], ParseObtainType(parts[1])};
}

// An entry stays in the table even if a negative amount brings it to 0 or below; dropping used-up
// entries is the work of UseItem.
void LivesExchangeItemDictionary::Add(const ItemKey& key, std::int32_t amount) {
    const std::string text = key.ToString();
    for (Entry& entry : entries_)
        if (entry.first == text) {
            entry.second += amount;
            return;
        }
    entries_.emplace_back(text, amount);
}

std::optional<std::int32_t> LivesExchangeItemDictionary::TryGetValue(const ItemKey& key) const {
    const std::string text = key.ToString();
    for (const Entry& entry : entries_)
        if (entry.first == text) return entry.second;
    return std::nullopt;
}

std::optional<LivesExchangeInboxItemData> LivesExchangeItemDictionary::TryGetValue(const std::string& item, ObtainType type) const {
    const auto amount = TryGetValue(ItemKey{item, type});
    if (!amount) return std::nullopt;
    return LivesExchangeInboxItemData{item, type, *amount};
}

bool LivesExchangeItemDictionary::Remove(const ItemKey& key) {
    const std::string text = key.ToString();
    const auto at = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry.first == text; });
    if (at == entries_.end()) return false;
    entries_.erase(at);
    return true;
}

// A single malformed key throws, and no partial list is returned.
std::vector<ItemKey> LivesExchangeItemDictionary::Keys() const {
    std::vector<ItemKey> keys;
    for (const Entry& entry : entries_) keys.push_back(ItemKey::Parse(entry.first));
    return keys;
}

std::vector<LivesExchangeInboxItemData> LivesExchangeItemDictionary::GetAllInboxItems() const {
    std::vector<LivesExchangeInboxItemData> items;
    for (const Entry& entry : entries_) {
        const ItemKey key = ItemKey::Parse(entry.first);
        items.push_back({key.Item, key.Type, entry.second});
    }
    return items;
}

void LivesExchangeInbox::AddItem(const std::string& item, std::int32_t amount, ObtainType type) {
    ItemsDictionary.Add(ItemKey{item, type}, amount);
    // Add has just made or updated this entry, so the lookup finds it and the dereference is
    // valid.
    inboxItemChanged_(*ItemsDictionary.TryGetValue(item, type));
}

void LivesExchangeInbox::UseItem(const std::string& item, std::int32_t amount, ObtainType type) {
    // The snapshot is taken before the table changes, since a removed entry would leave nothing to
    // report to subscribers.
    std::optional<LivesExchangeInboxItemData> snapshot = ItemsDictionary.TryGetValue(item, type);
    if (!snapshot)
        throw std::runtime_error("You tried to use item that doesn't exist in LivesExchange inbox. (" + ItemKey{item, type}.ToString() + ")");
    // With 3 held, using 1 leaves 2: AddItem stores 2 and reports it, and the last line reports 2
    // again. Using 5 of 3 is not refused; the rest is -2, the entry is removed and 0 is reported.
    const std::int32_t rest = snapshot->Amount - amount;
    snapshot->Amount = std::max(0, rest);
    if (rest <= 0) ItemsDictionary.Remove(ItemKey{item, type});
    else AddItem(item, -amount, type);
    inboxItemChanged_(*snapshot);
}

std::int32_t LivesExchangeInbox::GetItemOverallAmount(const std::string& item) const {
    return ItemsDictionary.TryGetValue(ItemKey{item, ObtainType::SomeoneSent}).value_or(0) +
           ItemsDictionary.TryGetValue(ItemKey{item, ObtainType::SomeoneSentBack}).value_or(0);
}

namespace {

std::optional<std::int32_t> Find(const std::vector<LivesExchangeItemDictionary::Entry>& entries, const std::string& key) {
    for (const auto& entry : entries)
        if (entry.first == key) return entry.second;
    return std::nullopt;
}

}  // namespace

// Keys of the first copy come first, followed by those found only in the second. If one copy holds
// 3 under a key and the other 5, the result is 5, not 8, so merging the same copy again adds
// nothing.
LivesExchangeInbox LivesExchangeInboxMerger::MergeFromOther(const LivesExchangeInbox& first, const LivesExchangeInbox& second) {
    const auto& a = first.ItemsDictionary.Entries();
    const auto& b = second.ItemsDictionary.Entries();
    std::vector<LivesExchangeItemDictionary::Entry> merged;
    for (const auto& [key, amount] : a) merged.emplace_back(key, std::max(amount, Find(b, key).value_or(0)));
    for (const auto& [key, amount] : b)
        if (!Find(merged, key)) merged.emplace_back(key, std::max(amount, Find(a, key).value_or(0)));
    // The result is a fresh inbox without subscribers. Assigning it to an existing inbox replaces
    // the table and leaves that inbox's subscribers in place, without raising the event.
    LivesExchangeInbox result;
    result.ItemsDictionary.SetEntries(std::move(merged));
    return result;
}

// If the last copy held 2, one was claimed here (local 1) and the newest copy has grown to 4, the
// result is 4 + 1 - 2 = 3. A key missing from a copy counts as 0 there.
LivesExchangeInbox LivesExchangeInboxMerger::MergeThreeWay(const LivesExchangeInbox& local, const LivesExchangeInbox& newest,
                                                           const LivesExchangeInbox& last) {
    const auto& here = local.ItemsDictionary.Entries();
    const auto& cloud = newest.ItemsDictionary.Entries();
    const auto& before = last.ItemsDictionary.Entries();
    std::vector<std::string> keys;
    // Keys are gathered from all three copies, the newest first, which also sets the order of the
    // merged table.
    for (const auto* side : {&cloud, &here, &before})
        for (const auto& entry : *side)
            if (std::find(keys.begin(), keys.end(), entry.first) == keys.end()) keys.push_back(entry.first);
    std::vector<LivesExchangeItemDictionary::Entry> merged;
    for (const std::string& key : keys) {
        // The sum is made in 64 bits, because two large 32-bit amounts could overflow before the
        // subtraction; the result is capped at INT32_MAX below.
        const std::int64_t amount =
            std::int64_t{Find(cloud, key).value_or(0)} + Find(here, key).value_or(0) - std::int64_t{Find(before, key).value_or(0)};
        // With 1 in both the newest and the last copy and none left here, the sum is 1 + 0 - 1 = 0
        // and the key is dropped. If the newest copy has lost it as well, the sum is -1 and the
        // key is dropped too.
        if (amount > 0) merged.emplace_back(key, static_cast<std::int32_t>(std::min<std::int64_t>(amount, INT32_MAX)));
    }
    LivesExchangeInbox result;
    result.ItemsDictionary.SetEntries(std::move(merged));
    return result;
}

}  // namespace VantrelModules::LivesExchange
