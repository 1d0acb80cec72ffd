// The JSON forms of the generic-tournament records.
#include "services/web/records/GenericTournamentRecords.h"

#include "services/web/records/RecordRegistration.h"

namespace VantrelModules::VantrelCloud::Api {

// Ties the members of the generic-tournament records to their JSON keys, so that requests are
// written and answers read through the reflection registry. Each Describe adds one record, and
// DescribeGenericTournamentRecords calls them all, putting bases and contained records of this
// group before the types that use them. A derived record names its base as the second template
// argument and lists just its own keys. The answers form two parallel families, one by user and
// one by profile, which share GenericTournamentIdDTO and GenericTournamentBaseEntryDTO.
void GenericTournamentIdParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<GenericTournamentIdParameters>(registry)
        .BUBBLES_RECORD_KEY(GenericTournamentIdParameters, FeatureId, "featureId");
}

// "featureId" belongs to the base and is not repeated. Both own members are free-form: with level
// 12 as the farthest, the star tournament sends joinparams {"level": 12} and score {"maxLevel":
// 12, "stars": 0}. The endless challenge leaves Score empty, which keeps that key out of the JSON.
void GenericTournamentJoinParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<GenericTournamentJoinParameters, GenericTournamentIdParameters>(registry)
        .BUBBLES_RECORD_KEY(GenericTournamentJoinParameters, Joinparams, "joinparams")
        .BUBBLES_RECORD_KEY(GenericTournamentJoinParameters, Score, "score");
}

// Derives from the id parameters, not from the join parameters, so the "score" key stands in both
// lists and a change to it has to be made twice.
void GenericTournamentSubmitParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<GenericTournamentSubmitParameters, GenericTournamentIdParameters>(registry)
        .BUBBLES_RECORD_KEY(GenericTournamentSubmitParameters, Score, "score");
}

// Has no "featureId" and so no base: the request names a kind of tournament, not one feature.
void GenericTournamentGetPastUnclaimedParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<GenericTournamentGetPastUnclaimedParameters>(registry)
        .BUBBLES_RECORD_KEY(GenericTournamentGetPastUnclaimedParameters, Kind, "kind");
}

void GenericTournamentIdDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<GenericTournamentIdDTO>(registry)
        .BUBBLES_RECORD_KEY(GenericTournamentIdDTO, FeatureId, "featureId");
}

// "user" is plain text here, not a nested record; the user records travel in the "users" list of
// GenericTournamentCompetitorsDTO.
void GenericTournamentEntryDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<GenericTournamentEntryDTO>(registry)
        .BUBBLES_RECORD_KEY(GenericTournamentEntryDTO, Id, "_id")
        .BUBBLES_RECORD_KEY(GenericTournamentEntryDTO, User, "user")
        .BUBBLES_RECORD_KEY(GenericTournamentEntryDTO, Device, "device")
        .BUBBLES_RECORD_KEY(GenericTournamentEntryDTO, Score, "score");
}

// Base of the user-based and the profile-based player entry, so a key changed here changes both.
// Who the player is and the score are left to the derived types.
void GenericTournamentBaseEntryDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<GenericTournamentBaseEntryDTO>(registry)
        .BUBBLES_RECORD_KEY(GenericTournamentBaseEntryDTO, Type, "type")
        .BUBBLES_RECORD_KEY(GenericTournamentBaseEntryDTO, UpdatedAt, "updatedAt")
        .BUBBLES_RECORD_KEY(GenericTournamentBaseEntryDTO, TournamentTier, "tournamentTier")
        .BUBBLES_RECORD_KEY(GenericTournamentBaseEntryDTO, Presented, "presented")
        .BUBBLES_RECORD_KEY(GenericTournamentBaseEntryDTO, CreatedAt, "createdAt")
        .BUBBLES_RECORD_KEY(GenericTournamentBaseEntryDTO, FeatureId, "featureId")
        .BUBBLES_RECORD_KEY(GenericTournamentBaseEntryDTO, TournamentId, "tournamentId");
}

// Eleven keys in all, seven from the base and four here. The four repeat
// GenericTournamentEntryDTO, which is not a base of this type, so the two lists are kept alike by
// hand.
void GenericTournamentPlayerEntryDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<GenericTournamentPlayerEntryDTO, GenericTournamentBaseEntryDTO>(registry)
        .BUBBLES_RECORD_KEY(GenericTournamentPlayerEntryDTO, Id, "_id")
        .BUBBLES_RECORD_KEY(GenericTournamentPlayerEntryDTO, User, "user")
        .BUBBLES_RECORD_KEY(GenericTournamentPlayerEntryDTO, Device, "device")
        .BUBBLES_RECORD_KEY(GenericTournamentPlayerEntryDTO, Score, "score");
}

// Nothing ties the two lists to the same length or order. Missing lists are still written, so a
// new record gives {"entries": null, "users": null}.
void GenericTournamentCompetitorsDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<GenericTournamentCompetitorsDTO>(registry)
        .BUBBLES_RECORD_KEY(GenericTournamentCompetitorsDTO, Entries, "entries")
        .BUBBLES_RECORD_KEY(GenericTournamentCompetitorsDTO, Users, "users");
}

// An answer can carry "featureId" twice, at its top level and inside "entry"; they land in
// different members. Without "entry" in the JSON a new record's Entry stays empty, so check it
// before use.
void GenericTournamentBaseResponseDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<GenericTournamentBaseResponseDTO, GenericTournamentIdDTO>(registry)
        .BUBBLES_RECORD_KEY(GenericTournamentBaseResponseDTO, Entry, "entry")
        .BUBBLES_RECORD_KEY(GenericTournamentBaseResponseDTO, Competitors, "competitors");
}

// "competitors" from the base and "rawCompetitors" have the same type, so exchanged keys would
// still compile and would silently swap the two tables.
void GenericTournamentStatusResult::Describe(core::reflection::Registry& registry) {
    DescribeRecord<GenericTournamentStatusResult, GenericTournamentBaseResponseDTO>(registry)
        .BUBBLES_RECORD_KEY(GenericTournamentStatusResult, RawCompetitors, "rawCompetitors")
        .BUBBLES_RECORD_KEY(GenericTournamentStatusResult, EndAt, "endAt");
}

// Describes the enumeration too, as PresentResult has that type; a new enumerator needs its own
// Value line. A new record holds 0, which is TournamentActive and not Unknown (-2), so an answer
// without "presentResult" leaves TournamentActive.
void GenericTournamentPresentResult::Describe(core::reflection::Registry& registry) {
    registry.Enum<GenericTournamentPresentResult::PresentResultEnum>("VantrelModules.VantrelCloud.Api.GenericTournamentPresentResult+PresentResultEnum")
        .Value("Unknown", GenericTournamentPresentResult::PresentResultEnum::Unknown)
        .Value("NoValidEntry", GenericTournamentPresentResult::PresentResultEnum::NoValidEntry)
        .Value("TournamentActive", GenericTournamentPresentResult::PresentResultEnum::TournamentActive)
        .Value("Presented", GenericTournamentPresentResult::PresentResultEnum::Presented)
        .Value("PreviouslyPresented", GenericTournamentPresentResult::PresentResultEnum::PreviouslyPresented);
    DescribeRecord<GenericTournamentPresentResult, GenericTournamentBaseResponseDTO>(registry)
        .BUBBLES_RECORD_KEY(GenericTournamentPresentResult, PresentResult, "presentResult");
}

// Differs from the user-based entry in having "profile" in place of "user" and no "device".
void GenericTournamentProfileEntryDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<GenericTournamentProfileEntryDTO>(registry)
        .BUBBLES_RECORD_KEY(GenericTournamentProfileEntryDTO, Id, "_id")
        .BUBBLES_RECORD_KEY(GenericTournamentProfileEntryDTO, Profile, "profile")
        .BUBBLES_RECORD_KEY(GenericTournamentProfileEntryDTO, Score, "score");
}

void GenericTournamentProfilePlayerEntryDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<GenericTournamentProfilePlayerEntryDTO, GenericTournamentBaseEntryDTO>(registry)
        .BUBBLES_RECORD_KEY(GenericTournamentProfilePlayerEntryDTO, Id, "_id")
        .BUBBLES_RECORD_KEY(GenericTournamentProfilePlayerEntryDTO, Profile, "profile")
        .BUBBLES_RECORD_KEY(GenericTournamentProfilePlayerEntryDTO, Score, "score");
}

// Shares "entries" with the user-based form, but "users" is undeclared here: a user-based answer
// read into this type would have that list ignored and Profiles left empty.
void GenericTournamentProfileCompetitorsDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<GenericTournamentProfileCompetitorsDTO>(registry)
        .BUBBLES_RECORD_KEY(GenericTournamentProfileCompetitorsDTO, Entries, "entries")
        .BUBBLES_RECORD_KEY(GenericTournamentProfileCompetitorsDTO, Profiles, "profiles");
}

// Cannot derive from the user-based response, because "entry" and "competitors" hold records of
// other types here; the two keys are therefore declared again.
void GenericTournamentProfileBaseResponseDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<GenericTournamentProfileBaseResponseDTO, GenericTournamentIdDTO>(registry)
        .BUBBLES_RECORD_KEY(GenericTournamentProfileBaseResponseDTO, Entry, "entry")
        .BUBBLES_RECORD_KEY(GenericTournamentProfileBaseResponseDTO, Competitors, "competitors");
}

void GenericTournamentProfileStatusResult::Describe(core::reflection::Registry& registry) {
    DescribeRecord<GenericTournamentProfileStatusResult, GenericTournamentProfileBaseResponseDTO>(registry)
        .BUBBLES_RECORD_KEY(GenericTournamentProfileStatusResult, RawCompetitors, "rawCompetitors")
        .BUBBLES_RECORD_KEY(GenericTournamentProfileStatusResult, EndAt, "endAt");
}

// The enumeration has the same names and numbers as the user-based one but is a distinct C++ type,
// hence a second registration under its own full name. Changes to one do not reach the other.
void GenericTournamentProfilePresentResult::Describe(core::reflection::Registry& registry) {
    registry.Enum<GenericTournamentProfilePresentResult::PresentResultEnum>("VantrelModules.VantrelCloud.Api.GenericTournamentProfilePresentResult+PresentResultEnum")
        .Value("Unknown", GenericTournamentProfilePresentResult::PresentResultEnum::Unknown)
        .Value("NoValidEntry", GenericTournamentProfilePresentResult::PresentResultEnum::NoValidEntry)
        .Value("TournamentActive", GenericTournamentProfilePresentResult::PresentResultEnum::TournamentActive)
        .Value("Presented", GenericTournamentProfilePresentResult::PresentResultEnum::Presented)
        .Value("PreviouslyPresented", GenericTournamentProfilePresentResult::PresentResultEnum::PreviouslyPresented);
    DescribeRecord<GenericTournamentProfilePresentResult, GenericTournamentProfileBaseResponseDTO>(registry)
        .BUBBLES_RECORD_KEY(GenericTournamentProfilePresentResult, PresentResult, "presentResult");
}

// A record whose call is absent from this list is not described by this function.
// BasicCloudUserDTO and ProfileDTO, used in the competitor lists, are not among the calls and have
// to be described separately.
void DescribeGenericTournamentRecords(core::reflection::Registry& registry) {
    GenericTournamentIdParameters::Describe(registry);
    GenericTournamentJoinParameters::Describe(registry);
    GenericTournamentSubmitParameters::Describe(registry);
    GenericTournamentGetPastUnclaimedParameters::Describe(registry);
    GenericTournamentIdDTO::Describe(registry);
    GenericTournamentEntryDTO::Describe(registry);
    GenericTournamentBaseEntryDTO::Describe(registry);
    GenericTournamentPlayerEntryDTO::Describe(registry);
    GenericTournamentCompetitorsDTO::Describe(registry);
    GenericTournamentBaseResponseDTO::Describe(registry);
    GenericTournamentStatusResult::Describe(registry);
    GenericTournamentPresentResult::Describe(registry);
    // The profile-based family starts here and builds on two bases added above,
    // GenericTournamentIdDTO and GenericTournamentBaseEntryDTO, so moving this block to the front
    // would break the bases-first order.
    GenericTournamentProfileEntryDTO::Describe(registry);
    GenericTournamentProfilePlayerEntryDTO::Describe(registry);
    GenericTournamentProfileCompetitorsDTO::Describe(registry);
    GenericTournamentProfileBaseResponseDTO::Describe(registry);
    GenericTournamentProfileStatusResult::Describe(registry);
    GenericTournamentProfilePresentResult::Describe(registry);
}

}  // namespace VantrelModules::VantrelCloud::Api
