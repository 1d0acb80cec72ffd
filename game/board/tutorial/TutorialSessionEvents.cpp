// The session's events turned into game events for the tutorial.
#include "game/board/tutorial/TutorialSessionEvents.h"

#include "game/board/session/GameBallQueue.h"
#include "game/board/session/LevelSession.h"
#include "game/powers/cats/GamePowers.h"

namespace board {

namespace {

template <class... Args>
engine::Subscription Forward(engine::EventView<Args...> source, GameEventBus& bus, GameEventType type) {
    return source.Subscribe([&bus, type](Args...) { bus.Emit(type); });
}

}  // namespace

void TutorialSessionEvents::Attach(LevelSession& session, GameEventBus& bus) {
    Detach();
    subscriptions_ += Forward(session.ShotFired(), bus, GameEventType::ShotFired);
    subscriptions_ += Forward(session.NextMovePrepared(), bus, GameEventType::BoardReadyForNextMove);
    subscriptions_ += Forward(session.InGameBoosterUsed(), bus, GameEventType::BoosterUsed);
    if (GameBallQueue* queue = session.BallQueue())
        subscriptions_ += Forward(queue->QueueSwapped(), bus, GameEventType::SwappedQueue);
    if (powers::GamePowers* cats = session.Powers())
        subscriptions_ += Forward(cats->PowerActivated(), bus, GameEventType::ActivatePower);
}

void TutorialSessionEvents::Detach() { subscriptions_.Clear(); }

}  // namespace board
