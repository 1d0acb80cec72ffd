// The lines a headless play prints for each turn, shared by the commands that play levels.
#pragma once

#include "game/board/headless/PlaySupport.h"

#include <string>
#include <string_view>

namespace apps {

// The value with one decimal, as the turn lines print angles.
std::string Fixed1(float value);
// A JSON string of any bytes: quotes, backslashes and control bytes escaped.
std::string JsonString(std::string_view text);
// The turn's line, and the bonus round's when the turn won the level; text or one JSON object a line.
void PrintTurn(const board::TurnReport& r, bool json);

}  // namespace apps
