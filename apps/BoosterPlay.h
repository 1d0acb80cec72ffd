// Boosters in a headless play: the `booster <item>` script line and the `--boosters A,B` level-start selection.
#pragma once

#include "game/board/headless/ShotScript.h"

#include <optional>
#include <string>
#include <vector>

namespace apps {

class ScreenLevel;

// "" for a booster the catalog knows; otherwise why not, with the names it knows.
std::string CheckBoosterItem(const std::string& item);
// "A,B" into item names; none (with the reason printed) for an empty name or a stray character.
std::optional<std::vector<std::string>> ParseBoosterList(const char* command, const std::string& text);
// Gives the level its pre-selected boosters and runs each as the level start does. False (with
// the reason printed) when one is unknown or does not end. The booster lines print the points a
// booster scored itself, when it scored any.
bool UseLevelStartBoosters(ScreenLevel& level, const std::vector<std::string>& items, bool json);
// The script line `booster ITEM`: a tap on the booster bar's button of the item and on the
// confirmation's use button when the bar offers it; otherwise the booster runs frame by frame as
// the level start runs it. Either way the line waits until the booster has ended.
bool UseBooster(ScreenLevel& level, const board::ShotCommand& command, bool json);

}  // namespace apps
