// One visit to a hunt level through the core play flow: retries with normal lives, the start view
// with its boosters, no victory screen. Each won attempt moves the hunt's progress; when the
// player played at least once, the flow names the next level as the dot the map opens.
#pragma once

#include <memory>
#include <string>

#include "game/flow/api/ICorePlayFlow.h"
#include "game/levels/LevelProxy.h"
#include "game/mapevents/base/EventPlayFlowContext.h"
#include "game/screens/flows/hooks/IFlow.h"

namespace VantrelModules::PuzzleGames::TreasureHunt {

class TreasureHuntManager;

// Made as a shared_ptr: the core play flow holds it as its context while it runs.
class TreasureHuntPlayFlow final : public MapEvents::EventPlayFlowContext,
                                   public screens::IFlow,
                                   public std::enable_shared_from_this<TreasureHuntPlayFlow> {
public:
    TreasureHuntPlayFlow(std::shared_ptr<TreasureHuntManager> manager, levels::LevelProxy levelProxy,
                         std::shared_ptr<PuzzleCore::LevelPlaying::IPlayFlowFactory> playLevelSystem);

    Fibers::Coroutine Run() override;
    void OnExit() override {}
    bool AllowRetries() const override { return true; }
    int NextDotIndexToOpen() const override { return nextDotIndexToOpen_; }
    // "Level {0}" with the level's display name.
    std::string GetLevelDescriptionForEndUser() const override;
    const levels::LevelProxy& LevelProxy() const { return levelProxy_; }

protected:
    int DescriptionNumber() const override { return levelProxy_.HumanNumber(); }

private:
    static Fibers::Coroutine RunFlow(std::shared_ptr<TreasureHuntPlayFlow> self);

    std::shared_ptr<TreasureHuntManager> manager_;
    levels::LevelProxy levelProxy_;
    std::shared_ptr<PuzzleCore::LevelPlaying::IPlayFlowFactory> playLevelSystem_;
    int nextDotIndexToOpen_ = 0;
};

}  // namespace VantrelModules::PuzzleGames::TreasureHunt
