// Joins a feature to the end of every attempt of every core play flow: main levels and feature
// levels alike, so the feature decides itself which levels count.
#pragma once

#include <functional>
#include <memory>

#include "core/fibers/Coroutine.h"
#include "engine/scene/Event.h"

namespace VantrelModules::PuzzleCore::LevelPlaying {
class ILevelAttempt;
class IPlayFlowEvents;
}  // namespace VantrelModules::PuzzleCore::LevelPlaying

namespace VantrelModules::MapEvents {

class LevelEndedHooks {
public:
    using Callback = std::function<Fibers::Coroutine(std::shared_ptr<PuzzleCore::LevelPlaying::ILevelAttempt>)>;

    // Registers `onLevelEnded` on the LevelEndedHook of each flow the factory creates from now
    // on, until this object goes. The callback is copied into each flow's hook list, which lives
    // with its flow: it must hold its feature weakly, never this object.
    LevelEndedHooks(PuzzleCore::LevelPlaying::IPlayFlowEvents& playFlowEvents, Callback onLevelEnded);
    LevelEndedHooks(const LevelEndedHooks&) = delete;
    LevelEndedHooks& operator=(const LevelEndedHooks&) = delete;

private:
    Callback onLevelEnded_;
    engine::Subscription playFlowCreated_;
};

}  // namespace VantrelModules::MapEvents
