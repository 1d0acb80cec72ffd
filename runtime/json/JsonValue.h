// The JSON value tree: a tagged value (nothing, bool, numbers, text, list, table) and
// the two shared containers, ArrayList and Hashtable (which keeps insertion order).
//
// Lists and tables are held by std::shared_ptr: copying a JsonValue that holds one
// aliases the same container, so a caller that mutates it is seen by every holder.
// Use DeepCopy() for an independent tree. "Nothing" (Kind::Null) is distinct from an
// empty text, list or table.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "runtime/json/NodeCache.h"

namespace VantrelModules::JSON {

class JsonValue;
class ArrayList;
class Hashtable;
using ArrayListPtr = std::shared_ptr<ArrayList>;
using HashtablePtr = std::shared_ptr<Hashtable>;

// Raised by the typed accessors when a value is not of the asked kind.
class JsonTypeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value the writer cannot write (an object that was never converted to a table).
// Only its type name matters: it appears in the writer's error.
struct OpaqueValue {
    std::string typeName;
    std::shared_ptr<const void> object;
};

class JsonValue {
public:
    enum class Kind { Null, Bool, Int32, Int64, Float, Double, String, ArrayList, Hashtable, Opaque };

    JsonValue() = default;
    JsonValue(std::nullptr_t) {}
    JsonValue(const JsonValue& other) : data_(other.data_) {}
    JsonValue(JsonValue&& other) noexcept : data_(std::move(other.data_)) {}
    JsonValue& operator=(const JsonValue& other) {
        data_ = other.data_;
        return *this;
    }
    JsonValue& operator=(JsonValue&& other) noexcept {
        data_ = std::move(other.data_);
        return *this;
    }
    ~JsonValue() {
        if (data_.index() > static_cast<std::size_t>(Kind::Double) && !data_.valueless_by_exception()) data_.~Storage();
    }
    JsonValue(bool b) : data_(b) {}
    // Integers up to 32 bits signed stay 32-bit; wider or unsigned 32-bit become 64-bit.
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    JsonValue(T i) {
        if constexpr (std::is_signed_v<T> && sizeof(T) <= 4) data_ = static_cast<std::int32_t>(i);
        else if constexpr (!std::is_signed_v<T> && sizeof(T) < 4) data_ = static_cast<std::int32_t>(i);
        else data_ = static_cast<std::int64_t>(i);
    }
    JsonValue(float f) : data_(f) {}
    JsonValue(double d) : data_(d) {}
    JsonValue(std::string s) : data_(std::move(s)) {}
    JsonValue(std::string_view s) : data_(std::in_place_type<std::string>, s) {}
    JsonValue(const char* s) : data_(std::string(s)) {}
    JsonValue(char c) : data_(std::string(1, c)) {}
    // A null pointer reads as nothing.
    JsonValue(ArrayListPtr list);
    JsonValue(HashtablePtr table);
    JsonValue(std::shared_ptr<OpaqueValue> opaque);

    // A new empty table or list, already wrapped.
    static JsonValue NewHashtable();
    static JsonValue NewArrayList();

    Kind kind() const { return static_cast<Kind>(data_.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isString() const { return kind() == Kind::String; }
    bool isNumber() const { return kind() >= Kind::Int32 && kind() <= Kind::Double; }
    bool isInteger() const { return kind() == Kind::Int32 || kind() == Kind::Int64; }
    bool isArrayList() const { return kind() == Kind::ArrayList; }
    bool isHashtable() const { return kind() == Kind::Hashtable; }
    bool isContainer() const { return isArrayList() || isHashtable(); }

    // Typed reads; each throws JsonTypeError when the value is not of that kind. The
    // number reads accept every number kind: a double read as an integer is rounded
    // to nearest, halves to even, and must be in range.
    // The common kinds are read inline: the writer and most readers call these per value.
    bool asBool() const {
        if (auto b = std::get_if<bool>(&data_)) return *b;
        ThrowNot("bool");
    }
    std::int32_t asInt() const;
    std::int64_t asInt64() const {
        if (auto i = std::get_if<std::int64_t>(&data_)) return *i;
        if (auto i = std::get_if<std::int32_t>(&data_)) return *i;
        return asInt64OfOtherKinds();
    }
    float asFloat() const;
    double asDouble() const {
        if (auto d = std::get_if<double>(&data_)) return *d;
        return asDoubleOfOtherKinds();
    }
    const std::string& asString() const {
        if (auto s = std::get_if<std::string>(&data_)) return *s;
        ThrowNot("text");
    }
    const ArrayListPtr& asArrayList() const {
        if (auto l = std::get_if<ArrayListPtr>(&data_)) return *l;
        ThrowNot("an ArrayList");
    }
    const HashtablePtr& asHashtable() const {
        if (auto t = std::get_if<HashtablePtr>(&data_)) return *t;
        ThrowNot("a Hashtable");
    }
    const OpaqueValue& asOpaque() const;

    // The same reads giving nothing instead of throwing.
    std::optional<bool> tryBool() const;
    std::optional<std::int32_t> tryInt() const;
    std::optional<std::int64_t> tryInt64() const;
    std::optional<double> tryDouble() const;
    const std::string* tryString() const { return std::get_if<std::string>(&data_); }
    ArrayListPtr tryArrayList() const;
    HashtablePtr tryHashtable() const;

    // The value's text form, as the platform's ToString gives it: "True"/"False",
    // numbers in the invariant general format (floats to 7 digits, doubles to 15),
    // text unchanged, "" for nothing, and a fixed name for lists, tables and objects.
    std::string toText() const;

    // An independent copy: nested lists and tables are copied too.
    JsonValue DeepCopy() const;

    // Deep structural equality; numbers must be of the same kind and value.
    friend bool operator==(const JsonValue& a, const JsonValue& b);

private:
    [[noreturn]] void ThrowNot(const char* wanted) const;
    std::int64_t asInt64OfOtherKinds() const;
    double asDoubleOfOtherKinds() const;

    using Storage = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string,
                                 ArrayListPtr, HashtablePtr, std::shared_ptr<OpaqueValue>>;
    // In a union so that the destructor can skip the variant's own for the kinds that hold
    // nothing to free (most values of a decoded tree, each dropped with it).
    union {
        Storage data_{};
    };
};

// A list of values in order.
// Its elements come from the node cache too: a decoded document's lists are made and dropped
// together, like its tables.
class ArrayList : public std::vector<JsonValue, detail::NodeAllocator<JsonValue>> {
public:
    using Elements = std::vector<JsonValue, detail::NodeAllocator<JsonValue>>;
    using Elements::Elements;
    ArrayList(std::initializer_list<JsonValue> values) : Elements(values) {}
    static ArrayListPtr Make(std::initializer_list<JsonValue> values = {}) { return std::make_shared<ArrayList>(values); }
};

// A table from text keys to values that enumerates in insertion order. Setting an
// existing key replaces its value in place. Keys of entries must not be changed
// through the iterators.
class Hashtable {
public:
    using Entry = std::pair<std::string, JsonValue>;
    using Entries = std::vector<Entry, detail::NodeAllocator<Entry>>;
    using iterator = Entries::iterator;
    using const_iterator = Entries::const_iterator;

    Hashtable() = default;
    Hashtable(std::initializer_list<Entry> entries);
    Hashtable(const Hashtable& other);
    Hashtable& operator=(const Hashtable& other);
    Hashtable(Hashtable&&) noexcept = default;
    Hashtable& operator=(Hashtable&&) noexcept = default;
    ~Hashtable() = default;

    static HashtablePtr Make(std::initializer_list<Entry> entries = {}) { return std::make_shared<Hashtable>(entries); }
    // A new table with the same entries; nested containers are shared, not copied.
    HashtablePtr ShallowCopy() const { return std::make_shared<Hashtable>(*this); }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void reserve(std::size_t n) { entries_.reserve(n); }
    void clear();

    bool ContainsKey(std::string_view key) const { return IndexOf(key) != npos; }
    JsonValue* find(std::string_view key);
    const JsonValue* find(std::string_view key) const;
    // The value under `key`, or nothing when the key is missing.
    JsonValue get(std::string_view key) const;
    // Adds or replaces.
    void set(std::string key, JsonValue value);
    // The value under `key`, added as nothing when missing.
    JsonValue& operator[](std::string_view key);
    // False when the key was not there.
    bool erase(std::string_view key);

    // Typed reads of one entry, with a fallback when it is missing or of another kind.
    std::string getString(std::string_view key, std::string fallback = {}) const;
    std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const;
    std::int64_t getInt64(std::string_view key, std::int64_t fallback = 0) const;
    double getDouble(std::string_view key, double fallback = 0) const;
    bool getBool(std::string_view key, bool fallback = false) const;
    HashtablePtr getHashtable(std::string_view key) const;
    ArrayListPtr getArrayList(std::string_view key) const;

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    // Order-sensitive deep equality (same entries in the same order).
    friend bool operator==(const Hashtable& a, const Hashtable& b) { return a.entries_ == b.entries_; }

private:
    friend class JsonValue; // DeepCopy fills a copy's entries and index directly

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    // Small tables are searched linearly; larger ones keep an open-addressing index
    // of entry positions, updated on every insertion so that reads never write (two
    // threads may read one table at once).
    static constexpr std::size_t kIndexThreshold = 8;

    std::size_t IndexOf(std::string_view key) const;
    // Adds an entry whose key is known to be new; Appended() indexes the last entry.
    // Takes rvalues: set() already owns both, and one more move per entry showed in profiles.
    void Append(std::string&& key, JsonValue&& value);
    JsonValue& Appended();
    void IndexInsert(std::size_t position);
    void RebuildIndex();

    Entries entries_;
    std::vector<std::uint32_t> index_; // slot -> position + 1, 0 = empty
};

} // namespace VantrelModules::JSON
