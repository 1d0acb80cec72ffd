// Stand-in until the lives manager is built (the store, offers, economy and lives: subsystem 14).
// The lives of a run: a count that starts at 99 and loses one per life used, with no regeneration
// and no unlimited time; and the no-more-lives view, which never gives a life.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "engine/scene/Event.h"
#include "game/flow/api/ILivesManager.h"
#include "game/flow/level/PlayLevelPorts.h"

#include <string>
#include <string_view>

namespace VantrelModules::Lives {

class RunLives final : public PuzzleCore::LevelPlaying::ILivesManager {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Lives.RunLives";
    static constexpr int kLivesOfARun = 99;

    explicit RunLives(int lives = kLivesOfARun) : lives_(lives) {}

    bool IsOutOfLives() const override { return lives_ < 1; }
    bool HasUnlimitedLives() const override { return false; }
    int GetTimeLeftForInfiniteLives() const override { return 0; }
    // Never below 0; raises LifeUsed with the tag and the lives left.
    void UseLifeIfNotUnlimited(const std::string& analyticsTag) override;

    int Lives() const { return lives_; }
    // For a program that starts its run with lives of its own; never below 0.
    void SetLives(int lives) { lives_ = lives < 0 ? 0 : lives; }
    // For a program that prints each life used.
    engine::EventView<const std::string&, int> LifeUsed() { return lifeUsed_; }

private:
    int lives_;
    engine::Event<const std::string&, int> lifeUsed_;
};

// The store's view that sells lives is not built: it closes at once, no life got.
class NoLivesOnSale final : public PuzzleCore::LevelPlaying::INoMoreLivesView {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Lives.NoLivesOnSale";
    Fibers::Coroutine Show(bool isTournament, Fibers::EnumeratorResult<int> closedWith) override;
};

}  // namespace VantrelModules::Lives
