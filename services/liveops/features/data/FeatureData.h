// One scheduled feature instance (FeatureData) and what an instance was activated from
// (FeatureInstanceActivationData).
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "core/reflection/fwd.h"
#include "runtime/json/JsonValue.h"

namespace VantrelModules::VantrelCloud::Api {
struct ScheduledFeatureDTO;
}

namespace VantrelModules::FeatureManager {

// Stored as {"id", "type", "startAt", "endAt", "maxDuration", "minDuration"}; the metadata is not
// stored here (it lives in the metadata cache), so a FeatureData read back has an empty metadata
// table and version 0.
class FeatureData {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.FeatureManager.FeatureData";
    static void Describe(core::reflection::Registry& registry);

    // The end a feature without an end date has: no clock reaches it.
    static constexpr std::int64_t NoEnd = std::numeric_limits<std::int64_t>::max();

    // Every field zero or empty; the metadata an empty table.
    FeatureData();

    // A copy of the wire record: the "meta" table itself (not a copy) and "metaVersion"; the
    // wire's "name" is not kept.
    static std::shared_ptr<FeatureData> FromScheduledFeature(const VantrelCloud::Api::ScheduledFeatureDTO& dto);

    // A copy that shares nothing (the metadata table deep-copied).
    std::shared_ptr<FeatureData> Clone() const;

    // EndUnixTime when it is above 0, else NoEnd.
    std::int64_t CorrectedEndUnixTime() const { return EndUnixTime > 0 ? EndUnixTime : NoEnd; }
    // Ends the instance at a 32-bit time stamp (a handler ends a withdrawn instance at the
    // current server time).
    void SetEndUnixTime(std::int32_t timeStamp) { EndUnixTime = timeStamp; }

    std::string Id;                     // "id"; client-made instances begin with "local-"
    std::string Type;                   // "type", a handler's FeatureType
    std::int64_t StartUnixTime = 0;     // "startAt"
    std::int64_t EndUnixTime = 0;       // "endAt"; below 1: no end date
    std::int32_t MaxDuration = 0;       // "maxDuration", seconds
    std::int32_t MinDuration = 0;       // "minDuration", seconds
    JSON::HashtablePtr MetaData;        // not stored; null once the metadata cache has no entry for the id
    std::int32_t MetaVersion = 0;       // not stored
};

// Stored as {"afd": FeatureData, "ast": server time at activation}.
class FeatureInstanceActivationData {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.FeatureManager.FeatureInstanceActivationData";
    static void Describe(core::reflection::Registry& registry);

    // For reading: an empty FeatureData, so that a record without "afd" still has one.
    FeatureInstanceActivationData();
    FeatureInstanceActivationData(std::shared_ptr<FeatureData> featureData, std::int32_t activationServerTimeStamp);

    std::shared_ptr<FeatureInstanceActivationData> Clone() const;

    std::shared_ptr<FeatureData> ActivatedFeatureData;  // "afd"
    std::int32_t ActivationServerTimeStamp = 0;         // "ast"
};

}  // namespace VantrelModules::FeatureManager
