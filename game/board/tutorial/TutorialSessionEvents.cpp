// The session's events turned into game events for the tutorial.
#include "game/board/tutorial/TutorialSessionEvents.h"

#include "game/board/session/GameBallQueue.h"
#include "game/board/session/LevelSession.h"
#include "game/powers/cats/GamePowers.h"

namespace board {

namespace {

template <class... Args>
std::function<void()> Forward(engine::Event<Args...>& source, GameEventBus& bus, GameEventType type) {
    const auto token = source += [&bus, type](Args...) { bus.Emit(type); };
    return [&source, token] { source -= token; };
}

}  // namespace

void TutorialSessionEvents::Attach(LevelSession& session, GameEventBus& bus) {
    Detach();
    detach_.push_back(Forward(session.ShotFired, bus, GameEventType::ShotFired));
    detach_.push_back(Forward(session.NextMovePrepared, bus, GameEventType::BoardReadyForNextMove));
    detach_.push_back(Forward(session.InGameBoosterUsed, bus, GameEventType::BoosterUsed));
    if (GameBallQueue* queue = session.BallQueue())
        detach_.push_back(Forward(queue->QueueSwapped, bus, GameEventType::SwappedQueue));
    if (powers::GamePowers* cats = session.Powers())
        detach_.push_back(Forward(cats->PowerActivated, bus, GameEventType::ActivatePower));
}

void TutorialSessionEvents::Detach() {
    for (auto& undo : detach_) undo();
    detach_.clear();
}

}  // namespace board
