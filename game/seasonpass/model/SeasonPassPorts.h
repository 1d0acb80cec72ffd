// What the season pass asks of the game it runs in: whether the player may take part, and how
// stored metadata of an older version is brought up to date.
#pragma once

#include <cstdint>

#include "runtime/json/JsonValue.h"

namespace VantrelModules::SeasonPass {

class IProgressionRequirements {
public:
    virtual ~IProgressionRequirements() = default;
    virtual bool AreRequirementsMet() = 0;
};

class ISeasonPassMetadataUpgrader {
public:
    virtual ~ISeasonPassMetadataUpgrader() = default;
    // The table rewritten from fromVersion to toVersion.
    virtual JSON::HashtablePtr UpgradeMetadata(JSON::HashtablePtr metaData, std::int32_t fromVersion, std::int32_t toVersion) = 0;
};

}  // namespace VantrelModules::SeasonPass
