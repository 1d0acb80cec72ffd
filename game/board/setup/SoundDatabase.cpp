// Look-ups of the sound database: an event by its name, a colour's power sounds.
#include "game/board/setup/SoundDatabase.h"

namespace board {

const SoundDefinitionRef* SoundDatabase::Find(std::string_view event) const {
#define BOARD_SOUND_BY_NAME(name) \
    if (event == #name) return &name;
    BOARD_SOUND_EVENTS_BEFORE_POWERS(BOARD_SOUND_BY_NAME)
    BOARD_SOUND_EVENTS_AFTER_POWERS(BOARD_SOUND_BY_NAME)
#undef BOARD_SOUND_BY_NAME
    return nullptr;
}

const PowerSounds* SoundDatabase::GetPowerSounds(const MatchFlag& color) const {
    if (color == MatchFlag::Blue) return &powerBlue;
    if (color == MatchFlag::Red) return &powerRed;
    if (color == MatchFlag::Yellow) return &powerYellow;
    if (color == MatchFlag::Green) return &powerGreen;
    return nullptr;
}

}  // namespace board
