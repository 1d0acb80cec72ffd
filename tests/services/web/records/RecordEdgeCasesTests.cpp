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
#include "services/web/records/TeamHelpRecords.h"
#include "services/web/records/TeamRecords.h"
#include "services/web/records/TournamentRecords.h"
#include "services/web/records/UserSupportRecords.h"
#include "tests/services/web/records/RecordsFixture.h"

using namespace VantrelModules::VantrelCloud::Api;
namespace JSON = VantrelModules::JSON;

namespace {

// Builds a record with its default values and then lets the callback change them. Without a
// callback the std::function is empty and is skipped, so the defaults themselves are under test. T
// has to be named at the call, and that also gives a lambda taking auto& its argument type.
template <class T> std::shared_ptr<T> Make(std::function<void(T&)> fill = {}) {
    auto record = std::make_shared<T>();
    if (fill) fill(*record);
    return record;
}

// Turns JSON text into the free-form table that some record fields hold, so a case can give the
// table in the same notation as its expected output.
JSON::HashtablePtr Object(const char* json) { return JSON::MiniJsonExtensions::hashtableFromJson(json); }

// Tells a missing collection from an empty one: "null" when the holder is unset, "0" when it is
// set but has no elements. It needs only a truth test and size() through the arrow, so lists and
// maps both go through it.
template <class L> std::string Count(const L& list) { return list ? std::to_string(list->size()) : "null"; }

// Reduces an enumeration to its integer as text, so values that have no name can be compared and
// printed too.
template <class E> std::string Number(E value) { return std::to_string(static_cast<int>(value)); }

// One row of a table test. The work sits in a function, not in a ready string, so that it runs
// inside RunCases, where its exceptions and its log output are caught. The rows are filled by
// position, so the order of the fields matters, and the optional log line must stay last.
struct Case {
    const char* what;
    std::function<std::string()> actual;
    std::string expected;
    const char* console = ""; // a line the case must log, when given
};

// Runs the rows in order and compares each result as text. The checks are EXPECTs, so a mismatch
// is reported under the row's description and the remaining rows still run.
void RunCases(const Case* begin, const Case* end) {
    for (const Case* it = begin; it != end; ++it) {
        const Case& c = *it;
        SCOPED_TRACE(c.what);
        // GoogleTest allows one capture of stderr at a time, so each row must end its own capture
        // before the next row starts one. That is why the exception is caught between the two
        // calls and not outside the loop.
        testing::internal::CaptureStderr();
        std::string actual;
        try {
            actual = c.actual();
        } catch (const std::exception& e) {
            // A thrown exception becomes the row's result. It then fails the comparison with its
            // message visible, instead of ending the whole test.
            actual = std::string("threw: ") + e.what();
        }
        const std::string console = testing::internal::GetCapturedStderr();
        EXPECT_EQ(actual, c.expected);
        // An empty string means the row makes no demand on the log. Otherwise the text need only
        // occur somewhere in the captured output, and all of that output is printed when it
        // doesn't.
        if (*c.console) {
            EXPECT_NE(console.find(c.console), std::string::npos) << console;
        }
    }
}

// Rows that write go from Make to Write and compare the whole JSON text, so the order of the keys
// counts as much as their values. Rows that read go from Read to a short summary string, with
// parts separated by spaces.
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
             // A dotted path is a single key of a free-form table. It must come out as
             // "privateSettings.le.map" and not be split into nested objects, and the same holds
             // for the paths in unset.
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
             // emplace() makes both fields present but empty, which gives {} for the version map
             // and [] for the running list. In the row above neither is set, and both are written
             // as null, not left out.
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
             // The enumeration goes out as its integer, so Gold appears as 3 and not as its name.
             return Write(Make<TournamentJoinParameters>(
                 [](auto& p) { p.TournamentType = TournamentJoinParameters::TournamentTypeEnum::Gold; }));
         },
         R"({"tournamentType":3})"},
        {"star-tournament join: lower-case joinparams, the level twice, no stars yet",
         [] {
             // The join parameters and the score are two separate free-form tables, each filled by
             // the caller. The level 12 therefore has to be put into both, once as level and once
             // as maxLevel.
             return Write(Make<GenericTournamentJoinParameters>([](auto& p) {
                 p.FeatureId = "star-tournament-7";
                 p.Joinparams = Object(R"({"level":12})");
                 p.Score = Object(R"({"maxLevel":12,"stars":0})");
             }));
         },
         R"({"featureId":"star-tournament-7","joinparams":{"level":12},"score":{"maxLevel":12,"stars":0}})"},
        {"endless-challenge join sends no score",
         [] {
             // Score is never set here, and an unset score table is dropped from the text, not
             // written as null.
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
             // The list is declared with the base entry, yet tournamentId 9 must appear in the
             // output. Writing goes by the object's own class, not by the element type of the
             // list. The users list is untouched and shows up as null.
             auto player = Make<StarTournamentPlayerEntryDTO>([](auto& e) { e.Stars = 2; e.TournamentId = 9; });
             return Write(Make<StarTournamentCompetitorsDTO>([&](auto& c) { c.Entries = std::vector<std::shared_ptr<StarTournamentEntryDTO>>{player}; }));
         },
         R"({"entries":[{"stars":2,"maxLevel":0,"tournamentId":9}],"users":null})"},

        // Read: missing against empty.
        {"friends answer without settings",
         [] {
             // Both collections start out unset. The empty friends array makes the first one
             // present with size 0, while the settings key is absent and leaves the second one
             // null.
             auto r = Read<GetFriendsDataResult>(R"({"friends":[],"returnCode":0})");
             return Count(r->Friends) + " " + Count(r->Settings);
         },
         "0 null"},
        {"a cloud user read as a basic one keeps the four base keys",
         [] {
             // Reading goes by the declared element type, unlike writing, which goes by the
             // object's class. The input carries authSecret and pushEnabled, but the list holds
             // basic users, so these two are dropped and can't come back when the user is written
             // again.
             auto r = Read<StarTournamentCompetitorsDTO>(
                 R"({"users":[{"_id":"u","externalId":"e","displayName":"D","accountType":"g","authSecret":"s","pushEnabled":true}]})");
             return Write(r->Users->at(0));
         },
         R"({"externalId":"e","_id":"u","displayName":"D","accountType":"g"})"},
        {"configuration answer without configuration still reads its metadata",
         [] {
             // The missing configuration must not stop the read. The second half walks from the
             // metadata to the group id of the first A/B test to show that the nested data
             // arrived.
             auto r = Read<ConfigurationGetResult>(
                 R"({"metaData":{"abTests":[{"publishId":"p","testId":"t","groupId":"g"}]},"returnCode":0})");
             return std::string(r->Configuration ? "object" : "null") + " " + *r->MetaData->AbTests->at(0)->GroupId;
         },
         "null g"},
        {"asset-bundle answer with an empty map, and with none",
         [] {
             // An empty object gives a present map of size 0. Without the key the map stays unset,
             // even though the answer has other content such as its version.
             return Count(Read<AssetBundlesGetResult>(R"({"assetBundles":{}})")->AssetBundles) + " " +
                    Count(Read<AssetBundlesGetResult>(R"({"version":2})")->AssetBundles);
         },
         "0 null"},
        {"A/B test info without definition version is absent, with 0 is 0; the plain test reads 0",
         [] {
             // The same key lands in two kinds of field. In the test info it is optional, so a
             // missing key can be told from a sent 0. In the plain test it is a bare integer,
             // where a missing key and a 0 look alike.
             auto absent = Read<AbTestInfoDTO>(R"({"_id":"a"})")->DefinitionVersion;
             auto zero = Read<AbTestInfoDTO>(R"({"definitionVersion":0})")->DefinitionVersion;
             return std::string(absent ? "set" : "absent") + " " + (zero ? std::to_string(*zero) : "absent") + " " +
                    std::to_string(Read<AbTestDTO>(R"({"_id":"a"})")->DefinitionVersion);
         },
         "absent 0 0"},
        {"capitalised URL matches exactly, url is ignored",
         [] {
             // The first text holds both spellings, so a match that ignored case could pick up
             // "a". The second holds only the lower-case one, and the field must stay unset, which
             // value_or shows as "missing".
             return Read<AssetBundleDTO>(R"({"url":"a","URL":"b"})")->URL.value_or("missing") + " " +
                    Read<AssetBundleDTO>(R"({"url":"a"})")->URL.value_or("missing");
         },
         "b missing"},
        {"profile answer without avatar",
         [] { return std::string(Read<ProfileResult>(R"({"profile":{"_id":"p"}})")->Profile->Avatar ? "avatar" : "null"); },
         "null"},
        {"leaderboard scores keyed by leaderboard number, and an empty map",
         [] {
             // The keys of a JSON object are text, so the leaderboard number 3 is looked up as
             // "3". The result lists one leaderboard, the score 5 of its first entry, and then
             // size 0 for the empty map.
             auto r = Read<LeaderboardsGetResult>(R"({"scores":{"3":[{"score":5,"userId":"u","leaderboard":3}]}})");
             return Count(r->Scores) + " " + std::to_string(r->Scores->at("3").at(0)->Score) + " " +
                    Count(Read<LeaderboardsGetResult>(R"({"scores":{}})")->Scores);
         },
         "1 5 0"},
        {"status answer reads competitors and raw competitors independently",
         [] {
             // The two lists have different lengths and different ids, so filling one from the
             // other's key would show. The expected text has one competitor, two raw ones, and "c"
             // as the id of the second raw entry.
             auto r = Read<GenericTournamentStatusResult>(
                 R"({"competitors":{"entries":[{"_id":"a"}]},"rawCompetitors":{"entries":[{"_id":"b"},{"_id":"c"}]}})");
             return Count(r->Competitors->Entries) + " " + Count(r->RawCompetitors->Entries) + " " +
                    *r->RawCompetitors->Entries->at(1)->Id;
         },
         "1 2 c"},

        // Enumerations by number and by name.
        {"present result by name and by number",
         [] {
             // The name and the number 2 must lead to the same value. The expected text is built
             // from the enumeration itself, so renumbering it would break the second half, where
             // the 2 is fixed by the JSON.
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
             // A missing key leaves the field at its initial 0, while the name Default stands for
             // -100. Code that tests for Default therefore does not catch an answer that came
             // without a reward status.
             return Number(Read<LevelDashResult>(R"({"featureId":"d"})")->RewardStatus) + " " +
                    Number(Read<LevelDashResult>(R"({"rewardStatus":"Default"})")->RewardStatus);
         },
         "0 -100"},

        // Widths and dates.
        {"endAt is 64 bits for the star tournament and 32 for the generic one",
         [] {
             // 4102444800 is above 2147483647, the largest signed 32-bit value, while the
             // 2000000000 used further down is below it. The first can be held only by the 64-bit
             // field, the second by both.
             const char* late = R"({"endAt":4102444800})";
             std::string generic;
             try {
                 generic = std::to_string(Read<GenericTournamentStatusResult>(late)->EndAt);
             } catch (const JSON::JsonException&) {
                 // Only the JSON exception counts as a refusal. The value must be neither cut to
                 // 32 bits nor fail in another way, as any other exception would reach RunCases
                 // and show up as "threw".
                 generic = "refused";
             }
             return std::to_string(Read<StarTournamentStatusResult>(late)->EndAt) + " " + generic + " " +
                    std::to_string(Read<GenericTournamentStatusResult>(R"({"endAt":2000000000})")->EndAt);
         },
         "4102444800 refused 2000000000"},
        {"entry dates read from the service's text and written in the invariant form",
         [] {
             // Two input forms are accepted, but only one is written. 2021-03-04T13:05:09 comes
             // out as 03/04/2021 13:05:09, month first, and the date already in that form is
             // unchanged. The numbers that were not in the input are written as 0.
             auto entry = Read<GenericTournamentPlayerEntryDTO>(
                 R"({"updatedAt":"2021-03-04T13:05:09","createdAt":"03/01/2021 08:00:00","presented":true})");
             return Write(entry);
         },
         R"({"updatedAt":"03/04/2021 13:05:09","tournamentTier":0,"presented":true,"createdAt":"03/01/2021 08:00:00",)"
         R"("tournamentId":0})"},
        {"an entry whose date is null or not a date is refused whole",
         [] {
             // Each text gets its own try block, so the second is tested although the first has
             // thrown. Had either been accepted, "read" would stand in its place. A bad date gives
             // no partly filled entry.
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
    RunCases(std::begin(cases), std::end(cases));
}

// The fixture is built anew for each test, so these rows start with a freshly filled registry and
// a reset serializer, whatever the rows of the other test did before them.
TEST_F(RecordsTest, EdgeCasesOfTheTeamAndSupportRecords) {
    using TeamType = TeamDTO::TypeEnum;
    const Case cases[] = {
        // Teams.
        {"team type read from its name and from its number",
         [] {
             // Closed is tried by name and by number, and both must agree. Open is read by name
             // only, since its value 0 is also what an untouched field holds.
             return Number(Read<TeamDTO>(R"({"type":"closed"})")->Type) + " " + Number(Read<TeamDTO>(R"({"type":1})")->Type) + " " +
                    Number(Read<TeamDTO>(R"({"type":"open"})")->Type);
         },
         Number(TeamType::closed) + " " + Number(TeamType::closed) + " " + Number(TeamType::open)},
        {"a team type the game does not know reads open and keeps the rest of the team",
         [] {
             // This enumeration falls back to 0, which is open, so an unknown type can't be told
             // from an open team by its value. Only the required log line shows the difference.
             // The id after it proves that reading went on.
             auto team = Read<TeamDTO>(R"({"type":"secret","_id":"t"})");
             return Number(team->Type) + " " + *team->Id;
         },
         "0 t", "EnumEncoder: Could not parse enum: VantrelModules.VantrelCloud.Api.TeamDTO+TypeEnum"},
        {"team type written as its number",
         [] { return Write(Make<TeamDTO>([](auto& t) { t.Type = TeamType::closed; t.Id = "t"; })); },
         R"({"type":1,"_id":"t","requiredLevel":0,"members":null,"membersCount":0,"score":0,"helps":0})"},
        {"search filter without level cap or fullness, no result cap",
         [] { return Write(Make<SearchTeamParameters>([](auto& p) { p.Filters = Make<TeamSearchFilterDTO>([](auto& f) { f.Country = "DE"; }); })); },
         R"({"filters":{"country":"DE"}})"},
        {"search with a level cap of 0, not full, and a result cap of 0 sends all three",
         [] {
             // What decides is whether a field was set, not what it holds. The 0, the false and
             // the second 0 were assigned, so they are sent, while the row above leaves the same
             // fields unset and they disappear.
             return Write(Make<SearchTeamParameters>([](auto& p) {
                 p.Filters = Make<TeamSearchFilterDTO>([](auto& f) { f.MaxRequiredLevel = 0; f.Full = false; });
                 p.MaxResults = 0;
             }));
         },
         R"({"filters":{"maxRequiredLevel":0,"full":false},"maxResults":0})"},
        {"chat request without a last message, then with a limit",
         [] {
             // With nothing set the request is an empty object. Setting the limit adds that one
             // key and does not bring in the last message.
             return Write(Make<GetTeamChatParameters>()) + " " + Write(Make<GetTeamChatParameters>([](auto& p) { p.Limit = 20; }));
         },
         R"({} {"limit":20})"},
        {"a team member carries the profile keys and its own on one level",
         [] {
             // The input mixes the keys, but the output puts the profile's keys first and the
             // member's own score and helps after them. The nested profile object matches no field
             // and is dropped, so its "x" can't replace the id "p".
             return Write(Read<TeamUserDTO>(R"({"score":7,"_id":"p","helps":2,"userName":"Ada","avatar":{"type":"a"},"profile":{"_id":"x"}})"));
         },
         R"({"_id":"p","userName":"Ada","avatar":{"type":"a"},"score":7,"helps":2})"},
        {"members of a team read as team members",
         [] {
             // The id comes from the profile part and the score from the member's own part, so
             // both halves of an element are checked inside the list.
             auto team = Read<TeamDTO>(R"({"members":[{"_id":"p","score":3}],"membersCount":1})");
             return Count(team->Members) + " " + *team->Members->at(0)->Id + " " + std::to_string(team->Members->at(0)->Score);
         },
         "1 p 3"},

        // Team help.
        {"lives request without amount or keep flag, then with amount 0 and keep false",
         [] {
             // Both fields are optional. Unset they leave {}, but an assigned 0 and false are
             // still sent, so a caller who wants them left out must not assign them.
             return Write(Make<RequestLivesInTeamParameters>()) + " " +
                    Write(Make<RequestLivesInTeamParameters>([](auto& p) { p.Amount = 0; p.KeepInventoryItemRequests = false; }));
         },
         R"({} {"amount":0,"keepInventoryItemRequests":false})"},
        {"tiered request with a null tier list, and with an empty one",
         [] {
             // Two rules meet in one record: an unset tier list is written as null, while an unset
             // type is left out. emplace() turns the null into [].
             return Write(Make<RequestTierBoostersInTeamParameters>()) + " " +
                    Write(Make<RequestTierBoostersInTeamParameters>([](auto& p) { p.Tiers.emplace(); p.Type = "b"; }));
         },
         R"({"tiers":null} {"tiers":[],"type":"b"})"},
        {"level-help answer without helpers, and with none yet",
         [] {
             // The first text has no helpers key at all and gives "null", the second has an empty
             // array and gives "0". The first is also read through the answer that wraps the
             // request.
             return Count(Read<GetLevelHelpRequestByProfileResult>(R"({"levelHelpRequest":{"_id":"h"}})")->LevelHelpRequest->Helpers) +
                    " " + Count(Read<LevelHelpRequestDTO>(R"({"helpers":[]})")->Helpers);
         },
         "null 0"},
        {"chat answer carries every kind of help request",
         [] {
             // Each kind of request carries a value of its own, 2, "s", 3 and 12, so a list filled
             // from the wrong key would show in the result. No messages were sent, and that list
             // must stay null, not become empty.
             auto chat = Read<GetTeamChatResult>(
                 R"({"lifeRequests":[{"amount":2}],"helpRequests":[{"receivedItems":[{"sender":"s"}]}],)"
                 R"("tierHelpRequests":[{"tiers":[{"helps":3,"reward":1}]}],"levelHelpRequests":[{"levelId":12}],"fullRefresh":true})");
             return std::to_string(chat->LifeRequests->at(0)->Amount) + " " + *chat->HelpRequests->at(0)->ReceivedItems->at(0)->Sender +
                    " " + std::to_string(chat->TierHelpRequests->at(0)->Tiers->at(0)->Helps) + " " +
                    std::to_string(chat->LevelHelpRequests->at(0)->LevelId) + " " + Count(chat->Messages) + " " +
                    (chat->FullRefresh ? "full" : "partial");
         },
         "2 s 3 12 null full"},
        {"claimed booster amount from an integer, a fraction, a large integer and a negative one",
         [] {
             // The amount takes whole numbers as well as fractions, and 10000000000 does not fit
             // in 32 bits. std::to_string prints a floating-point value with six decimals, which
             // is why 3 is expected as 3.000000.
             std::string out;
             for (const char* json : {R"({"amount":3})", R"({"amount":2.5})", R"({"amount":10000000000})", R"({"amount":-0.25})"}) {
                 out += std::to_string(Read<InventoryItemDTO>(json)->Amount.value) + " ";
             }
             return out;
         },
         "3.000000 2.500000 10000000000.000000 -0.250000 "},
        {"claimed booster amount from text, a flag, null, an object, or nothing stays 0 and keeps the rest",
         [] {
             // A value of the wrong kind is passed over without an exception, and even the text
             // "4" is not converted. The id is appended directly to each amount, giving
             // "0.000000a", to show that the key after the bad one was still read. Dates behave
             // differently: a bad one refuses the whole record.
             std::string out;
             for (const char* json : {R"({"amount":"4","_id":"a"})", R"({"amount":true,"_id":"a"})", R"({"amount":null,"_id":"a"})",
                                      R"({"amount":{"v":1},"_id":"a"})", R"({"_id":"a"})"}) {
                 auto item = Read<InventoryItemDTO>(json);
                 out += std::to_string(item->Amount.value) + *item->Id + " ";
             }
             return out;
         },
         "0.000000a 0.000000a 0.000000a 0.000000a 0.000000a "},
        {"claimed booster amount written as a number, 0 included",
         [] {
             // The amount is written even when it is 0, and whole values carry no decimal point.
             // The last part reads and writes back an answer whose sender is an object, whereas
             // the sender in the chat answer above is plain text.
             return Write(Make<InventoryItemDTO>([](auto& i) { i.Amount.value = 1.5; })) + " " +
                    Write(Make<InventoryItemDTO>()) + " " +
                    Write(Read<ClaimBoostersInTeamResult>(R"({"inventoryItemRequest":{"amount":2,"receivedItems":[{"sender":{"_id":"d"}}]}})"));
         },
         R"({"amount":1.5,"receivedItems":null} {"amount":0,"receivedItems":null} )"
         R"({"inventoryItemRequest":{"amount":2,"receivedItems":[{"sender":{"_id":"d"}}]}})"},

        // User support.
        {"a message without files sends an empty file list, not null",
         [] {
             // The caller has to create the empty attachment list with emplace(), as an unset one
             // would be written as null. The subject of this row is that the list, once present,
             // is written as [].
             return Write(Make<UserSupportConversationsSubmitParameters>([](auto& p) {
                 p.Message = Make<UserSupportMessageCreateDTO>([](auto& m) { m.Body = "hi"; m.FileAttachments.emplace(); });
             }));
         },
         R"({"message":{"body":"hi","fileAttachments":[]}})"},
        {"check-unread messages keep bulkMessage, get-all messages do not",
         [] {
             // One text is read through two answer types, so any difference comes from their
             // message classes alone. The one for get-all has no field for bulkMessage and loses
             // the key, while the attachments are written as null by both.
             const char* messages = R"({"messages":[{"_id":"m","bulkMessage":true,"read":true}],"unread":1})";
             auto unread = Read<UserSupportConversationCheckUnreadResult>(messages);
             auto all = Read<UserSupportMessagesResult>(messages);
             return Write(unread->Messages->at(0)) + " " + std::to_string(unread->Unread) + " " + Write(all->Messages->at(0));
         },
         R"({"_id":"m","read":true,"attachments":null,"fileAttachments":null,"bulkMessage":true} 1 )"
         R"({"_id":"m","read":true,"attachments":null,"fileAttachments":null})"},
        {"a check-unread message without bulkMessage leaves it out",
         [] {
             // The flag is optional, so a message without it can be told from one that sent false.
             auto unread = Read<UserSupportConversationCheckUnreadResult>(R"({"messages":[{"_id":"m"}]})");
             return std::string(unread->Messages->at(0)->BulkMessage ? "set" : "absent");
         },
         "absent"},
        {"upload form fields match their capitals and hyphen exactly",
         [] {
             // The loose text tries other spellings of both names, among them the C++ field name
             // CacheControl itself, and none may match. Writing the exact form back puts policy
             // before Cache-Control although the input had them the other way round, so the order
             // comes from the record and not from the text.
             auto exact = Read<PartialRequestDTO>(R"({"AWSAccessKeyId":"k","Cache-Control":"max-age=60","policy":"p"})");
             auto loose = Read<PartialRequestDTO>(R"({"awsAccessKeyId":"k","cache-control":"c","CacheControl":"c","cacheControl":"c"})");
             return exact->AWSAccessKeyId.value_or("missing") + " " + exact->CacheControl.value_or("missing") + " " +
                    loose->AWSAccessKeyId.value_or("missing") + " " + loose->CacheControl.value_or("missing") + " " +
                    Write(exact);
         },
         R"(k max-age=60 missing missing {"AWSAccessKeyId":"k","policy":"p","Cache-Control":"max-age=60"})"},
        {"upload answer nests the form and the address",
         [] {
             // The answer nests two levels deep: the form fields belong to the partial request,
             // while the address sits beside that request in the result.
             auto r = Read<UserSupportConversationsGeneratePartialUploadRequestResult>(
                 R"({"result":{"partialRequest":{"key":"u/1.png","acl":"private"},"postUrl":"https://upload.invalid/"}})");
             return *r->Result->PartialRequest->Key + " " + *r->Result->PartialRequest->Acl + " " + *r->Result->PostUrl;
         },
         "u/1.png private https://upload.invalid/"},
    };
    RunCases(std::begin(cases), std::end(cases));
}

}  // namespace
