// The lives inbox: lives that arrived after a request wait here, keyed by item and the way they
// came, until the player claims them one at a time. Keys are stored as "item;obtainType" texts.
#pragma once

#include "engine/scene/Event.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace VantrelModules::LivesExchange {

enum class ObtainType { SomeoneSent = 0, SomeoneSentBack = 1 };

std::string_view ObtainTypeName(ObtainType type);
// A name or a number of an obtain type, exact case; std::invalid_argument
// "Can't parse `{0}` string to ObtainType." otherwise.
ObtainType ParseObtainType(const std::string& text);

// A text that is no key of the inbox.
class ItemKeyFormatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

struct ItemKey {
    std::string Item;
    ObtainType Type = ObtainType::SomeoneSent;

    std::string ToString() const;
    // Exactly two parts around ";" and a known obtain type; ItemKeyFormatError otherwise.
    static ItemKey Parse(const std::string& text);
    friend bool operator==(const ItemKey&, const ItemKey&) = default;
};

// A detached snapshot of one entry: changing it does not change the inbox.
struct LivesExchangeInboxItemData {
    std::string Item;
    ObtainType Type = ObtainType::SomeoneSent;
    std::int32_t Amount = 0;
    ItemKey GetItemKey() const { return {Item, Type}; }
};

// The inbox's table from text key to amount, in insertion order, with typed access by ItemKey.
class LivesExchangeItemDictionary {
public:
    using Entry = std::pair<std::string, std::int32_t>;

    // Adds to the stored amount, making the entry when absent (negative amounts subtract).
    void Add(const ItemKey& key, std::int32_t amount);
    std::optional<std::int32_t> TryGetValue(const ItemKey& key) const;
    std::optional<LivesExchangeInboxItemData> TryGetValue(const std::string& item, ObtainType type) const;
    bool Remove(const ItemKey& key);
    bool ContainsKey(const ItemKey& key) const { return TryGetValue(key).has_value(); }
    std::size_t Count() const { return entries_.size(); }
    void Clear() { entries_.clear(); }
    // Every key parsed back; ItemKeyFormatError for a malformed stored key.
    std::vector<ItemKey> Keys() const;
    std::vector<LivesExchangeInboxItemData> GetAllInboxItems() const;

    // The plain table ("d"), as stored.
    const std::vector<Entry>& Entries() const { return entries_; }
    void SetEntries(std::vector<Entry> entries) { entries_ = std::move(entries); }

private:
    std::vector<Entry> entries_;
};

class LivesExchangeInbox {
public:
    LivesExchangeInbox() = default;
    // A copy carries the table only: subscribers stay with the original.
    LivesExchangeInbox(const LivesExchangeInbox& other) : ItemsDictionary(other.ItemsDictionary) {}
    LivesExchangeInbox& operator=(const LivesExchangeInbox& other) {
        ItemsDictionary = other.ItemsDictionary;
        return *this;
    }

    engine::EventView<const LivesExchangeInboxItemData&> InboxItemChanged() { return inboxItemChanged_; }

    // Raises InboxItemChanged with the new total.
    void AddItem(const std::string& item, std::int32_t amount, ObtainType type);
    // std::runtime_error "You tried to use item that doesn't exist in LivesExchange inbox. ({0})"
    // for a missing entry. Emptying an entry removes it and raises once with 0; a partial use raises
    // twice with the rest.
    void UseItem(const std::string& item, std::int32_t amount, ObtainType type);
    // Both obtain types added up.
    std::int32_t GetItemOverallAmount(const std::string& item) const;
    std::vector<LivesExchangeInboxItemData> GetAllInboxItems() const { return ItemsDictionary.GetAllInboxItems(); }

    LivesExchangeItemDictionary ItemsDictionary;  // "id"

private:
    engine::Event<const LivesExchangeInboxItemData&> inboxItemChanged_;
};

// Merges of two or three copies of an inbox.
class LivesExchangeInboxMerger {
public:
    // The union of keys with the larger amount per key.
    static LivesExchangeInbox MergeFromOther(const LivesExchangeInbox& first, const LivesExchangeInbox& second);
    // With the last synchronised copy: per key, the newest amount plus what changed here since the
    // last copy (local - last), never below 0; empty entries are dropped. So lives requested here
    // and not yet uploaded stay, and lives claimed here do not come back.
    static LivesExchangeInbox MergeThreeWay(const LivesExchangeInbox& local, const LivesExchangeInbox& newest, const LivesExchangeInbox& last);
};

}  // namespace VantrelModules::LivesExchange
