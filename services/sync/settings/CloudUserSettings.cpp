// The merge's working copy of a cloud record.
#include "services/sync/settings/CloudUserSettings.h"

#include "core/reflection/Registry.h"
#include "runtime/json/JsonAttributes.h"

namespace Vantrel {

namespace JSON = VantrelModules::JSON;

void CloudUserSettings::Describe(core::reflection::Registry& registry) {
    registry.Class<CloudUserSettings>()
        .Constructor<>()
        .Property("CloudId", &CloudUserSettings::CloudId, JsonSerializable("_id"))
        .Property("UserId", &CloudUserSettings::UserId, JsonSerializable("userId"))
        .Property("Version", &CloudUserSettings::Version, JsonSerializable("version"))
        .Property("Private", &CloudUserSettings::Private, JsonSerializable("privateSettings"))
        .Property("Public", &CloudUserSettings::Public, JsonSerializable("publicSettings"));
}

// The tree-level equivalent of writing the record as text and reading it back: a deep copy, with
// the same members (the tables are already JSON trees).
CloudUserSettings CloudUserSettings::FromRecord(const VantrelModules::VantrelCloud::Api::UserSettingsDTO& record) {
    CloudUserSettings copy;
    copy.CloudId = record.Id;
    copy.UserId = record.UserId;
    copy.Version = record.Version;
    if (record.PrivateSettings) copy.Private = JSON::JsonValue(record.PrivateSettings).DeepCopy().asHashtable();
    if (record.PublicSettings) copy.Public = JSON::JsonValue(record.PublicSettings).DeepCopy().asHashtable();
    return copy;
}

}  // namespace Vantrel
