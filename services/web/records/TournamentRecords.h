// The records of the periodic tournament, the star tournament and level dash.
#pragma once

#include "core/reflection/fwd.h"
#include "services/web/records/AccountRecords.h"
#include "services/web/records/ICloudDto.h"
#include "services/web/records/RecordTypes.h"

namespace VantrelModules::VantrelCloud::Api {

// ---- periodic tournament -----------------------------------------------------------------------

struct TournamentJoinParameters : ICloudDto {
    BUBBLES_WEB_RECORD(TournamentJoinParameters);
    enum class TournamentTypeEnum { Unknown = 0, Bronze = 1, Silver = 2, Gold = 3 };
    TournamentTypeEnum TournamentType{};  // "tournamentType"
};

// Get and present.
struct TournamentReferenceParameters : ICloudDto {
    BUBBLES_WEB_RECORD(TournamentReferenceParameters);
    std::int32_t PeriodId = 0;      // "periodId"
    std::int64_t TournamentId = 0;  // "tournamentId"
};

// A score for one leaderboard; also what leaderboard submission sends.
struct LeaderboardSubmitDTO : ICloudDto {
    BUBBLES_WEB_RECORD(LeaderboardSubmitDTO);
    std::int32_t Score = 0;        // "score"
    std::int32_t Leaderboard = 0;  // "leaderboard"
};

struct TournamentSubmitParameters : ICloudDto {
    BUBBLES_WEB_RECORD(TournamentSubmitParameters);
    std::int32_t PeriodId = 0;           // "periodId"
    std::int64_t TournamentId = 0;       // "tournamentId"
    Nested<LeaderboardSubmitDTO> Score;  // "score"
};

struct TournamentEntryDTO : ICloudDto {
    BUBBLES_WEB_RECORD(TournamentEntryDTO);
    Text UserId;               // "userId"
    Text DeviceId;             // "deviceId"
    Map<std::int32_t> Scores;  // "scores"
};

// The answer of status, join, get and submit.
struct TournamentResult : ICloudDto {
    BUBBLES_WEB_RECORD(TournamentResult);
    RecordList<TournamentEntryDTO> Entries;  // "entries"
    RecordList<BasicCloudUserDTO> Users;     // "users"
    std::int32_t PeriodId = 0;               // "periodId"
    std::int64_t TournamentId = 0;           // "tournamentId"
    std::int32_t Ends = 0;                   // "ends"
    std::int32_t Closes = 0;                 // "closes"
};

// The answer of present: the whole tournament, then how it was presented.
struct TournamentPresentResult : TournamentResult {
    BUBBLES_WEB_RECORD(TournamentPresentResult);
    enum class PresentResultEnum { Unknown = -2, NoValidEntry = -1, TournamentActive = 0, Presented = 1, PreviouslyPresented = 2 };
    PresentResultEnum PresentResult{};  // "presentResult"
};

// ---- star tournament ---------------------------------------------------------------------------

// Status and present.
struct StarTournamentStatusParameters : ICloudDto {
    BUBBLES_WEB_RECORD(StarTournamentStatusParameters);
    Text FeatureId;  // "featureId"
};

struct StarTournamentJoinParameters : StarTournamentStatusParameters {
    BUBBLES_WEB_RECORD(StarTournamentJoinParameters);
    std::int32_t Level = 0;  // "level"
};

// Submit; answered by NullResult.
struct StarTournamentSubmitParameters : StarTournamentStatusParameters {
    BUBBLES_WEB_RECORD(StarTournamentSubmitParameters);
    std::int32_t Stars = 0;    // "stars"
    std::int32_t LevelId = 0;  // "levelId"
};

struct StarTournamentEntryDTO : ICloudDto {
    BUBBLES_WEB_RECORD(StarTournamentEntryDTO);
    Text UserId;                // "userId"
    Text DeviceId;              // "deviceId"
    std::int32_t Stars = 0;     // "stars"
    std::int32_t MaxLevel = 0;  // "maxLevel"
};

struct StarTournamentPlayerEntryDTO : StarTournamentEntryDTO {
    BUBBLES_WEB_RECORD(StarTournamentPlayerEntryDTO);
    std::int64_t TournamentId = 0;  // "tournamentId"
};

struct StarTournamentCompetitorsDTO : ICloudDto {
    BUBBLES_WEB_RECORD(StarTournamentCompetitorsDTO);
    RecordList<StarTournamentEntryDTO> Entries;  // "entries"
    RecordList<BasicCloudUserDTO> Users;         // "users"
};

// The answer of join and status.
struct StarTournamentStatusResult : ICloudDto {
    BUBBLES_WEB_RECORD(StarTournamentStatusResult);
    Nested<StarTournamentPlayerEntryDTO> Entry;        // "entry"
    Nested<StarTournamentCompetitorsDTO> Competitors;  // "competitors"
    Text FeatureId;                                    // "featureId"
    std::int64_t EndAt = 0;                            // "endAt"
};

struct StarTournamentPresentResult : ICloudDto {
    BUBBLES_WEB_RECORD(StarTournamentPresentResult);
    enum class PresentResultEnum { Unknown = -2, NoValidEntry = -1, TournamentActive = 0, Presented = 1, PreviouslyPresented = 2 };
    PresentResultEnum PresentResult{};                 // "presentResult"
    Nested<StarTournamentCompetitorsDTO> Competitors;  // "competitors"
};

// ---- level dash --------------------------------------------------------------------------------

// Status and reward status.
struct LevelDashStatusParameters : ICloudDto {
    BUBBLES_WEB_RECORD(LevelDashStatusParameters);
    Text FeatureId;  // "featureId"
};

struct LevelDashJoinParameters : LevelDashStatusParameters {
    BUBBLES_WEB_RECORD(LevelDashJoinParameters);
    std::int32_t Level = 0;  // "level"
};

struct LevelDashSubmitParameters : LevelDashStatusParameters {
    BUBBLES_WEB_RECORD(LevelDashSubmitParameters);
    std::int32_t LevelId = 0;  // "levelId"
};

struct LevelDashEntryDTO : ICloudDto {
    BUBBLES_WEB_RECORD(LevelDashEntryDTO);
    Text UserId;                    // "userId"
    Text DeviceId;                  // "deviceId"
    std::int32_t MaxLevel = 0;      // "maxLevel"
    std::int64_t TournamentId = 0;  // "tournamentId"
};

struct LevelDashCompetitorsDTO : ICloudDto {
    BUBBLES_WEB_RECORD(LevelDashCompetitorsDTO);
    RecordList<LevelDashEntryDTO> Entries;  // "entries"
    RecordList<CloudUserDTO> Users;         // "users"
};

// The answer of all four level-dash endpoints. A new record holds 0 (TournamentActive), not Default.
struct LevelDashResult : ICloudDto {
    BUBBLES_WEB_RECORD(LevelDashResult);
    enum class RewardStatusEnum { Default = -100, Unknown = -2, NoValidEntry = -1, TournamentActive = 0, Presented = 1, PreviouslyPresented = 2 };
    RewardStatusEnum RewardStatus{};              // "rewardStatus"
    Nested<LevelDashEntryDTO> Entry;              // "entry"
    Text FeatureId;                               // "featureId"
    std::int64_t EndAt = 0;                       // "endAt"
    Nested<LevelDashCompetitorsDTO> Competitors;  // "competitors"
};

// Registers the records above, in this order.
void DescribeTournamentRecords(core::reflection::Registry& registry);

}  // namespace VantrelModules::VantrelCloud::Api
