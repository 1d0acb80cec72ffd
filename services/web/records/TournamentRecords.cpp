// The JSON forms of the tournament, star-tournament and level-dash records.
#include "services/web/records/TournamentRecords.h"

#include "services/web/records/RecordRegistration.h"

namespace VantrelModules::VantrelCloud::Api {

// Ties the fields of each competition record to the JSON keys they travel under.
// DescribeTournamentRecords at the end is the way in: it hands one registry to each Describe in
// turn, and each opens a DescribeRecord chain and adds its field and key pairs to it. Records that
// own an enum register that enum first, then themselves. A derived record names its base as the
// second template argument and lists just the keys it adds. The functions keep no state of their
// own, so whatever they set up lives in the registry.
void TournamentJoinParameters::Describe(core::reflection::Registry& registry) {
    // The registered name joins the outer type and the nested enum with a plus sign, the form .NET
    // reflection uses for nested types. It is plain text, so the compiler will not notice if it
    // drifts from the C++ names.
    registry.Enum<TournamentJoinParameters::TournamentTypeEnum>("VantrelModules.VantrelCloud.Api.TournamentJoinParameters+TournamentTypeEnum")
        .Value("Unknown", TournamentJoinParameters::TournamentTypeEnum::Unknown)
        .Value("Bronze", TournamentJoinParameters::TournamentTypeEnum::Bronze)
        .Value("Silver", TournamentJoinParameters::TournamentTypeEnum::Silver)
        .Value("Gold", TournamentJoinParameters::TournamentTypeEnum::Gold);
    // The member is given as a bare name and the key as a string. Renaming the field therefore
    // breaks the build here until it is followed, while changing the key compiles quietly and
    // alters the JSON.
    DescribeRecord<TournamentJoinParameters>(registry)
        .BUBBLES_RECORD_KEY(TournamentJoinParameters, TournamentType, "tournamentType");
}

void TournamentReferenceParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<TournamentReferenceParameters>(registry)
        .BUBBLES_RECORD_KEY(TournamentReferenceParameters, PeriodId, "periodId")
        .BUBBLES_RECORD_KEY(TournamentReferenceParameters, TournamentId, "tournamentId");
}

void LeaderboardSubmitDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<LeaderboardSubmitDTO>(registry)
        .BUBBLES_RECORD_KEY(LeaderboardSubmitDTO, Score, "score")
        .BUBBLES_RECORD_KEY(LeaderboardSubmitDTO, Leaderboard, "leaderboard");
}

// The key "score" appears on two levels, because Score is a nested LeaderboardSubmitDTO and not a
// number. A score of 1200 on leaderboard 3 has the shape {"score": {"score": 1200, "leaderboard":
// 3}} beside the two ids.
void TournamentSubmitParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<TournamentSubmitParameters>(registry)
        .BUBBLES_RECORD_KEY(TournamentSubmitParameters, PeriodId, "periodId")
        .BUBBLES_RECORD_KEY(TournamentSubmitParameters, TournamentId, "tournamentId")
        .BUBBLES_RECORD_KEY(TournamentSubmitParameters, Score, "score");
}

// Scores is a map of whole numbers, so one entry can carry several scores, unlike the single
// number in LeaderboardSubmitDTO.
void TournamentEntryDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<TournamentEntryDTO>(registry)
        .BUBBLES_RECORD_KEY(TournamentEntryDTO, UserId, "userId")
        .BUBBLES_RECORD_KEY(TournamentEntryDTO, DeviceId, "deviceId")
        .BUBBLES_RECORD_KEY(TournamentEntryDTO, Scores, "scores");
}

// Entries and users are two separate lists. An entry carries just ids and scores, so details about
// a player have to be looked up in the users list.
void TournamentResult::Describe(core::reflection::Registry& registry) {
    DescribeRecord<TournamentResult>(registry)
        .BUBBLES_RECORD_KEY(TournamentResult, Entries, "entries")
        .BUBBLES_RECORD_KEY(TournamentResult, Users, "users")
        .BUBBLES_RECORD_KEY(TournamentResult, PeriodId, "periodId")
        .BUBBLES_RECORD_KEY(TournamentResult, TournamentId, "tournamentId")
        .BUBBLES_RECORD_KEY(TournamentResult, Ends, "ends")
        .BUBBLES_RECORD_KEY(TournamentResult, Closes, "closes");
}

void TournamentPresentResult::Describe(core::reflection::Registry& registry) {
    // The enumerators run from -2 to 2, and the zero among them is TournamentActive. A freshly
    // made record therefore starts as TournamentActive and not as Unknown, so a reader cannot take
    // the initial value as a sign that no answer has arrived.
    registry.Enum<TournamentPresentResult::PresentResultEnum>("VantrelModules.VantrelCloud.Api.TournamentPresentResult+PresentResultEnum")
        .Value("Unknown", TournamentPresentResult::PresentResultEnum::Unknown)
        .Value("NoValidEntry", TournamentPresentResult::PresentResultEnum::NoValidEntry)
        .Value("TournamentActive", TournamentPresentResult::PresentResultEnum::TournamentActive)
        .Value("Presented", TournamentPresentResult::PresentResultEnum::Presented)
        .Value("PreviouslyPresented", TournamentPresentResult::PresentResultEnum::PreviouslyPresented);
    // TournamentResult is named as the base, which is why entries, users, the ids and the two end
    // times are not listed again. A key added to TournamentResult belongs in its own Describe, not
    // here.
    DescribeRecord<TournamentPresentResult, TournamentResult>(registry)
        .BUBBLES_RECORD_KEY(TournamentPresentResult, PresentResult, "presentResult");
}

void StarTournamentStatusParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<StarTournamentStatusParameters>(registry)
        .BUBBLES_RECORD_KEY(StarTournamentStatusParameters, FeatureId, "featureId");
}

// The feature id comes from StarTournamentStatusParameters, so a join for level 40 carries
// "featureId" as well as "level": 40.
void StarTournamentJoinParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<StarTournamentJoinParameters, StarTournamentStatusParameters>(registry)
        .BUBBLES_RECORD_KEY(StarTournamentJoinParameters, Level, "level");
}

// Uses the same base as the join parameters, yet the level goes under "levelId" here and under
// "level" there. The two keys are not interchangeable.
void StarTournamentSubmitParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<StarTournamentSubmitParameters, StarTournamentStatusParameters>(registry)
        .BUBBLES_RECORD_KEY(StarTournamentSubmitParameters, Stars, "stars")
        .BUBBLES_RECORD_KEY(StarTournamentSubmitParameters, LevelId, "levelId");
}

void StarTournamentEntryDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<StarTournamentEntryDTO>(registry)
        .BUBBLES_RECORD_KEY(StarTournamentEntryDTO, UserId, "userId")
        .BUBBLES_RECORD_KEY(StarTournamentEntryDTO, DeviceId, "deviceId")
        .BUBBLES_RECORD_KEY(StarTournamentEntryDTO, Stars, "stars")
        .BUBBLES_RECORD_KEY(StarTournamentEntryDTO, MaxLevel, "maxLevel");
}

// Adds the tournament id to the plain entry. The status result uses this fuller form for its
// single entry, while the competitors list holds the plain StarTournamentEntryDTO.
void StarTournamentPlayerEntryDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<StarTournamentPlayerEntryDTO, StarTournamentEntryDTO>(registry)
        .BUBBLES_RECORD_KEY(StarTournamentPlayerEntryDTO, TournamentId, "tournamentId");
}

void StarTournamentCompetitorsDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<StarTournamentCompetitorsDTO>(registry)
        .BUBBLES_RECORD_KEY(StarTournamentCompetitorsDTO, Entries, "entries")
        .BUBBLES_RECORD_KEY(StarTournamentCompetitorsDTO, Users, "users");
}

// Entry and Competitors are nested records, so the users sit one level down, under "competitors",
// and not at the top as in TournamentResult.
void StarTournamentStatusResult::Describe(core::reflection::Registry& registry) {
    DescribeRecord<StarTournamentStatusResult>(registry)
        .BUBBLES_RECORD_KEY(StarTournamentStatusResult, Entry, "entry")
        .BUBBLES_RECORD_KEY(StarTournamentStatusResult, Competitors, "competitors")
        .BUBBLES_RECORD_KEY(StarTournamentStatusResult, FeatureId, "featureId")
        .BUBBLES_RECORD_KEY(StarTournamentStatusResult, EndAt, "endAt");
}

void StarTournamentPresentResult::Describe(core::reflection::Registry& registry) {
    // Has the same names and numbers as the enum of TournamentPresentResult but is a distinct C++
    // type, so it needs its own registration under its own qualified name. A value added to one
    // does not reach the other.
    registry.Enum<StarTournamentPresentResult::PresentResultEnum>("VantrelModules.VantrelCloud.Api.StarTournamentPresentResult+PresentResultEnum")
        .Value("Unknown", StarTournamentPresentResult::PresentResultEnum::Unknown)
        .Value("NoValidEntry", StarTournamentPresentResult::PresentResultEnum::NoValidEntry)
        .Value("TournamentActive", StarTournamentPresentResult::PresentResultEnum::TournamentActive)
        .Value("Presented", StarTournamentPresentResult::PresentResultEnum::Presented)
        .Value("PreviouslyPresented", StarTournamentPresentResult::PresentResultEnum::PreviouslyPresented);
    // Unlike TournamentPresentResult, this record has no result record as its base. It carries the
    // outcome and the competitors, but no feature id, end time or separate entry.
    DescribeRecord<StarTournamentPresentResult>(registry)
        .BUBBLES_RECORD_KEY(StarTournamentPresentResult, PresentResult, "presentResult")
        .BUBBLES_RECORD_KEY(StarTournamentPresentResult, Competitors, "competitors");
}

void LevelDashStatusParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<LevelDashStatusParameters>(registry)
        .BUBBLES_RECORD_KEY(LevelDashStatusParameters, FeatureId, "featureId");
}

void LevelDashJoinParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<LevelDashJoinParameters, LevelDashStatusParameters>(registry)
        .BUBBLES_RECORD_KEY(LevelDashJoinParameters, Level, "level");
}

// Carries the level id but no star count, which is the difference from the star tournament's
// submit parameters.
void LevelDashSubmitParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<LevelDashSubmitParameters, LevelDashStatusParameters>(registry)
        .BUBBLES_RECORD_KEY(LevelDashSubmitParameters, LevelId, "levelId");
}

// The tournament id is part of this one entry type, so the player's own entry and the competitors'
// entries share it. The star tournament splits the same data over a base and a derived record.
void LevelDashEntryDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<LevelDashEntryDTO>(registry)
        .BUBBLES_RECORD_KEY(LevelDashEntryDTO, UserId, "userId")
        .BUBBLES_RECORD_KEY(LevelDashEntryDTO, DeviceId, "deviceId")
        .BUBBLES_RECORD_KEY(LevelDashEntryDTO, MaxLevel, "maxLevel")
        .BUBBLES_RECORD_KEY(LevelDashEntryDTO, TournamentId, "tournamentId");
}

void LevelDashCompetitorsDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<LevelDashCompetitorsDTO>(registry)
        .BUBBLES_RECORD_KEY(LevelDashCompetitorsDTO, Entries, "entries")
        .BUBBLES_RECORD_KEY(LevelDashCompetitorsDTO, Users, "users");
}

void LevelDashResult::Describe(core::reflection::Registry& registry) {
    // Holds the five outcomes of the present-result enums plus Default at -100. The numbers are
    // negative in part and have a gap, so they must not be used as array indexes.
    registry.Enum<LevelDashResult::RewardStatusEnum>("VantrelModules.VantrelCloud.Api.LevelDashResult+RewardStatusEnum")
        .Value("Default", LevelDashResult::RewardStatusEnum::Default)
        .Value("Unknown", LevelDashResult::RewardStatusEnum::Unknown)
        .Value("NoValidEntry", LevelDashResult::RewardStatusEnum::NoValidEntry)
        .Value("TournamentActive", LevelDashResult::RewardStatusEnum::TournamentActive)
        .Value("Presented", LevelDashResult::RewardStatusEnum::Presented)
        .Value("PreviouslyPresented", LevelDashResult::RewardStatusEnum::PreviouslyPresented);
    // Reward status, own entry and competitors share one record here, where the star tournament
    // has separate status and present results.
    DescribeRecord<LevelDashResult>(registry)
        .BUBBLES_RECORD_KEY(LevelDashResult, RewardStatus, "rewardStatus")
        .BUBBLES_RECORD_KEY(LevelDashResult, Entry, "entry")
        .BUBBLES_RECORD_KEY(LevelDashResult, FeatureId, "featureId")
        .BUBBLES_RECORD_KEY(LevelDashResult, EndAt, "endAt")
        .BUBBLES_RECORD_KEY(LevelDashResult, Competitors, "competitors");
}

// Bases come before the records derived from them, and nested records before those that hold them:
// StarTournamentEntryDTO, then StarTournamentPlayerEntryDTO, then StarTournamentStatusResult. Keep
// that order when adding a record, and add its call here, since defining a Describe does not run
// it. The user records held in the lists belong to the account records and are not described here.
void DescribeTournamentRecords(core::reflection::Registry& registry) {
    TournamentJoinParameters::Describe(registry);
    TournamentReferenceParameters::Describe(registry);
    LeaderboardSubmitDTO::Describe(registry);
    TournamentSubmitParameters::Describe(registry);
    TournamentEntryDTO::Describe(registry);
    TournamentResult::Describe(registry);
    TournamentPresentResult::Describe(registry);
    StarTournamentStatusParameters::Describe(registry);
    StarTournamentJoinParameters::Describe(registry);
    StarTournamentSubmitParameters::Describe(registry);
    StarTournamentEntryDTO::Describe(registry);
    StarTournamentPlayerEntryDTO::Describe(registry);
    StarTournamentCompetitorsDTO::Describe(registry);
    StarTournamentStatusResult::Describe(registry);
    StarTournamentPresentResult::Describe(registry);
    LevelDashStatusParameters::Describe(registry);
    LevelDashJoinParameters::Describe(registry);
    LevelDashSubmitParameters::Describe(registry);
    LevelDashEntryDTO::Describe(registry);
    LevelDashCompetitorsDTO::Describe(registry);
    LevelDashResult::Describe(registry);
}

}  // namespace VantrelModules::VantrelCloud::Api
