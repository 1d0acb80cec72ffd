// The JSON forms of the team records.
#include "services/web/records/TeamRecords.h"

#include "services/web/records/RecordRegistration.h"

namespace VantrelModules::VantrelCloud::Api {

// Binds each team record's members to their JSON keys by entering them in the reflection registry
// it is handed. Each record has its own Describe, which opens an entry with DescribeRecord and
// chains one key per member; DescribeTeamRecords at the end calls them all, so it is the one entry
// point needed. The key strings are the contract with the service and stand apart from the C++
// names, so a member can be renamed freely while a changed string changes the JSON. Profile and
// team help records are used as member types here but are not registered here.
void TeamUserDTO::Describe(core::reflection::Registry& registry) {
    // ProfileDTO is named as the base, so the profile's keys are not listed again here. Score and
    // helps sit beside them in one flat object, not under a nested "profile" key as in
    // TeamUserWithTeamDTO.
    DescribeRecord<TeamUserDTO, ProfileDTO>(registry)
        .BUBBLES_RECORD_KEY(TeamUserDTO, Score, "score")
        .BUBBLES_RECORD_KEY(TeamUserDTO, Helps, "helps");
}

void TeamDTO::Describe(core::reflection::Registry& registry) {
    // The enum gets its own entry, ahead of the record whose "type" uses it. The names given here
    // are the texts matched in JSON: "closed" and the number 1 both mean TypeEnum::closed. A new
    // enumerator needs a Value line here as well as its place in the header.
    registry.Enum<TeamDTO::TypeEnum>("VantrelModules.VantrelCloud.Api.TeamDTO+TypeEnum")
        .Value("open", TeamDTO::TypeEnum::open)
        .Value("closed", TeamDTO::TypeEnum::closed);
    // "members" and "membersCount" are separate values and nothing here ties them together.
    // MembersCount starts at 0 and Members is not counted to fill it, so neither should be derived
    // from the other without checking.
    DescribeRecord<TeamDTO>(registry)
        .BUBBLES_RECORD_KEY(TeamDTO, Type, "type")
        .BUBBLES_RECORD_KEY(TeamDTO, Id, "_id")
        .BUBBLES_RECORD_KEY(TeamDTO, Name, "name")
        .BUBBLES_RECORD_KEY(TeamDTO, Description, "description")
        .BUBBLES_RECORD_KEY(TeamDTO, Banner, "banner")
        .BUBBLES_RECORD_KEY(TeamDTO, RequiredLevel, "requiredLevel")
        .BUBBLES_RECORD_KEY(TeamDTO, Owner, "owner")
        .BUBBLES_RECORD_KEY(TeamDTO, Members, "members")
        .BUBBLES_RECORD_KEY(TeamDTO, MembersCount, "membersCount")
        .BUBBLES_RECORD_KEY(TeamDTO, Country, "country")
        .BUBBLES_RECORD_KEY(TeamDTO, Score, "score")
        .BUBBLES_RECORD_KEY(TeamDTO, Helps, "helps");
}

void TeamUserWithTeamDTO::Describe(core::reflection::Registry& registry) {
    // Keeps the member and the team side by side as two nested objects, {"profile": {...}, "team":
    // {...}}. The friends list and the member leaderboard both use this shape for their elements.
    DescribeRecord<TeamUserWithTeamDTO>(registry)
        .BUBBLES_RECORD_KEY(TeamUserWithTeamDTO, Profile, "profile")
        .BUBBLES_RECORD_KEY(TeamUserWithTeamDTO, Team, "team");
}

void TeamIdDTO::Describe(core::reflection::Registry& registry) {
    // Carries the id alone, under "_id" with the underscore, whereas parameters that point at a
    // team use "teamId".
    DescribeRecord<TeamIdDTO>(registry)
        .BUBBLES_RECORD_KEY(TeamIdDTO, Id, "_id");
}

void CreateTeamParametersTeam::Describe(core::reflection::Registry& registry) {
    // The editable part of a team, shared by create and update. "type" is bound to a text member,
    // so the enum names registered for TeamDTO are not applied and a misspelled value is not
    // caught by the compiler.
    DescribeRecord<CreateTeamParametersTeam>(registry)
        .BUBBLES_RECORD_KEY(CreateTeamParametersTeam, Name, "name")
        .BUBBLES_RECORD_KEY(CreateTeamParametersTeam, Description, "description")
        .BUBBLES_RECORD_KEY(CreateTeamParametersTeam, Type, "type")
        .BUBBLES_RECORD_KEY(CreateTeamParametersTeam, Banner, "banner")
        .BUBBLES_RECORD_KEY(CreateTeamParametersTeam, RequiredLevel, "requiredLevel");
}

void CreateTeamParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<CreateTeamParameters>(registry)
        .BUBBLES_RECORD_KEY(CreateTeamParameters, Team, "team");
}

void UpdateTeamParameters::Describe(core::reflection::Registry& registry) {
    // Takes the same nested record as create. Its RequiredLevel is a plain integer with no unset
    // state, so an update that leaves it alone holds 0 rather than nothing; fill in the current
    // level when only another value is to change.
    DescribeRecord<UpdateTeamParameters>(registry)
        .BUBBLES_RECORD_KEY(UpdateTeamParameters, Team, "team");
}

void CreateTeamResult::Describe(core::reflection::Registry& registry) {
    // The answer to a create holds just the new team's id. Name, members and the rest need a full
    // TeamDTO, as GetTeamResult has.
    DescribeRecord<CreateTeamResult>(registry)
        .BUBBLES_RECORD_KEY(CreateTeamResult, Team, "team");
}

void GetTeamParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<GetTeamParameters>(registry)
        .BUBBLES_RECORD_KEY(GetTeamParameters, TeamId, "teamId")
        .BUBBLES_RECORD_KEY(GetTeamParameters, Fields, "fields");
}

void GetTeamResult::Describe(core::reflection::Registry& registry) {
    DescribeRecord<GetTeamResult>(registry)
        .BUBBLES_RECORD_KEY(GetTeamResult, Team, "team");
}

void TeamSearchFilterDTO::Describe(core::reflection::Registry& registry) {
    // "maxRequiredLevel" and "full" are optionals, so an unset filter differs from a set one: Full
    // = false is a condition of its own, while an empty Full sets none. "type" is text here too,
    // not TeamDTO's enum.
    DescribeRecord<TeamSearchFilterDTO>(registry)
        .BUBBLES_RECORD_KEY(TeamSearchFilterDTO, Country, "country")
        .BUBBLES_RECORD_KEY(TeamSearchFilterDTO, Name, "name")
        .BUBBLES_RECORD_KEY(TeamSearchFilterDTO, MaxRequiredLevel, "maxRequiredLevel")
        .BUBBLES_RECORD_KEY(TeamSearchFilterDTO, Full, "full")
        .BUBBLES_RECORD_KEY(TeamSearchFilterDTO, Type, "type");
}

void SearchTeamParameters::Describe(core::reflection::Registry& registry) {
    // The filters go in an object of their own, while sorting and the result limit stay on the
    // outer level: {"filters": {...}, "sortField": ..., "maxResults": ...}.
    DescribeRecord<SearchTeamParameters>(registry)
        .BUBBLES_RECORD_KEY(SearchTeamParameters, Filters, "filters")
        .BUBBLES_RECORD_KEY(SearchTeamParameters, SortField, "sortField")
        .BUBBLES_RECORD_KEY(SearchTeamParameters, Descending, "descending")
        .BUBBLES_RECORD_KEY(SearchTeamParameters, MaxResults, "maxResults");
}

void SearchTeamResult::Describe(core::reflection::Registry& registry) {
    DescribeRecord<SearchTeamResult>(registry)
        .BUBBLES_RECORD_KEY(SearchTeamResult, Teams, "teams");
}

void JoinTeamParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<JoinTeamParameters>(registry)
        .BUBBLES_RECORD_KEY(JoinTeamParameters, TeamId, "teamId");
}

void ChangeTeamOwnerParameters::Describe(core::reflection::Registry& registry) {
    // Holds only the profile that takes over; the record has no key for the team concerned. The
    // same is true of RemoveTeamMemberParameters.
    DescribeRecord<ChangeTeamOwnerParameters>(registry)
        .BUBBLES_RECORD_KEY(ChangeTeamOwnerParameters, NewOwnerId, "newOwnerId");
}

void RemoveTeamMemberParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<RemoveTeamMemberParameters>(registry)
        .BUBBLES_RECORD_KEY(RemoveTeamMemberParameters, ProfileId, "profileId");
}

void GetFriendsInTeamsResult::Describe(core::reflection::Registry& registry) {
    // Each friend is a pair of member and team, not a bare profile, so the name is read from the
    // element's nested "profile".
    DescribeRecord<GetFriendsInTeamsResult>(registry)
        .BUBBLES_RECORD_KEY(GetFriendsInTeamsResult, Friends, "friends");
}

void CreateTeamInviteParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<CreateTeamInviteParameters>(registry)
        .BUBBLES_RECORD_KEY(CreateTeamInviteParameters, InvitedProfileId, "invitedProfileId");
}

void TeamInviteDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<TeamInviteDTO>(registry)
        .BUBBLES_RECORD_KEY(TeamInviteDTO, Id, "_id")
        .BUBBLES_RECORD_KEY(TeamInviteDTO, CreatedAt, "createdAt")
        .BUBBLES_RECORD_KEY(TeamInviteDTO, Inviter, "inviter")
        .BUBBLES_RECORD_KEY(TeamInviteDTO, Team, "team");
}

void GetTeamInvitesResult::Describe(core::reflection::Registry& registry) {
    DescribeRecord<GetTeamInvitesResult>(registry)
        .BUBBLES_RECORD_KEY(GetTeamInvitesResult, Invites, "invites");
}

void RespondToTeamInviteParameters::Describe(core::reflection::Registry& registry) {
    // No key says whether the invite is accepted or rejected, so that choice has to come from the
    // request this record is sent with. RespondToTeamJoinRequestParameters works the same way.
    DescribeRecord<RespondToTeamInviteParameters>(registry)
        .BUBBLES_RECORD_KEY(RespondToTeamInviteParameters, InviteId, "inviteId");
}

void AcceptTeamInviteResult::Describe(core::reflection::Registry& registry) {
    // The outcome is kept as text and is not checked against a list of known values here, so
    // callers should be ready for one they do not recognise.
    DescribeRecord<AcceptTeamInviteResult>(registry)
        .BUBBLES_RECORD_KEY(AcceptTeamInviteResult, Outcome, "outcome");
}

void JoinTeamRequestParameters::Describe(core::reflection::Registry& registry) {
    // Has the same single key as JoinTeamParameters, so the two JSON bodies look alike; only the
    // C++ type tells asking to join from joining.
    DescribeRecord<JoinTeamRequestParameters>(registry)
        .BUBBLES_RECORD_KEY(JoinTeamRequestParameters, TeamId, "teamId");
}

void JoinRequestDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<JoinRequestDTO>(registry)
        .BUBBLES_RECORD_KEY(JoinRequestDTO, Id, "_id")
        .BUBBLES_RECORD_KEY(JoinRequestDTO, CreatedAt, "createdAt")
        .BUBBLES_RECORD_KEY(JoinRequestDTO, Profile, "profile");
}

void GetJoinTeamRequestsResult::Describe(core::reflection::Registry& registry) {
    DescribeRecord<GetJoinTeamRequestsResult>(registry)
        .BUBBLES_RECORD_KEY(GetJoinTeamRequestsResult, JoinRequests, "joinRequests");
}

void RespondToTeamJoinRequestParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<RespondToTeamJoinRequestParameters>(registry)
        .BUBBLES_RECORD_KEY(RespondToTeamJoinRequestParameters, RequestId, "requestId");
}

void GetTeamChatParameters::Describe(core::reflection::Registry& registry) {
    // The id and the timestamp describe the same last message, so set both or neither. The limit
    // is independent of them.
    DescribeRecord<GetTeamChatParameters>(registry)
        .BUBBLES_RECORD_KEY(GetTeamChatParameters, LastReceivedMessageId, "lastReceivedMessageId")
        .BUBBLES_RECORD_KEY(GetTeamChatParameters, LastReceivedMessageTimestamp, "lastReceivedMessageTimestamp")
        .BUBBLES_RECORD_KEY(GetTeamChatParameters, Limit, "limit");
}

void ChatMessageDTO::Describe(core::reflection::Registry& registry) {
    // The member called Text hides the Text type inside this struct, which is why the header
    // spells out std::optional<std::string> for its strings. In this chain Text therefore means
    // the member.
    DescribeRecord<ChatMessageDTO>(registry)
        .BUBBLES_RECORD_KEY(ChatMessageDTO, Id, "_id")
        .BUBBLES_RECORD_KEY(ChatMessageDTO, Text, "text")
        .BUBBLES_RECORD_KEY(ChatMessageDTO, Meta, "meta")
        .BUBBLES_RECORD_KEY(ChatMessageDTO, Sender, "sender")
        .BUBBLES_RECORD_KEY(ChatMessageDTO, Team, "team")
        .BUBBLES_RECORD_KEY(ChatMessageDTO, Type, "type")
        .BUBBLES_RECORD_KEY(ChatMessageDTO, CreatedAt, "createdAt");
}

void GetTeamChatResult::Describe(core::reflection::Registry& registry) {
    // Key and type names differ for the help lists: "lifeRequests" holds LivesRequestDTO,
    // "helpRequests" holds BoostersRequestDTO and "tierHelpRequests" holds TierBoostersRequestDTO.
    // These element types come from the team help records, so DescribeTeamHelpRecords has to
    // register them.
    DescribeRecord<GetTeamChatResult>(registry)
        .BUBBLES_RECORD_KEY(GetTeamChatResult, Messages, "messages")
        .BUBBLES_RECORD_KEY(GetTeamChatResult, LifeRequests, "lifeRequests")
        .BUBBLES_RECORD_KEY(GetTeamChatResult, HelpRequests, "helpRequests")
        .BUBBLES_RECORD_KEY(GetTeamChatResult, TierHelpRequests, "tierHelpRequests")
        .BUBBLES_RECORD_KEY(GetTeamChatResult, LevelHelpRequests, "levelHelpRequests")
        .BUBBLES_RECORD_KEY(GetTeamChatResult, FullRefresh, "fullRefresh")
        .BUBBLES_RECORD_KEY(GetTeamChatResult, OnlineMembersCount, "onlineMembersCount");
}

void SendTeamChatMessageParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<SendTeamChatMessageParameters>(registry)
        .BUBBLES_RECORD_KEY(SendTeamChatMessageParameters, Text, "text");
}

void GetTeamLeaderboardParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<GetTeamLeaderboardParameters>(registry)
        .BUBBLES_RECORD_KEY(GetTeamLeaderboardParameters, Country, "country")
        .BUBBLES_RECORD_KEY(GetTeamLeaderboardParameters, MaxResults, "maxResults");
}

void GetTeamUserLeaderboardParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<GetTeamUserLeaderboardParameters>(registry)
        .BUBBLES_RECORD_KEY(GetTeamUserLeaderboardParameters, Country, "country")
        .BUBBLES_RECORD_KEY(GetTeamUserLeaderboardParameters, MaxResults, "maxResults");
}

void GetTeamLeaderboardResult::Describe(core::reflection::Registry& registry) {
    DescribeRecord<GetTeamLeaderboardResult>(registry)
        .BUBBLES_RECORD_KEY(GetTeamLeaderboardResult, Teams, "teams");
}

void GetTeamUserLeaderboardResult::Describe(core::reflection::Registry& registry) {
    // Despite the key "profiles", the elements are TeamUserWithTeamDTO, so the JSON nests twice:
    // {"profiles": [{"profile": {...}, "team": {...}}]}.
    DescribeRecord<GetTeamUserLeaderboardResult>(registry)
        .BUBBLES_RECORD_KEY(GetTeamUserLeaderboardResult, Profiles, "profiles");
}

// Registers the records in the header's order, with each team record that is nested in another
// ahead of its holder. A new record needs a call here too, since defining its Describe does not
// register it.
void DescribeTeamRecords(core::reflection::Registry& registry) {
    TeamUserDTO::Describe(registry);
    // Follows TeamUserDTO, the element type of its "members", and comes before the results and
    // invites that nest a team.
    TeamDTO::Describe(registry);
    TeamUserWithTeamDTO::Describe(registry);
    TeamIdDTO::Describe(registry);
    CreateTeamParametersTeam::Describe(registry);
    CreateTeamParameters::Describe(registry);
    UpdateTeamParameters::Describe(registry);
    CreateTeamResult::Describe(registry);
    GetTeamParameters::Describe(registry);
    GetTeamResult::Describe(registry);
    TeamSearchFilterDTO::Describe(registry);
    SearchTeamParameters::Describe(registry);
    SearchTeamResult::Describe(registry);
    JoinTeamParameters::Describe(registry);
    ChangeTeamOwnerParameters::Describe(registry);
    RemoveTeamMemberParameters::Describe(registry);
    GetFriendsInTeamsResult::Describe(registry);
    CreateTeamInviteParameters::Describe(registry);
    TeamInviteDTO::Describe(registry);
    GetTeamInvitesResult::Describe(registry);
    RespondToTeamInviteParameters::Describe(registry);
    AcceptTeamInviteResult::Describe(registry);
    JoinTeamRequestParameters::Describe(registry);
    JoinRequestDTO::Describe(registry);
    GetJoinTeamRequestsResult::Describe(registry);
    RespondToTeamJoinRequestParameters::Describe(registry);
    GetTeamChatParameters::Describe(registry);
    // Comes before GetTeamChatResult, whose "messages" list is made of it.
    ChatMessageDTO::Describe(registry);
    GetTeamChatResult::Describe(registry);
    SendTeamChatMessageParameters::Describe(registry);
    GetTeamLeaderboardParameters::Describe(registry);
    GetTeamUserLeaderboardParameters::Describe(registry);
    GetTeamLeaderboardResult::Describe(registry);
    GetTeamUserLeaderboardResult::Describe(registry);
}

}  // namespace VantrelModules::VantrelCloud::Api
