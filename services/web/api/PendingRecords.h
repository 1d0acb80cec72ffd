// Stand-ins for the team, team-help and user-support records, which are written elsewhere: each
// name is a free JSON object, written as it is and read as the whole answer. Once those records
// exist, drop these lines and include their headers; the endpoint list needs no change.
#pragma once

#include <string_view>

#include "runtime/json/JsonValue.h"
#include "services/web/records/ICloudDto.h"

namespace VantrelModules::VantrelCloud::Api {

struct PendingRecord : ICloudDto {
    // The keys sent, or the keys of the answer; null writes no key.
    JSON::HashtablePtr fields;
};

using AcceptTeamInviteResult = PendingRecord;
using ChangeTeamOwnerParameters = PendingRecord;
using ClaimBoostersInTeamParameters = PendingRecord;
using ClaimBoostersInTeamResult = PendingRecord;
using ClaimLevelHelpParameters = PendingRecord;
using ClaimLevelHelpResult = PendingRecord;
using ClaimTierBoostersInTeamResult = PendingRecord;
using CreateLevelHelpRequestParameters = PendingRecord;
using CreateLevelHelpRequestResult = PendingRecord;
using CreateTeamInviteParameters = PendingRecord;
using CreateTeamParameters = PendingRecord;
using CreateTeamResult = PendingRecord;
using GetFriendsInTeamsResult = PendingRecord;
using GetJoinTeamRequestsResult = PendingRecord;
using GetLevelHelpRequestByProfileResult = PendingRecord;
using GetTeamChatParameters = PendingRecord;
using GetTeamChatResult = PendingRecord;
using GetTeamInvitesResult = PendingRecord;
using GetTeamLeaderboardParameters = PendingRecord;
using GetTeamLeaderboardResult = PendingRecord;
using GetTeamParameters = PendingRecord;
using GetTeamResult = PendingRecord;
using GetTeamUserLeaderboardParameters = PendingRecord;
using GetTeamUserLeaderboardResult = PendingRecord;
using JoinTeamParameters = PendingRecord;
using JoinTeamRequestParameters = PendingRecord;
using RemoveTeamMemberParameters = PendingRecord;
using RequestBoostersInTeamParameters = PendingRecord;
using RequestBoostersInTeamResult = PendingRecord;
using RequestLivesInTeamParameters = PendingRecord;
using RequestLivesInTeamResult = PendingRecord;
using RequestTierBoostersInTeamParameters = PendingRecord;
using RespondToTeamInviteParameters = PendingRecord;
using RespondToTeamJoinRequestParameters = PendingRecord;
using SearchTeamParameters = PendingRecord;
using SearchTeamResult = PendingRecord;
using SendBoosterInTeamParameters = PendingRecord;
using SendLifeInTeamParameters = PendingRecord;
using SendTeamChatMessageParameters = PendingRecord;
using SendTierBoosterInTeamParameters = PendingRecord;
using TeamInboxGetNewCountParameters = PendingRecord;
using TeamInboxGetNewCountResult = PendingRecord;
using UpdateLevelHelpRequestParameters = PendingRecord;
using UpdateLevelHelpRequestResult = PendingRecord;
using UpdateTeamParameters = PendingRecord;
using UserSupportBackupParameters = PendingRecord;
using UserSupportConversationCheckUnreadResult = PendingRecord;
using UserSupportConversationsClaimAllAttachmentsResult = PendingRecord;
using UserSupportConversationsClaimAttachmentsParameters = PendingRecord;
using UserSupportConversationsClaimAttachmentsResult = PendingRecord;
using UserSupportConversationsGeneratePartialUploadRequestResult = PendingRecord;
using UserSupportConversationsSetConversationsReadParameters = PendingRecord;
using UserSupportConversationsSubmitParameters = PendingRecord;
using UserSupportConversationsSubmitResult = PendingRecord;
using UserSupportMessagesResult = PendingRecord;

// The names above, for checks that a row holds a stand-in only where its record is one of these.
inline constexpr std::string_view kPendingRecordNames[] = {
    "AcceptTeamInviteResult",
    "ChangeTeamOwnerParameters",
    "ClaimBoostersInTeamParameters",
    "ClaimBoostersInTeamResult",
    "ClaimLevelHelpParameters",
    "ClaimLevelHelpResult",
    "ClaimTierBoostersInTeamResult",
    "CreateLevelHelpRequestParameters",
    "CreateLevelHelpRequestResult",
    "CreateTeamInviteParameters",
    "CreateTeamParameters",
    "CreateTeamResult",
    "GetFriendsInTeamsResult",
    "GetJoinTeamRequestsResult",
    "GetLevelHelpRequestByProfileResult",
    "GetTeamChatParameters",
    "GetTeamChatResult",
    "GetTeamInvitesResult",
    "GetTeamLeaderboardParameters",
    "GetTeamLeaderboardResult",
    "GetTeamParameters",
    "GetTeamResult",
    "GetTeamUserLeaderboardParameters",
    "GetTeamUserLeaderboardResult",
    "JoinTeamParameters",
    "JoinTeamRequestParameters",
    "RemoveTeamMemberParameters",
    "RequestBoostersInTeamParameters",
    "RequestBoostersInTeamResult",
    "RequestLivesInTeamParameters",
    "RequestLivesInTeamResult",
    "RequestTierBoostersInTeamParameters",
    "RespondToTeamInviteParameters",
    "RespondToTeamJoinRequestParameters",
    "SearchTeamParameters",
    "SearchTeamResult",
    "SendBoosterInTeamParameters",
    "SendLifeInTeamParameters",
    "SendTeamChatMessageParameters",
    "SendTierBoosterInTeamParameters",
    "TeamInboxGetNewCountParameters",
    "TeamInboxGetNewCountResult",
    "UpdateLevelHelpRequestParameters",
    "UpdateLevelHelpRequestResult",
    "UpdateTeamParameters",
    "UserSupportBackupParameters",
    "UserSupportConversationCheckUnreadResult",
    "UserSupportConversationsClaimAllAttachmentsResult",
    "UserSupportConversationsClaimAttachmentsParameters",
    "UserSupportConversationsClaimAttachmentsResult",
    "UserSupportConversationsGeneratePartialUploadRequestResult",
    "UserSupportConversationsSetConversationsReadParameters",
    "UserSupportConversationsSubmitParameters",
    "UserSupportConversationsSubmitResult",
    "UserSupportMessagesResult",
};

}  // namespace VantrelModules::VantrelCloud::Api
