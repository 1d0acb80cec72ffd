// The JSON forms of the live-operations download records.
#include "services/web/records/LiveOpsRecords.h"

#include "services/web/records/RecordRegistration.h"

namespace VantrelModules::VantrelCloud::Api {

// Maps the live-operations records to JSON keys: configuration, features, A/B tests, asset bundles
// and engagement rewards. Each area has request parameters, an answer and the smaller records
// between them, and DescribeLiveOpsRecords calls the Describe methods area by area. No record here
// names a base, so each lists its full set of keys, and types with the same shape repeat them. A
// key changed in one of those has to be changed in its twin as well, and nothing checks that the
// two still agree.
void MetaDataAbTests::Describe(core::reflection::Registry& registry) {
    DescribeRecord<MetaDataAbTests>(registry)
        .BUBBLES_RECORD_KEY(MetaDataAbTests, PublishId, "publishId")
        .BUBBLES_RECORD_KEY(MetaDataAbTests, TestId, "testId")
        .BUBBLES_RECORD_KEY(MetaDataAbTests, GroupId, "groupId");
}

// Has the single key "abTests". The configuration, feature and asset bundle answers each carry a
// "metaData" key beside their own content.
void MetaData::Describe(core::reflection::Registry& registry) {
    DescribeRecord<MetaData>(registry)
        .BUBBLES_RECORD_KEY(MetaData, AbTests, "abTests");
}

// Sends "version" and "targetingParameters", the same pair of keys as the asset bundle request,
// though the two types are independent.
void ConfigurationGetParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<ConfigurationGetParameters>(registry)
        .BUBBLES_RECORD_KEY(ConfigurationGetParameters, Version, "version")
        .BUBBLES_RECORD_KEY(ConfigurationGetParameters, TargetingParameters, "targetingParameters");
}

// Inside this record MetaData is the name of a member as well as of a record type; the macro is
// given the member, and the key starts with a small letter.
void ConfigurationGetResult::Describe(core::reflection::Registry& registry) {
    DescribeRecord<ConfigurationGetResult>(registry)
        .BUBBLES_RECORD_KEY(ConfigurationGetResult, Configuration, "configuration")
        .BUBBLES_RECORD_KEY(ConfigurationGetResult, MetaData, "metaData");
}

// The identifier is "id" here, without the underscore that the A/B test records use in "_id".
// Copying a line from one area to the other would leave Id unset, as the service's key would then
// be undeclared and ignored.
void FeatureDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<FeatureDTO>(registry)
        .BUBBLES_RECORD_KEY(FeatureDTO, Id, "id")
        .BUBBLES_RECORD_KEY(FeatureDTO, Type, "type")
        .BUBBLES_RECORD_KEY(FeatureDTO, Name, "name")
        .BUBBLES_RECORD_KEY(FeatureDTO, StartAt, "startAt")
        .BUBBLES_RECORD_KEY(FeatureDTO, EndAt, "endAt")
        .BUBBLES_RECORD_KEY(FeatureDTO, MaxDuration, "maxDuration")
        .BUBBLES_RECORD_KEY(FeatureDTO, MinDuration, "minDuration")
        .BUBBLES_RECORD_KEY(FeatureDTO, Meta, "meta")
        .BUBBLES_RECORD_KEY(FeatureDTO, MetaVersion, "metaVersion");
}

// Has the same nine keys as FeatureDTO, in the same order, but is a type of its own. A key added
// to one and forgotten in the other would be read for plain features and silently dropped for
// scheduled ones, or the reverse.
void ScheduledFeatureDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<ScheduledFeatureDTO>(registry)
        .BUBBLES_RECORD_KEY(ScheduledFeatureDTO, Id, "id")
        .BUBBLES_RECORD_KEY(ScheduledFeatureDTO, Type, "type")
        .BUBBLES_RECORD_KEY(ScheduledFeatureDTO, Name, "name")
        .BUBBLES_RECORD_KEY(ScheduledFeatureDTO, StartAt, "startAt")
        .BUBBLES_RECORD_KEY(ScheduledFeatureDTO, EndAt, "endAt")
        .BUBBLES_RECORD_KEY(ScheduledFeatureDTO, MaxDuration, "maxDuration")
        .BUBBLES_RECORD_KEY(ScheduledFeatureDTO, MinDuration, "minDuration")
        .BUBBLES_RECORD_KEY(ScheduledFeatureDTO, Meta, "meta")
        .BUBBLES_RECORD_KEY(ScheduledFeatureDTO, MetaVersion, "metaVersion");
}

// "running" travels with the accepted versions and the targeting parameters, so one request states
// both what the client can handle and what it already has under way.
void FeaturesGetParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<FeaturesGetParameters>(registry)
        .BUBBLES_RECORD_KEY(FeaturesGetParameters, AcceptedVersions, "acceptedVersions")
        .BUBBLES_RECORD_KEY(FeaturesGetParameters, TargetingParameters, "targetingParameters")
        .BUBBLES_RECORD_KEY(FeaturesGetParameters, Running, "running");
}

// Twin of FeaturesGetParameters, with the same three keys.
void ScheduledFeaturesGetParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<ScheduledFeaturesGetParameters>(registry)
        .BUBBLES_RECORD_KEY(ScheduledFeaturesGetParameters, AcceptedVersions, "acceptedVersions")
        .BUBBLES_RECORD_KEY(ScheduledFeaturesGetParameters, TargetingParameters, "targetingParameters")
        .BUBBLES_RECORD_KEY(ScheduledFeaturesGetParameters, Running, "running");
}

// Sorts the features into four separate keys, "upcoming", "available", "unavailable" and
// "unsupported". A key the answer does not contain leaves its member as it was, so read into a new
// record: a reused one could keep the features of an earlier answer.
void FeaturesGetResult::Describe(core::reflection::Registry& registry) {
    DescribeRecord<FeaturesGetResult>(registry)
        .BUBBLES_RECORD_KEY(FeaturesGetResult, Upcoming, "upcoming")
        .BUBBLES_RECORD_KEY(FeaturesGetResult, Available, "available")
        .BUBBLES_RECORD_KEY(FeaturesGetResult, Unavailable, "unavailable")
        .BUBBLES_RECORD_KEY(FeaturesGetResult, Unsupported, "unsupported")
        .BUBBLES_RECORD_KEY(FeaturesGetResult, MetaData, "metaData");
}

// Same five keys as FeaturesGetResult; the type differs so that the scheduled features have an
// answer of their own.
void ScheduledFeaturesGetResult::Describe(core::reflection::Registry& registry) {
    DescribeRecord<ScheduledFeaturesGetResult>(registry)
        .BUBBLES_RECORD_KEY(ScheduledFeaturesGetResult, Upcoming, "upcoming")
        .BUBBLES_RECORD_KEY(ScheduledFeaturesGetResult, Available, "available")
        .BUBBLES_RECORD_KEY(ScheduledFeaturesGetResult, Unavailable, "unavailable")
        .BUBBLES_RECORD_KEY(ScheduledFeaturesGetResult, Unsupported, "unsupported")
        .BUBBLES_RECORD_KEY(ScheduledFeaturesGetResult, MetaData, "metaData");
}

// States what the client supports through "supportedHashes", where the feature requests use
// "acceptedVersions"; "running" and "targetingParameters" are the same keys in all three.
void AbTestsGetParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<AbTestsGetParameters>(registry)
        .BUBBLES_RECORD_KEY(AbTestsGetParameters, Running, "running")
        .BUBBLES_RECORD_KEY(AbTestsGetParameters, SupportedHashes, "supportedHashes")
        .BUBBLES_RECORD_KEY(AbTestsGetParameters, TargetingParameters, "targetingParameters");
}

// Carries its own "_id" and "name" apart from those of the test, so a group's identifier must not
// be taken for the test's.
void AbTestGroupDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<AbTestGroupDTO>(registry)
        .BUBBLES_RECORD_KEY(AbTestGroupDTO, Id, "_id")
        .BUBBLES_RECORD_KEY(AbTestGroupDTO, Control, "control")
        .BUBBLES_RECORD_KEY(AbTestGroupDTO, Config, "config")
        .BUBBLES_RECORD_KEY(AbTestGroupDTO, Name, "name");
}

// "publishId" is a key beside "_id", and the definition is described by three more: version, hash
// and name. "group" is in the singular, whereas AbTestInfoDTO has "groups".
void AbTestDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<AbTestDTO>(registry)
        .BUBBLES_RECORD_KEY(AbTestDTO, Id, "_id")
        .BUBBLES_RECORD_KEY(AbTestDTO, PublishId, "publishId")
        .BUBBLES_RECORD_KEY(AbTestDTO, DefinitionVersion, "definitionVersion")
        .BUBBLES_RECORD_KEY(AbTestDTO, DefinitionHash, "definitionHash")
        .BUBBLES_RECORD_KEY(AbTestDTO, DefinitionName, "definitionName")
        .BUBBLES_RECORD_KEY(AbTestDTO, Group, "group");
}

// The answer has no "metaData", unlike the feature, configuration and asset bundle answers.
void AbTestsGetResult::Describe(core::reflection::Registry& registry) {
    DescribeRecord<AbTestsGetResult>(registry)
        .BUBBLES_RECORD_KEY(AbTestsGetResult, Tests, "tests");
}

// Asks by "ids" and also names the "fields" wanted. Members of AbTestInfoDTO whose keys are absent
// from the answer keep their defaults.
void AbTestsGetInfoParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<AbTestsGetInfoParameters>(registry)
        .BUBBLES_RECORD_KEY(AbTestsGetInfoParameters, Ids, "ids")
        .BUBBLES_RECORD_KEY(AbTestsGetInfoParameters, Fields, "fields");
}

// Shares its first five keys with AbTestDTO and differs in the last, "groups" for "group". Read
// into the wrong one of the two types, an answer would fill everything but the group data, without
// an error.
void AbTestInfoDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<AbTestInfoDTO>(registry)
        .BUBBLES_RECORD_KEY(AbTestInfoDTO, Id, "_id")
        .BUBBLES_RECORD_KEY(AbTestInfoDTO, PublishId, "publishId")
        .BUBBLES_RECORD_KEY(AbTestInfoDTO, DefinitionVersion, "definitionVersion")
        .BUBBLES_RECORD_KEY(AbTestInfoDTO, DefinitionHash, "definitionHash")
        .BUBBLES_RECORD_KEY(AbTestInfoDTO, DefinitionName, "definitionName")
        .BUBBLES_RECORD_KEY(AbTestInfoDTO, Groups, "groups");
}

// Uses the same outer key, "tests", as AbTestsGetResult, so the outer key alone does not tell the
// two answers apart.
void AbTestsInfoResult::Describe(core::reflection::Registry& registry) {
    DescribeRecord<AbTestsInfoResult>(registry)
        .BUBBLES_RECORD_KEY(AbTestsInfoResult, Tests, "tests");
}

void AssetBundlesGetParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<AssetBundlesGetParameters>(registry)
        .BUBBLES_RECORD_KEY(AssetBundlesGetParameters, Version, "version")
        .BUBBLES_RECORD_KEY(AssetBundlesGetParameters, TargetingParameters, "targetingParameters");
}

// These keys begin with capitals, "URL" being all capitals, unlike the other keys in this group.
// They have to stay as the service spells them; bringing them into line with the rest would change
// the JSON form.
void AssetBundleDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<AssetBundleDTO>(registry)
        .BUBBLES_RECORD_KEY(AssetBundleDTO, URL, "URL")
        .BUBBLES_RECORD_KEY(AssetBundleDTO, Filename, "Filename")
        .BUBBLES_RECORD_KEY(AssetBundleDTO, UpdatedAt, "UpdatedAt")
        .BUBBLES_RECORD_KEY(AssetBundleDTO, ExternalId, "ExternalId");
}

// The outer keys return to a small first letter, so "assetBundles" and "Filename" meet in one
// answer. "version" is also a key of the request.
void AssetBundlesGetResult::Describe(core::reflection::Registry& registry) {
    DescribeRecord<AssetBundlesGetResult>(registry)
        .BUBBLES_RECORD_KEY(AssetBundlesGetResult, Version, "version")
        .BUBBLES_RECORD_KEY(AssetBundlesGetResult, AssetBundles, "assetBundles")
        .BUBBLES_RECORD_KEY(AssetBundlesGetResult, MetaData, "metaData");
}

// Has the same single key as the claim request below; the separate types keep asking about a
// reward apart from claiming it.
void EngagementRewardGetParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<EngagementRewardGetParameters>(registry)
        .BUBBLES_RECORD_KEY(EngagementRewardGetParameters, RewardId, "rewardId");
}

void EngagementRewardClaimParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<EngagementRewardClaimParameters>(registry)
        .BUBBLES_RECORD_KEY(EngagementRewardClaimParameters, RewardId, "rewardId");
}

// Gives a prize both a "name" and a "gameEnum" key, so the two must not be exchanged when a line
// is copied.
void EngagementRewardPrizeDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<EngagementRewardPrizeDTO>(registry)
        .BUBBLES_RECORD_KEY(EngagementRewardPrizeDTO, Amount, "amount")
        .BUBBLES_RECORD_KEY(EngagementRewardPrizeDTO, Name, "name")
        .BUBBLES_RECORD_KEY(EngagementRewardPrizeDTO, GameEnum, "gameEnum");
}

// Keeps the state of the claim in four separate keys: "claimedByDeviceId", "claimedAt", "rejected"
// and "canClaim". None is worked out from another here; each is taken as the service sends it, and
// nothing at this level makes them agree.
void EngagementRewardDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<EngagementRewardDTO>(registry)
        .BUBBLES_RECORD_KEY(EngagementRewardDTO, CampaignId, "campaignId")
        .BUBBLES_RECORD_KEY(EngagementRewardDTO, RewardId, "rewardId")
        .BUBBLES_RECORD_KEY(EngagementRewardDTO, Network, "network")
        .BUBBLES_RECORD_KEY(EngagementRewardDTO, Prizes, "prizes")
        .BUBBLES_RECORD_KEY(EngagementRewardDTO, ClaimedByDeviceId, "claimedByDeviceId")
        .BUBBLES_RECORD_KEY(EngagementRewardDTO, ClaimedAt, "claimedAt")
        .BUBBLES_RECORD_KEY(EngagementRewardDTO, Rejected, "rejected")
        .BUBBLES_RECORD_KEY(EngagementRewardDTO, CanClaim, "canClaim");
}

// Wraps the reward in "reward" instead of putting its keys at the top level.
void EngagementRewardGetResult::Describe(core::reflection::Registry& registry) {
    DescribeRecord<EngagementRewardGetResult>(registry)
        .BUBBLES_RECORD_KEY(EngagementRewardGetResult, Reward, "reward");
}

// Reports just "claimed", not the reward, so the prizes have to come from the get answer.
void EngagementRewardClaimResult::Describe(core::reflection::Registry& registry) {
    DescribeRecord<EngagementRewardClaimResult>(registry)
        .BUBBLES_RECORD_KEY(EngagementRewardClaimResult, Claimed, "claimed");
}

// This list decides which records of the group get described; a new record needs its own Describe
// and a call here. Within each area the smaller records come before the answers that carry them.
void DescribeLiveOpsRecords(core::reflection::Registry& registry) {
    MetaDataAbTests::Describe(registry);
    // Precedes the configuration, feature and asset bundle answers, which have a "metaData" key.
    MetaData::Describe(registry);
    ConfigurationGetParameters::Describe(registry);
    ConfigurationGetResult::Describe(registry);
    FeatureDTO::Describe(registry);
    ScheduledFeatureDTO::Describe(registry);
    FeaturesGetParameters::Describe(registry);
    ScheduledFeaturesGetParameters::Describe(registry);
    FeaturesGetResult::Describe(registry);
    ScheduledFeaturesGetResult::Describe(registry);
    AbTestsGetParameters::Describe(registry);
    // Ahead of AbTestDTO and AbTestInfoDTO, which hold the group data.
    AbTestGroupDTO::Describe(registry);
    AbTestDTO::Describe(registry);
    AbTestsGetResult::Describe(registry);
    AbTestsGetInfoParameters::Describe(registry);
    AbTestInfoDTO::Describe(registry);
    AbTestsInfoResult::Describe(registry);
    AssetBundlesGetParameters::Describe(registry);
    AssetBundleDTO::Describe(registry);
    AssetBundlesGetResult::Describe(registry);
    EngagementRewardGetParameters::Describe(registry);
    EngagementRewardClaimParameters::Describe(registry);
    // The reward records go from the inside out: prize, then reward, then the answer that wraps
    // the reward.
    EngagementRewardPrizeDTO::Describe(registry);
    EngagementRewardDTO::Describe(registry);
    EngagementRewardGetResult::Describe(registry);
    EngagementRewardClaimResult::Describe(registry);
}

}  // namespace VantrelModules::VantrelCloud::Api
