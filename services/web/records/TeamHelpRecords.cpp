// The JSON forms of the team-help records.
#include "services/web/records/TeamHelpRecords.h"

#include "services/web/records/RecordRegistration.h"

namespace VantrelModules::VantrelCloud::Api {

void CreatedItemRequestDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<CreatedItemRequestDTO>(registry)
        .BUBBLES_RECORD_KEY(CreatedItemRequestDTO, Id, "_id");
}

void ReceivedItemsDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<ReceivedItemsDTO>(registry)
        .BUBBLES_RECORD_KEY(ReceivedItemsDTO, Sender, "sender")
        .BUBBLES_RECORD_KEY(ReceivedItemsDTO, SendDate, "sendDate");
}

void RequestTierBoosterDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<RequestTierBoosterDTO>(registry)
        .BUBBLES_RECORD_KEY(RequestTierBoosterDTO, Helps, "helps")
        .BUBBLES_RECORD_KEY(RequestTierBoosterDTO, Reward, "reward");
}

void DonorDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<DonorDTO>(registry)
        .BUBBLES_RECORD_KEY(DonorDTO, Sender, "sender")
        .BUBBLES_RECORD_KEY(DonorDTO, SendDate, "sendDate")
        .BUBBLES_RECORD_KEY(DonorDTO, Type, "type");
}

void RequestLivesInTeamParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<RequestLivesInTeamParameters>(registry)
        .BUBBLES_RECORD_KEY(RequestLivesInTeamParameters, Amount, "amount")
        .BUBBLES_RECORD_KEY(RequestLivesInTeamParameters, KeepInventoryItemRequests, "keepInventoryItemRequests");
}

void RequestLivesInTeamResult::Describe(core::reflection::Registry& registry) {
    DescribeRecord<RequestLivesInTeamResult>(registry)
        .BUBBLES_RECORD_KEY(RequestLivesInTeamResult, LivesRequest, "livesRequest");
}

void SendLifeInTeamParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<SendLifeInTeamParameters>(registry)
        .BUBBLES_RECORD_KEY(SendLifeInTeamParameters, LifeRequestId, "lifeRequestId");
}

void LivesRequestDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<LivesRequestDTO>(registry)
        .BUBBLES_RECORD_KEY(LivesRequestDTO, Id, "_id")
        .BUBBLES_RECORD_KEY(LivesRequestDTO, Profile, "profile")
        .BUBBLES_RECORD_KEY(LivesRequestDTO, Amount, "amount")
        .BUBBLES_RECORD_KEY(LivesRequestDTO, ReceivedLives, "receivedLives")
        .BUBBLES_RECORD_KEY(LivesRequestDTO, CreatedAt, "createdAt");
}

void RequestBoostersInTeamParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<RequestBoostersInTeamParameters>(registry)
        .BUBBLES_RECORD_KEY(RequestBoostersInTeamParameters, Amount, "amount");
}

void RequestBoostersInTeamResult::Describe(core::reflection::Registry& registry) {
    DescribeRecord<RequestBoostersInTeamResult>(registry)
        .BUBBLES_RECORD_KEY(RequestBoostersInTeamResult, InventoryItemRequest, "inventoryItemRequest");
}

void SendBoosterInTeamParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<SendBoosterInTeamParameters>(registry)
        .BUBBLES_RECORD_KEY(SendBoosterInTeamParameters, InventoryItemRequestId, "inventoryItemRequestId")
        .BUBBLES_RECORD_KEY(SendBoosterInTeamParameters, Type, "type");
}

void ClaimBoostersInTeamParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<ClaimBoostersInTeamParameters>(registry)
        .BUBBLES_RECORD_KEY(ClaimBoostersInTeamParameters, InventoryItemRequestId, "inventoryItemRequestId");
}

void InventoryItemDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<InventoryItemDTO>(registry)
        .BUBBLES_RECORD_KEY(InventoryItemDTO, Id, "_id")
        .BUBBLES_RECORD_KEY(InventoryItemDTO, Amount, "amount")
        .BUBBLES_RECORD_KEY(InventoryItemDTO, ReceivedItems, "receivedItems");
}

void ClaimBoostersInTeamResult::Describe(core::reflection::Registry& registry) {
    DescribeRecord<ClaimBoostersInTeamResult>(registry)
        .BUBBLES_RECORD_KEY(ClaimBoostersInTeamResult, InventoryItemRequest, "inventoryItemRequest");
}

void BoostersRequestDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<BoostersRequestDTO>(registry)
        .BUBBLES_RECORD_KEY(BoostersRequestDTO, Id, "_id")
        .BUBBLES_RECORD_KEY(BoostersRequestDTO, Profile, "profile")
        .BUBBLES_RECORD_KEY(BoostersRequestDTO, Amount, "amount")
        .BUBBLES_RECORD_KEY(BoostersRequestDTO, ReceivedItems, "receivedItems")
        .BUBBLES_RECORD_KEY(BoostersRequestDTO, CreatedAt, "createdAt");
}

void RequestTierBoostersInTeamParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<RequestTierBoostersInTeamParameters>(registry)
        .BUBBLES_RECORD_KEY(RequestTierBoostersInTeamParameters, Tiers, "tiers")
        .BUBBLES_RECORD_KEY(RequestTierBoostersInTeamParameters, Type, "type")
        .BUBBLES_RECORD_KEY(RequestTierBoostersInTeamParameters, KeepProfileLivesRequests, "keepProfileLivesRequests");
}

void SendTierBoosterInTeamParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<SendTierBoosterInTeamParameters>(registry)
        .BUBBLES_RECORD_KEY(SendTierBoosterInTeamParameters, InventoryItemRequestId, "inventoryItemRequestId");
}

void InventoryTierItemDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<InventoryTierItemDTO>(registry)
        .BUBBLES_RECORD_KEY(InventoryTierItemDTO, Id, "_id")
        .BUBBLES_RECORD_KEY(InventoryTierItemDTO, Type, "type")
        .BUBBLES_RECORD_KEY(InventoryTierItemDTO, Tiers, "tiers")
        .BUBBLES_RECORD_KEY(InventoryTierItemDTO, ReceivedHelps, "receivedHelps");
}

void ClaimTierBoostersInTeamResult::Describe(core::reflection::Registry& registry) {
    DescribeRecord<ClaimTierBoostersInTeamResult>(registry)
        .BUBBLES_RECORD_KEY(ClaimTierBoostersInTeamResult, InventoryItemRequest, "inventoryItemRequest");
}

void TierBoostersRequestDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<TierBoostersRequestDTO>(registry)
        .BUBBLES_RECORD_KEY(TierBoostersRequestDTO, Id, "_id")
        .BUBBLES_RECORD_KEY(TierBoostersRequestDTO, Profile, "profile")
        .BUBBLES_RECORD_KEY(TierBoostersRequestDTO, Amount, "amount")
        .BUBBLES_RECORD_KEY(TierBoostersRequestDTO, ReceivedItems, "receivedItems")
        .BUBBLES_RECORD_KEY(TierBoostersRequestDTO, CreatedAt, "createdAt")
        .BUBBLES_RECORD_KEY(TierBoostersRequestDTO, Type, "type")
        .BUBBLES_RECORD_KEY(TierBoostersRequestDTO, Tiers, "tiers");
}

void CreateLevelHelpRequestParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<CreateLevelHelpRequestParameters>(registry)
        .BUBBLES_RECORD_KEY(CreateLevelHelpRequestParameters, LevelDatabaseId, "levelDatabaseId")
        .BUBBLES_RECORD_KEY(CreateLevelHelpRequestParameters, LevelId, "levelId")
        .BUBBLES_RECORD_KEY(CreateLevelHelpRequestParameters, Attempts, "attempts");
}

void UpdateLevelHelpRequestParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<UpdateLevelHelpRequestParameters>(registry)
        .BUBBLES_RECORD_KEY(UpdateLevelHelpRequestParameters, LevelHelpRequestId, "levelHelpRequestId")
        .BUBBLES_RECORD_KEY(UpdateLevelHelpRequestParameters, PassedLevel, "passedLevel");
}

void ClaimLevelHelpParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<ClaimLevelHelpParameters>(registry)
        .BUBBLES_RECORD_KEY(ClaimLevelHelpParameters, LevelHelpRequestId, "levelHelpRequestId");
}

void ClaimLevelHelpResult::Describe(core::reflection::Registry& registry) {
    DescribeRecord<ClaimLevelHelpResult>(registry);
}

void LevelHelpAttemptDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<LevelHelpAttemptDTO>(registry)
        .BUBBLES_RECORD_KEY(LevelHelpAttemptDTO, Profile, "profile")
        .BUBBLES_RECORD_KEY(LevelHelpAttemptDTO, AttemptedAt, "attemptedAt")
        .BUBBLES_RECORD_KEY(LevelHelpAttemptDTO, PassedLevel, "passedLevel");
}

void LevelHelpRequestDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<LevelHelpRequestDTO>(registry)
        .BUBBLES_RECORD_KEY(LevelHelpRequestDTO, Id, "_id")
        .BUBBLES_RECORD_KEY(LevelHelpRequestDTO, Attempts, "attempts")
        .BUBBLES_RECORD_KEY(LevelHelpRequestDTO, LevelDatabaseId, "levelDatabaseId")
        .BUBBLES_RECORD_KEY(LevelHelpRequestDTO, LevelId, "levelId")
        .BUBBLES_RECORD_KEY(LevelHelpRequestDTO, Team, "team")
        .BUBBLES_RECORD_KEY(LevelHelpRequestDTO, Claimed, "claimed")
        .BUBBLES_RECORD_KEY(LevelHelpRequestDTO, Profile, "profile")
        .BUBBLES_RECORD_KEY(LevelHelpRequestDTO, Helpers, "helpers")
        .BUBBLES_RECORD_KEY(LevelHelpRequestDTO, CreatedAt, "createdAt")
        .BUBBLES_RECORD_KEY(LevelHelpRequestDTO, UpdatedAt, "updatedAt");
}

void CreateLevelHelpRequestResult::Describe(core::reflection::Registry& registry) {
    DescribeRecord<CreateLevelHelpRequestResult>(registry)
        .BUBBLES_RECORD_KEY(CreateLevelHelpRequestResult, LevelHelpRequest, "levelHelpRequest");
}

void UpdateLevelHelpRequestResult::Describe(core::reflection::Registry& registry) {
    DescribeRecord<UpdateLevelHelpRequestResult>(registry)
        .BUBBLES_RECORD_KEY(UpdateLevelHelpRequestResult, LevelHelpRequest, "levelHelpRequest");
}

void GetLevelHelpRequestByProfileResult::Describe(core::reflection::Registry& registry) {
    DescribeRecord<GetLevelHelpRequestByProfileResult>(registry)
        .BUBBLES_RECORD_KEY(GetLevelHelpRequestByProfileResult, LevelHelpRequest, "levelHelpRequest");
}

void TeamInboxGetNewCountParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<TeamInboxGetNewCountParameters>(registry)
        .BUBBLES_RECORD_KEY(TeamInboxGetNewCountParameters, LastReceivedInboxTimestamp, "lastReceivedInboxTimestamp");
}

void TeamInboxGetNewCountResult::Describe(core::reflection::Registry& registry) {
    DescribeRecord<TeamInboxGetNewCountResult>(registry)
        .BUBBLES_RECORD_KEY(TeamInboxGetNewCountResult, Invites, "invites")
        .BUBBLES_RECORD_KEY(TeamInboxGetNewCountResult, JoinRequests, "joinRequests");
}

void DescribeTeamHelpRecords(core::reflection::Registry& registry) {
    CreatedItemRequestDTO::Describe(registry);
    ReceivedItemsDTO::Describe(registry);
    RequestTierBoosterDTO::Describe(registry);
    DonorDTO::Describe(registry);
    RequestLivesInTeamParameters::Describe(registry);
    RequestLivesInTeamResult::Describe(registry);
    SendLifeInTeamParameters::Describe(registry);
    LivesRequestDTO::Describe(registry);
    RequestBoostersInTeamParameters::Describe(registry);
    RequestBoostersInTeamResult::Describe(registry);
    SendBoosterInTeamParameters::Describe(registry);
    ClaimBoostersInTeamParameters::Describe(registry);
    InventoryItemDTO::Describe(registry);
    ClaimBoostersInTeamResult::Describe(registry);
    BoostersRequestDTO::Describe(registry);
    RequestTierBoostersInTeamParameters::Describe(registry);
    SendTierBoosterInTeamParameters::Describe(registry);
    InventoryTierItemDTO::Describe(registry);
    ClaimTierBoostersInTeamResult::Describe(registry);
    TierBoostersRequestDTO::Describe(registry);
    CreateLevelHelpRequestParameters::Describe(registry);
    UpdateLevelHelpRequestParameters::Describe(registry);
    ClaimLevelHelpParameters::Describe(registry);
    ClaimLevelHelpResult::Describe(registry);
    LevelHelpAttemptDTO::Describe(registry);
    LevelHelpRequestDTO::Describe(registry);
    CreateLevelHelpRequestResult::Describe(registry);
    UpdateLevelHelpRequestResult::Describe(registry);
    GetLevelHelpRequestByProfileResult::Describe(registry);
    TeamInboxGetNewCountParameters::Describe(registry);
    TeamInboxGetNewCountResult::Describe(registry);
}

}  // namespace VantrelModules::VantrelCloud::Api
