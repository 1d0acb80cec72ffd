// The records of the A/B tests: a client test with its group, a server test, the changes the
// refresh finds between stored and received tests, and the base of every metadata record.
//
// Texts are optional: the service may leave any of them out, and a missing publish id must reach
// the analytics as a parameter without value, not as an empty text. Tests travel as shared
// objects: the stored state, the lists it hands out and the listeners see the same test.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/reflection/fwd.h"
#include "runtime/json/JsonAttributes.h"
#include "runtime/json/JsonValue.h"

namespace VantrelModules::VantrelCloud::Api {
struct AbTestDTO;
}

namespace VantrelModules::AbTesting {

using Text = std::optional<std::string>;

// One client test instance as received and stored. Keys: "_id", "publishId", "definitionVersion",
// "definitionHash", "group".
class AbTest final : public IJsonSerializationCallback {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.AbTesting.AbTest";
    static void Describe(core::reflection::Registry& registry);

    // Keys: "_id", "control", "config".
    struct GroupData {
        static constexpr std::string_view QualifiedName = "VantrelModules.AbTesting.AbTest+GroupData";
        static void Describe(core::reflection::Registry& registry);

        Text Id;
        bool IsControlGroup = false;
        // The group's values for the test type's metadata record; none when the service sent none.
        JSON::HashtablePtr MetaData;
    };

    // Copies id, publish id, definition version and hash, and the group's id, "config" table (shared)
    // and "control" flag; the definition name and the group's name are not kept. A record without a
    // group gives an empty group.
    static std::shared_ptr<AbTest> FromDto(const VantrelCloud::Api::AbTestDTO& dto);
    std::shared_ptr<VantrelCloud::Api::AbTestDTO> ToDto() const;

    // The qualified class name, "-id-", then the id (diagnostics).
    std::string ToString() const;
    // The group's id; none when the group has none.
    Text GroupId() const { return Group ? Group->Id : Text(); }

    // A stored test whose group was written as null reads with an empty group, so Group is never null.
    void PreSerialize() override {}
    void PostDeserialize() override;

    Text Id;
    Text PublishId;
    std::int32_t DefinitionVersion = 0;
    Text DefinitionHash;
    std::shared_ptr<GroupData> Group = std::make_shared<GroupData>();
};

using AbTestPtr = std::shared_ptr<AbTest>;

// The stored active test and the received test with the same id and another group.
struct AbTestChange {
    AbTestChange(AbTestPtr previousTest, AbTestPtr newTest) : PreviousTest(std::move(previousTest)), NewTest(std::move(newTest)) {}
    AbTestPtr PreviousTest;
    AbTestPtr NewTest;
};

// One server test as it came with a response. Keys: "groupId", "publishId", "testId",
// "assetBundle", "scheduledFeature", "config", "endPoint".
struct AbServerTest {
    static constexpr std::string_view QualifiedName = "VantrelModules.AbTesting.AbServerTest";
    static void Describe(core::reflection::Registry& registry);

    Text AbTestGroupId;
    Text PublishId;
    Text AbTestId;
    // What the test concerns, each when it concerns one.
    Text AssetBundle;
    Text ScheduledFeature;
    Text Config;
    // The endpoint path of the response the test came with.
    Text EndPointUrl;
};

using AbServerTestPtr = std::shared_ptr<AbServerTest>;

struct AbServerTestChange {
    AbServerTestChange(AbServerTestPtr previousTest, AbServerTestPtr newTest)
        : PreviousTest(std::move(previousTest)), NewTest(std::move(newTest)) {}
    AbServerTestPtr PreviousTest;
    AbServerTestPtr NewTest;
};

// The base of every metadata record type. A record registers its properties with their JSON keys
// (`.Base<AbTestMetaData>()` and `JsonSerializable`); the group's "config" table decodes into it,
// and its keyed properties make the definition text of its test type.
class AbTestMetaData {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.AbTesting.AbTestMetaData";
    static void Describe(core::reflection::Registry& registry);
    virtual ~AbTestMetaData() = default;
};

}  // namespace VantrelModules::AbTesting
