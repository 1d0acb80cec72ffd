// The dotted set and unset paths that turn the cached cloud table into the local one.
#pragma once

#include <string>
#include <string_view>

#include "runtime/json/JsonValue.h"

namespace Vantrel {

// The hashtable difference of the runtime, with one mend: a member whose key cannot stand in a
// dotted path (it contains ".", starts with "$" or is empty) would make the path name another
// member, so where such a member differs its parent object is set whole instead.
class SettingsChangePaths {
public:
    // Walks `newTable` under `rootPath` ("privateSettings"): a member absent from `currentTable` or
    // with another value goes into `valuesToSet` under its path with the new value; where both
    // sides hold objects it descends, so only changed leaves appear; lists that differ are set
    // whole; scalars compare by their text form. Members only `currentTable` has go into
    // `valuesToUnset` with true. Existing entries are overwritten, not cleared. Neither input is
    // changed; the values put into `valuesToSet` are shared with `newTable`.
    static void Collect(const VantrelModules::JSON::Hashtable& currentTable, const VantrelModules::JSON::Hashtable& newTable,
                        const std::string& rootPath, VantrelModules::JSON::Hashtable& valuesToSet,
                        VantrelModules::JSON::Hashtable& valuesToUnset);

    // Whether Collect would find anything; stops at the first difference.
    static bool AnyDifference(const VantrelModules::JSON::Hashtable& currentTable,
                              const VantrelModules::JSON::Hashtable& newTable);
    // Whether AnyDifference would find one at the member `key` of a new table whose value is `value`,
    // leaving aside the members only `currentTable` has.
    static bool MemberDifference(const VantrelModules::JSON::Hashtable& currentTable, std::string_view key,
                                 const VantrelModules::JSON::JsonValue& value);

    // Whether `key` can be one segment of a dotted path.
    static bool IsAddressable(std::string_view key);
};

}  // namespace Vantrel
