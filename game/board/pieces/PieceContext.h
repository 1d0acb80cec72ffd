// The per-level services that pieces reach: tuning, the effect pool and the cosmetic random stream.
#pragma once

#include <memory>

namespace VantrelModules::Random {
class IRandom;
}

namespace board {

class IEffectPool;
class LevelVisuals;

// One context is current at a time, like LevelContext: the level screen installs the level's
// services, tests install their own with Scope, Reset() returns to the defaults.
//
// The cosmetic stream serves looks only (bumper pictures, chain tilts, kitten phases, texts): the
// rules draw from the engine's stream, so presentation never changes what a seed plays. Hit code
// draws from neither, since the shot prediction runs it.
class PieceContext {
public:
    PieceContext();
    ~PieceContext();

    // None reads as the built-in defaults.
    std::shared_ptr<const LevelVisuals> levelVisuals;
    // None: effects are skipped (a headless rules run, the shot simulation).
    std::shared_ptr<IEffectPool> effects;
    std::shared_ptr<VantrelModules::Random::IRandom> cosmeticRandom;

    // Inline, with Current: a springing piece reads the tuning every frame.
    const LevelVisuals& Visuals() const { return levelVisuals ? *levelVisuals : DefaultVisuals(); }
    VantrelModules::Random::IRandom& Cosmetic() const { return *cosmeticRandom; }

    void Reset();

    static PieceContext& Current() { return current_ ? *current_ : Process(); }

    class Scope {
    public:
        explicit Scope(PieceContext& context);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        PieceContext* previous_;
    };

    static constexpr int kCosmeticSeed = 7919;

private:
    static const LevelVisuals& DefaultVisuals();
    // The context current while no Scope installs one.
    static PieceContext& Process();
    // The one a Scope installed; none reads as Process().
    static inline constinit PieceContext* current_ = nullptr;
};

}  // namespace board
