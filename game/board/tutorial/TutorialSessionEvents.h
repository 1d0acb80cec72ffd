// Feeds the tutorial's event bus from the level session's own events until the game-wide event
// manager does: shots, queue swaps, power activations, boosters and the next move being ready.
#pragma once

#include "engine/scene/Event.h"
#include "game/board/tutorial/GameEventType.h"


namespace board {

class LevelSession;

// Attached once the session has its queue and power cats. Its subscriptions go with it, also
// when the session's queue or cats went first.
class TutorialSessionEvents {
public:
    TutorialSessionEvents() = default;
    TutorialSessionEvents(const TutorialSessionEvents&) = delete;
    TutorialSessionEvents& operator=(const TutorialSessionEvents&) = delete;

    // Attaching again first lets go of the previous attachment.
    void Attach(LevelSession& session, GameEventBus& bus);
    void Detach();
    bool Attached() const { return !subscriptions_.empty(); }

private:
    engine::Subscriptions subscriptions_;
};

}  // namespace board
