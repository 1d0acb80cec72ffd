// The identity of an instance the client makes for itself: an id that begins with "local-" and
// the metadata {"isLocal": true}.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/json/JsonValue.h"

namespace VantrelModules::FeatureManager {

class LocalFeature {
public:
    static constexpr std::string_view LOCAL_FEATURE_INSTANCE_PREFIX = "local-";

    explicit LocalFeature(std::string id) : Id(std::move(id)), MetaData(JSON::Hashtable::Make({{"isLocal", true}})) {}
    // "local-" and the server time in decimal.
    static LocalFeature CreateFromServerTime(std::int32_t serverTime) {
        return LocalFeature(std::string(LOCAL_FEATURE_INSTANCE_PREFIX) + std::to_string(serverTime));
    }
    static LocalFeature CreateFromFeatureInstanceIdentifier(std::string featureInstanceIdentifier) {
        return LocalFeature(std::move(featureInstanceIdentifier));
    }
    // The id begins with "local-".
    static bool IsLocalFeature(std::string_view featureInstanceId) { return featureInstanceId.starts_with(LOCAL_FEATURE_INSTANCE_PREFIX); }

    std::string Id;
    JSON::HashtablePtr MetaData;  // a new table for each local feature
};

}  // namespace VantrelModules::FeatureManager
