// The framework's loosely typed JSON values: tables keyed by text, lists, text, numbers, bools
// and null. Tables and lists are shared by reference, as callers alias and mutate them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "engine/containers/StringMap.h"

namespace ECS {

class JsonTable;
class JsonValue;
using JsonList = std::vector<JsonValue>;
using JsonTablePtr = std::shared_ptr<JsonTable>;
using JsonListPtr = std::shared_ptr<JsonList>;

// A value of a kind the writer has no form for; it carries its type's name for the log line.
struct JsonOpaque {
    std::string typeName;
    friend bool operator==(const JsonOpaque&, const JsonOpaque&) = default;
};

class JsonValue {
public:
    // The reader makes only null, bool, double, 64-bit integers, text, lists and tables; the
    // other number kinds are what callers put in.
    using Storage = std::variant<std::nullptr_t, bool, char, std::int32_t, std::uint32_t, std::int64_t, float, double,
                                 std::string, JsonListPtr, JsonTablePtr, JsonOpaque>;

    JsonValue() : storage_(nullptr) {}
    JsonValue(std::nullptr_t) : storage_(nullptr) {}                    // NOLINT: values convert implicitly
    JsonValue(bool value) : storage_(value) {}                          // NOLINT
    JsonValue(char value) : storage_(value) {}                          // NOLINT
    JsonValue(std::int32_t value) : storage_(value) {}                  // NOLINT
    JsonValue(std::uint32_t value) : storage_(value) {}                 // NOLINT
    JsonValue(std::int64_t value) : storage_(value) {}                  // NOLINT
    JsonValue(float value) : storage_(value) {}                         // NOLINT
    JsonValue(double value) : storage_(value) {}                        // NOLINT
    JsonValue(std::string value) : storage_(std::move(value)) {}        // NOLINT
    JsonValue(std::string_view value) : storage_(std::string(value)) {} // NOLINT
    JsonValue(const char* value) : storage_(std::string(value)) {}      // NOLINT
    JsonValue(JsonListPtr value);                                       // NOLINT: a null list is null
    JsonValue(JsonTablePtr value);                                      // NOLINT: a null table is null
    JsonValue(JsonOpaque value) : storage_(std::move(value)) {}         // NOLINT

    const Storage& Get() const { return storage_; }
    bool IsNull() const { return std::holds_alternative<std::nullptr_t>(storage_); }
    bool IsString() const { return std::holds_alternative<std::string>(storage_); }
    bool IsTable() const { return std::holds_alternative<JsonTablePtr>(storage_); }
    bool IsList() const { return std::holds_alternative<JsonListPtr>(storage_); }
    bool IsNumber() const;
    template <class T> const T* TryGet() const { return std::get_if<T>(&storage_); }
    // The table or list held, or null.
    JsonTablePtr AsTable() const;
    JsonListPtr AsList() const;

    // The value as text, the way the serializer reads numbers and names from any value:
    // numbers in the writer's invariant form, bools as "True" and "False", null as "".
    std::string ToText() const;

    // Same kind and equal contents; tables and lists compare deeply.
    friend bool operator==(const JsonValue& a, const JsonValue& b);

private:
    Storage storage_;
};

// An object: entries in insertion order, so equal tables built the same way write the same
// text; a key set again keeps its place and takes the new value.
class JsonTable {
public:
    using Entry = std::pair<std::string, JsonValue>;

    static JsonTablePtr Make() { return std::make_shared<JsonTable>(); }

    void Set(std::string key, JsonValue value);
    const JsonValue* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    bool Erase(std::string_view key);
    void Clear();
    std::size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

    friend bool operator==(const JsonTable& a, const JsonTable& b) { return a.entries_ == b.entries_; }

private:
    // Small tables, as components mostly are, are searched in place; the index is made once a
    // table passes kIndexFrom entries.
    static constexpr std::size_t kIndexFrom = 16;
    std::ptrdiff_t FindPosition(std::string_view key) const;
    std::vector<Entry> entries_;
    engine::StringMap<std::size_t> index_;
};

inline JsonListPtr MakeJsonList() { return std::make_shared<JsonList>(); }

} // namespace ECS
