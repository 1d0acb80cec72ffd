// The cosmetic random stream that decorations draw their phases, lane timing and particle types from.
#pragma once

#include <memory>

namespace VantrelModules::Random {
class IRandom;
}

namespace story {

// Looks only: never the engine's stream, which a level's rules draw from, so a decoration on
// screen never changes what a seed plays. One stream is current at a time; a scene or a test
// installs its own with Scope, and Reset() returns to a fresh default (seeded with kSeed).
class DecorationRandom {
public:
    static constexpr int kSeed = 4099;

    static VantrelModules::Random::IRandom& Current();
    // For holders that draw over many frames (a lane keeps it from its set-up on).
    static std::shared_ptr<VantrelModules::Random::IRandom> Shared();
    static void Reset();

    class Scope {
    public:
        explicit Scope(std::shared_ptr<VantrelModules::Random::IRandom> random);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::shared_ptr<VantrelModules::Random::IRandom> previous_;
    };
};

}  // namespace story
