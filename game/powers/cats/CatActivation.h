// A player's tap on a power cat: activates a charged cat when the session lets the player act.
#pragma once

#include "game/board/pieces/MatchFlag.h"
#include "game/powers/cats/PowerCombination.h"

#include <optional>
#include <string_view>

namespace board {
class LevelSession;
}

namespace powers {

enum class CatActivation {
    Activated,
    // The level enables no cat of that colour.
    NoSuchCat,
    // The player would be offered a refill instead.
    NotCharged,
    AlreadyActivated,
    // Charging is switched off, a turn or the beehive shot is under way, a death waits for its
    // continue, or the session is not playing.
    NotAllowed,
};

const char* ToString(CatActivation result);

// "Yellow", "Red", "Blue" or "Green", in any case; none for other words.
std::optional<PowerColor> PowerColorFromName(std::string_view name);

// Activates the cat as the level screen's power area does: records the activation in the
// session's power-combo statistics, then empties the cat, which loads the combo ball.
CatActivation TryActivateCat(board::LevelSession& session, const board::MatchFlag& color);

}  // namespace powers
