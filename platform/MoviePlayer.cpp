/*
 * Records each play in the run's player, then runs the script, if one is set, before returning, so
 * callers see the script's effects.
 */
#include "platform/MoviePlayer.h"

#include "engine/scene/Engine.h"

namespace platform {

MoviePlayer& MoviePlayer::Current() { return engine::Engine::Current().RunState<MoviePlayer>(); }

void MoviePlayer::PlayFullScreenMovie(const std::string& path, engine::Color background, FullScreenMovieControlMode controlMode) {
    MoviePlayer& player = Current();
    player.played.push_back(MoviePlay{path, background, controlMode});
    if (player.script) player.script(player.played.back());
}

}  // namespace platform
