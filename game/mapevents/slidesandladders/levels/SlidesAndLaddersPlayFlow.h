// One visit to the event level the avatar stands on, through the core play flow. The outcome goes
// to the progression: Failed as soon as an attempt starts (a game closed mid-level counts as a
// loss), then Failed, Completed or None (left before the first move or at the start view).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/flow/api/ICorePlayFlow.h"
#include "game/levels/LevelProxy.h"
#include "game/mapevents/base/EventPlayFlowContext.h"
#include "game/mapevents/slidesandladders/model/SlidesAndLaddersModel.h"
#include "game/screens/flows/hooks/IFlow.h"

namespace VantrelModules::PuzzleGame::SlidesAndLadders {

// Made as a shared_ptr: the core play flow holds it as its context while it runs.
class SlidesAndLaddersPlayFlow final : public MapEvents::EventPlayFlowContext,
                                       public screens::IFlow,
                                       public std::enable_shared_from_this<SlidesAndLaddersPlayFlow> {
public:
    SlidesAndLaddersPlayFlow(std::shared_ptr<PuzzleCore::LevelPlaying::IPlayFlowFactory> playLevelFacade, levels::LevelProxy levelToPlay,
                             std::shared_ptr<ISlidesAndLaddersFeatureProgression> featureProgression);

    Fibers::Coroutine Run() override;
    void OnExit() override {}

    // The final attempt's level-session id; none until an attempt ended.
    const std::optional<std::string>& PlayedLevelSessionId() const { return playedLevelSessionId_; }
    // The played level's index; 0 until an attempt ended.
    int PlayedLevelNumber() const { return playedLevelNumber_; }

protected:
    // The human number less one, as the event has always shown it.
    int DescriptionNumber() const override;

private:
    static Fibers::Coroutine RunFlow(std::shared_ptr<SlidesAndLaddersPlayFlow> self);

    std::shared_ptr<PuzzleCore::LevelPlaying::IPlayFlowFactory> playLevelFacade_;
    levels::LevelProxy levelToPlay_;
    std::shared_ptr<ISlidesAndLaddersFeatureProgression> featureProgression_;
    std::optional<std::string> playedLevelSessionId_;
    int playedLevelNumber_ = 0;
};

}  // namespace VantrelModules::PuzzleGame::SlidesAndLadders
