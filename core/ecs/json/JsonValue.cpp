/*
 * Implements the tagged JSON value and the insertion-ordered table. A table keeps its entries in a
 * vector, which fixes their order, and adds an index from key to position once it is large enough.
 * Set, Find and Erase all locate keys through FindPosition, so whatever changes positions must
 * bring the index back in step before returning. Comparison recurses between the two types: a
 * value compares the tables it holds, and a table compares its entries.
 */
#include "core/ecs/json/JsonValue.h"

#include "core/ecs/json/NumberText.h"

namespace ECS {

// A null pointer becomes the null value, so IsList() is false for it; operator== relies on this
// when it dereferences list pointers unchecked.
JsonValue::JsonValue(JsonListPtr value) {
    if (value) storage_ = std::move(value);
    else storage_ = nullptr;
}

JsonValue::JsonValue(JsonTablePtr value) {
    if (value) storage_ = std::move(value);
    else storage_ = nullptr;
}

bool JsonValue::IsNumber() const {
    return std::holds_alternative<std::int32_t>(storage_) || std::holds_alternative<std::uint32_t>(storage_) ||
           std::holds_alternative<std::int64_t>(storage_) || std::holds_alternative<float>(storage_) ||
           std::holds_alternative<double>(storage_);
}

JsonTablePtr JsonValue::AsTable() const {
    const auto* table = std::get_if<JsonTablePtr>(&storage_);
    return table ? *table : nullptr;
}

JsonListPtr JsonValue::AsList() const {
    const auto* list = std::get_if<JsonListPtr>(&storage_);
    return list ? *list : nullptr;
}

std::string JsonValue::ToText() const {
    struct Visitor {
        std::string operator()(std::nullptr_t) const { return {}; }
        std::string operator()(bool value) const { return value ? "True" : "False"; }
        std::string operator()(char value) const { return std::string(1, value); }
        std::string operator()(std::int32_t value) const { return std::to_string(value); }
        std::string operator()(std::uint32_t value) const { return std::to_string(value); }
        std::string operator()(std::int64_t value) const { return std::to_string(value); }
        // Widened to double first, so 0.1f gives "0.10000000149011612", not "0.1".
        std::string operator()(float value) const { return NumberToText(value); }
        std::string operator()(double value) const { return NumberToText(value); }
        std::string operator()(const std::string& value) const { return value; }
        std::string operator()(const JsonListPtr&) const { return "List"; }
        std::string operator()(const JsonTablePtr&) const { return "Table"; }
        std::string operator()(const JsonOpaque& value) const { return value.typeName; }
    };
    return std::visit(Visitor{}, storage_);
}

bool operator==(const JsonValue& a, const JsonValue& b) {
    // Number kinds are not converted: an int32 1 and an int64 1 are unequal.
    if (a.storage_.index() != b.storage_.index()) return false;
    if (const auto* list = std::get_if<JsonListPtr>(&a.storage_)) {
        const auto& other = std::get<JsonListPtr>(b.storage_);
        return *list == other || **list == *other;
    }
    if (const auto* table = std::get_if<JsonTablePtr>(&a.storage_)) {
        const auto& other = std::get<JsonTablePtr>(b.storage_);
        // The shared pointer test spares a walk over the same table. Otherwise entries are
        // compared in order, so equal keys set in a different order make unequal tables.
        return *table == other || **table == *other;
    }
    return a.storage_ == b.storage_;
}

std::ptrdiff_t JsonTable::FindPosition(std::string_view key) const {
    if (entries_.size() < kIndexFrom) {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].first == key) return static_cast<std::ptrdiff_t>(i);
        }
        return -1;
    }
    auto it = index_.find(key);
    return it == index_.end() ? -1 : static_cast<std::ptrdiff_t>(it->second);
}

void JsonTable::Set(std::string key, JsonValue value) {
    if (const std::ptrdiff_t at = FindPosition(key); at >= 0) {
        entries_[static_cast<std::size_t>(at)].second = std::move(value);
        return;
    }
    // Appending can reallocate the vector, so pointers from an earlier Find must not be kept
    // across a Set.
    entries_.emplace_back(std::move(key), std::move(value));
    // The 16th entry indexes everything gathered so far; later ones add just their own position.
    if (entries_.size() == kIndexFrom) {
        for (std::size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
    } else if (entries_.size() > kIndexFrom) {
        index_.emplace(entries_.back().first, entries_.size() - 1);
    }
}

const JsonValue* JsonTable::Find(std::string_view key) const {
    const std::ptrdiff_t at = FindPosition(key);
    return at < 0 ? nullptr : &entries_[static_cast<std::size_t>(at)].second;
}

bool JsonTable::Erase(std::string_view key) {
    const std::ptrdiff_t at = FindPosition(key);
    if (at < 0) return false;
    entries_.erase(entries_.begin() + at);
    // Entries behind the erased one move down a place, so the old positions are void. Going from
    // 16 to 15 leaves the index empty, ready for Set to refill at 16.
    index_.clear();
    if (entries_.size() >= kIndexFrom) {
        for (std::size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
    }
    return true;
}

void JsonTable::Clear() {
    entries_.clear();
    index_.clear();
}

} // namespace ECS
