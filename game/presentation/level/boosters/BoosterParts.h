// The boosters' pictures on the level screen, made for one run of the game view.
#pragma once

#include <string>

namespace gameview {
struct GameViewParts;
}

namespace levelboosters {

// Gives the parts the paintbrush's painter, the pindle jar and the rainbow look, the last with the
// power visuals of `dataDir` (its material name and flash curve; the built-in ones without the file).
void ComposeBoosterParts(gameview::GameViewParts& parts, const std::string& dataDir);

}  // namespace levelboosters
