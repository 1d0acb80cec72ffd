// BasicMissionEventDecorator: every attempt's event carries the seconds spent aiming in the level.
#pragma once

#include "game/flow/analytics/MissionEvents.h"
#include "game/flow/level/PlayLevelPorts.h"
#include "services/analytics/events/EventDecorators.h"

#include <memory>

namespace VantrelModules::PuzzleCore::LevelPlaying {

class BasicMissionEventDecorator final : public analytics::IEventDecoratorOf<BasicMissionEvent> {
public:
    explicit BasicMissionEventDecorator(std::shared_ptr<ICannonAimingListener> cannonAimingListener)
        : cannonAimingListener(std::move(cannonAimingListener)) {}
    // The listener's total aiming time, truncated to whole seconds.
    void Decorate(BasicMissionEvent& eventObject) override;

    std::shared_ptr<ICannonAimingListener> cannonAimingListener;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
