// The records of the live-operations downloads: configuration, features and their schedule, A/B tests,
// the asset-bundle list and engagement rewards.
#pragma once

#include "core/reflection/fwd.h"
#include "services/web/records/ICloudDto.h"
#include "services/web/records/RecordTypes.h"

namespace VantrelModules::VantrelCloud::Api {

// ---- common ------------------------------------------------------------------------------------

// One A/B test group that the service applied to an answer.
struct MetaDataAbTests : ICloudDto {
    BUBBLES_WEB_RECORD(MetaDataAbTests);
    Text PublishId;  // "publishId"
    Text TestId;     // "testId"
    Text GroupId;    // "groupId"
};

// The common response key "metaData" read as a record; the request core reads the same value as a
// free object for its metadata handlers.
struct MetaData : ICloudDto {
    BUBBLES_WEB_RECORD(MetaData);
    RecordList<MetaDataAbTests> AbTests;  // "abTests"
};

// ---- configuration -----------------------------------------------------------------------------

struct ConfigurationGetParameters : ICloudDto {
    BUBBLES_WEB_RECORD(ConfigurationGetParameters);
    std::int32_t Version = 0;        // "version", of the configuration already held
    FreeObject TargetingParameters;  // "targetingParameters"
};

struct ConfigurationGetResult : ICloudDto {
    BUBBLES_WEB_RECORD(ConfigurationGetResult);
    FreeObject Configuration;        // "configuration"
    Nested<Api::MetaData> MetaData;  // "metaData"
};

// ---- features and scheduled features (the same shape, key for key) -----------------------------

// One feature instance.
struct FeatureDTO : ICloudDto {
    BUBBLES_WEB_RECORD(FeatureDTO);
    Text Id;                       // "id", not "_id"
    Text Type;                     // "type"
    Text Name;                     // "name"
    std::int64_t StartAt = 0;      // "startAt"
    std::int64_t EndAt = 0;        // "endAt"
    std::int32_t MaxDuration = 0;  // "maxDuration"
    std::int32_t MinDuration = 0;  // "minDuration"
    FreeObject Meta;               // "meta"
    std::int32_t MetaVersion = 0;  // "metaVersion"
};

// One scheduled feature instance.
struct ScheduledFeatureDTO : ICloudDto {
    BUBBLES_WEB_RECORD(ScheduledFeatureDTO);
    Text Id;                       // "id", not "_id"
    Text Type;                     // "type"
    Text Name;                     // "name"
    std::int64_t StartAt = 0;      // "startAt"
    std::int64_t EndAt = 0;        // "endAt"
    std::int32_t MaxDuration = 0;  // "maxDuration"
    std::int32_t MinDuration = 0;  // "minDuration"
    FreeObject Meta;               // "meta"
    std::int32_t MetaVersion = 0;  // "metaVersion"
};

struct FeaturesGetParameters : ICloudDto {
    BUBBLES_WEB_RECORD(FeaturesGetParameters);
    Map<std::int32_t> AcceptedVersions;  // "acceptedVersions", the metadata version held for each feature
    FreeObject TargetingParameters;      // "targetingParameters"
    List<std::string> Running;           // "running", ids of the instances active now
};

struct ScheduledFeaturesGetParameters : ICloudDto {
    BUBBLES_WEB_RECORD(ScheduledFeaturesGetParameters);
    Map<std::int32_t> AcceptedVersions;  // "acceptedVersions", the metadata version held for each feature
    FreeObject TargetingParameters;      // "targetingParameters"
    List<std::string> Running;           // "running", ids of the instances active now
};

struct FeaturesGetResult : ICloudDto {
    BUBBLES_WEB_RECORD(FeaturesGetResult);
    RecordList<FeatureDTO> Upcoming;     // "upcoming"
    RecordList<FeatureDTO> Available;    // "available"
    RecordList<FeatureDTO> Unavailable;  // "unavailable"
    RecordList<FeatureDTO> Unsupported;  // "unsupported"
    Nested<Api::MetaData> MetaData;      // "metaData"
};

struct ScheduledFeaturesGetResult : ICloudDto {
    BUBBLES_WEB_RECORD(ScheduledFeaturesGetResult);
    RecordList<ScheduledFeatureDTO> Upcoming;     // "upcoming"
    RecordList<ScheduledFeatureDTO> Available;    // "available"
    RecordList<ScheduledFeatureDTO> Unavailable;  // "unavailable"
    RecordList<ScheduledFeatureDTO> Unsupported;  // "unsupported"
    Nested<Api::MetaData> MetaData;               // "metaData"
};

// ---- A/B tests ---------------------------------------------------------------------------------

struct AbTestsGetParameters : ICloudDto {
    BUBBLES_WEB_RECORD(AbTestsGetParameters);
    List<std::string> Running;          // "running", ids of the active tests
    List<std::string> SupportedHashes;  // "supportedHashes", type ids of the test kinds this game runs
    FreeObject TargetingParameters;     // "targetingParameters"
};

struct AbTestGroupDTO : ICloudDto {
    BUBBLES_WEB_RECORD(AbTestGroupDTO);
    Text Id;               // "_id"
    bool Control = false;  // "control"
    FreeObject Config;     // "config"
    Text Name;             // "name"
};

// A test together with the one group this player is in.
struct AbTestDTO : ICloudDto {
    BUBBLES_WEB_RECORD(AbTestDTO);
    Text Id;                             // "_id"
    Text PublishId;                      // "publishId"
    std::int32_t DefinitionVersion = 0;  // "definitionVersion"
    Text DefinitionHash;                 // "definitionHash"
    Text DefinitionName;                 // "definitionName"
    Nested<AbTestGroupDTO> Group;        // "group"
};

struct AbTestsGetResult : ICloudDto {
    BUBBLES_WEB_RECORD(AbTestsGetResult);
    RecordList<AbTestDTO> Tests;  // "tests"
};

struct AbTestsGetInfoParameters : ICloudDto {
    BUBBLES_WEB_RECORD(AbTestsGetInfoParameters);
    List<std::string> Ids;     // "ids"
    List<std::string> Fields;  // "fields", the names of the fields asked for
};

// A test with all its groups; unlike AbTestDTO its definition version may be absent.
struct AbTestInfoDTO : ICloudDto {
    BUBBLES_WEB_RECORD(AbTestInfoDTO);
    Text Id;                                        // "_id"
    Text PublishId;                                 // "publishId"
    std::optional<std::int32_t> DefinitionVersion;  // "definitionVersion", left out when not set
    Text DefinitionHash;                            // "definitionHash"
    Text DefinitionName;                            // "definitionName"
    RecordList<AbTestGroupDTO> Groups;              // "groups"
};

struct AbTestsInfoResult : ICloudDto {
    BUBBLES_WEB_RECORD(AbTestsInfoResult);
    RecordList<AbTestInfoDTO> Tests;  // "tests"
};

// ---- asset bundles -----------------------------------------------------------------------------

struct AssetBundlesGetParameters : ICloudDto {
    BUBBLES_WEB_RECORD(AssetBundlesGetParameters);
    std::int32_t Version = 0;        // "version", of the list already held
    FreeObject TargetingParameters;  // "targetingParameters"
};

// One downloadable bundle; the map key names it. Its keys begin with a capital letter.
struct AssetBundleDTO : ICloudDto {
    BUBBLES_WEB_RECORD(AssetBundleDTO);
    Text URL;         // "URL"
    Text Filename;    // "Filename"
    Text UpdatedAt;   // "UpdatedAt"
    Text ExternalId;  // "ExternalId"
};

struct AssetBundlesGetResult : ICloudDto {
    BUBBLES_WEB_RECORD(AssetBundlesGetResult);
    std::int32_t Version = 0;                           // "version"
    Map<std::shared_ptr<AssetBundleDTO>> AssetBundles;  // "assetBundles"
    Nested<Api::MetaData> MetaData;                     // "metaData"
};

// ---- engagement rewards ------------------------------------------------------------------------

struct EngagementRewardGetParameters : ICloudDto {
    BUBBLES_WEB_RECORD(EngagementRewardGetParameters);
    Text RewardId;  // "rewardId"
};

struct EngagementRewardClaimParameters : ICloudDto {
    BUBBLES_WEB_RECORD(EngagementRewardClaimParameters);
    Text RewardId;  // "rewardId"
};

struct EngagementRewardPrizeDTO : ICloudDto {
    BUBBLES_WEB_RECORD(EngagementRewardPrizeDTO);
    std::int32_t Amount = 0;  // "amount"
    Text Name;                // "name"
    Text GameEnum;            // "gameEnum"
};

struct EngagementRewardDTO : ICloudDto {
    BUBBLES_WEB_RECORD(EngagementRewardDTO);
    Text CampaignId;                              // "campaignId"
    Text RewardId;                                // "rewardId"
    Text Network;                                 // "network"
    RecordList<EngagementRewardPrizeDTO> Prizes;  // "prizes"
    Text ClaimedByDeviceId;                       // "claimedByDeviceId"
    Text ClaimedAt;                               // "claimedAt"
    std::optional<bool> Rejected;                 // "rejected", left out when not set
    std::optional<bool> CanClaim;                 // "canClaim", left out when not set
};

struct EngagementRewardGetResult : ICloudDto {
    BUBBLES_WEB_RECORD(EngagementRewardGetResult);
    Nested<EngagementRewardDTO> Reward;  // "reward"
};

struct EngagementRewardClaimResult : ICloudDto {
    BUBBLES_WEB_RECORD(EngagementRewardClaimResult);
    bool Claimed = false;  // "claimed"
};

// Registers the records above, in this order.
void DescribeLiveOpsRecords(core::reflection::Registry& registry);

}  // namespace VantrelModules::VantrelCloud::Api
