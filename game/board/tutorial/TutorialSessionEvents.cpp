// The session's events turned into game events for the tutorial.
#include "game/board/tutorial/TutorialSessionEvents.h"

#include "game/board/session/GameBallQueue.h"
#include "game/board/session/LevelSession.h"
#include "game/powers/cats/GamePowers.h"

namespace board {

namespace {

// Subscribes a listener that ignores the source's arguments and emits only `type`. The listener
// keeps a reference to the bus, so the bus must outlive the returned subscription.
template <class... Args>
engine::Subscription Forward(engine::EventView<Args...> source, GameEventBus& bus, GameEventType type) {
    return source.Subscribe([&bus, type](Args...) { bus.Emit(type); });
}

// 13 for every power, then the id of its colour when it is one of the four.
void EmitPowerActivated(GameEventBus& bus, const MatchFlag& color) {
    bus.Emit(GameEventType::ActivatePower, color, 1);
    static const std::pair<const MatchFlag*, int> kColorIds[] = {{&MatchFlag::Red, GameEventType::ActivateRedPower},
                                                                 {&MatchFlag::Green, GameEventType::ActivateGreenPower},
                                                                 {&MatchFlag::Blue, GameEventType::ActivateBluePower},
                                                                 {&MatchFlag::Yellow, GameEventType::ActivateYellowPower}};
    // A red power emits ActivatePower and then ActivateRedPower, both with its colour and 1. A
    // power of a fifth colour matches no entry and emits only ActivatePower.
    for (const auto& [known, id] : kColorIds)
        if (color == *known) bus.Emit(id, color, 1);
}

}  // namespace

void TutorialSessionEvents::Attach(LevelSession& session, GameEventBus& bus) {
    // Without this, attaching twice would leave two listeners per event, and one shot would be
    // emitted twice.
    Detach();
    subscriptions_ += Forward(session.ShotFired(), bus, GameEventType::ShotFired);
    subscriptions_ += Forward(session.NextMovePrepared(), bus, GameEventType::BoardReadyForNextMove);
    subscriptions_ += Forward(session.InGameBoosterUsed(), bus, GameEventType::BoosterUsed);
    // The queue and the cats are looked up once, here. One that is absent now is skipped, and its
    // events stay silent until Attach runs again.
    if (GameBallQueue* queue = session.BallQueue())
        subscriptions_ += Forward(queue->QueueSwapped(), bus, GameEventType::SwappedQueue);
    if (powers::GamePowers* cats = session.Powers())
        subscriptions_ += cats->PowerActivated().Subscribe([&bus](powers::GamePowers::Power& power) { EmitPowerActivated(bus, power.Color); });
}

// Also turns Attached() false, since that only asks whether subscriptions are held.
void TutorialSessionEvents::Detach() { subscriptions_.Clear(); }

}  // namespace board
