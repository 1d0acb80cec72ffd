// The services the victory presentation and the main road's flows call in other subsystems, as
// small ports: the screens shown after a level, the gift presenter, the story flow and the
// account's signed-in state.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/game/ItemAmount.h"
#include "game/flow/api/ILevelAttempt.h"
#include "game/flow/api/PlayFlowValues.h"
#include "game/levels/LevelProxy.h"
#include "game/screens/flows/hooks/IFlow.h"
#include "services/sync/settings/LeaderboardScores.h"

#include <memory>
#include <string>
#include <vector>

namespace VantrelModules::SagaCore {

using CloudScores = std::vector<Vantrel::CloudScore>;

// The views of a finished main level. Every coroutine ends once its view has a closing result.
// Port: filled by the screens of the level presentation and the leaderboards (fades, the
// leaderboard view and the level result view); stand-in: tests/game/map/core/MainRoadFakes.h
class IVictoryViews {
public:
    virtual ~IVictoryViews() = default;
    // The attempt was played by the game's own play implementation (a board session behind it).
    virtual bool IsGamePlay(const PuzzleCore::LevelPlaying::ILevelAttempt& attempt) = 0;
    // The session's player used the tap-to-skip button and asked to go straight to the map.
    virtual bool SessionAskedToSkipLevelResult(const PuzzleCore::LevelPlaying::ILevelAttempt& attempt) = 0;
    [[nodiscard]] virtual Fibers::Coroutine FadeFrontFillIn(float seconds) = 0;
    [[nodiscard]] virtual Fibers::Coroutine ShowLevelLeaderboard(levels::LevelProxy level, CloudScores oldScores) = 0;
    [[nodiscard]] virtual Fibers::Coroutine ShowLevelResult(std::shared_ptr<PuzzleCore::LevelPlaying::ILevelAttempt> attempt,
                                                            Fibers::EnumeratorResult<PuzzleCore::LevelPlaying::PostLevelPlayedAction> result) = 0;
    virtual void ShowGateVictoryBackground() = 0;
    [[nodiscard]] virtual Fibers::Coroutine ShowMessageBoxAndWait(std::string title, std::string text, std::string button) = 0;
};

// The reward flows' gift: GivePresent adds the items to the inventory in its first step, before
// it waits for anything, then presents them.
// Port: filled by game/rewards/flows/GiftPorts.h (ManagerGifts, composed by the boot); stand-in:
// tests/game/map/core/MainRoadFakes.h
class IGiftPresenter {
public:
    virtual ~IGiftPresenter() = default;
    [[nodiscard]] virtual Fibers::Coroutine GivePresent(std::vector<game::ItemAmount> items, std::string title, std::string text,
                                                        bool tapToOpen, std::string giftTier, std::string analyticsTag) = 0;
};

// The start-up flow factory's story flow, and the game's flow queue it goes on.
// Port: filled by start-up; stand-in: tests/game/map/core/MainRoadFakes.h
class IStoryFlows {
public:
    virtual ~IStoryFlows() = default;
    virtual std::shared_ptr<screens::IFlow> CreateStoryFlow(const levels::LevelProxy& storyLevel) = 0;
    // Runs after the current flow ends.
    virtual void Enqueue(std::shared_ptr<screens::IFlow> flow) = 0;
};

// Port: filled by the account facade through MapAccount (game/accounts/AccountPorts.h); stand-in: tests/game/map/core/MainRoadFakes.h
class ILoginState {
public:
    virtual ~ILoginState() = default;
    virtual bool IsLoggedIn() = 0;
};

}  // namespace VantrelModules::SagaCore
