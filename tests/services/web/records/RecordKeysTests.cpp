// Every web-service record, fully filled, writes exactly the keys of the golden list in its order,
// and reads back to the same record.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/json/MiniJSON.h"
#include "runtime/util/time/DateTime.h"
#include "services/web/records/ICloudDto.h"
#include "services/web/records/RecordTypes.h"
#include "tests/services/web/records/RecordsFixture.h"

namespace JSON = VantrelModules::JSON;
using core::reflection::TypeInfo;
using core::reflection::TypeKind;
using core::reflection::TypeOf;
using core::reflection::Value;

namespace {

// The golden list holds short names, while the registry is searched by full name, so this prefix
// is put in front for the lookup.
constexpr std::string_view kNamespace = "VantrelModules.VantrelCloud.Api.";

// The keys are kept in a vector, not a set, because their order is part of what is compared.
struct GoldenRow {
    std::string record;
    std::vector<std::string> keys;
};

// Each line holds a record name followed by its keys, separated by blanks; empty lines and lines
// starting with # are skipped. A file that can't be opened gives no rows and no error here, so the
// caller has to check the size.
std::vector<GoldenRow> ReadGolden() {
    std::ifstream in(std::string(BUBBLES_FIXTURES_DIR) + "/services/web/records/record-keys.txt");
    std::vector<GoldenRow> rows;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        GoldenRow row;
        words >> row.record;
        for (std::string key; words >> key;) row.keys.push_back(key);
        rows.push_back(std::move(row));
    }
    return rows;
}

// A value of `type` with everything set, so that nothing is left out when it is written: texts,
// numbers that need their width, a fractional decimal, true, an enumeration's last named value,
// one element or entry in each list and map, a one-key free object, a date, and nested records
// filled the same way.
Value Filled(const TypeInfo* type) {
    switch (type->kind) {
    case TypeKind::String: return Value::From(std::string("text"));
    case TypeKind::Int32: return Value::From(std::int32_t{-2147483647});
    // This is 1099511627776, too large for 32 bits, so a field narrowed on the way would not read
    // back the same.
    case TypeKind::Int64: return Value::From(std::int64_t{1} << 40);
    case TypeKind::Bool: return Value::From(true);
    case TypeKind::Double: return Value::From(0.5);
    default: break;
    }
    // Takes the integer of the last name and value pair, so an enumeration must have at least one
    // name.
    if (type->enumOps) return type->enumOps->fromInteger(type->enumOps->names.back().second);
    if (type->optionalOps) return type->optionalOps->wrap(Filled(type->genericArguments.at(0)));
    if (type->listOps) {
        Value list = type->listOps->makeEmpty();
        type->listOps->pushBack(list, Filled(type->genericArguments.at(0)));
        return list;
    }
    if (type->mapOps) {
        Value map = type->mapOps->makeEmpty();
        // The key is always text, so only maps with string keys can be filled. The element type is
        // the second generic argument, not the first as for lists.
        type->mapOps->insert(map, Value::From(std::string("7")), Filled(type->genericArguments.at(1)));
        return map;
    }
    // These special types must be recognised before the code below, which treats whatever is left
    // as a record to construct and fill property by property.
    if (type == TypeOf<JSON::Hashtable>()) return Value::From(JSON::Hashtable::Make({{"free", JSON::ArrayList::Make({1, "x"})}}));
    if (type == TypeOf<runtime::util::DateTime>()) return Value::From(runtime::util::DateTime(2021, 3, 4, 13, 5, 9));
    if (type == TypeOf<VantrelModules::VantrelCloud::Api::Decimal>()) {
        return Value::From(VantrelModules::VantrelCloud::Api::Decimal{2.25});
    }
    const auto constructors = type->PublicConstructors();
    EXPECT_EQ(constructors.size(), 1u) << type->fullName;
    Value record = constructors.at(0)->Invoke({});
    // Each property is filled by the same function, so nested records come out full as well. A
    // record type that contained itself, even through a list, would never finish.
    for (const auto* property : type->GetProperties()) property->SetValue(record, Filled(property->propertyType));
    return record;
}

TEST_F(RecordsTest, EveryRecordFullyFilledWritesItsKeysInOrderAndReadsBackTheSame) {
    const std::vector<GoldenRow> golden = ReadGolden();
    ASSERT_GT(golden.size(), 100u) << "the golden key list is missing or cut short";

    // The golden list names every registered record once.
    std::set<std::string> listed, registered;
    for (const GoldenRow& row : golden) EXPECT_TRUE(listed.insert(row.record).second) << row.record << " listed twice";
    const TypeInfo* marker = TypeOf<VantrelModules::VantrelCloud::Api::ICloudDto>();
    for (const TypeInfo* type : registry->Types()) {
        // The marker interface is assignable to itself, so it is excluded by hand.
        if (type->registered && type != marker && marker->IsAssignableFrom(type)) registered.insert(type->name);
    }
    // Comparing both sets catches a registered record without a row as well as a row without a
    // record.
    EXPECT_EQ(listed, registered);

    for (const GoldenRow& row : golden) {
        SCOPED_TRACE(row.record);
        const TypeInfo* type = registry->FindByFullName(std::string(kNamespace) + row.record);
        ASSERT_NE(type, nullptr);
        const Value record = Filled(type);
        const JSON::HashtablePtr table = JsonSerializer::ObjectToHashtable(record).asHashtable();
        std::vector<std::string> written;
        // The table is walked in the order in which it was written, which the comparison with the
        // golden row relies on. A null here would mean that a field was not filled.
        for (const auto& [key, value] : *table) {
            written.push_back(key);
            EXPECT_FALSE(value.isNull()) << key;
        }
        EXPECT_EQ(written, row.keys);

        const std::string text = JsonSerializer::Encode(record);
        const Value back = JsonSerializer::Decode(type, text);
        ASSERT_TRUE(back.HasValue());
        EXPECT_EQ(back.Type(), type);
        // The values are compared through their text, so a field lost or changed in reading shows
        // up as a difference.
        EXPECT_EQ(JsonSerializer::Encode(back), text);
    }
}

}  // namespace
