// The ranked tournament's plain data: its ranks and types, a participant's entry, a sorted score
// row, and the tournament as the game web service last reported it (stored on the device).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/reflection/fwd.h"
#include "services/web/records/CloudUser.h"

namespace VantrelModules::Tournament {

// Stored and sent as integers.
enum class TournamentRank { None = 0, Bronze = 1, Silver = 2, Gold = 3 };
enum class TournamentType { Unknown = 0, Bronze = 1, Silver = 2, Gold = 3 };

// "Bronze", "Silver", "Gold"; "None" for None.
std::string_view RankName(TournamentRank rank);

// The first id of each type's tournaments; every joined id is read against these.
inline constexpr std::int64_t kFirstSilverTournamentId = 20'000'000;
inline constexpr std::int64_t kFirstGoldTournamentId = 30'000'000;
// Bronze below 20,000,000, Silver below 30,000,000, Gold above.
TournamentType TypeOfTournamentId(std::int64_t tournamentId);

// One participant as the service reports it.
struct TournamentEntry {
    static constexpr std::string_view QualifiedName = "VantrelModules.Tournament.TournamentEntry";
    static void Describe(core::reflection::Registry& registry);

    std::string UserId;                 // "userId", may be empty
    std::string DeviceId;               // "deviceId", may be empty
    std::map<std::string, int> Scores;  // "scores": by leaderboard (dot index) in decimal

    // Its non-empty user id is `userId`, or its non-empty device id is `deviceId`.
    bool IsOwnedByDeviceOrUser(const std::string& deviceId, const std::string& userId) const;
};

// One row of a sorted leaderboard.
struct TournamentScore {
    int score = 0;
    int position = 0;  // 1-based
    std::string deviceId;
    std::string userId;
    std::string facebookId;
    std::string displayName;
    bool submittedToCloud = false;

    bool IsOwnedByDeviceOrUser(const std::string& localDeviceId, const std::string& localUserId) const;
    // The display name up to its first space; empty without one.
    std::string FirstName() const;
    // A debug text of every field.
    std::string ToString() const;
    // Negative when this row sorts below `b`: the lower score; among equal scores the local
    // player's row is the greater, and other rows compare their device ids byte by byte (never by
    // a locale's collation, so a rank is the same on every device).
    int CompareTo(const TournamentScore& b, const std::string& localDeviceId, const std::string& localUserId) const;
};

// Sorts rows from the highest score down, the local player first among equal scores, other equal
// rows by device id from the last to the first; positions are not touched.
void SortScores(std::vector<TournamentScore>& rows, const std::string& localDeviceId, const std::string& localUserId);

// The service's present result (stored as its integer).
enum class PresentResult { Unknown = -2, NoValidEntry = -1, TournamentActive = 0, Presented = 1, PreviouslyPresented = 2 };

// The tournament as last reported, stored signed under "TournamentCloudManagerState".
struct TournamentState {
    static constexpr std::string_view QualifiedName = "VantrelModules.Tournament.TournamentState";
    static void Describe(core::reflection::Registry& registry);

    int PeriodId = 0;                                      // "pid": 0 or less, no valid state
    std::int64_t TournamentId = 0;                         // "tid": 0 or less, not joined
    std::vector<TournamentEntry> Entries;                  // "en"
    std::vector<VantrelCloud::Api::CloudUser> Users;       // "tcu"
    int EndsInSeconds = 0;                                 // "e": from UtcReceived
    int ClosesInSeconds = 0;                               // "c": from UtcReceived
    std::int64_t UtcReceived = 0;                          // "r": the device's UTC ticks at receipt
    int PresentResult = static_cast<int>(PresentResult::Unknown);  // "pr"

    bool IsValid() const { return PeriodId > 0; }
    bool IsJoined() const { return PeriodId >= 1 && TournamentId > 0; }
    bool IsFinalResult() const { return PeriodId >= 1 && TournamentId >= 1 && EndsInSeconds < 1; }
    std::int64_t UtcEndTime() const;
    std::int64_t UtcCloseTime() const;
    TournamentType Type() const { return TypeOfTournamentId(TournamentId); }
    // The first owned entry that has the leaderboard; 0 when none has.
    int GetScore(int leaderboard, const std::string& deviceId, const std::string& userId) const;
    // In every owned entry.
    void SetScore(const std::string& deviceId, const std::string& userId, int leaderboard, int score);
    const VantrelCloud::Api::CloudUser* GetUser(const std::string& userId) const;
};

// The signed stored preferences of the module.
inline constexpr std::string_view kCloudStateKey = "TournamentCloudManagerState";
inline constexpr std::string_view kUnsubmittedScoreKey = "TournamentManagerUnsubmittedScore";
inline constexpr std::string_view kLastKnownMaxLivesKey = "TournamentLastKnownMaxLives";

// The state as compact JSON, and back; none for the empty text or one that does not read.
std::string EncodeState(const TournamentState& state);
std::optional<TournamentState> DecodeState(const std::string& text);

}  // namespace VantrelModules::Tournament
