// The records of team help: lives, boosters, tiered boosters, level help and the team inbox.
#pragma once

#include "core/reflection/fwd.h"
#include "services/web/records/ICloudDto.h"
#include "services/web/records/ProfileRecords.h"
#include "services/web/records/RecordTypes.h"

namespace VantrelModules::VantrelCloud::Api {

// ---- shared pieces -----------------------------------------------------------------------------

// The id of a request just made.
struct CreatedItemRequestDTO : ICloudDto {
    BUBBLES_WEB_RECORD(CreatedItemRequestDTO);
    Text Id;  // "_id"
};

// One teammate's gift towards an open request.
struct ReceivedItemsDTO : ICloudDto {
    BUBBLES_WEB_RECORD(ReceivedItemsDTO);
    Text Sender;    // "sender"
    Text SendDate;  // "sendDate"
};

// One tier of a tiered booster request.
struct RequestTierBoosterDTO : ICloudDto {
    BUBBLES_WEB_RECORD(RequestTierBoosterDTO);
    std::int32_t Helps = 0;   // "helps"
    std::int32_t Reward = 0;  // "reward"
};

// One teammate's gift in a claimed booster request.
struct DonorDTO : ICloudDto {
    BUBBLES_WEB_RECORD(DonorDTO);
    Nested<ProfileDTO> Sender;  // "sender"
    Text SendDate;              // "sendDate"
    Text Type;                  // "type"
};

// ---- lives -------------------------------------------------------------------------------------

// Neither key is sent unless set.
struct RequestLivesInTeamParameters : ICloudDto {
    BUBBLES_WEB_RECORD(RequestLivesInTeamParameters);
    std::optional<std::int32_t> Amount;             // "amount"
    std::optional<bool> KeepInventoryItemRequests;  // "keepInventoryItemRequests"
};

struct RequestLivesInTeamResult : ICloudDto {
    BUBBLES_WEB_RECORD(RequestLivesInTeamResult);
    Nested<CreatedItemRequestDTO> LivesRequest;  // "livesRequest"
};

struct SendLifeInTeamParameters : ICloudDto {
    BUBBLES_WEB_RECORD(SendLifeInTeamParameters);
    Text LifeRequestId;  // "lifeRequestId"
};

// An open lives request as the team chat shows it.
struct LivesRequestDTO : ICloudDto {
    BUBBLES_WEB_RECORD(LivesRequestDTO);
    Text Id;                                     // "_id"
    Nested<ProfileDTO> Profile;                  // "profile"
    std::int32_t Amount = 0;                     // "amount"
    RecordList<ReceivedItemsDTO> ReceivedLives;  // "receivedLives"
    Text CreatedAt;                              // "createdAt"
};

// ---- boosters ----------------------------------------------------------------------------------

struct RequestBoostersInTeamParameters : ICloudDto {
    BUBBLES_WEB_RECORD(RequestBoostersInTeamParameters);
    std::optional<std::int32_t> Amount;  // "amount"
};

// Also the answer of the tiered request and send.
struct RequestBoostersInTeamResult : ICloudDto {
    BUBBLES_WEB_RECORD(RequestBoostersInTeamResult);
    Nested<CreatedItemRequestDTO> InventoryItemRequest;  // "inventoryItemRequest"
};

struct SendBoosterInTeamParameters : ICloudDto {
    BUBBLES_WEB_RECORD(SendBoosterInTeamParameters);
    Text InventoryItemRequestId;  // "inventoryItemRequestId"
    Text Type;                    // "type"
};

// The claim of both the plain and the tiered request.
struct ClaimBoostersInTeamParameters : ICloudDto {
    BUBBLES_WEB_RECORD(ClaimBoostersInTeamParameters);
    Text InventoryItemRequestId;  // "inventoryItemRequestId"
};

// A claimed booster request. Its amount is any JSON number (see Decimal).
struct InventoryItemDTO : ICloudDto {
    BUBBLES_WEB_RECORD(InventoryItemDTO);
    Text Id;                             // "_id"
    Decimal Amount;                      // "amount"
    RecordList<DonorDTO> ReceivedItems;  // "receivedItems"
};

struct ClaimBoostersInTeamResult : ICloudDto {
    BUBBLES_WEB_RECORD(ClaimBoostersInTeamResult);
    Nested<InventoryItemDTO> InventoryItemRequest;  // "inventoryItemRequest"
};

// An open booster request as the team chat shows it.
struct BoostersRequestDTO : ICloudDto {
    BUBBLES_WEB_RECORD(BoostersRequestDTO);
    Text Id;                                     // "_id"
    Nested<ProfileDTO> Profile;                  // "profile"
    std::int32_t Amount = 0;                     // "amount"
    RecordList<ReceivedItemsDTO> ReceivedItems;  // "receivedItems"
    Text CreatedAt;                              // "createdAt"
};

// ---- tiered boosters ---------------------------------------------------------------------------

// A missing tier list is sent as null.
struct RequestTierBoostersInTeamParameters : ICloudDto {
    BUBBLES_WEB_RECORD(RequestTierBoostersInTeamParameters);
    RecordList<RequestTierBoosterDTO> Tiers;       // "tiers"
    Text Type;                                     // "type"
    std::optional<bool> KeepProfileLivesRequests;  // "keepProfileLivesRequests"
};

struct SendTierBoosterInTeamParameters : ICloudDto {
    BUBBLES_WEB_RECORD(SendTierBoosterInTeamParameters);
    Text InventoryItemRequestId;  // "inventoryItemRequestId"
};

// A claimed tiered request.
struct InventoryTierItemDTO : ICloudDto {
    BUBBLES_WEB_RECORD(InventoryTierItemDTO);
    Text Id;                                  // "_id"
    Text Type;                                // "type"
    RecordList<RequestTierBoosterDTO> Tiers;  // "tiers"
    std::int32_t ReceivedHelps = 0;           // "receivedHelps"
};

struct ClaimTierBoostersInTeamResult : ICloudDto {
    BUBBLES_WEB_RECORD(ClaimTierBoostersInTeamResult);
    Nested<InventoryTierItemDTO> InventoryItemRequest;  // "inventoryItemRequest"
};

// An open tiered request as the team chat shows it.
struct TierBoostersRequestDTO : ICloudDto {
    BUBBLES_WEB_RECORD(TierBoostersRequestDTO);
    Text Id;                                     // "_id"
    Nested<ProfileDTO> Profile;                  // "profile"
    std::int32_t Amount = 0;                     // "amount"
    RecordList<ReceivedItemsDTO> ReceivedItems;  // "receivedItems"
    Text CreatedAt;                              // "createdAt"
    Text Type;                                   // "type"
    RecordList<RequestTierBoosterDTO> Tiers;     // "tiers"
};

// ---- level help --------------------------------------------------------------------------------

struct CreateLevelHelpRequestParameters : ICloudDto {
    BUBBLES_WEB_RECORD(CreateLevelHelpRequestParameters);
    Text LevelDatabaseId;       // "levelDatabaseId"
    std::int32_t LevelId = 0;   // "levelId"
    std::int32_t Attempts = 0;  // "attempts"
};

// A helper's attempt.
struct UpdateLevelHelpRequestParameters : ICloudDto {
    BUBBLES_WEB_RECORD(UpdateLevelHelpRequestParameters);
    Text LevelHelpRequestId;   // "levelHelpRequestId"
    bool PassedLevel = false;  // "passedLevel"
};

struct ClaimLevelHelpParameters : ICloudDto {
    BUBBLES_WEB_RECORD(ClaimLevelHelpParameters);
    Text LevelHelpRequestId;  // "levelHelpRequestId"
};

// An answer without keys.
struct ClaimLevelHelpResult : ICloudDto {
    BUBBLES_WEB_RECORD(ClaimLevelHelpResult);
};

// One helper's try.
struct LevelHelpAttemptDTO : ICloudDto {
    BUBBLES_WEB_RECORD(LevelHelpAttemptDTO);
    Nested<ProfileDTO> Profile;  // "profile"
    Text AttemptedAt;            // "attemptedAt"
    bool PassedLevel = false;    // "passedLevel"
};

struct LevelHelpRequestDTO : ICloudDto {
    BUBBLES_WEB_RECORD(LevelHelpRequestDTO);
    Text Id;                                  // "_id"
    std::int32_t Attempts = 0;                // "attempts"
    Text LevelDatabaseId;                     // "levelDatabaseId"
    std::int32_t LevelId = 0;                 // "levelId"
    Text Team;                                // "team"
    bool Claimed = false;                     // "claimed"
    Nested<ProfileDTO> Profile;               // "profile"
    RecordList<LevelHelpAttemptDTO> Helpers;  // "helpers"
    Text CreatedAt;                           // "createdAt"
    Text UpdatedAt;                           // "updatedAt"
};

struct CreateLevelHelpRequestResult : ICloudDto {
    BUBBLES_WEB_RECORD(CreateLevelHelpRequestResult);
    Nested<LevelHelpRequestDTO> LevelHelpRequest;  // "levelHelpRequest"
};

struct UpdateLevelHelpRequestResult : ICloudDto {
    BUBBLES_WEB_RECORD(UpdateLevelHelpRequestResult);
    Nested<LevelHelpRequestDTO> LevelHelpRequest;  // "levelHelpRequest"
};

struct GetLevelHelpRequestByProfileResult : ICloudDto {
    BUBBLES_WEB_RECORD(GetLevelHelpRequestByProfileResult);
    Nested<LevelHelpRequestDTO> LevelHelpRequest;  // "levelHelpRequest"
};

// ---- team inbox --------------------------------------------------------------------------------

struct TeamInboxGetNewCountParameters : ICloudDto {
    BUBBLES_WEB_RECORD(TeamInboxGetNewCountParameters);
    Text LastReceivedInboxTimestamp;  // "lastReceivedInboxTimestamp"
};

struct TeamInboxGetNewCountResult : ICloudDto {
    BUBBLES_WEB_RECORD(TeamInboxGetNewCountResult);
    std::int32_t Invites = 0;       // "invites"
    std::int32_t JoinRequests = 0;  // "joinRequests"
};

// Registers the records above, in this order.
void DescribeTeamHelpRecords(core::reflection::Registry& registry);

}  // namespace VantrelModules::VantrelCloud::Api
