// The JSON forms of the leaderboard, level-rating and social-challenge records.
#include "services/web/records/LeaderboardRecords.h"

#include "services/web/records/RecordRegistration.h"

namespace VantrelModules::VantrelCloud::Api {

// Maps the leaderboard, level-rating and social-challenge records to their JSON keys in the
// reflection registry, one Describe for each record. DescribeLeaderboardRecords calls them in
// turn, with a base or contained record of this group ahead of the types that use it. Just the
// three social-challenge requests that extend SocialChallengeVersionParameters have a base here;
// the other records list all their keys themselves. Since absent keys leave a member unchanged
// when read, a misspelt key shows up as a default value and not as an error.
void LeaderboardScoreDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<LeaderboardScoreDTO>(registry)
        .BUBBLES_RECORD_KEY(LeaderboardScoreDTO, Score, "score")
        .BUBBLES_RECORD_KEY(LeaderboardScoreDTO, UserId, "userId")
        .BUBBLES_RECORD_KEY(LeaderboardScoreDTO, Leaderboard, "leaderboard");
}

// The number is always written, so a request with nothing set still asks for {"leaderboard": 0}.
void LeaderboardsGetParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<LeaderboardsGetParameters>(registry)
        .BUBBLES_RECORD_KEY(LeaderboardsGetParameters, Leaderboard, "leaderboard");
}

// Maps leaderboard numbers to lists of scores. Scores of leaderboard 12 arrive as {"scores":
// {"12": [{"score": 900, "userId": "a", "leaderboard": 12}]}}: text as the map key, a number
// inside the record.
void LeaderboardsGetResult::Describe(core::reflection::Registry& registry) {
    DescribeRecord<LeaderboardsGetResult>(registry)
        .BUBBLES_RECORD_KEY(LeaderboardsGetResult, Scores, "scores");
}

// "score" is an object here, a nested LeaderboardSubmitDTO, and is left out altogether while Score
// is empty.
void LeaderboardSubmitParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<LeaderboardSubmitParameters>(registry)
        .BUBBLES_RECORD_KEY(LeaderboardSubmitParameters, Score, "score");
}

// Answers with a whole LeaderboardScoreDTO, so the key appears at two levels: {"score": {"score":
// 900, "userId": "a", "leaderboard": 12}}. The outer one is a record, the inner one the number.
void LeaderboardSubmitResult::Describe(core::reflection::Registry& registry) {
    DescribeRecord<LeaderboardSubmitResult>(registry)
        .BUBBLES_RECORD_KEY(LeaderboardSubmitResult, Score, "score");
}

void LevelRatingGetParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<LevelRatingGetParameters>(registry)
        .BUBBLES_RECORD_KEY(LevelRatingGetParameters, Levels, "levels");
}

void LevelRatingEmotionDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<LevelRatingEmotionDTO>(registry)
        .BUBBLES_RECORD_KEY(LevelRatingEmotionDTO, Emotion, "emotion")
        .BUBBLES_RECORD_KEY(LevelRatingEmotionDTO, Count, "count");
}

// The counts are a list of emotion and count pairs, not a map, so nothing in this form rules out
// the same emotion appearing twice.
void LevelRatingDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<LevelRatingDTO>(registry)
        .BUBBLES_RECORD_KEY(LevelRatingDTO, LevelHash, "levelHash")
        .BUBBLES_RECORD_KEY(LevelRatingDTO, Emotions, "emotions");
}

void LevelRatingGetResult::Describe(core::reflection::Registry& registry) {
    DescribeRecord<LevelRatingGetResult>(registry)
        .BUBBLES_RECORD_KEY(LevelRatingGetResult, Ratings, "ratings");
}

void SocialChallengeVersionParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<SocialChallengeVersionParameters>(registry)
        .BUBBLES_RECORD_KEY(SocialChallengeVersionParameters, ChallengeVersion, "challengeVersion");
}

// "challengeVersion" comes from the base, giving three keys. A new record sends version 0 and
// isPlaying false, but no "expirationDate", since a missing text is left out.
void SocialChallengeStatusParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<SocialChallengeStatusParameters, SocialChallengeVersionParameters>(registry)
        .BUBBLES_RECORD_KEY(SocialChallengeStatusParameters, IsPlaying, "isPlaying")
        .BUBBLES_RECORD_KEY(SocialChallengeStatusParameters, ExpirationDate, "expirationDate");
}

void SocialChallengeSubmitLevelParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<SocialChallengeSubmitLevelParameters, SocialChallengeVersionParameters>(registry)
        .BUBBLES_RECORD_KEY(SocialChallengeSubmitLevelParameters, LevelId, "levelId");
}

// Parallel to the level form: both send the version through the base and differ in the one key
// that says what was reached.
void SocialChallengeSubmitChestParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<SocialChallengeSubmitChestParameters, SocialChallengeVersionParameters>(registry)
        .BUBBLES_RECORD_KEY(SocialChallengeSubmitChestParameters, ChestRank, "chestRank");
}

void SocialChallengePlayerDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<SocialChallengePlayerDTO>(registry)
        .BUBBLES_RECORD_KEY(SocialChallengePlayerDTO, UserId, "userId")
        .BUBBLES_RECORD_KEY(SocialChallengePlayerDTO, HighestLevelCompleted, "highestLevelCompleted");
}

// "users" and "entries" are separate lists, and nothing here pairs them by position.
void SocialChallengeGetResult::Describe(core::reflection::Registry& registry) {
    DescribeRecord<SocialChallengeGetResult>(registry)
        .BUBBLES_RECORD_KEY(SocialChallengeGetResult, Users, "users")
        .BUBBLES_RECORD_KEY(SocialChallengeGetResult, Entries, "entries");
}

// The player's own progress, with the chest as well as the level; SocialChallengePlayerDTO, used
// for the entries of the get answer, has the level alone.
void SocialChallengeUserEntryDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<SocialChallengeUserEntryDTO>(registry)
        .BUBBLES_RECORD_KEY(SocialChallengeUserEntryDTO, ChallengeId, "challengeId")
        .BUBBLES_RECORD_KEY(SocialChallengeUserEntryDTO, ChallengeEntryId, "challengeEntryId")
        .BUBBLES_RECORD_KEY(SocialChallengeUserEntryDTO, HighestLevelCompleted, "highestLevelCompleted")
        .BUBBLES_RECORD_KEY(SocialChallengeUserEntryDTO, HighestChestOpened, "highestChestOpened");
}

// An answer without "secondsLeft" leaves 0 in a new record, the same as no time remaining.
void SocialChallengeStatusResult::Describe(core::reflection::Registry& registry) {
    DescribeRecord<SocialChallengeStatusResult>(registry)
        .BUBBLES_RECORD_KEY(SocialChallengeStatusResult, SecondsLeft, "secondsLeft")
        .BUBBLES_RECORD_KEY(SocialChallengeStatusResult, UserEntry, "userEntry");
}

// Repeats the "userEntry" key of the status answer because the two types share no base.
void SocialChallengeReseatResult::Describe(core::reflection::Registry& registry) {
    DescribeRecord<SocialChallengeReseatResult>(registry)
        .BUBBLES_RECORD_KEY(SocialChallengeReseatResult, UserEntry, "userEntry");
}

void SocialChallengeSubmitResult::Describe(core::reflection::Registry& registry) {
    DescribeRecord<SocialChallengeSubmitResult>(registry)
        .BUBBLES_RECORD_KEY(SocialChallengeSubmitResult, Submitted, "submitted");
}

// LeaderboardSubmitDTO and CloudUserDTO are contained in records of this group but are not
// described by these calls, so that has to happen separately.
void DescribeLeaderboardRecords(core::reflection::Registry& registry) {
    LeaderboardScoreDTO::Describe(registry);
    LeaderboardsGetParameters::Describe(registry);
    LeaderboardsGetResult::Describe(registry);
    LeaderboardSubmitParameters::Describe(registry);
    LeaderboardSubmitResult::Describe(registry);
    LevelRatingGetParameters::Describe(registry);
    LevelRatingEmotionDTO::Describe(registry);
    LevelRatingDTO::Describe(registry);
    LevelRatingGetResult::Describe(registry);
    // Comes before the three request types below that name it as their base.
    SocialChallengeVersionParameters::Describe(registry);
    SocialChallengeStatusParameters::Describe(registry);
    SocialChallengeSubmitLevelParameters::Describe(registry);
    SocialChallengeSubmitChestParameters::Describe(registry);
    SocialChallengePlayerDTO::Describe(registry);
    SocialChallengeGetResult::Describe(registry);
    // Contained in both the status and the reseat answer, which follow.
    SocialChallengeUserEntryDTO::Describe(registry);
    SocialChallengeStatusResult::Describe(registry);
    SocialChallengeReseatResult::Describe(registry);
    SocialChallengeSubmitResult::Describe(registry);
}

}  // namespace VantrelModules::VantrelCloud::Api
