// The views after a main level or at a gate, as the player sees them: the view manager's front
// fill, the level result view behind a fade and switch, the message box and the gate's background.
#pragma once

#include "game/map/core/LevelVictoryPorts.h"

#include <functional>
#include <memory>

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class UIViewManager;
}

namespace VantrelModules::SagaCore {

// The friends' leaderboard of a level, shown after a signed-in player's win.
// Port: filled by game/leaderboards (LevelLeaderboardScreen, handed over by the boot); without
// one it ends at once.
class ILevelLeaderboardScreen {
public:
    virtual ~ILevelLeaderboardScreen() = default;
    [[nodiscard]] virtual Fibers::Coroutine Show(levels::LevelProxy level, CloudScores oldScores) = 0;
};

// Names the gate's background view for the view table (its component is the map streaming's).
void RegisterVictoryViewTypes(engine::ComponentRegistry& registry);

// Lifetime: the view manager outlives the adapter and every routine it hands out.
class VictoryViewsOnScreen final : public IVictoryViews {
public:
    VictoryViewsOnScreen(OmbrelUI::UIViewManager& manager, std::shared_ptr<ILevelLeaderboardScreen> leaderboard = nullptr);

    bool IsGamePlay(const PuzzleCore::LevelPlaying::ILevelAttempt& attempt) override;
    bool SessionAskedToSkipLevelResult(const PuzzleCore::LevelPlaying::ILevelAttempt& attempt) override;
    Fibers::Coroutine FadeFrontFillIn(float seconds) override;
    Fibers::Coroutine ShowLevelLeaderboard(levels::LevelProxy level, CloudScores oldScores) override;
    Fibers::Coroutine ShowLevelResult(std::shared_ptr<PuzzleCore::LevelPlaying::ILevelAttempt> attempt,
                                      Fibers::EnumeratorResult<PuzzleCore::LevelPlaying::PostLevelPlayedAction> result) override;
    void ShowGateVictoryBackground() override;
    Fibers::Coroutine ShowMessageBoxAndWait(std::string title, std::string text, std::string button) override;

    static constexpr const char* kGateVictoryBackground = "GateVictoryBackgroundView";

private:
    OmbrelUI::UIViewManager& manager_;
    std::shared_ptr<ILevelLeaderboardScreen> leaderboard_;
};

}  // namespace VantrelModules::SagaCore
