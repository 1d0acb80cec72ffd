// The member types of the web-service records: each tells a missing value from an empty one, as
// the service does.
//
// Written, a missing text, free object, nested record or optional number is left out, and a
// missing list or map is written as null; numbers, flags, enumerations and dates are always
// written. Read, an absent key leaves the member missing (0 or false for numbers and flags).
// Decimal numbers are always written too.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/reflection/fwd.h"
#include "runtime/json/JsonValue.h"
#include "runtime/util/time/DateTime.h"

// Inside a record's definition: its qualified name in the records' namespace and its Describe.
#define BUBBLES_WEB_RECORD(Name)                                                                   \
    static constexpr std::string_view QualifiedName = "VantrelModules.VantrelCloud.Api." #Name;   \
    static void Describe(core::reflection::Registry& registry)

namespace VantrelModules::VantrelCloud::Api {

using Text = std::optional<std::string>;
// A JSON object of any values, passed through unchanged; shared, not copied.
using FreeObject = JSON::HashtablePtr;
template <class T> using Nested = std::shared_ptr<T>;
// Records in a list are held by their declared class and written as their own class.
template <class T> using List = std::optional<std::vector<T>>;
template <class T> using RecordList = List<std::shared_ptr<T>>;
// JSON objects keyed by text.
template <class T> using Map = std::optional<std::map<std::string, T>>;
// Invariant-culture text, "MM/dd/yyyy HH:mm:ss" when written.
using DateTime = runtime::util::DateTime;
// A decimal number of the service: read from any JSON number (an integer or a fraction), 0 from
// anything else, so that an odd value never costs the rest of the record; written as a double.
struct Decimal {
    double value = 0;
    friend bool operator==(const Decimal&, const Decimal&) = default;
};

}  // namespace VantrelModules::VantrelCloud::Api
