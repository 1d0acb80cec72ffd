/*
 * Maps the A/B records to their JSON keys and copies client tests to and from the web service's
 * records. Service data enters through FromDto, while stored tests are read by the keys registered
 * here, so renaming a key makes values stored under the old one unreadable. Both ways in leave a
 * test with a group object.
 */
#include "services/liveops/abtests/AbTestRecords.h"

#include "core/reflection/ClassBuilder.h"
#include "services/web/records/LiveOpsRecords.h"

namespace VantrelModules::AbTesting {

namespace Api = VantrelCloud::Api;

void AbTest::GroupData::Describe(core::reflection::Registry& registry) {
    registry.Class<GroupData>()
        .Constructor<>()
        .Property("Id", &GroupData::Id, JsonSerializable("_id"))
        .Property("IsControlGroup", &GroupData::IsControlGroup, JsonSerializable("control"))
        .Property("MetaData", &GroupData::MetaData, JsonSerializable("config"));
}

void AbTest::Describe(core::reflection::Registry& registry) {
    registry.Class<AbTest>()
        .Implements<IJsonSerializationCallback>()
        .Constructor<>()
        .Property("Id", &AbTest::Id, JsonSerializable("_id"))
        .Property("PublishId", &AbTest::PublishId, JsonSerializable("publishId"))
        .Property("DefinitionVersion", &AbTest::DefinitionVersion, JsonSerializable("definitionVersion"))
        .Property("DefinitionHash", &AbTest::DefinitionHash, JsonSerializable("definitionHash"))
        .Property("Group", &AbTest::Group, JsonSerializable("group"));
}

std::shared_ptr<AbTest> AbTest::FromDto(const Api::AbTestDTO& dto) {
    auto test = std::make_shared<AbTest>();
    test->Id = dto.Id;
    test->PublishId = dto.PublishId;
    test->DefinitionVersion = dto.DefinitionVersion;
    test->DefinitionHash = dto.DefinitionHash;
    // The new test already owns an empty group. Without one in the record it stays as it is: no
    // id, no config and not a control group, so the model treats the test as one for a listener.
    if (dto.Group) {
        test->Group->Id = dto.Group->Id;
        test->Group->MetaData = dto.Group->Config;
        test->Group->IsControlGroup = dto.Group->Control;
    }
    return test;
}

std::shared_ptr<Api::AbTestDTO> AbTest::ToDto() const {
    auto dto = std::make_shared<Api::AbTestDTO>();
    dto->Id = Id;
    dto->PublishId = PublishId;
    dto->DefinitionVersion = DefinitionVersion;
    dto->DefinitionHash = DefinitionHash;
    // The result has a group even when the test has none. The names that FromDto leaves out stay
    // unset here too.
    auto group = std::make_shared<Api::AbTestGroupDTO>();
    if (Group) {
        group->Id = Group->Id;
        group->Config = Group->MetaData;
        group->Control = Group->IsControlGroup;
    }
    dto->Group = std::move(group);
    return dto;
}

// Id "t7" gives "VantrelModules.AbTesting.AbTest-id-t7"; without an id the text ends in "-id-".
std::string AbTest::ToString() const { return std::string(QualifiedName) + "-id-" + Id.value_or(""); }

void AbTest::PostDeserialize() {
    // A null "group" in the JSON replaces the member's default object. The model reads
    // Group->IsControlGroup without a check, so the empty group must be put back here.
    if (!Group) Group = std::make_shared<GroupData>();
}

// "config" is a plain text here, unlike the table in a client test's group.
void AbServerTest::Describe(core::reflection::Registry& registry) {
    registry.Class<AbServerTest>()
        .Constructor<>()
        .Property("AbTestGroupId", &AbServerTest::AbTestGroupId, JsonSerializable("groupId"))
        .Property("PublishId", &AbServerTest::PublishId, JsonSerializable("publishId"))
        .Property("AbTestId", &AbServerTest::AbTestId, JsonSerializable("testId"))
        .Property("AssetBundle", &AbServerTest::AssetBundle, JsonSerializable("assetBundle"))
        .Property("ScheduledFeature", &AbServerTest::ScheduledFeature, JsonSerializable("scheduledFeature"))
        .Property("Config", &AbServerTest::Config, JsonSerializable("config"))
        .Property("EndPointUrl", &AbServerTest::EndPointUrl, JsonSerializable("endPoint"));
}

// The base has no properties, so it adds no keys to the records derived from it.
void AbTestMetaData::Describe(core::reflection::Registry& registry) { registry.Class<AbTestMetaData>().Constructor<>(); }

}  // namespace VantrelModules::AbTesting
