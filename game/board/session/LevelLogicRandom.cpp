/*
 * Keeps one seeded stream of random numbers in the run state of the current engine and hands out
 * an adapter without state of its own that forwards its draws there. Seed replaces the stream held
 * in that state, so an adapter handed out earlier draws from the new one at its next call.
 */
#include "game/board/session/LevelLogicRandom.h"

#include <climits>

#include "engine/math/Random.h"
#include "engine/scene/Engine.h"
#include "runtime/util/random/SeededRandom.h"

namespace board {

namespace {

struct RunStream {
    std::shared_ptr<VantrelModules::Random::SeededRandom> random;
};

VantrelModules::Random::SeededRandom& Stream() {
    RunStream& stream = engine::Engine::Current().RunState<RunStream>();
    // An unseeded run takes one draw from the engine's stream here, at its first use; after Seed
    // the stream exists and this draw is skipped.
    if (!stream.random) stream.random = std::make_shared<VantrelModules::Random::SeededRandom>(engine::Random::Range(INT_MIN, INT_MAX));
    return *stream.random;
}

// Looks the run's stream up at each draw: a session made before an engine runs draws from the
// engine it plays under.
class RunStreamRandom final : public VantrelModules::Random::IRandom {
public:
    float GetNextFloat() override { return Stream().GetNextFloat(); }
    int Range(int minValue, int maxValue) override { return Stream().Range(minValue, maxValue); }
    float RangeFloat(float minValue, float maxValue) override { return Stream().RangeFloat(minValue, maxValue); }
};

}  // namespace

std::shared_ptr<VantrelModules::Random::IRandom> LevelLogicRandom::Shared() {
    static const std::shared_ptr<VantrelModules::Random::IRandom> shared = std::make_shared<RunStreamRandom>();
    return shared;
}

void LevelLogicRandom::Seed(std::uint32_t seed) {
    engine::Engine::Current().RunState<RunStream>().random = std::make_shared<VantrelModules::Random::SeededRandom>(static_cast<int>(seed));
}

}  // namespace board
