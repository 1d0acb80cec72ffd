// The endpoint catalogue: every creation method against the service's own list of paths, modes
// and records, and how a request carries its record to the runner and its answer back.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/fibers/Fiber.h"
#include "core/reflection/Registry.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/json/MiniJSON.h"
#include "services/web/api/RequestFactory.h"
#include "services/web/records/RegisterWebRecordsTypes.h"
#include "tests/services/web/api/ApiFakes.h"

namespace JSON = VantrelModules::JSON;
namespace RM = VantrelModules::VantrelCloud::RequestManagement;
using namespace VantrelModules::VantrelCloud::Api;
using Mode = RM::AuthenticationMode;

using webapi_test::RecordingRunner;

namespace {

struct Row {
    std::string name;
    std::string path;
    Mode mode;
    std::string parameters;
    std::string result;
};

// The service's list, grouped by family as the service documents it.
const std::vector<Row> kExpected = {
    {"CreateOrUpdateUser", "/users/v4/create-or-update", Mode::Device, "CreateOrUpdateUserParameters", "CreateOrUpdateUserResult"},
    {"UserDelete", "/users/v1/delete", Mode::User, "NullParameters", "NullResult"},
    {"UserDelete2", "/users/v2/delete", Mode::Device, "UserDeleteParameters", "NullResult"},
    {"LogoutFromCurrentDevice", "/users/v1/logout-from-current-device", Mode::User, "NullParameters", "NullResult"},
    {"LogoutFromDeviceUser", "/users/v1/logout-from-device", Mode::User, "NullParameters", "NullResult"},
    {"CreateOrUpdateDevice", "/devices/v1/create-or-update", Mode::DeviceRegistration, "CreateOrUpdateDeviceParameters", "CreateOrUpdateDeviceResult"},
    {"BackupSave", "/devices/v1/backup/save", Mode::Device, "NullParameters", "NullResult"},
    {"EmailSubscriptionsSubscribe", "/email-subscriptions/v1/subscribe", Mode::Device, "EmailSubscriptionsSubscribeParameters", "NullResult"},
    {"UserSettingsCreate", "/game/v1/user-settings/create", Mode::User, "UserSettingsParameters", "UserSettingsResult"},
    {"UserSettingsGet", "/game/v1/user-settings/get", Mode::User, "NullParameters", "UserSettingsResult"},
    {"UserSettingsPath", "/game/v2/user-settings/patch", Mode::User, "UserSettingsPatchParameters", "UserSettingsResult"},
    {"UserSettingsUpdate", "/game/v1/user-settings/update", Mode::User, "UserSettingsParameters", "UserSettingsResult"},
    {"UserSettingsDelete", "/game/v1/user-settings/delete", Mode::User, "NullParameters", "NullResult"},
    {"GetFriendsData", "/game/v1/user-settings/get-friends", Mode::User, "NullParameters", "GetFriendsDataResult"},
    {"ConfigurationGet", "/game/v3/configuration/get", Mode::Device, "ConfigurationGetParameters", "ConfigurationGetResult"},
    {"FeaturesGet", "/game/v1/features/get", Mode::Device, "FeaturesGetParameters", "FeaturesGetResult"},
    {"ScheduledFeaturesGet", "/game/v3/scheduled-features/get", Mode::Device, "ScheduledFeaturesGetParameters", "ScheduledFeaturesGetResult"},
    {"AbTestsGet", "/game/v1/ab-tests/get", Mode::Device, "AbTestsGetParameters", "AbTestsGetResult"},
    {"AbTestsInfo", "/game/v1/ab-tests/info", Mode::Device, "AbTestsGetInfoParameters", "AbTestsInfoResult"},
    {"AssetBundlesGet", "/game/v1/asset-bundles/get", Mode::Device, "AssetBundlesGetParameters", "AssetBundlesGetResult"},
    {"EngagementRewardGet", "/game/v1/engagement-reward/get", Mode::Device, "EngagementRewardGetParameters", "EngagementRewardGetResult"},
    {"EngagementRewardClaim", "/game/v1/engagement-reward/claim", Mode::Device, "EngagementRewardClaimParameters", "EngagementRewardClaimResult"},
    {"CreateProfile", "/profile/v1/create", Mode::Device, "CreateOrUpdateProfileParameters", "ProfileResult"},
    {"GetProfile", "/profile/v1/get", Mode::Device, "NullParameters", "ProfileResult"},
    {"UpdateProfile", "/profile/v1/update", Mode::Device, "CreateOrUpdateProfileParameters", "ProfileResult"},
    {"GetProfileInbox", "/profile/v1/inbox/get", Mode::Device, "NullParameters", "InboxGetResult"},
    {"UseProfileInboxItem", "/profile/v1/inbox/useItem", Mode::Device, "InboxUseItemParameters", "NullResult"},
    {"CreateTeam", "/team/v1/create", Mode::Device, "CreateTeamParameters", "CreateTeamResult"},
    {"UpdateTeam", "/team/v1/update", Mode::Device, "UpdateTeamParameters", "NullResult"},
    {"GetTeam", "/team/v1/get", Mode::Device, "GetTeamParameters", "GetTeamResult"},
    {"SearchTeam", "/team/v1/search", Mode::Device, "SearchTeamParameters", "SearchTeamResult"},
    {"JoinTeam", "/team/v1/join", Mode::Device, "JoinTeamParameters", "NullResult"},
    {"LeaveTeam", "/team/v1/leave", Mode::Device, "NullParameters", "NullResult"},
    {"ChangeTeamOwner", "/team/v1/change-owner", Mode::Device, "ChangeTeamOwnerParameters", "NullResult"},
    {"RemoveTeamMember", "/team/v1/remove-member", Mode::Device, "RemoveTeamMemberParameters", "NullResult"},
    {"GetFriendsInTeams", "/team/v1/get-friends", Mode::Device, "NullParameters", "GetFriendsInTeamsResult"},
    {"CreateInviteToTeam", "/team/v1/invite/create", Mode::Device, "CreateTeamInviteParameters", "NullResult"},
    {"GetInvitesToTeam", "/team/v1/invite/get", Mode::Device, "NullParameters", "GetTeamInvitesResult"},
    {"AcceptInviteToTeam", "/team/v1/invite/accept", Mode::Device, "RespondToTeamInviteParameters", "AcceptTeamInviteResult"},
    {"RejectInviteToTeam", "/team/v1/invite/reject", Mode::Device, "RespondToTeamInviteParameters", "NullResult"},
    {"JoinTeamRequest", "/team/v1/join/request", Mode::Device, "JoinTeamRequestParameters", "NullResult"},
    {"GetJoinTeamRequests", "/team/v1/join/get", Mode::Device, "NullParameters", "GetJoinTeamRequestsResult"},
    {"AcceptTeamJoinRequest", "/team/v1/join/accept", Mode::Device, "RespondToTeamJoinRequestParameters", "NullResult"},
    {"RejectTeamJoinRequest", "/team/v1/join/reject", Mode::Device, "RespondToTeamJoinRequestParameters", "NullResult"},
    {"GetTeamChat", "/team/v1/chat/get", Mode::Device, "GetTeamChatParameters", "GetTeamChatResult"},
    {"SendTeamChatMessage", "/team/v1/chat/send", Mode::Device, "SendTeamChatMessageParameters", "NullResult"},
    {"GetTeamLeaderboard", "/team/v1/leaderboard/get", Mode::Device, "GetTeamLeaderboardParameters", "GetTeamLeaderboardResult"},
    {"GetTeamUserLeaderboard", "/team/v1/profile-leaderboard/get", Mode::Device, "GetTeamUserLeaderboardParameters", "GetTeamUserLeaderboardResult"},
    {"RequestLivesInTeam", "/team/v1/lives/request", Mode::Device, "RequestLivesInTeamParameters", "RequestLivesInTeamResult"},
    {"SendLifeInTeam", "/team/v1/lives/send", Mode::Device, "SendLifeInTeamParameters", "NullResult"},
    {"RequestBoostersInTeam", "/team/v1/helps/request", Mode::Device, "RequestBoostersInTeamParameters", "RequestBoostersInTeamResult"},
    {"SendBoosterInTeam", "/team/v1/helps/send", Mode::Device, "SendBoosterInTeamParameters", "NullResult"},
    {"ClaimBoostersInTeam", "/team/v1/helps/claim", Mode::Device, "ClaimBoostersInTeamParameters", "ClaimBoostersInTeamResult"},
    {"RequestTierBoostersInTeam", "/team/v2/helps/request", Mode::Device, "RequestTierBoostersInTeamParameters", "RequestBoostersInTeamResult"},
    {"SendTierBoosterInTeam", "/team/v2/helps/send", Mode::Device, "SendTierBoosterInTeamParameters", "RequestBoostersInTeamResult"},
    {"ClaimTierBoostersInTeam", "/team/v2/helps/claim", Mode::Device, "ClaimBoostersInTeamParameters", "ClaimTierBoostersInTeamResult"},
    {"CreateLevelHelpRequest", "/team/v1/level-help/request", Mode::Device, "CreateLevelHelpRequestParameters", "CreateLevelHelpRequestResult"},
    {"UpdateLevelHelpRequestAttempt", "/team/v1/level-help/attempt-update", Mode::Device, "UpdateLevelHelpRequestParameters", "UpdateLevelHelpRequestResult"},
    {"ClaimLevelHelpReward", "/team/v1/level-help/claim", Mode::Device, "ClaimLevelHelpParameters", "ClaimLevelHelpResult"},
    {"GetLevelHelpRequestByProfile", "/team/v1/level-help/get-by-profile", Mode::Device, "NullParameters", "GetLevelHelpRequestByProfileResult"},
    {"GetInboxNewItemsCount", "/team/v1/inbox/get-new-count", Mode::Device, "TeamInboxGetNewCountParameters", "TeamInboxGetNewCountResult"},
    {"TournamentStatus", "/game/v1/tournament/status", Mode::Device, "NullParameters", "TournamentResult"},
    {"TournamentJoin", "/game/v1/tournament/join", Mode::Device, "TournamentJoinParameters", "TournamentResult"},
    {"TournamentGet", "/game/v1/tournament/get", Mode::Device, "TournamentReferenceParameters", "TournamentResult"},
    {"TournamentSubmit", "/game/v1/tournament/submit", Mode::Device, "TournamentSubmitParameters", "TournamentResult"},
    {"TournamentPresent", "/game/v1/tournament/present", Mode::Device, "TournamentReferenceParameters", "TournamentPresentResult"},
    {"StarTournamentJoin", "/game/v2/star-tournament/join", Mode::Device, "StarTournamentJoinParameters", "StarTournamentStatusResult"},
    {"StarTournamentStatus", "/game/v1/star-tournament/status", Mode::Device, "StarTournamentStatusParameters", "StarTournamentStatusResult"},
    {"StarTournamentSubmitScore", "/game/v2/star-tournament/submit-score", Mode::Device, "StarTournamentSubmitParameters", "NullResult"},
    {"StarTournamentPresent", "/game/v1/star-tournament/present", Mode::Device, "StarTournamentStatusParameters", "StarTournamentPresentResult"},
    {"LevelDashJoin", "/game/v1/level-dash/join", Mode::Device, "LevelDashJoinParameters", "LevelDashResult"},
    {"LevelDashStatus", "/game/v1/level-dash/status", Mode::Device, "LevelDashStatusParameters", "LevelDashResult"},
    {"LevelDashSubmitScore", "/game/v1/level-dash/submit-score", Mode::Device, "LevelDashSubmitParameters", "LevelDashResult"},
    {"LevelDashRewardStatus", "/game/v1/level-dash/reward-status", Mode::Device, "LevelDashStatusParameters", "LevelDashResult"},
    {"GenericTournamentJoin", "/game/v1/generic-tournament/join", Mode::Device, "GenericTournamentJoinParameters", "GenericTournamentStatusResult"},
    {"GenericTournamentStatus", "/game/v1/generic-tournament/status", Mode::Device, "GenericTournamentIdParameters", "GenericTournamentStatusResult"},
    {"GenericTournamentSubmit", "/game/v1/generic-tournament/submit", Mode::Device, "GenericTournamentSubmitParameters", "NullResult"},
    {"GenericTournamentPresent", "/game/v1/generic-tournament/present", Mode::Device, "GenericTournamentIdParameters", "GenericTournamentPresentResult"},
    {"GenericTournamentPresentV2", "/game/v2/generic-tournament/present", Mode::Device, "GenericTournamentIdParameters", "GenericTournamentPresentResult"},
    {"GenericTournamentGetPastUnclaimed", "/game/v1/generic-tournament/get-past-unclaimed", Mode::Device, "GenericTournamentGetPastUnclaimedParameters", "GenericTournamentStatusResult"},
    {"GenericTournamentProfileJoin", "/game/v3/generic-tournament/join", Mode::Device, "GenericTournamentJoinParameters", "GenericTournamentProfileStatusResult"},
    {"GenericTournamentProfileStatus", "/game/v3/generic-tournament/status", Mode::Device, "GenericTournamentIdParameters", "GenericTournamentProfileStatusResult"},
    {"GenericTournamentProfileSubmit", "/game/v3/generic-tournament/submit", Mode::Device, "GenericTournamentSubmitParameters", "NullResult"},
    {"GenericTournamentProfilePresent", "/game/v3/generic-tournament/present", Mode::Device, "GenericTournamentIdParameters", "GenericTournamentProfilePresentResult"},
    {"GenericTournamentProfileGetPastUnclaimed", "/game/v3/generic-tournament/get-past-unclaimed", Mode::Device, "GenericTournamentGetPastUnclaimedParameters", "GenericTournamentProfileStatusResult"},
    {"LeaderboardsGet", "/game/v1/leaderboards/get", Mode::User, "LeaderboardsGetParameters", "LeaderboardsGetResult"},
    {"LeaderboardsSubmit", "/game/v1/leaderboards/submit", Mode::User, "LeaderboardSubmitParameters", "LeaderboardSubmitResult"},
    {"LevelRatingGet", "/game/v1/level-rating/get", Mode::Device, "LevelRatingGetParameters", "LevelRatingGetResult"},
    {"SocialChallengeGet", "/game/v1/social-challenge/get", Mode::User, "SocialChallengeVersionParameters", "SocialChallengeGetResult"},
    {"SocialChallengeStatus", "/game/v1/social-challenge/status", Mode::User, "SocialChallengeStatusParameters", "SocialChallengeStatusResult"},
    {"SocialChallengeReseat", "/game/v1/social-challenge/reseat", Mode::User, "SocialChallengeVersionParameters", "SocialChallengeReseatResult"},
    {"SocialChallengeSubmitLevel", "/game/v1/social-challenge/submitLevel", Mode::User, "SocialChallengeSubmitLevelParameters", "SocialChallengeSubmitResult"},
    {"SocialChallengeSubmitChest", "/game/v1/social-challenge/submitChest", Mode::User, "SocialChallengeSubmitChestParameters", "SocialChallengeSubmitResult"},
    {"UserSupportConversationsGetAll", "/game/v1/user-support-conversations/get-all", Mode::Device, "NullParameters", "UserSupportMessagesResult"},
    {"UserSupportConversationCheckUnread", "/game/v1/user-support-conversations/check-unread", Mode::Device, "NullParameters", "UserSupportConversationCheckUnreadResult"},
    {"UserSupportConversationsSubmit", "/game/v1/user-support-conversations/submit", Mode::Device, "UserSupportConversationsSubmitParameters", "UserSupportConversationsSubmitResult"},
    {"UserSupportConversationsSetConversationsRead", "/game/v1/user-support-conversations/set-conversation-read", Mode::Device, "UserSupportConversationsSetConversationsReadParameters", "NullResult"},
    {"UserSupportConversationsClaimAttachments", "/game/v1/user-support-conversations/claim-attachments", Mode::Device, "UserSupportConversationsClaimAttachmentsParameters", "UserSupportConversationsClaimAttachmentsResult"},
    {"UserSupportConversationsClaimAllAttachments", "/game/v1/user-support-conversations/claim-all-attachments", Mode::Device, "NullParameters", "UserSupportConversationsClaimAllAttachmentsResult"},
    {"UserSupportConversationsApplyBackup", "/game/v1/user-support-conversations/apply-backup", Mode::Device, "UserSupportBackupParameters", "NullResult"},
    {"UserSupportConversationsDismissBackup", "/game/v1/user-support-conversations/dismiss-backup", Mode::Device, "UserSupportBackupParameters", "NullResult"},
    {"UserSupportConversationsGeneratePartialUploadRequest", "/game/v1/user-support-conversations/generate-partial-upload-request", Mode::Device, "NullParameters", "UserSupportConversationsGeneratePartialUploadRequestResult"},
};

template <class T>
std::string RecordName() {
    std::string_view name = T::QualifiedName;
    return std::string(name.substr(name.rfind('.') + 1));
}

struct Made {
    std::string path;
    Mode mode;
    RequestPriority priority;
    std::string parameters;  // the record class used
    std::string result;
};

// Calls every creation method once, by name.
std::map<std::string, Made> MakeEveryRequest(IRequestFactory& factory, RequestPriority priority) {
    std::map<std::string, Made> made;
#define MAKE_ONE(Name, path, mode, P, R)                                                                     \
    {                                                                                                        \
        auto request = factory.Create##Name##Request(std::make_shared<P>(), priority);                       \
        made[#Name] = Made{request->Endpoint(), request->GetAuthenticationMode(), request->GetRequestPriority(), \
                           RecordName<P>(), RecordName<R>()};                                                \
    }
    BUBBLES_WEB_ENDPOINTS(MAKE_ONE)
#undef MAKE_ONE
    return made;
}

class RequestFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        JsonSerializer::Reset();
        RegisterWebRecordsTypes(registry.Get());
    }
    void TearDown() override { JsonSerializer::Reset(); }

    static void Run(Fibers::Coroutine code) {
        Fibers::Fiber fiber(std::move(code), Fibers::FiberBucket::Manual);
        for (int i = 0; i < 20000 && !fiber.IsTerminated(); ++i) {
            fiber.Step();
            if (!fiber.IsTerminated()) std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        ASSERT_TRUE(fiber.IsTerminated());
    }

    core::reflection::ScopedRegistry registry;
    std::shared_ptr<RecordingRunner> runner = std::make_shared<RecordingRunner>();
    RequestFactory factory{runner};
};

}  // namespace

TEST_F(RequestFactoryTest, EveryMethodReachesItsPathUnderItsModeWithItsRecords) {
    ASSERT_EQ(kExpected.size(), 102u);
    ASSERT_EQ(EndpointRows.size(), 102u);
    std::map<std::string, Made> made = MakeEveryRequest(factory, RequestPriority::Interactive);
    ASSERT_EQ(made.size(), 102u);
    std::map<Mode, int> perMode;
    for (const Row& row : kExpected) {
        SCOPED_TRACE(row.name);
        auto found = made.find(row.name);
        ASSERT_NE(found, made.end());
        const Made& request = found->second;
        EXPECT_EQ(request.path, row.path);
        EXPECT_EQ(request.mode, row.mode);
        EXPECT_EQ(request.priority, RequestPriority::Interactive);
        EXPECT_EQ(request.parameters, row.parameters);
        EXPECT_EQ(request.result, row.result);
        ++perMode[request.mode];
    }
    EXPECT_EQ(perMode[Mode::DeviceRegistration], 1);
    EXPECT_EQ(perMode[Mode::User], 16);
    EXPECT_EQ(perMode[Mode::Device], 85);
    EXPECT_EQ(perMode[Mode::None], 0);
}

TEST_F(RequestFactoryTest, MethodsAreListedInAlphabeticalOrder) {
    std::vector<std::string> names;
    for (const EndpointRow& row : EndpointRows) names.emplace_back(row.name);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
}

TEST_F(RequestFactoryTest, CallersThatShareOrSplitAPathReachTheListedOnes) {
    EXPECT_EQ(factory.CreateUserSettingsPathRequest(std::make_shared<UserSettingsPatchParameters>(), RequestPriority::Default)->Endpoint(),
              "/game/v2/user-settings/patch");
    // Logging out from this device and everywhere both use this one call.
    EXPECT_EQ(factory.CreateLogoutFromDeviceUserRequest(std::make_shared<NullParameters>(), RequestPriority::Interactive)->Endpoint(),
              "/users/v1/logout-from-device");
    auto first = factory.CreateUserDeleteRequest(std::make_shared<NullParameters>(), RequestPriority::Interactive);
    auto second = factory.CreateUserDelete2Request(std::make_shared<UserDeleteParameters>(), RequestPriority::Interactive);
    EXPECT_EQ(first->Endpoint(), "/users/v1/delete");
    EXPECT_EQ(first->GetAuthenticationMode(), Mode::User);
    EXPECT_EQ(second->Endpoint(), "/users/v2/delete");
    EXPECT_EQ(second->GetAuthenticationMode(), Mode::Device);
}

TEST_F(RequestFactoryTest, NoParametersRecordWritesAnEnvelopeKey) {
    const std::vector<std::string> envelope = {"nonceSession", "nonceValue", "cnonce", "context", "abTests"};
    int checked = 0;
#define CHECK_ONE(Name, path, mode, P, R)                                                            \
    {                                                                                                \
        JSON::JsonValue written = JsonSerializer::ObjectToHashtable(std::make_shared<P>());          \
        ASSERT_TRUE(written.isHashtable()) << #P;                                                    \
        for (const std::string& key : envelope) EXPECT_FALSE(written.asHashtable()->ContainsKey(key)) << #P << " " << key; \
        ++checked;                                                                                   \
    }
    BUBBLES_WEB_ENDPOINTS(CHECK_ONE)
#undef CHECK_ONE
    EXPECT_GT(checked, 0);
}

TEST_F(RequestFactoryTest, NullParametersSendNoKeyAndNegativeCodeFailsWhateverTheResultHolds) {
    runner->answer = R"({"returnCode":-3,"errorInfo":"bad","tests":[]})";
    auto request = factory.CreateAbTestsGetRequest(std::make_shared<AbTestsGetParameters>(), RequestPriority::Default);
    auto logout = factory.CreateLogoutFromCurrentDeviceRequest(std::make_shared<NullParameters>(), RequestPriority::Default);
    Run(request->Execute());
    Run(logout->Execute());
    ASSERT_EQ(runner->calls.size(), 2u);
    ASSERT_TRUE(runner->calls[1].body.isHashtable());
    EXPECT_TRUE(runner->calls[1].body.asHashtable()->empty());
    EXPECT_EQ(runner->calls[1].endpoint, "/users/v1/logout-from-current-device");
    EXPECT_EQ(runner->calls[1].mode, Mode::User);

    auto response = request->GetResponse();
    ASSERT_NE(response, nullptr);
    ASSERT_TRUE(response->GetResult().has_value());
    EXPECT_FALSE(response->WasSuccessful());
    EXPECT_EQ(static_cast<int>(response->GetReturnCode()), -3);
    EXPECT_EQ(response->GetErrorInfo(), "bad");
}

TEST_F(RequestFactoryTest, TheRecordIsWrittenWhenTheRequestRuns) {
    auto parameters = std::make_shared<UserDeleteParameters>();
    parameters->UserId = "before";
    auto request = factory.CreateUserDelete2Request(parameters, RequestPriority::Interactive);
    parameters->UserId = "after";
    Run(request->Execute());
    ASSERT_EQ(runner->calls.size(), 1u);
    EXPECT_EQ(runner->calls[0].body.asHashtable()->getString("userId"), "after");
    EXPECT_EQ(runner->calls[0].priority, RequestPriority::Interactive);
}

TEST_F(RequestFactoryTest, TwoRequestsOfOneEndpointAreIndependentAndEachRunsOnce) {
    auto parameters = std::make_shared<NullParameters>();
    auto first = factory.CreateGetProfileRequest(parameters, RequestPriority::Default);
    auto second = factory.CreateGetProfileRequest(parameters, RequestPriority::Default);
    ASSERT_NE(first, second);
    Run(first->Execute());
    EXPECT_EQ(second->GetResponse(), nullptr);
    EXPECT_THROW((void)first->Execute(), std::logic_error);
    Run(second->Execute());
    EXPECT_EQ(runner->calls.size(), 2u);
    ASSERT_NE(first->GetResponse(), nullptr);
    ASSERT_NE(second->GetResponse(), nullptr);
    EXPECT_NE(first->GetResponse(), second->GetResponse());
    EXPECT_THROW((void)second->Execute(), std::logic_error);
}

TEST_F(RequestFactoryTest, ATeamRecordIsSentAndReadAsItsClass) {
    runner->answer = R"({"returnCode":0,"errorInfo":"","team":{"_id":"t-1","name":"Reds","type":"closed"}})";
    auto parameters = std::make_shared<GetTeamParameters>();
    parameters->TeamId = "t-1";
    auto request = factory.CreateGetTeamRequest(parameters, RequestPriority::Default);
    Run(request->Execute());
    ASSERT_EQ(runner->calls.size(), 1u);
    EXPECT_EQ(runner->calls[0].body.asHashtable()->getString("teamId"), "t-1");
    ASSERT_TRUE(request->GetResponse()->GetResult().has_value());
    const auto& result = *request->GetResponse()->GetResult();
    ASSERT_TRUE(result && result->Team);
    EXPECT_EQ(result->Team->Name, "Reds");
    EXPECT_EQ(result->Team->Type, TeamDTO::TypeEnum::closed);
    EXPECT_TRUE(request->GetResponse()->WasSuccessful());
}

TEST_F(RequestFactoryTest, AMissingParametersRecordIsRefusedBeforeAnythingIsSent) {
    auto request = factory.CreateGetProfileRequest(nullptr, RequestPriority::Default);
    EXPECT_THROW((void)request->Execute(), std::logic_error);
    EXPECT_TRUE(runner->calls.empty());
}
