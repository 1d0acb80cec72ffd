// The stream the levels' logic draws from (the queue's colours, the spawners, the seeded draws of
// a level's modules). It is the run's own, apart from the engine's: what else draws from the
// engine's stream (start-up, widgets, effects, features) then leaves a seeded level as it was.
#pragma once

#include <cstdint>
#include <memory>

#include "runtime/util/random/IRandom.h"

namespace board {

class LevelLogicRandom {
public:
    // Draws from the current engine run's stream, looked up at each draw. Unless Seed was called
    // for the run, the stream is seeded at its first draw by one draw from the engine's stream,
    // which a device seeds from its entropy.
    static std::shared_ptr<VantrelModules::Random::IRandom> Shared();
    // Restarts the run's stream from `seed`, as a headless run does with its own seed.
    static void Seed(std::uint32_t seed);
};

}  // namespace board
