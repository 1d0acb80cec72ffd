#include "game/flow/level/BasicMissionEventDecorator.h"

#include <cmath>
#include <limits>

namespace VantrelModules::PuzzleCore::LevelPlaying {

void BasicMissionEventDecorator::Decorate(BasicMissionEvent& eventObject) {
    if (!cannonAimingListener) return;
    const float seconds = cannonAimingListener->GetTotalAimingTime();
    // Truncated within the 32-bit range; nothing negative or not a number counts.
    int whole = 0;
    if (seconds >= static_cast<float>(std::numeric_limits<int>::max()))
        whole = std::numeric_limits<int>::max();
    else if (seconds > 0)
        whole = static_cast<int>(std::trunc(seconds));
    eventObject.SetTotalTimeSpentOnAimed(whole);
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
