// The leaderboard as the device last saw it, kept signed under "EndlessChallengeNetworkState". It
// belongs to the device, not to an instance: a new instance's first reply replaces its lists.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/mapevents/endless/EndlessChallengeData.h"
#include "runtime/json/JsonValue.h"

namespace VantrelModules::PuzzleGames::EndlessChallenge {

class EndlessChallengeLocalPersistedState {
public:
    static constexpr const char* kPreferenceName = "EndlessChallengeNetworkState";

    // Read once for the run. A missing, empty, wrongly signed or undecodable text gives a new
    // empty state, so a damaged copy never leaves the leaderboard without one.
    Data::LocalPersistableState& LocalState();
    // None stores the empty text; a state is cached and stored as its JSON text.
    void SetLocalState(const std::optional<Data::LocalPersistableState>& value);

    // Lists that are none leave the stored ones as they were. Without an own entry, the last
    // entry owned by the device or the user becomes it. Stores the state.
    void UpdateState(const std::optional<std::vector<Data::Entry>>& entries, const std::optional<std::vector<Data::CloudUser>>& users,
                     const std::optional<Data::Entry>& entry, const std::string& deviceId, const std::string& userId);

    static std::string Encode(const Data::LocalPersistableState& state);
    // None for a text that is not a state.
    static std::optional<Data::LocalPersistableState> Decode(const std::string& text);

private:
    std::optional<Data::LocalPersistableState> cached_;
};

}  // namespace VantrelModules::PuzzleGames::EndlessChallenge
