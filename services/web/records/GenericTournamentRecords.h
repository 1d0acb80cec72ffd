// The records of the generic tournament: a live feature joins, submits a free-form score, asks for its
// status and is told its placement once. User-based (v1, v2) and profile-based (v3) results.
#pragma once

#include "core/reflection/fwd.h"
#include "services/web/records/AccountRecords.h"
#include "services/web/records/ICloudDto.h"
#include "services/web/records/ProfileRecords.h"
#include "services/web/records/RecordTypes.h"

namespace VantrelModules::VantrelCloud::Api {

// ---- parameters, shared by both generations ----------------------------------------------------

// Status and present.
struct GenericTournamentIdParameters : ICloudDto {
    BUBBLES_WEB_RECORD(GenericTournamentIdParameters);
    Text FeatureId;  // "featureId"
};

// The star tournament sends {"level": n} and the score {"maxLevel": n, "stars": 0}, n its farthest
// unlocked level from 1; the endless challenge sends {"level": n} and no score.
struct GenericTournamentJoinParameters : GenericTournamentIdParameters {
    BUBBLES_WEB_RECORD(GenericTournamentJoinParameters);
    FreeObject Joinparams;  // "joinparams", all in lower case
    FreeObject Score;       // "score"
};

// Answered by NullResult.
struct GenericTournamentSubmitParameters : GenericTournamentIdParameters {
    BUBBLES_WEB_RECORD(GenericTournamentSubmitParameters);
    FreeObject Score;  // "score"
};

struct GenericTournamentGetPastUnclaimedParameters : ICloudDto {
    BUBBLES_WEB_RECORD(GenericTournamentGetPastUnclaimedParameters);
    Text Kind;  // "kind", "star-tournament" for the star tournament
};

// ---- user-based results ------------------------------------------------------------------------

// The base of all results.
struct GenericTournamentIdDTO : ICloudDto {
    BUBBLES_WEB_RECORD(GenericTournamentIdDTO);
    Text FeatureId;  // "featureId"
};

// A competitor's entry.
struct GenericTournamentEntryDTO : ICloudDto {
    BUBBLES_WEB_RECORD(GenericTournamentEntryDTO);
    Text Id;           // "_id"
    Text User;         // "user"
    Text Device;       // "device"
    FreeObject Score;  // "score"
};

// The base of the player's own entry.
struct GenericTournamentBaseEntryDTO : ICloudDto {
    BUBBLES_WEB_RECORD(GenericTournamentBaseEntryDTO);
    Text Type;                        // "type"
    DateTime UpdatedAt;               // "updatedAt"
    std::int32_t TournamentTier = 0;  // "tournamentTier"
    bool Presented = false;           // "presented"
    DateTime CreatedAt;               // "createdAt"
    Text FeatureId;                   // "featureId"
    std::int64_t TournamentId = 0;    // "tournamentId"
};

struct GenericTournamentPlayerEntryDTO : GenericTournamentBaseEntryDTO {
    BUBBLES_WEB_RECORD(GenericTournamentPlayerEntryDTO);
    Text Id;           // "_id"
    Text User;         // "user"
    Text Device;       // "device"
    FreeObject Score;  // "score"
};

struct GenericTournamentCompetitorsDTO : ICloudDto {
    BUBBLES_WEB_RECORD(GenericTournamentCompetitorsDTO);
    RecordList<GenericTournamentEntryDTO> Entries;  // "entries"
    RecordList<BasicCloudUserDTO> Users;            // "users"
};

struct GenericTournamentBaseResponseDTO : GenericTournamentIdDTO {
    BUBBLES_WEB_RECORD(GenericTournamentBaseResponseDTO);
    Nested<GenericTournamentPlayerEntryDTO> Entry;        // "entry"
    Nested<GenericTournamentCompetitorsDTO> Competitors;  // "competitors"
};

// The answer of join, status and get-past-unclaimed; "competitors" and "rawCompetitors" are read
// independently and may differ. "endAt" is 32 bits here.
struct GenericTournamentStatusResult : GenericTournamentBaseResponseDTO {
    BUBBLES_WEB_RECORD(GenericTournamentStatusResult);
    Nested<GenericTournamentCompetitorsDTO> RawCompetitors;  // "rawCompetitors"
    std::int32_t EndAt = 0;                                  // "endAt"
};

// The answer of present (v1 and v2).
struct GenericTournamentPresentResult : GenericTournamentBaseResponseDTO {
    BUBBLES_WEB_RECORD(GenericTournamentPresentResult);
    enum class PresentResultEnum { Unknown = -2, NoValidEntry = -1, TournamentActive = 0, Presented = 1, PreviouslyPresented = 2 };
    PresentResultEnum PresentResult{};  // "presentResult"
};

// ---- profile-based results ---------------------------------------------------------------------

struct GenericTournamentProfileEntryDTO : ICloudDto {
    BUBBLES_WEB_RECORD(GenericTournamentProfileEntryDTO);
    Text Id;           // "_id"
    Text Profile;      // "profile"
    FreeObject Score;  // "score"
};

struct GenericTournamentProfilePlayerEntryDTO : GenericTournamentBaseEntryDTO {
    BUBBLES_WEB_RECORD(GenericTournamentProfilePlayerEntryDTO);
    Text Id;           // "_id"
    Text Profile;      // "profile"
    FreeObject Score;  // "score"
};

struct GenericTournamentProfileCompetitorsDTO : ICloudDto {
    BUBBLES_WEB_RECORD(GenericTournamentProfileCompetitorsDTO);
    RecordList<GenericTournamentProfileEntryDTO> Entries;  // "entries"
    RecordList<ProfileDTO> Profiles;                       // "profiles"
};

struct GenericTournamentProfileBaseResponseDTO : GenericTournamentIdDTO {
    BUBBLES_WEB_RECORD(GenericTournamentProfileBaseResponseDTO);
    Nested<GenericTournamentProfilePlayerEntryDTO> Entry;        // "entry"
    Nested<GenericTournamentProfileCompetitorsDTO> Competitors;  // "competitors"
};

// Join, status and get-past-unclaimed.
struct GenericTournamentProfileStatusResult : GenericTournamentProfileBaseResponseDTO {
    BUBBLES_WEB_RECORD(GenericTournamentProfileStatusResult);
    Nested<GenericTournamentProfileCompetitorsDTO> RawCompetitors;  // "rawCompetitors"
    std::int32_t EndAt = 0;                                         // "endAt"
};

struct GenericTournamentProfilePresentResult : GenericTournamentProfileBaseResponseDTO {
    BUBBLES_WEB_RECORD(GenericTournamentProfilePresentResult);
    enum class PresentResultEnum { Unknown = -2, NoValidEntry = -1, TournamentActive = 0, Presented = 1, PreviouslyPresented = 2 };
    PresentResultEnum PresentResult{};  // "presentResult"
};

// Registers the records above, in this order.
void DescribeGenericTournamentRecords(core::reflection::Registry& registry);

}  // namespace VantrelModules::VantrelCloud::Api
