// The record conventions where they bite: what is left out and what is written as null, missing
// against empty, exact keys, enumerations by number and by name, integer widths, dates, and
// derived records in lists of their base.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "runtime/json/JsonException.h"
#include "runtime/json/MiniJSON.h"
#include "services/web/records/AccountRecords.h"
#include "services/web/records/GenericTournamentRecords.h"
#include "services/web/records/LeaderboardRecords.h"
#include "services/web/records/LiveOpsRecords.h"
#include "services/web/records/ProfileRecords.h"
#include "services/web/records/TournamentRecords.h"
#include "tests/services/web/records/RecordsFixture.h"

using namespace VantrelModules::VantrelCloud::Api;
namespace JSON = VantrelModules::JSON;

namespace {

template <class T> std::shared_ptr<T> Make(std::function<void(T&)> fill = {}) {
    auto record = std::make_shared<T>();
    if (fill) fill(*record);
    return record;
}

JSON::HashtablePtr Object(const char* json) { return JSON::MiniJsonExtensions::hashtableFromJson(json); }

template <class L> std::string Count(const L& list) { return list ? std::to_string(list->size()) : "null"; }

template <class E> std::string Number(E value) { return std::to_string(static_cast<int>(value)); }

struct Case {
    const char* what;
    std::function<std::string()> actual;
    std::string expected;
    const char* console = ""; // a line the case must log, when given
};

TEST_F(RecordsTest, EdgeCasesOfTheRecordConventions) {
    using PresentResult = TournamentPresentResult::PresentResultEnum;
    const Case cases[] = {
        // Left out, written as null, written always.
        {"patch without set and unset: version alone, even 0",
         [] { return Write(Make<UserSettingsPatchParameters>()); }, R"({"version":0})"},
        {"patch with an empty set and no unset",
         [] { return Write(Make<UserSettingsPatchParameters>([](auto& p) { p.Version = 4; p.Set = Object("{}"); })); },
         R"({"version":4,"set":{}})"},
        {"patch with dotted paths",
         [] {
             return Write(Make<UserSettingsPatchParameters>([](auto& p) {
                 p.Set = Object(R"({"privateSettings.le.map":3})");
                 p.Unset = Object(R"({"publicSettings.gm":true})");
             }));
         },
         R"({"version":0,"set":{"privateSettings.le.map":3},"unset":{"publicSettings.gm":true}})"},
        {"user information without push flag, friend ids null",
         [] { return Write(Make<UserInformationDTO>()); }, R"({"friendIds":null})"},
        {"user information with push flag false and no friends",
         [] { return Write(Make<UserInformationDTO>([](auto& u) { u.PushEnabled = false; u.FriendIds.emplace(); })); },
         R"({"friendIds":[],"pushEnabled":false})"},
        {"local device always sends its push flag",
         [] { return Write(Make<LocalDeviceInfoDTO>()); }, R"({"pushEnabled":false})"},
        {"scheduled features with none running and no versions",
         [] { return Write(Make<ScheduledFeaturesGetParameters>()); }, R"({"acceptedVersions":null,"running":null})"},
        {"scheduled features with empty running list and versions",
         [] {
             return Write(Make<ScheduledFeaturesGetParameters>([](auto& p) { p.AcceptedVersions.emplace(); p.Running.emplace(); }));
         },
         R"({"acceptedVersions":{},"running":[]})"},
        {"profile update without avatar or public data",
         [] { return Write(Make<CreateOrUpdateProfileParameters>([](auto& p) { p.UserName = "Ada"; })); },
         R"({"userName":"Ada"})"},
        {"profile update with an empty public-data table",
         [] {
             return Write(Make<CreateOrUpdateProfileParameters>([](auto& p) { p.UserName = "Ada"; p.PublicData = Object("{}"); }));
         },
         R"({"userName":"Ada","publicData":{}})"},
        {"tournament join for Gold",
         [] {
             return Write(Make<TournamentJoinParameters>(
                 [](auto& p) { p.TournamentType = TournamentJoinParameters::TournamentTypeEnum::Gold; }));
         },
         R"({"tournamentType":3})"},
        {"star-tournament join: lower-case joinparams, the level twice, no stars yet",
         [] {
             return Write(Make<GenericTournamentJoinParameters>([](auto& p) {
                 p.FeatureId = "star-tournament-7";
                 p.Joinparams = Object(R"({"level":12})");
                 p.Score = Object(R"({"maxLevel":12,"stars":0})");
             }));
         },
         R"({"featureId":"star-tournament-7","joinparams":{"level":12},"score":{"maxLevel":12,"stars":0}})"},
        {"endless-challenge join sends no score",
         [] {
             return Write(Make<GenericTournamentJoinParameters>([](auto& p) {
                 p.FeatureId = "endless";
                 p.Joinparams = Object(R"({"level":5})");
             }));
         },
         R"({"featureId":"endless","joinparams":{"level":5}})"},
        {"social-challenge status always sends isPlaying",
         [] { return Write(Make<SocialChallengeStatusParameters>()); }, R"({"challengeVersion":0,"isPlaying":false})"},
        {"submit-level: challenge version and level side by side",
         [] { return Write(Make<SocialChallengeSubmitLevelParameters>([](auto& p) { p.ChallengeVersion = 3; p.LevelId = 12; })); },
         R"({"challengeVersion":3,"levelId":12})"},
        {"a derived entry in a list of its base is written as its own class, without a type id",
         [] {
             auto player = Make<StarTournamentPlayerEntryDTO>([](auto& e) { e.Stars = 2; e.TournamentId = 9; });
             return Write(Make<StarTournamentCompetitorsDTO>([&](auto& c) { c.Entries = std::vector<std::shared_ptr<StarTournamentEntryDTO>>{player}; }));
         },
         R"({"entries":[{"stars":2,"maxLevel":0,"tournamentId":9}],"users":null})"},

        // Read: missing against empty.
        {"friends answer without settings",
         [] {
             auto r = Read<GetFriendsDataResult>(R"({"friends":[],"returnCode":0})");
             return Count(r->Friends) + " " + Count(r->Settings);
         },
         "0 null"},
        {"a cloud user read as a basic one keeps the four base keys",
         [] {
             auto r = Read<StarTournamentCompetitorsDTO>(
                 R"({"users":[{"_id":"u","externalId":"e","displayName":"D","accountType":"g","authSecret":"s","pushEnabled":true}]})");
             return Write(r->Users->at(0));
         },
         R"({"externalId":"e","_id":"u","displayName":"D","accountType":"g"})"},
        {"configuration answer without configuration still reads its metadata",
         [] {
             auto r = Read<ConfigurationGetResult>(
                 R"({"metaData":{"abTests":[{"publishId":"p","testId":"t","groupId":"g"}]},"returnCode":0})");
             return std::string(r->Configuration ? "object" : "null") + " " + *r->MetaData->AbTests->at(0)->GroupId;
         },
         "null g"},
        {"asset-bundle answer with an empty map, and with none",
         [] {
             return Count(Read<AssetBundlesGetResult>(R"({"assetBundles":{}})")->AssetBundles) + " " +
                    Count(Read<AssetBundlesGetResult>(R"({"version":2})")->AssetBundles);
         },
         "0 null"},
        {"A/B test info without definition version is absent, with 0 is 0; the plain test reads 0",
         [] {
             auto absent = Read<AbTestInfoDTO>(R"({"_id":"a"})")->DefinitionVersion;
             auto zero = Read<AbTestInfoDTO>(R"({"definitionVersion":0})")->DefinitionVersion;
             return std::string(absent ? "set" : "absent") + " " + (zero ? std::to_string(*zero) : "absent") + " " +
                    std::to_string(Read<AbTestDTO>(R"({"_id":"a"})")->DefinitionVersion);
         },
         "absent 0 0"},
        {"capitalised URL matches exactly, url is ignored",
         [] {
             return Read<AssetBundleDTO>(R"({"url":"a","URL":"b"})")->URL.value_or("missing") + " " +
                    Read<AssetBundleDTO>(R"({"url":"a"})")->URL.value_or("missing");
         },
         "b missing"},
        {"profile answer without avatar",
         [] { return std::string(Read<ProfileResult>(R"({"profile":{"_id":"p"}})")->Profile->Avatar ? "avatar" : "null"); },
         "null"},
        {"leaderboard scores keyed by leaderboard number, and an empty map",
         [] {
             auto r = Read<LeaderboardsGetResult>(R"({"scores":{"3":[{"score":5,"userId":"u","leaderboard":3}]}})");
             return Count(r->Scores) + " " + std::to_string(r->Scores->at("3").at(0)->Score) + " " +
                    Count(Read<LeaderboardsGetResult>(R"({"scores":{}})")->Scores);
         },
         "1 5 0"},
        {"status answer reads competitors and raw competitors independently",
         [] {
             auto r = Read<GenericTournamentStatusResult>(
                 R"({"competitors":{"entries":[{"_id":"a"}]},"rawCompetitors":{"entries":[{"_id":"b"},{"_id":"c"}]}})");
             return Count(r->Competitors->Entries) + " " + Count(r->RawCompetitors->Entries) + " " +
                    *r->RawCompetitors->Entries->at(1)->Id;
         },
         "1 2 c"},

        // Enumerations by number and by name.
        {"present result by name and by number",
         [] {
             return Number(Read<TournamentPresentResult>(R"({"presentResult":"PreviouslyPresented"})")->PresentResult) + " " +
                    Number(Read<TournamentPresentResult>(R"({"presentResult":2})")->PresentResult);
         },
         Number(PresentResult::PreviouslyPresented) + " " + Number(PresentResult::PreviouslyPresented)},
        {"a name the present result lacks reads Unknown",
         [] { return Number(Read<StarTournamentPresentResult>(R"({"presentResult":"Later"})")->PresentResult); }, "-2",
         "EnumEncoder: Unknown enum received for: VantrelModules.VantrelCloud.Api.StarTournamentPresentResult+PresentResultEnum"},
        {"a number the tournament type lacks reads 0",
         [] { return Number(Read<TournamentJoinParameters>(R"({"tournamentType":9})")->TournamentType); }, "0",
         "EnumEncoder: Could not parse enum: VantrelModules.VantrelCloud.Api.TournamentJoinParameters+TournamentTypeEnum"},
        {"generic present result TournamentActive reads 0",
         [] { return Number(Read<GenericTournamentPresentResult>(R"({"presentResult":"TournamentActive"})")->PresentResult); },
         "0"},
        {"level dash without reward status stays 0, not Default",
         [] {
             return Number(Read<LevelDashResult>(R"({"featureId":"d"})")->RewardStatus) + " " +
                    Number(Read<LevelDashResult>(R"({"rewardStatus":"Default"})")->RewardStatus);
         },
         "0 -100"},

        // Widths and dates.
        {"endAt is 64 bits for the star tournament and 32 for the generic one",
         [] {
             const char* late = R"({"endAt":4102444800})";
             std::string generic;
             try {
                 generic = std::to_string(Read<GenericTournamentStatusResult>(late)->EndAt);
             } catch (const JSON::JsonException&) {
                 generic = "refused";
             }
             return std::to_string(Read<StarTournamentStatusResult>(late)->EndAt) + " " + generic + " " +
                    std::to_string(Read<GenericTournamentStatusResult>(R"({"endAt":2000000000})")->EndAt);
         },
         "4102444800 refused 2000000000"},
        {"entry dates read from the service's text and written in the invariant form",
         [] {
             auto entry = Read<GenericTournamentPlayerEntryDTO>(
                 R"({"updatedAt":"2021-03-04T13:05:09","createdAt":"03/01/2021 08:00:00","presented":true})");
             return Write(entry);
         },
         R"({"updatedAt":"03/04/2021 13:05:09","tournamentTier":0,"presented":true,"createdAt":"03/01/2021 08:00:00",)"
         R"("tournamentId":0})"},
        {"an entry whose date is null or not a date is refused whole",
         [] {
             std::string outcome;
             for (const char* json : {R"({"updatedAt":null})", R"({"createdAt":"soon"})"}) {
                 try {
                     Read<GenericTournamentPlayerEntryDTO>(json);
                     outcome += "read ";
                 } catch (const std::exception&) {
                     outcome += "refused ";
                 }
             }
             return outcome;
         },
         "refused refused "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::internal::CaptureStderr();
        std::string actual;
        try {
            actual = c.actual();
        } catch (const std::exception& e) {
            actual = std::string("threw: ") + e.what();
        }
        const std::string console = testing::internal::GetCapturedStderr();
        EXPECT_EQ(actual, c.expected);
        if (*c.console) {
            EXPECT_NE(console.find(c.console), std::string::npos) << console;
        }
    }
}

}  // namespace
