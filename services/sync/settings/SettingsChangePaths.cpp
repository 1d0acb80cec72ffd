// Dotted change paths with members that a path cannot name set through their parent.
#include "services/sync/settings/SettingsChangePaths.h"

#include <cmath>
#include <cstdint>

#include "runtime/json/HashtableDifference.h"

namespace Vantrel {

namespace JSON = VantrelModules::JSON;
using Kind = JSON::JsonValue::Kind;

namespace {

bool IsInteger(Kind kind) { return kind == Kind::Int32 || kind == Kind::Int64; }

// Scalars compare by their text forms, as the runtime's difference does. Formatting every number
// is most of the cost of comparing a large table, so the cases whose answer is known without it
// are settled first: same text, same value for integers and doubles (not floats, whose 7-digit
// text can equal a double's that differs in value, nor integers past what a double holds).
bool SameScalar(const JSON::JsonValue& a, const JSON::JsonValue& b) {
    const Kind ka = a.kind(), kb = b.kind();
    if (ka == Kind::String && kb == Kind::String) return a.asString() == b.asString();
    if (ka == Kind::Bool && kb == Kind::Bool) return a.asBool() == b.asBool();
    if (IsInteger(ka) && IsInteger(kb)) return a.asInt64() == b.asInt64();
    if ((ka == Kind::Double || IsInteger(ka)) && (kb == Kind::Double || IsInteger(kb))) {
        const double da = a.asDouble(), db = b.asDouble();
        // Below 10^15 an integral double's general form is its integer digits; -0 writes a sign.
        if (da == db && (ka == kb || (std::fabs(da) < 1e15 && !std::signbit(da) && !std::signbit(db)))) return true;
    }
    return HashtableDifference::AreValuesEqual(a, b);
}

bool SameValue(const JSON::JsonValue& a, const JSON::JsonValue& b);

bool SameList(const JSON::ArrayListPtr& a, const JSON::ArrayListPtr& b) {
    if (!a || !b) return !a && !b;
    if (a->size() != b->size()) return false;
    for (std::size_t i = 0; i < a->size(); ++i)
        if (!SameValue((*a)[i], (*b)[i])) return false;
    return true;
}

// Members in any order, values compared deeply.
bool SameTable(const JSON::Hashtable& a, const JSON::Hashtable& b) {
    if (a.size() != b.size()) return false;
    for (const auto& [key, value] : a) {
        const JSON::JsonValue* other = b.find(key);
        if (!other || !SameValue(value, *other)) return false;
    }
    return true;
}

bool SameValue(const JSON::JsonValue& a, const JSON::JsonValue& b) {
    if (a.isHashtable() && b.isHashtable()) return SameTable(*a.asHashtable(), *b.asHashtable());
    if (a.isArrayList() && b.isArrayList()) return SameList(a.asArrayList(), b.asArrayList());
    if (a.isContainer() || b.isContainer()) return false;
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    return SameScalar(a, b);
}

// Whether the new value of a member differs from the current one, for a member that is not two
// tables (those are walked).
bool MemberDiffers(const JSON::JsonValue& current, const JSON::JsonValue& next) {
    if (next.isNull()) return !current.isNull();
    if (next.isHashtable()) return true;
    if (next.isArrayList()) return !SameList(next.asArrayList(), current.tryArrayList());
    return !SameValue(next, current);
}

// True when a member that no path can name differs between the two levels.
bool UnaddressableMemberDiffers(const JSON::Hashtable& current, const JSON::Hashtable& next) {
    for (const auto& [key, value] : next) {
        if (SettingsChangePaths::IsAddressable(key)) continue;
        const JSON::JsonValue* old = current.find(key);
        if (!old || !SameValue(*old, value)) return true;
    }
    for (const auto& [key, value] : current) {
        if (!SettingsChangePaths::IsAddressable(key) && !next.ContainsKey(key)) return true;
    }
    return false;
}

// Collects one level at `path` (the level's own path, without a trailing "."). False, with
// nothing collected, when the level has to be set whole.
bool CollectLevel(const JSON::Hashtable& current, const JSON::Hashtable& next, const std::string& path,
                  JSON::Hashtable& valuesToSet, JSON::Hashtable& valuesToUnset) {
    if (UnaddressableMemberDiffers(current, next)) return false;
    std::string childPath = path;
    childPath += '.';
    const std::size_t prefixLength = childPath.size();
    std::size_t kept = 0;  // members of `current` that `next` has too
    for (const auto& [key, value] : next) {
        childPath.resize(prefixLength);
        childPath += key;
        const JSON::JsonValue* old = current.find(key);
        bool changed = true;
        if (old) {
            ++kept;
            if (value.isHashtable() && old->isHashtable())
                changed = !CollectLevel(*old->asHashtable(), *value.asHashtable(), childPath, valuesToSet, valuesToUnset);
            else
                changed = MemberDiffers(*old, value);
        }
        if (changed) valuesToSet.set(childPath, value);
    }
    // Keys are unique, so `current` has members `next` lacks exactly when it has more than were kept.
    if (current.size() == kept) return true;
    for (const auto& [key, value] : current) {
        if (next.ContainsKey(key)) continue;
        childPath.resize(prefixLength);
        childPath += key;
        valuesToUnset.set(childPath, true);
    }
    return true;
}

}  // namespace

bool SettingsChangePaths::IsAddressable(std::string_view key) {
    return !key.empty() && key.front() != '$' && key.find('.') == std::string_view::npos;
}

void SettingsChangePaths::Collect(const JSON::Hashtable& currentTable, const JSON::Hashtable& newTable,
                                  const std::string& rootPath, JSON::Hashtable& valuesToSet,
                                  JSON::Hashtable& valuesToUnset) {
    if (!CollectLevel(currentTable, newTable, rootPath, valuesToSet, valuesToUnset)) {
        valuesToSet.set(rootPath, JSON::JsonValue(std::make_shared<JSON::Hashtable>(newTable)));
    }
}

bool SettingsChangePaths::AnyDifference(const JSON::Hashtable& currentTable, const JSON::Hashtable& newTable) {
    for (const auto& [key, value] : newTable)
        if (MemberDifference(currentTable, key, value)) return true;
    // Every member of the new table is in the current one: it has others only when it is larger.
    return currentTable.size() != newTable.size();
}

bool SettingsChangePaths::MemberDifference(const JSON::Hashtable& currentTable, std::string_view key, const JSON::JsonValue& value) {
    const JSON::JsonValue* old = currentTable.find(key);
    if (!old) return true;
    if (value.isHashtable() && old->isHashtable()) return AnyDifference(*old->asHashtable(), *value.asHashtable());
    return MemberDiffers(*old, value);
}

}  // namespace Vantrel
