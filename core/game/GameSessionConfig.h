// The configuration section "GameSessionConfig": how long a pause must be to begin a new session.
#pragma once

namespace game {

struct GameSessionConfig {
    virtual ~GameSessionConfig() = default;
    int PlayPauseForNewSession = 0;  // seconds
};

}  // namespace game
