// Power sound lookup of the sound database.
#include "game/board/setup/SoundDatabase.h"

namespace board {

const PowerSounds* SoundDatabase::GetPowerSounds(const MatchFlag& color) const {
    if (color == MatchFlag::Blue) return &powerBlue;
    if (color == MatchFlag::Red) return &powerRed;
    if (color == MatchFlag::Yellow) return &powerYellow;
    if (color == MatchFlag::Green) return &powerGreen;
    return nullptr;
}

}  // namespace board
