// The records of per-level leaderboards, level rating and the social challenge.
#pragma once

#include "core/reflection/fwd.h"
#include "services/web/records/AccountRecords.h"
#include "services/web/records/ICloudDto.h"
#include "services/web/records/RecordTypes.h"
#include "services/web/records/TournamentRecords.h"

namespace VantrelModules::VantrelCloud::Api {

// ---- leaderboards ------------------------------------------------------------------------------

struct LeaderboardScoreDTO : ICloudDto {
    // Takes the name of the enclosing struct and declares the static Describe that the .cpp
    // defines; a record without this line has no Describe to define.
    BUBBLES_WEB_RECORD(LeaderboardScoreDTO);
    std::int32_t Score = 0;        // "score"
    Text UserId;                   // "userId"
    // The same number that appears as text in the map keys of LeaderboardsGetResult.
    std::int32_t Leaderboard = 0;  // "leaderboard"
};

struct LeaderboardsGetParameters : ICloudDto {
    BUBBLES_WEB_RECORD(LeaderboardsGetParameters);
    std::int32_t Leaderboard = 0;  // "leaderboard"
};

// The map's keys are leaderboard numbers written as decimal text.
struct LeaderboardsGetResult : ICloudDto {
    BUBBLES_WEB_RECORD(LeaderboardsGetResult);
    // To look up leaderboard 12, search for the text "12". The list elements are shared pointers,
    // so an element can be null by its type and needs a check before use.
    Map<std::vector<std::shared_ptr<LeaderboardScoreDTO>>> Scores;  // "scores"
};

// The request wraps the score in a nested record; Score must be filled before sending, or the body
// has no "score" at all.
struct LeaderboardSubmitParameters : ICloudDto {
    BUBBLES_WEB_RECORD(LeaderboardSubmitParameters);
    Nested<LeaderboardSubmitDTO> Score;  // "score"
};

// Returns the score in the same record type that the get answer lists, so both can be handled by
// the same code.
struct LeaderboardSubmitResult : ICloudDto {
    BUBBLES_WEB_RECORD(LeaderboardSubmitResult);
    Nested<LeaderboardScoreDTO> Score;  // "score"
};

// ---- level rating ------------------------------------------------------------------------------

struct LevelRatingGetParameters : ICloudDto {
    BUBBLES_WEB_RECORD(LevelRatingGetParameters);
    // Unset, the list is still written, as null, unlike a missing text.
    List<std::string> Levels;  // "levels"
};

struct LevelRatingEmotionDTO : ICloudDto {
    BUBBLES_WEB_RECORD(LevelRatingEmotionDTO);
    Text Emotion;            // "emotion"
    std::int32_t Count = 0;  // "count"
};

struct LevelRatingDTO : ICloudDto {
    BUBBLES_WEB_RECORD(LevelRatingDTO);
    Text LevelHash;                              // "levelHash"
    // Each element pairs one emotion with its count.
    RecordList<LevelRatingEmotionDTO> Emotions;  // "emotions"
};

struct LevelRatingGetResult : ICloudDto {
    BUBBLES_WEB_RECORD(LevelRatingGetResult);
    RecordList<LevelRatingDTO> Ratings;  // "ratings"
};

// ---- social challenge --------------------------------------------------------------------------

// Get and reseat.
struct SocialChallengeVersionParameters : ICloudDto {
    BUBBLES_WEB_RECORD(SocialChallengeVersionParameters);
    // Inherited by the status and both submit requests, so a change here changes what four request
    // types send.
    std::int32_t ChallengeVersion = 0;  // "challengeVersion"
};

// The one request of this group that also reports the player's own state.
struct SocialChallengeStatusParameters : SocialChallengeVersionParameters {
    BUBBLES_WEB_RECORD(SocialChallengeStatusParameters);
    bool IsPlaying = false;  // "isPlaying"
    // Held as text, not as a DateTime: it goes out as the caller wrote it and is left out when
    // unset, whereas a date would always be written.
    Text ExpirationDate;     // "expirationDate"
};

struct SocialChallengeSubmitLevelParameters : SocialChallengeVersionParameters {
    BUBBLES_WEB_RECORD(SocialChallengeSubmitLevelParameters);
    std::int32_t LevelId = 0;  // "levelId"
};

struct SocialChallengeSubmitChestParameters : SocialChallengeVersionParameters {
    BUBBLES_WEB_RECORD(SocialChallengeSubmitChestParameters);
    std::int32_t ChestRank = 0;  // "chestRank"
};

// Its HighestLevelCompleted is 0 both when the service sends 0 and when the key is absent.
struct SocialChallengePlayerDTO : ICloudDto {
    BUBBLES_WEB_RECORD(SocialChallengePlayerDTO);
    Text UserId;                             // "userId"
    std::int32_t HighestLevelCompleted = 0;  // "highestLevelCompleted"
};

struct SocialChallengeGetResult : ICloudDto {
    BUBBLES_WEB_RECORD(SocialChallengeGetResult);
    RecordList<CloudUserDTO> Users;                // "users"
    RecordList<SocialChallengePlayerDTO> Entries;  // "entries"
};

struct SocialChallengeUserEntryDTO : ICloudDto {
    BUBBLES_WEB_RECORD(SocialChallengeUserEntryDTO);
    std::int32_t ChallengeId = 0;            // "challengeId"
    std::int32_t ChallengeEntryId = 0;       // "challengeEntryId"
    std::int32_t HighestLevelCompleted = 0;  // "highestLevelCompleted"
    std::int32_t HighestChestOpened = 0;     // "highestChestOpened"
};

struct SocialChallengeStatusResult : ICloudDto {
    BUBBLES_WEB_RECORD(SocialChallengeStatusResult);
    // A remaining time and not a point in time, so it goes stale from the moment the answer
    // arrives.
    std::int32_t SecondsLeft = 0;                   // "secondsLeft"
    // Empty when the answer has no entry; check it before reading the player's progress.
    Nested<SocialChallengeUserEntryDTO> UserEntry;  // "userEntry"
};

struct SocialChallengeReseatResult : ICloudDto {
    BUBBLES_WEB_RECORD(SocialChallengeReseatResult);
    Nested<SocialChallengeUserEntryDTO> UserEntry;  // "userEntry"
};

// submitLevel and submitChest.
struct SocialChallengeSubmitResult : ICloudDto {
    BUBBLES_WEB_RECORD(SocialChallengeSubmitResult);
    // False also when the key is absent, so only true confirms the submission.
    bool Submitted = false;  // "submitted"
};

// Registers the records above, in this order.
void DescribeLeaderboardRecords(core::reflection::Registry& registry);

}  // namespace VantrelModules::VantrelCloud::Api
