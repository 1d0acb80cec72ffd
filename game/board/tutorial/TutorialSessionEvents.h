// Feeds the tutorial's event bus from the level session's own events until the game-wide event
// manager does: shots, queue swaps, power activations, boosters and the next move being ready.
#pragma once

#include "engine/scene/Event.h"
#include "game/board/tutorial/GameEventType.h"

#include <functional>
#include <vector>

namespace board {

class LevelSession;

// Attached once the session has its queue and power cats; the session outlives it.
class TutorialSessionEvents {
public:
    TutorialSessionEvents() = default;
    ~TutorialSessionEvents() { Detach(); }
    TutorialSessionEvents(const TutorialSessionEvents&) = delete;
    TutorialSessionEvents& operator=(const TutorialSessionEvents&) = delete;

    // Attaching again first lets go of the previous attachment.
    void Attach(LevelSession& session, GameEventBus& bus);
    void Detach();
    bool Attached() const { return !detach_.empty(); }

private:
    std::vector<std::function<void()>> detach_;
};

}  // namespace board
