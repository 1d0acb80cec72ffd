// The JSON value tree: typed reads, text forms, copies and the ordered hash table.
#include "runtime/json/JsonValue.h"

#include <cstring>
#include <functional>
#include <iterator>

#include "runtime/json/NumberFormat.h"

namespace VantrelModules::JSON {
namespace {

const char* KindName(JsonValue::Kind kind) {
    // Indexed by the enum's number, so the names must stand in the order of Kind. The assertion
    // below checks the count, not the order.
    static constexpr const char* names[] = {"nothing", "bool",  "int",       "long",      "float",
                                            "double",  "text", "ArrayList", "Hashtable", "object"};
    // One name per kind; Opaque is the last kind.
    static_assert(std::size(names) == static_cast<std::size_t>(JsonValue::Kind::Opaque) + 1);
    return names[static_cast<int>(kind)];
}

// Asking the number 5 for text gives "JSON value is int, not text".
[[noreturn]] void ThrowKind(JsonValue::Kind actual, const char* wanted) {
    throw JsonTypeError(std::string("JSON value is ") + KindName(actual) + ", not " + wanted);
}

} // namespace

JsonValue::JsonValue(ArrayListPtr list) {
    // A null pointer leaves data_ at its default, Null, so a value built here as a list has a real
    // list behind it. Comparison and copying dereference the pointer without a test and rely on
    // this. The two constructors below do the same.
    if (list) data_ = std::move(list);
}
JsonValue::JsonValue(HashtablePtr table) {
    if (table) data_ = std::move(table);
}
JsonValue::JsonValue(std::shared_ptr<OpaqueValue> opaque) {
    if (opaque) data_ = std::move(opaque);
}

JsonValue JsonValue::NewHashtable() { return JsonValue(std::make_shared<Hashtable>()); }
JsonValue JsonValue::NewArrayList() { return JsonValue(std::make_shared<ArrayList>()); }

void JsonValue::ThrowNot(const char* wanted) const { ThrowKind(kind(), wanted); }

std::optional<double> JsonValue::tryDouble() const {
    switch (kind()) {
    case Kind::Int32: return std::get<std::int32_t>(data_);
    // A double holds integers exactly only up to 2^53, so a larger long may come back rounded:
    // 9007199254740993 reads as 9007199254740992.
    case Kind::Int64: return static_cast<double>(std::get<std::int64_t>(data_));
    case Kind::Float: return std::get<float>(data_);
    case Kind::Double: return std::get<double>(data_);
    // Bools and text are not converted: neither true nor the text "5" reads as a number here or in
    // the integer reads.
    default: return std::nullopt;
    }
}

std::optional<std::int64_t> JsonValue::tryInt64() const {
    switch (kind()) {
    case Kind::Int32: return std::get<std::int32_t>(data_);
    case Kind::Int64: return std::get<std::int64_t>(data_);
    case Kind::Float:
    // Widening a float to double is exact, so both kinds can share one rounding step.
    case Kind::Double: return RoundToInt64(*tryDouble());
    default: return std::nullopt;
    }
}

std::optional<std::int32_t> JsonValue::tryInt() const {
    switch (kind()) {
    case Kind::Int32: return std::get<std::int32_t>(data_);
    case Kind::Int64: {
        std::int64_t v = std::get<std::int64_t>(data_);
        // A long outside the int range gives nothing instead of wrapping: 2147483648 does not turn
        // into -2147483648.
        if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
        return static_cast<std::int32_t>(v);
    }
    case Kind::Float:
    case Kind::Double: return RoundToInt32(*tryDouble());
    default: return std::nullopt;
    }
}

std::optional<bool> JsonValue::tryBool() const {
    if (auto b = std::get_if<bool>(&data_)) return *b;
    return std::nullopt;
}

std::int32_t JsonValue::asInt() const {
    if (auto v = tryInt()) return *v;
    // Keeps the two failures apart. The long 3000000000 gives "JSON number 3000000000 does not fit
    // an int", while a text value gives "JSON value is text, not a number".
    if (isNumber()) throw JsonTypeError("JSON number " + toText() + " does not fit an int");
    ThrowKind(kind(), "a number");
}

// Reached from the inline asInt64 once both integer kinds are ruled out, so what arrives is a
// floating number to round or a value to reject.
std::int64_t JsonValue::asInt64OfOtherKinds() const {
    if (auto v = tryInt64()) return *v;
    if (isNumber()) throw JsonTypeError("JSON number " + toText() + " does not fit a long");
    ThrowKind(kind(), "a number");
}

double JsonValue::asDoubleOfOtherKinds() const {
    if (auto v = tryDouble()) return *v;
    ThrowKind(kind(), "a number");
}

float JsonValue::asFloat() const {
    // A stored float is returned as it is. The other number kinds pass through double and are then
    // narrowed, which may drop digits.
    if (auto f = std::get_if<float>(&data_)) return *f;
    return static_cast<float>(asDouble());
}

const OpaqueValue& JsonValue::asOpaque() const {
    if (auto o = std::get_if<std::shared_ptr<OpaqueValue>>(&data_)) return **o;
    ThrowKind(kind(), "an object");
}

// The result shares the container with this value, so changes made through it show here. Null
// stands for every other kind.
ArrayListPtr JsonValue::tryArrayList() const {
    if (auto l = std::get_if<ArrayListPtr>(&data_)) return *l;
    return nullptr;
}

HashtablePtr JsonValue::tryHashtable() const {
    if (auto t = std::get_if<HashtablePtr>(&data_)) return *t;
    return nullptr;
}

std::string JsonValue::toText() const {
    switch (kind()) {
    // Nothing and empty text both give "", so a caller that must tell them apart has to check
    // isNull() first.
    case Kind::Null: return {};
    case Kind::Bool: return std::get<bool>(data_) ? "True" : "False";
    case Kind::Int32: return std::to_string(std::get<std::int32_t>(data_));
    case Kind::Int64: return std::to_string(std::get<std::int64_t>(data_));
    case Kind::Float: return FormatGeneral(std::get<float>(data_), 7);
    case Kind::Double: return FormatGeneral(std::get<double>(data_), 15);
    case Kind::String: return std::get<std::string>(data_);
    case Kind::ArrayList: return "ArrayList";
    case Kind::Hashtable: return "Hashtable";
    case Kind::Opaque: return std::get<std::shared_ptr<OpaqueValue>>(data_)->typeName;
    }
    return {};
}

// Recurses through lists and tables and stops at the other kinds, so the depth of calls follows
// the nesting and the tree must not contain itself.
JsonValue JsonValue::DeepCopy() const {
    if (auto list = tryArrayList()) {
        auto copy = std::make_shared<ArrayList>();
        copy->reserve(list->size());
        for (const JsonValue& v : *list) copy->push_back(v.DeepCopy());
        return copy;
    }
    if (auto table = tryHashtable()) {
        // The keys are known to be distinct and keep their positions, so the index is copied too.
        auto copy = std::make_shared<Hashtable>();
        copy->entries_.reserve(table->size());
        for (const auto& [key, v] : table->entries_) copy->entries_.emplace_back(key, v.DeepCopy());
        // Slots hold positions, not addresses, which is why they fit the copy's entries unchanged.
        copy->index_ = table->index_;
        return copy;
    }
    // Numbers, bools and text are copied by value. An opaque value stays shared with the original.
    return *this;
}

bool operator==(const JsonValue& a, const JsonValue& b) {
    if (a.kind() != b.kind()) return false;
    switch (a.kind()) {
    case JsonValue::Kind::ArrayList: {
        const auto& x = *a.asArrayList();
        const auto& y = *b.asArrayList();
        // The address test answers at once for a shared list. Otherwise the cast selects the
        // vector's own comparison, which comes back to this operator for each pair of elements. A
        // list holding NaN therefore equals itself but not its deep copy.
        return &x == &y || static_cast<const ArrayList::Elements&>(x) == static_cast<const ArrayList::Elements&>(y);
    }
    case JsonValue::Kind::Hashtable: {
        const auto& x = *a.asHashtable();
        const auto& y = *b.asHashtable();
        return &x == &y || x == y;
    }
    // Opaque values compare by identity: two separate wrappers differ even when they hold the same
    // object.
    case JsonValue::Kind::Opaque: return &a.asOpaque() == &b.asOpaque();
    default: return a.data_ == b.data_;
    }
}

// ---- Hashtable -------------------------------------------------------------------

namespace {
// Eight bytes at a time, each mixed in by a multiplication: keys are short, and the index needs
// only its low bits spread (the final mix folds the high bits into them).
std::size_t HashKey(std::string_view key) {
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;
    // The length seeds the hash because the tail below is padded with zero bytes: without it, a
    // key and the same key plus a trailing zero byte could feed in the same word.
    std::uint64_t hash = key.size() * kMultiplier;
    const char* p = key.data();
    std::size_t left = key.size();
    for (; left >= 8; p += 8, left -= 8) {
        std::uint64_t word;
        // Copied because a key's bytes need not be aligned for a 64-bit read. The word follows the
        // machine's byte order, which is fine for an index that lives only in memory.
        std::memcpy(&word, p, 8);
        hash = (hash ^ word) * kMultiplier;
        hash ^= hash >> 29;
    }
    if (left != 0) {
        std::uint64_t word = 0;
        // Packs the last one to seven bytes, lowest first: "ab" gives 0x6261. The cast to unsigned
        // char keeps a byte of 0x80 or more from being sign-extended over the higher bits.
        for (std::size_t i = 0; i < left; ++i) word |= static_cast<std::uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
        hash = (hash ^ word) * kMultiplier;
    }
    hash ^= hash >> 32;
    hash *= kMultiplier;
    return static_cast<std::size_t>(hash ^ (hash >> 29));
}
} // namespace

Hashtable::Hashtable(std::initializer_list<Entry> entries) {
    entries_.reserve(entries.size());
    // Going through set() keeps keys distinct: a=1, b=2, a=3 gives a=3, b=2, with the first
    // position and the last value.
    for (const Entry& e : entries) set(e.first, e.second);
}

Hashtable::Hashtable(const Hashtable& other) : entries_(other.entries_), index_(other.index_) {}

Hashtable& Hashtable::operator=(const Hashtable& other) {
    if (this != &other) {
        entries_ = other.entries_;
        index_ = other.index_;
    }
    return *this;
}

void Hashtable::clear() {
    entries_.clear();
    // Must go with the entries: leftover slots would name positions that no longer exist. An empty
    // index also sends IndexOf back to the linear search.
    index_.clear();
}

std::size_t Hashtable::IndexOf(std::string_view key) const {
    // An empty index is the sign of a small table, so a table above the threshold must have its
    // index built before anyone searches it.
    if (index_.empty()) {
        // Keys of small tables mostly differ in length or last character: test those
        // before comparing the whole key.
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            const std::string& candidate = entries_[i].first;
            if (candidate.size() != key.size()) continue;
            // The sizes are equal here, so testing key alone keeps back() from being called on
            // either string when empty. Two empty keys then match in the zero-length comparison.
            if (!key.empty() && candidate.back() != key.back()) continue;
            if (std::char_traits<char>::compare(candidate.data(), key.data(), key.size()) == 0) return i;
        }
        return npos;
    }
    // The slot count is a power of two, so masking equals taking the remainder: 16 slots give mask
    // 15, and the step after slot 15 wraps to 0.
    const std::size_t mask = index_.size() - 1;
    // Has no end condition of its own. It stops because the index is at most half full, so every
    // probe meets the key or an empty slot.
    for (std::size_t slot = HashKey(key) & mask;; slot = (slot + 1) & mask) {
        std::uint32_t stored = index_[slot];
        // Insertion takes the first free slot on this same path, so an empty slot proves that the
        // key is absent.
        if (stored == 0) return npos;
        // Different keys can land in neighbouring slots, so the whole key is compared before the
        // position is accepted.
        if (entries_[stored - 1].first == key) return stored - 1;
    }
}

// Needs a non-empty index with a free slot and an entry that is not indexed yet, since it does not
// look for duplicates.
void Hashtable::IndexInsert(std::size_t position) {
    const std::size_t mask = index_.size() - 1;
    std::size_t slot = HashKey(entries_[position].first) & mask;
    while (index_[slot] != 0) slot = (slot + 1) & mask;
    // Stored one higher because 0 marks a free slot: entry 0 is kept as 1.
    index_[slot] = static_cast<std::uint32_t>(position + 1);
}

void Hashtable::RebuildIndex() {
    // Cleared before the size test, so a table that has shrunk to eight entries or fewer is left
    // without an index and is searched linearly.
    index_.clear();
    if (entries_.size() <= kIndexThreshold) return;
    // Nine entries need at least 18 slots, so 16 doubles to 32. Seventeen need 34 and get 64.
    std::size_t slots = 16;
    while (slots < entries_.size() * 2) slots *= 2; // load at most one half
    index_.assign(slots, 0);
    for (std::size_t i = 0; i < entries_.size(); ++i) IndexInsert(i);
}

// The pointer lasts only until an entry is added or erased, since either may move the entries in
// the vector.
JsonValue* Hashtable::find(std::string_view key) {
    std::size_t i = IndexOf(key);
    return i == npos ? nullptr : &entries_[i].second;
}

const JsonValue* Hashtable::find(std::string_view key) const {
    std::size_t i = IndexOf(key);
    return i == npos ? nullptr : &entries_[i].second;
}

// Returns a copy, and a missing key looks the same as a key that holds nothing. Use ContainsKey()
// or find() to tell them apart.
JsonValue Hashtable::get(std::string_view key) const {
    const JsonValue* v = find(key);
    return v ? *v : JsonValue();
}

void Hashtable::set(std::string key, JsonValue value) {
    // Replacing leaves the entry's position and key alone, so the index needs no update.
    if (JsonValue* existing = find(key)) {
        *existing = std::move(value);
        return;
    }
    Append(std::move(key), std::move(value));
}

// Even a mere read through this adds a missing key. The reference is good only until the next
// insertion or erase.
JsonValue& Hashtable::operator[](std::string_view key) {
    if (JsonValue* existing = find(key)) return *existing;
    // Built in place: the reader fills every table through here.
    entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key), std::forward_as_tuple());
    return Appended();
}

void Hashtable::Append(std::string&& key, JsonValue&& value) {
    entries_.emplace_back(std::move(key), std::move(value));
    Appended();
}

JsonValue& Hashtable::Appended() {
    if (entries_.size() > kIndexThreshold) {
        // The ninth entry finds no index and builds one of 32 slots. Entries ten to sixteen are
        // inserted singly, and the seventeenth needs 34 slots, so the index is rebuilt with 64.
        if (index_.size() < entries_.size() * 2) RebuildIndex();
        else IndexInsert(entries_.size() - 1);
    }
    return entries_.back().second;
}

bool Hashtable::erase(std::string_view key) {
    std::size_t i = IndexOf(key);
    if (i == npos) return false;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
    // Erasing moves each later entry down by one to keep the order, so the positions stored for
    // them are out of date and the index is made again. This makes erase linear in the size of the
    // table.
    RebuildIndex();
    return true;
}

std::string Hashtable::getString(std::string_view key, std::string fallback) const {
    const JsonValue* v = find(key);
    // Only text counts: a number under the key gives the fallback, not its text form.
    if (v && v->isString()) return v->asString();
    return fallback;
}

std::int32_t Hashtable::getInt(std::string_view key, std::int32_t fallback) const {
    const JsonValue* v = find(key);
    // The fallback also covers a number that does not fit: a stored 2147483648 gives the fallback.
    return v ? v->tryInt().value_or(fallback) : fallback;
}

std::int64_t Hashtable::getInt64(std::string_view key, std::int64_t fallback) const {
    const JsonValue* v = find(key);
    return v ? v->tryInt64().value_or(fallback) : fallback;
}

double Hashtable::getDouble(std::string_view key, double fallback) const {
    const JsonValue* v = find(key);
    return v ? v->tryDouble().value_or(fallback) : fallback;
}

bool Hashtable::getBool(std::string_view key, bool fallback) const {
    const JsonValue* v = find(key);
    // Only a real bool counts: the number 1 or the text "true" gives the fallback.
    return v ? v->tryBool().value_or(fallback) : fallback;
}

HashtablePtr Hashtable::getHashtable(std::string_view key) const {
    const JsonValue* v = find(key);
    // Null means either a missing key or another kind. A table that is found is shared with this
    // one, not copied, and getArrayList below does the same for lists.
    return v ? v->tryHashtable() : nullptr;
}

ArrayListPtr Hashtable::getArrayList(std::string_view key) const {
    const JsonValue* v = find(key);
    return v ? v->tryArrayList() : nullptr;
}

} // namespace VantrelModules::JSON
