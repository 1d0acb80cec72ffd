// The records of teams: create, find, join and leave, invites, join requests, chat and the two
// team leaderboards.
#pragma once

#include "core/reflection/fwd.h"
#include "services/web/records/ICloudDto.h"
#include "services/web/records/ProfileRecords.h"
#include "services/web/records/RecordTypes.h"
#include "services/web/records/TeamHelpRecords.h"

namespace VantrelModules::VantrelCloud::Api {

// ---- teams -------------------------------------------------------------------------------------

// A member: the profile's keys, then the member's own on the same level.
struct TeamUserDTO : ProfileDTO {
    BUBBLES_WEB_RECORD(TeamUserDTO);
    std::int32_t Score = 0;  // "score"
    std::int32_t Helps = 0;  // "helps"
};

// A team as the service describes it; "type" arrives as a number or a name.
struct TeamDTO : ICloudDto {
    BUBBLES_WEB_RECORD(TeamDTO);
    enum class TypeEnum { open = 0, closed = 1 };
    TypeEnum Type{};                  // "type"
    Text Id;                          // "_id"
    Text Name;                        // "name"
    Text Description;                 // "description"
    Text Banner;                      // "banner"
    std::int32_t RequiredLevel = 0;   // "requiredLevel"
    Text Owner;                       // "owner"
    RecordList<TeamUserDTO> Members;  // "members"
    std::int32_t MembersCount = 0;    // "membersCount"
    Text Country;                     // "country"
    std::int32_t Score = 0;           // "score"
    std::int32_t Helps = 0;           // "helps"
};

struct TeamUserWithTeamDTO : ICloudDto {
    BUBBLES_WEB_RECORD(TeamUserWithTeamDTO);
    Nested<TeamUserDTO> Profile;  // "profile"
    Nested<TeamDTO> Team;         // "team"
};

struct TeamIdDTO : ICloudDto {
    BUBBLES_WEB_RECORD(TeamIdDTO);
    Text Id;  // "_id"
};

// ---- create, update and get --------------------------------------------------------------------

// Here "type" is plain text, unlike TeamDTO's.
struct CreateTeamParametersTeam : ICloudDto {
    BUBBLES_WEB_RECORD(CreateTeamParametersTeam);
    Text Name;                       // "name"
    Text Description;                // "description"
    Text Type;                       // "type"
    Text Banner;                     // "banner"
    std::int32_t RequiredLevel = 0;  // "requiredLevel"
};

struct CreateTeamParameters : ICloudDto {
    BUBBLES_WEB_RECORD(CreateTeamParameters);
    Nested<CreateTeamParametersTeam> Team;  // "team"
};

struct UpdateTeamParameters : ICloudDto {
    BUBBLES_WEB_RECORD(UpdateTeamParameters);
    Nested<CreateTeamParametersTeam> Team;  // "team"
};

struct CreateTeamResult : ICloudDto {
    BUBBLES_WEB_RECORD(CreateTeamResult);
    Nested<TeamIdDTO> Team;  // "team"
};

struct GetTeamParameters : ICloudDto {
    BUBBLES_WEB_RECORD(GetTeamParameters);
    Text TeamId;               // "teamId"
    List<std::string> Fields;  // "fields"
};

struct GetTeamResult : ICloudDto {
    BUBBLES_WEB_RECORD(GetTeamResult);
    Nested<TeamDTO> Team;  // "team"
};

// ---- search ------------------------------------------------------------------------------------

// Unset optional filters are not sent.
struct TeamSearchFilterDTO : ICloudDto {
    BUBBLES_WEB_RECORD(TeamSearchFilterDTO);
    Text Country;                                  // "country"
    Text Name;                                     // "name"
    std::optional<std::int32_t> MaxRequiredLevel;  // "maxRequiredLevel"
    std::optional<bool> Full;                      // "full"
    Text Type;                                     // "type"
};

struct SearchTeamParameters : ICloudDto {
    BUBBLES_WEB_RECORD(SearchTeamParameters);
    Nested<TeamSearchFilterDTO> Filters;     // "filters"
    Text SortField;                          // "sortField"
    std::optional<bool> Descending;          // "descending"
    std::optional<std::int32_t> MaxResults;  // "maxResults"
};

struct SearchTeamResult : ICloudDto {
    BUBBLES_WEB_RECORD(SearchTeamResult);
    RecordList<TeamDTO> Teams;  // "teams"
};

// ---- membership --------------------------------------------------------------------------------

struct JoinTeamParameters : ICloudDto {
    BUBBLES_WEB_RECORD(JoinTeamParameters);
    Text TeamId;  // "teamId"
};

struct ChangeTeamOwnerParameters : ICloudDto {
    BUBBLES_WEB_RECORD(ChangeTeamOwnerParameters);
    Text NewOwnerId;  // "newOwnerId"
};

struct RemoveTeamMemberParameters : ICloudDto {
    BUBBLES_WEB_RECORD(RemoveTeamMemberParameters);
    Text ProfileId;  // "profileId"
};

struct GetFriendsInTeamsResult : ICloudDto {
    BUBBLES_WEB_RECORD(GetFriendsInTeamsResult);
    RecordList<TeamUserWithTeamDTO> Friends;  // "friends"
};

// ---- invites -----------------------------------------------------------------------------------

struct CreateTeamInviteParameters : ICloudDto {
    BUBBLES_WEB_RECORD(CreateTeamInviteParameters);
    Text InvitedProfileId;  // "invitedProfileId"
};

struct TeamInviteDTO : ICloudDto {
    BUBBLES_WEB_RECORD(TeamInviteDTO);
    Text Id;                     // "_id"
    Text CreatedAt;              // "createdAt"
    Nested<ProfileDTO> Inviter;  // "inviter"
    Nested<TeamDTO> Team;        // "team"
};

struct GetTeamInvitesResult : ICloudDto {
    BUBBLES_WEB_RECORD(GetTeamInvitesResult);
    RecordList<TeamInviteDTO> Invites;  // "invites"
};

// Accept and reject alike.
struct RespondToTeamInviteParameters : ICloudDto {
    BUBBLES_WEB_RECORD(RespondToTeamInviteParameters);
    Text InviteId;  // "inviteId"
};

struct AcceptTeamInviteResult : ICloudDto {
    BUBBLES_WEB_RECORD(AcceptTeamInviteResult);
    Text Outcome;  // "outcome"
};

// ---- join requests -----------------------------------------------------------------------------

struct JoinTeamRequestParameters : ICloudDto {
    BUBBLES_WEB_RECORD(JoinTeamRequestParameters);
    Text TeamId;  // "teamId"
};

struct JoinRequestDTO : ICloudDto {
    BUBBLES_WEB_RECORD(JoinRequestDTO);
    Text Id;                     // "_id"
    Text CreatedAt;              // "createdAt"
    Nested<ProfileDTO> Profile;  // "profile"
};

struct GetJoinTeamRequestsResult : ICloudDto {
    BUBBLES_WEB_RECORD(GetJoinTeamRequestsResult);
    RecordList<JoinRequestDTO> JoinRequests;  // "joinRequests"
};

// Accept and reject alike.
struct RespondToTeamJoinRequestParameters : ICloudDto {
    BUBBLES_WEB_RECORD(RespondToTeamJoinRequestParameters);
    Text RequestId;  // "requestId"
};

// ---- chat --------------------------------------------------------------------------------------

// Without a last message neither of its keys is sent.
struct GetTeamChatParameters : ICloudDto {
    BUBBLES_WEB_RECORD(GetTeamChatParameters);
    Text LastReceivedMessageId;         // "lastReceivedMessageId"
    Text LastReceivedMessageTimestamp;  // "lastReceivedMessageTimestamp"
    std::optional<std::int32_t> Limit;  // "limit"
};

struct ChatMessageDTO : ICloudDto {
    BUBBLES_WEB_RECORD(ChatMessageDTO);
    std::optional<std::string> Id;         // "_id"
    std::optional<std::string> Text;       // "text"
    FreeObject Meta;                       // "meta"
    Nested<ProfileDTO> Sender;             // "sender"
    std::optional<std::string> Team;       // "team"
    std::optional<std::string> Type;       // "type"
    std::optional<std::string> CreatedAt;  // "createdAt"
};

// The chat carries the team's open help requests too.
struct GetTeamChatResult : ICloudDto {
    BUBBLES_WEB_RECORD(GetTeamChatResult);
    RecordList<ChatMessageDTO> Messages;                  // "messages"
    RecordList<LivesRequestDTO> LifeRequests;             // "lifeRequests"
    RecordList<BoostersRequestDTO> HelpRequests;          // "helpRequests"
    RecordList<TierBoostersRequestDTO> TierHelpRequests;  // "tierHelpRequests"
    RecordList<LevelHelpRequestDTO> LevelHelpRequests;    // "levelHelpRequests"
    bool FullRefresh = false;                             // "fullRefresh"
    std::int32_t OnlineMembersCount = 0;                  // "onlineMembersCount"
};

struct SendTeamChatMessageParameters : ICloudDto {
    BUBBLES_WEB_RECORD(SendTeamChatMessageParameters);
    std::optional<std::string> Text;  // "text"
};

// ---- team leaderboards -------------------------------------------------------------------------

struct GetTeamLeaderboardParameters : ICloudDto {
    BUBBLES_WEB_RECORD(GetTeamLeaderboardParameters);
    Text Country;                            // "country"
    std::optional<std::int32_t> MaxResults;  // "maxResults"
};

struct GetTeamUserLeaderboardParameters : ICloudDto {
    BUBBLES_WEB_RECORD(GetTeamUserLeaderboardParameters);
    Text Country;                            // "country"
    std::optional<std::int32_t> MaxResults;  // "maxResults"
};

struct GetTeamLeaderboardResult : ICloudDto {
    BUBBLES_WEB_RECORD(GetTeamLeaderboardResult);
    RecordList<TeamDTO> Teams;  // "teams"
};

struct GetTeamUserLeaderboardResult : ICloudDto {
    BUBBLES_WEB_RECORD(GetTeamUserLeaderboardResult);
    RecordList<TeamUserWithTeamDTO> Profiles;  // "profiles"
};

// Registers the records above, in this order.
void DescribeTeamRecords(core::reflection::Registry& registry);

}  // namespace VantrelModules::VantrelCloud::Api
