// The endless challenge's data: the "EndlessChallengeConfig" section, the instance metadata with
// its checkpoints, the best row kept per instance ("echr") and over all instances ("ahr"), and the
// leaderboard records that the device keeps between displays.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game/ItemAmount.h"
#include "core/reflection/fwd.h"
#include "services/liveops/features/data/FeatureCustomData.h"
#include "services/liveops/features/data/FeatureNotificationSettings.h"

namespace VantrelModules::PuzzleGames::EndlessChallenge::Data {

namespace FM = VantrelModules::FeatureManager;
using ItemAmount = game::ItemAmount;

inline constexpr std::string_view kFeatureType = "endless-challenge";

struct EndlessChallengeConfig {
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGames.EndlessChallenge.Data.EndlessChallengeConfig";
    static constexpr std::string_view SectionName = "EndlessChallengeConfig";
    static void Describe(core::reflection::Registry& registry);

    bool IsActive = false;                              // the kill switch
    std::int32_t LevelRequiredForEndlessChallenge = 0;  // human number of the farthest unlocked main level
    FM::FeatureNotificationSettings FeatureNotificationSettings;
};

// One in-level bonus; Type is the integer of powers::EndlessChallengeBonusType.
struct EndlessChallengeBonus {
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGames.EndlessChallenge.Data.EndlessChallengeBonus";
    static void Describe(core::reflection::Registry& registry);
    std::int32_t Type = 0;    // "Type"
    std::int32_t Amount = 0;  // "Amount"
};

struct EndlessChallengeCheckpointData {
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGames.EndlessChallenge.Data.EndlessChallengeCheckpointData";
    static void Describe(core::reflection::Registry& registry);
    std::int32_t PositionAtRow = 0;                              // "PositionAtRow"
    std::vector<EndlessChallengeBonus> EndlessChallengeBonuses;  // "EndlessChallengeBonuses"
    std::vector<ItemAmount> InventoryBonuses;                    // "InventoryBonuses"
};

// Version 1.
class EndlessChallengeMetaData final : public FM::FeatureMetaData {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGames.EndlessChallenge.Data.EndlessChallengeMetaData";
    static void Describe(core::reflection::Registry& registry);
    std::vector<EndlessChallengeCheckpointData> EndlessChallengeCheckpoints;  // "EndlessChallengeCheckpoints"
};

class EndlessChallengeInstanceCustomData final : public FM::FeatureInstanceCustomData {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGames.EndlessChallenge.Data.EndlessChallengeInstanceCustomData";
    static void Describe(core::reflection::Registry& registry);
    std::int32_t HighestRow = 0;  // "echr": the instance's best row, the leaderboard's score
};

class EndlessChallengeCustomData final : public FM::FeatureTypeCustomData {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGames.EndlessChallenge.Data.EndlessChallengeCustomData";
    static void Describe(core::reflection::Registry& registry);
    std::int32_t AllTimeHighestRow = 0;  // "ahr"
};

// ---- leaderboard records, kept on the device ----------------------------------------------------

struct Score {
    std::int32_t MaxRows = 0;  // "maxRows"
    bool operator==(const Score&) const = default;
};

struct Entry {
    std::string UserId;    // "userId"
    std::string DeviceId;  // "device"
    Data::Score Score;     // "score"
    // A non-empty user id equal to `userId`, or a non-empty device id equal to `deviceId`.
    bool IsOwnedByDeviceOrUser(const std::string& deviceId, const std::string& userId) const;
    bool operator==(const Entry&) const = default;
};

// A participant's profile as the leaderboard shows it. No sign-in secret is kept: the service
// never sends one for another player, and the device has no use for it.
struct CloudUser {
    std::string CloudId;                     // "_id"
    std::optional<std::string> ExternalId;   // "externalId"
    std::optional<std::string> AccountType;  // "accountType"
    std::optional<std::string> DisplayName;  // "displayName"
    bool operator==(const CloudUser&) const = default;
};

struct LocalPersistableState {
    Data::Entry Entry;             // "en": the player's own entry
    std::vector<Data::Entry> Entries;  // "ens": the instance's participants
    std::vector<CloudUser> Users;  // "tcu": the participants' known profiles
    // The first user whose CloudId is `userId`; none otherwise.
    const CloudUser* GetUser(const std::string& userId) const;
};

void DescribeEndlessChallengeData(core::reflection::Registry& registry);

}  // namespace VantrelModules::PuzzleGames::EndlessChallenge::Data
