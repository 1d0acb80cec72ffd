/*
 * Answers questions about the local player from the service's tournament data: which entries and
 * rows are theirs, what score stands on a dot, how rows rank and when the tournament ends. Entries
 * and rows share one ownership test, so score lookup and sorting agree on who is local. Describe
 * binds members to JSON keys, and EncodeState and DecodeState use that binding to turn a
 * TournamentState into text and back. End and close times are held as seconds from UtcReceived and
 * become absolute ticks on request.
 */
#include "game/tournaments/ranked/data/TournamentData.h"

#include <algorithm>

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "runtime/json/JsonAttributes.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/util/time/TimeSpan.h"

namespace VantrelModules::Tournament {

namespace {


// The record's own ids come as user then device, but the local ids as device then user, so callers
// must keep this crossed order. The emptiness tests stop a record with a blank id from matching a
// local id that is blank too.
bool Owned(const std::string& ownUser, const std::string& ownDevice, const std::string& deviceId, const std::string& userId) {
    return (!ownUser.empty() && ownUser == userId) || (!ownDevice.empty() && ownDevice == deviceId);
}

}  // namespace

std::string_view RankName(TournamentRank rank) {
    switch (rank) {
        case TournamentRank::Bronze: return "Bronze";
        case TournamentRank::Silver: return "Silver";
        case TournamentRank::Gold: return "Gold";
        case TournamentRank::None: break;
    }
    return "None";
}

TournamentType TypeOfTournamentId(std::int64_t tournamentId) {
    // Each bound belongs to the higher type: 19,999,999 is Bronze, 20,000,000 is Silver and
    // 30,000,000 is Gold. An id of 0 gives Bronze as well, so the type means something only once a
    // tournament is joined.
    if (tournamentId < kFirstSilverTournamentId) return TournamentType::Bronze;
    if (tournamentId < kFirstGoldTournamentId) return TournamentType::Silver;
    return TournamentType::Gold;
}

bool TournamentEntry::IsOwnedByDeviceOrUser(const std::string& deviceId, const std::string& userId) const {
    return Owned(UserId, DeviceId, deviceId, userId);
}

void TournamentEntry::Describe(core::reflection::Registry& registry) {
    registry.Class<TournamentEntry>()
        .Constructor<>()
        .Property("UserId", &TournamentEntry::UserId, JsonSerializable("userId"))
        .Property("DeviceId", &TournamentEntry::DeviceId, JsonSerializable("deviceId"))
        .Property("Scores", &TournamentEntry::Scores, JsonSerializable("scores"));
}

bool TournamentScore::IsOwnedByDeviceOrUser(const std::string& localDeviceId, const std::string& localUserId) const {
    return Owned(userId, deviceId, localDeviceId, localUserId);
}

// Without a space, find returns npos and substr keeps the whole name. A leading space gives an
// empty text.
std::string TournamentScore::FirstName() const { return displayName.substr(0, displayName.find(' ')); }

std::string TournamentScore::ToString() const {
    return "score=" + std::to_string(score) + ", position=" + std::to_string(position) + ", deviceId=" + deviceId + ", userId=" + userId +
           ", facebookId=" + facebookId + ", displayName=" + displayName + ", submittedToCloud=" + (submittedToCloud ? "True" : "False");
}

int TournamentScore::CompareTo(const TournamentScore& b, const std::string& localDeviceId, const std::string& localUserId) const {
    // Without this test a local row compared with itself would reach the ownership check and
    // return 1 instead of 0.
    if (&b == this) return 0;
    if (score != b.score) return score < b.score ? -1 : 1;
    if (IsOwnedByDeviceOrUser(localDeviceId, localUserId)) return 1;
    if (b.IsOwnedByDeviceOrUser(localDeviceId, localUserId)) return -1;
    const int order = deviceId.compare(b.deviceId);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

void SortScores(std::vector<TournamentScore>& rows, const std::string& localDeviceId, const std::string& localUserId) {
    // Stable, so rows that compare equal keep the service's order.
    std::stable_sort(rows.begin(), rows.end(), [&](const TournamentScore& a, const TournamentScore& b) {
        // The operands are swapped to sort downwards: with a at 900 and b at 700, b.CompareTo(a)
        // is -1, so a goes first.
        return b.CompareTo(a, localDeviceId, localUserId) < 0;
    });
}

// The seconds count from the moment of receipt, so the result is a time on the device's own clock.
std::int64_t TournamentState::UtcEndTime() const { return UtcReceived + EndsInSeconds * runtime::util::TimeSpan::TicksPerSecond; }

std::int64_t TournamentState::UtcCloseTime() const { return UtcReceived + ClosesInSeconds * runtime::util::TimeSpan::TicksPerSecond; }

int TournamentState::GetScore(int leaderboard, const std::string& deviceId, const std::string& userId) const {
    const std::string key = std::to_string(leaderboard);
    for (const TournamentEntry& entry : Entries) {
        if (!entry.IsOwnedByDeviceOrUser(deviceId, userId)) continue;
        // An owned entry without this leaderboard does not end the search, since a later owned
        // entry may have it. A stored 0 and a missing score look the same to the caller.
        if (auto found = entry.Scores.find(key); found != entry.Scores.end()) return found->second;
    }
    return 0;
}

// Writes to all owned entries, so GetScore finds the new value whichever of them it meets first.
// The score replaces the old one even when it is lower, a missing key is added, and without an
// owned entry nothing changes.
void TournamentState::SetScore(const std::string& deviceId, const std::string& userId, int leaderboard, int score) {
    for (TournamentEntry& entry : Entries)
        if (entry.IsOwnedByDeviceOrUser(deviceId, userId)) entry.Scores[std::to_string(leaderboard)] = score;
}

const VantrelCloud::Api::CloudUser* TournamentState::GetUser(const std::string& userId) const {
    // The returned pointer leads into Users, so it must not be kept across a change to that
    // vector.
    for (const VantrelCloud::Api::CloudUser& user : Users)
        if (user.CloudId && *user.CloudId == userId) return &user;
    return nullptr;
}

void TournamentState::Describe(core::reflection::Registry& registry) {
    registry.Class<TournamentState>()
        .Constructor<>()
        .Property("PeriodId", &TournamentState::PeriodId, JsonSerializable("pid"))
        .Property("TournamentId", &TournamentState::TournamentId, JsonSerializable("tid"))
        .Property("Entries", &TournamentState::Entries, JsonSerializable("en"))
        .Property("Users", &TournamentState::Users, JsonSerializable("tcu"))
        .Property("EndsInSeconds", &TournamentState::EndsInSeconds, JsonSerializable("e"))
        .Property("ClosesInSeconds", &TournamentState::ClosesInSeconds, JsonSerializable("c"))
        .Property("UtcReceived", &TournamentState::UtcReceived, JsonSerializable("r"))
        .Property("PresentResult", &TournamentState::PresentResult, JsonSerializable("pr"));
}

std::string EncodeState(const TournamentState& state) { return JsonSerializer::Encode(state); }

// An exception from the strict decoder also becomes none, so damaged stored text counts as no
// state. IsValid is not checked here: a text that reads well can still give a state with PeriodId
// 0.
std::optional<TournamentState> DecodeState(const std::string& text) {
    if (text.empty()) return std::nullopt;
    try {
        const core::reflection::Value decoded = JsonSerializer::DecodeStrict(core::reflection::TypeOf<TournamentState>(), text);
        if (!decoded.HasValue() || decoded.IsNull()) return std::nullopt;
        return decoded.As<TournamentState>();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace VantrelModules::Tournament
