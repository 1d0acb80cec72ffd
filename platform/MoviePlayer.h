// The platform's full-screen movie player. On a device the call returns once the movie has ended;
// here each play is recorded and the run's script stands for the movie's playing time (a test
// moves its clocks or raises pause events in it), then the call returns.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace platform {

enum class FullScreenMovieControlMode { Full = 0, Minimal = 1, CancelOnInput = 2, Hidden = 3 };

struct MoviePlay {
    std::string path;
    engine::Color background;
    FullScreenMovieControlMode controlMode = FullScreenMovieControlMode::Full;
};

class MoviePlayer {
public:
    // The current engine run's player.
    static MoviePlayer& Current();
    static void PlayFullScreenMovie(const std::string& path, engine::Color background, FullScreenMovieControlMode controlMode);

    std::vector<MoviePlay> played;
    // Runs inside the call, as the movie plays; none ends it at once.
    std::function<void(const MoviePlay&)> script;
};

}  // namespace platform
