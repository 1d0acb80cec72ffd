/*
 * Holds the schedule of a feature instance and pairs it with the server time of its activation. A
 * schedule enters from the wire through FromScheduledFeature or from storage through the
 * properties in Describe. Metadata comes only with the first path, since Describe does not list
 * it. Copies handed out by the two Clone methods are independent of their source, whereas a record
 * fresh from the wire still shares its metadata table with it.
 */
#include "services/liveops/features/data/FeatureData.h"

#include "core/reflection/Registry.h"
#include "runtime/json/JsonAttributes.h"
#include "services/web/records/LiveOpsRecords.h"

namespace VantrelModules::FeatureManager {

void FeatureData::Describe(core::reflection::Registry& registry) {
    registry.Class<FeatureData>()
        .Constructor<>()
        .Property("Id", &FeatureData::Id, JsonSerializable("id"))
        .Property("Type", &FeatureData::Type, JsonSerializable("type"))
        .Property("StartUnixTime", &FeatureData::StartUnixTime, JsonSerializable("startAt"))
        .Property("EndUnixTime", &FeatureData::EndUnixTime, JsonSerializable("endAt"))
        .Property("MaxDuration", &FeatureData::MaxDuration, JsonSerializable("maxDuration"))
        .Property("MinDuration", &FeatureData::MinDuration, JsonSerializable("minDuration"));
}

FeatureData::FeatureData() : MetaData(JSON::Hashtable::Make()) {}

std::shared_ptr<FeatureData> FeatureData::FromScheduledFeature(const VantrelCloud::Api::ScheduledFeatureDTO& dto) {
    auto data = std::make_shared<FeatureData>();
    // An absent id or type becomes an empty string, so later code cannot tell a missing value from
    // an empty one.
    data->Id = dto.Id.value_or(std::string());
    data->Type = dto.Type.value_or(std::string());
    data->StartUnixTime = dto.StartAt;
    // Taken over unchanged, even at 0 or below; CorrectedEndUnixTime is what turns such a value
    // into NoEnd, so comparisons should go through it.
    data->EndUnixTime = dto.EndAt;
    data->MaxDuration = dto.MaxDuration;
    data->MinDuration = dto.MinDuration;
    // The wire's table itself: callers alias it. A record without one keeps the empty table.
    if (dto.Meta) data->MetaData = dto.Meta;
    data->MetaVersion = dto.MetaVersion;
    return data;
}

std::shared_ptr<FeatureData> FeatureData::Clone() const {
    // The copy constructor duplicates only the pointer to the metadata, so at this point both
    // objects share one table. The next line must replace it, or a change to the copy's metadata
    // would show in the original. A null table becomes an empty one in the copy.
    auto copy = std::make_shared<FeatureData>(*this);
    copy->MetaData = MetaData ? JSON::JsonValue(MetaData).DeepCopy().asHashtable() : JSON::Hashtable::Make();
    return copy;
}

void FeatureInstanceActivationData::Describe(core::reflection::Registry& registry) {
    registry.Class<FeatureInstanceActivationData>()
        .Constructor<>()
        .Property("ActivatedFeatureData", &FeatureInstanceActivationData::ActivatedFeatureData, JsonSerializable("afd"))
        .Property("ActivationServerTimeStamp", &FeatureInstanceActivationData::ActivationServerTimeStamp,
                  JsonSerializable("ast"));
}

FeatureInstanceActivationData::FeatureInstanceActivationData() : ActivatedFeatureData(std::make_shared<FeatureData>()) {}

FeatureInstanceActivationData::FeatureInstanceActivationData(std::shared_ptr<FeatureData> featureData,
                                                             std::int32_t activationServerTimeStamp)
    : ActivatedFeatureData(std::move(featureData)), ActivationServerTimeStamp(activationServerTimeStamp) {}

std::shared_ptr<FeatureInstanceActivationData> FeatureInstanceActivationData::Clone() const {
    // Null feature data is passed on as null rather than replaced by an empty object, unlike in
    // the default constructor.
    return std::make_shared<FeatureInstanceActivationData>(ActivatedFeatureData ? ActivatedFeatureData->Clone() : nullptr,
                                                           ActivationServerTimeStamp);
}

}  // namespace VantrelModules::FeatureManager
