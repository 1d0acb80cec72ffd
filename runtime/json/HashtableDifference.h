// HashtableDifference: compares two settings tables and reports, as dotted paths, what
// to set and what to unset to turn the current one into the new one.
#pragma once

#include <functional>
#include <string>

#include "runtime/json/JsonValue.h"

namespace Vantrel {

class HashtableDifference {
public:
    enum class CallbackResult { Continue = 0, Break = 1 };
    // (path, isDeleted, value): for a change or addition the new value (possibly
    // nothing); for a removal isDeleted is true and the value is the bool true.
    using Callback = std::function<CallbackResult(const std::string& path, bool isDeleted,
                                                  const VantrelModules::JSON::JsonValue& value)>;

    // Walks the keys of `newTable` in order, recursing into tables present on both
    // sides ("a.b"); arrays are compared whole. A table's removals come after its
    // changes. False when the callback asked to stop.
    static bool EnumerateDifferences(const VantrelModules::JSON::Hashtable& currentTable,
                                     const VantrelModules::JSON::Hashtable& newTable, const std::string& rootPath,
                                     const Callback& callback);
    // pathsToChange[path] = new value, pathsToRemove[path] = true.
    static void CollectDiffPaths(const VantrelModules::JSON::Hashtable& currentTable,
                                 const VantrelModules::JSON::Hashtable& newTable, const std::string& rootPath,
                                 VantrelModules::JSON::Hashtable& pathsToChange,
                                 VantrelModules::JSON::Hashtable& pathsToRemove);
    static bool AnyDifference(const VantrelModules::JSON::Hashtable& currentTable,
                              const VantrelModules::JSON::Hashtable& newTable);

    // Scalars compare by their text forms, so the long 5 equals the double 5 and the
    // bool true equals the text "True". Lists and tables compare by content.
    static bool AreValuesEqual(const VantrelModules::JSON::JsonValue& va, const VantrelModules::JSON::JsonValue& vb);
    static bool AreArrayListsEqual(const VantrelModules::JSON::ArrayListPtr& la,
                                   const VantrelModules::JSON::ArrayListPtr& lb);
    static bool DeepValueCompare(const VantrelModules::JSON::JsonValue& value1,
                                 const VantrelModules::JSON::JsonValue& value2);
    static bool DeepCompare(const VantrelModules::JSON::Hashtable& t1, const VantrelModules::JSON::Hashtable& t2);
};

} // namespace Vantrel
