// Dotted-path differences between two settings tables.
#include "runtime/json/HashtableDifference.h"

namespace Vantrel {

using VantrelModules::JSON::ArrayListPtr;
using VantrelModules::JSON::Hashtable;
using VantrelModules::JSON::JsonValue;
using CallbackResult = HashtableDifference::CallbackResult;

// Recursion carries the dotted prefix down in `rootPath`, and a false result climbs back through
// each level, so one Break ends the whole walk. Example: current {a: {b: 1, c: 2}}, new {a: {b:
// 3}} and an empty root give ("a.b", false, 3), then ("a.c", true, true).
bool HashtableDifference::EnumerateDifferences(const Hashtable& currentTable, const Hashtable& newTable,
                                               const std::string& rootPath, const Callback& callback) {
    for (const auto& [key, value] : newTable) {
        std::string path = rootPath + key;
        const JsonValue* old = currentTable.find(key);
        bool report = false;
        if (!old) {
            report = true;
        } else if (value.isNull()) {
            // A new null still counts as a change when the key holds something now; a missing key
            // was already reported above, even for a null.
            report = !old->isNull();
        } else if (value.isHashtable()) {
            if (old->isHashtable()) {
                // The nested call reports its own differences, so `report` stays false here:
                // emptying a table of three keys gives three removals and no change for the table
                // itself.
                if (!EnumerateDifferences(*old->asHashtable(), *value.asHashtable(), path + ".", callback)) return false;
            } else {
                report = true;
            }
        } else if (value.isArrayList()) {
            report = !AreArrayListsEqual(value.asArrayList(), old->tryArrayList());
        } else {
            report = !AreValuesEqual(value, *old);
        }
        if (report && callback(path, false, value) == CallbackResult::Break) return false;
    }
    // What is left of the current table once the new one's keys are taken out, in the
    // current table's order.
    for (const auto& [key, value] : currentTable) {
        if (newTable.ContainsKey(key)) continue;
        // A removed table is reported once under its own path, without descending into its keys.
        if (callback(rootPath + key, true, JsonValue(true)) == CallbackResult::Break) return false;
    }
    return true;
}

void HashtableDifference::CollectDiffPaths(const Hashtable& currentTable, const Hashtable& newTable,
                                           const std::string& rootPath, Hashtable& pathsToChange,
                                           Hashtable& pathsToRemove) {
    EnumerateDifferences(currentTable, newTable, rootPath,
                         [&](const std::string& path, bool isDeleted, const JsonValue& value) {
                             // The whole path becomes one flat key, as in pathsToChange["a.b"]; no
                             // nested tables are built, and entries already in the output tables
                             // stay unless their path is set again.
                             if (isDeleted) pathsToRemove.set(path, true);
                             else pathsToChange.set(path, value);
                             return CallbackResult::Continue;
                         });
}

bool HashtableDifference::AnyDifference(const Hashtable& currentTable, const Hashtable& newTable) {
    bool any = false;
    EnumerateDifferences(currentTable, newTable, "", [&](const std::string&, bool, const JsonValue&) {
        // The flag carries the answer out of the callback, and Break ends the walk at the first
        // difference.
        any = true;
        return CallbackResult::Break;
    });
    return any;
}

bool HashtableDifference::AreValuesEqual(const JsonValue& va, const JsonValue& vb) {
    // Settles null before the text comparison below, so null equals only null, whatever its text
    // form is.
    if (va.isNull() || vb.isNull()) return va.isNull() && vb.isNull();
    // Text forms would make every two tables (or lists) equal: compare containers
    // by content instead.
    if (va.isContainer() || vb.isContainer()) return va.kind() == vb.kind() && DeepValueCompare(va, vb);
    if (va.kind() == vb.kind() && va.kind() == JsonValue::Kind::String) return va.asString() == vb.asString();
    return va.toText() == vb.toText();
}

bool HashtableDifference::AreArrayListsEqual(const ArrayListPtr& la, const ArrayListPtr& lb) {
    // A null pointer equals only another null pointer, not an empty list.
    if (!la || !lb) return !la && !lb;
    if (la->size() != lb->size()) return false;
    // Position counts: [1, 2] and [2, 1] differ.
    for (std::size_t i = 0; i < la->size(); ++i) {
        if (!DeepValueCompare((*la)[i], (*lb)[i])) return false;
    }
    return true;
}

// Containers recurse through DeepCompare or AreArrayListsEqual, which return here for each
// element; scalars end the descent in AreValuesEqual.
bool HashtableDifference::DeepValueCompare(const JsonValue& value1, const JsonValue& value2) {
    if (value1.isHashtable() && value2.isHashtable()) return DeepCompare(*value1.asHashtable(), *value2.asHashtable());
    if (value1.isArrayList() && value2.isArrayList()) return AreArrayListsEqual(value1.asArrayList(), value2.asArrayList());
    if (value1.isContainer() || value2.isContainer()) return false;
    return AreValuesEqual(value1, value2);
}

bool HashtableDifference::DeepCompare(const Hashtable& t1, const Hashtable& t2) {
    // With equal sizes, finding each key of `t1` in `t2` proves the key sets match, so `t2` needs
    // no walk of its own and key order is ignored.
    if (t1.size() != t2.size()) return false;
    for (const auto& [key, value] : t1) {
        const JsonValue* other = t2.find(key);
        if (!other || !DeepValueCompare(value, *other)) return false;
    }
    return true;
}

} // namespace Vantrel
