// The subcommands of the `bubbles` executable.
#pragma once

#include <string>
#include <vector>

namespace apps {

using Arguments = std::vector<std::string>;

// The shipped data folder of this build (the source tree's data/). It is compiled into one small
// unit of its own, so the command units carry no path of the clone and the compiler cache serves
// them to every clone alike.
const char* ShippedDataDir();
// The "season-pass" bundle packed at build time from data/Bundles/season-pass.
const char* SeasonPassBundleFile();

// Loads the first scene and boots the whole composed game for a number of frames, printing each step.
int RunBoot(const Arguments& args);
// Plays a level headless, by a shot script or the aimer, one line per turn.
int RunPlay(const Arguments& args);
// Prints the board set up from a level asset, row by row.
int RunBoard(const Arguments& args);
// Checks level files against the piece database and names each problem.
int RunCheck(const Arguments& args);
// Plays a level of a map through the play flow, its start view and continue offers, one line per event.
int RunLevel(const Arguments& args);
// Plays the shipped main map dot after dot through the main map flow, one line per tap, result, walk and gate.
int RunMap(const Arguments& args);
// Boots the whole game from its first scene and lets the scripted player walk the main map over a
// play folder, against the game web service and the analytics collector; prints a summary.
int RunGame(const Arguments& args);

// Boots the game over a play folder and buys a shop catalogue item with real money from the billing
// stand-in, steered to an outcome; prints the status, the coins and the purchase events.
int RunBuy(const Arguments& args);

// Plays moves of the demonstration match-3 game, the first swap that lines up three each time;
// prints each move and the state record in hex.
int RunMatch3(const Arguments& args);

}  // namespace apps
