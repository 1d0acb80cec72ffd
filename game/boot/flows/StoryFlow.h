// StoryFlow: the story level behind the story intro, then the main map with the story outro.
#pragma once

#include <memory>

#include "core/fibers/Flow.h"
#include "game/boot/flows/FlowFactory.h"

namespace Fablewick::Flows {

// A skipped intro saves 9999 points and pushes the map at once; a watched one saves the session's
// points, shows the outro over the map and starts the map's music.
// Lifetime: the queue keeps the flow alive while its logic runs; the logic holds it too.
class StoryFlow final : public Fibers::Flow, public std::enable_shared_from_this<StoryFlow> {
public:
    static constexpr int kSkippedStoryPoints = 9999;
    static constexpr float kWaitBeforeInput = 0.4f;

    StoryFlow(levels::LevelProxy storyLevel, FlowServices services,
              std::shared_ptr<VantrelModules::SagaCore::IMainMapFlowFactory> mainMapFlowFactory);
    Fibers::Coroutine Logic() override;

private:
    static Fibers::Coroutine Run(std::shared_ptr<StoryFlow> self);

    levels::LevelProxy storyLevel;
    FlowServices services;
    std::shared_ptr<VantrelModules::SagaCore::IMainMapFlowFactory> mainMapFlowFactory;
};

}  // namespace Fablewick::Flows
