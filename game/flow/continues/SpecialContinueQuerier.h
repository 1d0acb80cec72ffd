// SpecialContinueQuerier: whether an out-of-moves offer is the special continue (moves, filled
// power cats and free boosters) for a player who keeps failing a level.
#pragma once

#include "game/flow/continues/ContinueServices.h"
#include "game/flow/continues/SpecialContinueOfferConfig.h"
#include "runtime/config/configuration/ConfigGetter.h"

#include <memory>

namespace board {
class LevelSession;
}
namespace VantrelModules::Random {
class IRandom;
}

namespace VantrelModules::PuzzleCore::LevelPlaying {

// One for the run, shared by every offer. Main thread only.
class SpecialContinueQuerier {
public:
    static constexpr const char* kOfferDidShowKey = "SpecialContinueOfferDidShow";

    // An empty `config` reads as the section's defaults (the special continue off); `random` draws
    // the later offers (std::invalid_argument without `flags` or `random`).
    SpecialContinueQuerier(std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<SpecialContinueOfferConfig>> config,
                           std::shared_ptr<IDeviceFlags> flags, std::shared_ptr<Random::IRandom> random);

    // Checks, in order: switched off, endless level, completed level, not distressed; then the
    // first qualifying offer on the device is special for certain (and stores that it was shown),
    // and a later one wins a draw below the probability.
    bool ShouldShowSpecialContinueForSession(board::LevelSession& session);

    bool IsDisabled() const { return GetSpecialContinueProbability() == 0; }
    static bool IsEndlessChallengeLevel(const board::LevelSession& session);
    static bool LevelIsCompleted(const board::LevelSession& session);
    // The failed attempts in a row at the level reach "NeedToFailXTimes".
    bool IsDistressed(board::LevelSession& session) const;
    bool WasSpecialContinueOfferShown() const;
    void SetSpecialContinueOfferShown();
    int GetSpecialContinueProbability() const { return Config().Probability; }

private:
    SpecialContinueOfferConfig Config() const;

    std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<SpecialContinueOfferConfig>> config_;
    std::shared_ptr<IDeviceFlags> flags_;
    std::shared_ptr<Random::IRandom> random_;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
