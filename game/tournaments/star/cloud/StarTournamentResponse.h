// What the star tournament reads of a generic-tournament answer: the group's entries and users, the
// player's own entry, the instance id and the return code (0 for every success).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/web/records/AccountRecords.h"
#include "services/web/request/response/ReturnCode.h"

namespace VantrelModules::StarTournament {

namespace RM = VantrelModules::VantrelCloud::RequestManagement;

struct StarTournamentScore {
    std::int32_t Stars = 0;     // "stars"
    std::int32_t MaxLevel = 0;  // "maxLevel": the competitor's farthest unlocked level
    bool operator==(const StarTournamentScore&) const = default;
};

// One competitor as the service reports it.
struct Entry {
    std::string UserId;    // "user"
    std::string DeviceId;  // "device"
    StarTournamentScore Score;  // "score"
    bool operator==(const Entry&) const = default;
};

enum class PresentResult : std::int32_t { Unknown = -2, NoValidEntry = -1, TournamentActive = 0, Presented = 1, PreviouslyPresented = 2 };

// Made by a request once it has run; read-only to everyone else (held as a pointer to const).
struct StarTournamentResponse {
    virtual ~StarTournamentResponse() = default;
    RM::ReturnCode ReturnCode = RM::ReturnCode(0);
    std::optional<Entry> OwnEntry;  // the player's own entry, when the endpoint sends one
    std::vector<Entry> Entries;     // the group as the service sent it
    std::vector<VantrelCloud::Api::CloudUserDTO> Users;
    std::optional<std::string> FeatureId;  // none on a failed request
};

struct StarTournamentPresentResponse : StarTournamentResponse {
    enum PresentResult PresentResult = PresentResult::Unknown;
};

}  // namespace VantrelModules::StarTournament
