// The `bubbles` command line: a table of subcommands, each a function of its arguments.
#include "apps/Commands.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

// A row of the table below. Rows are filled by position, and three of the four fields are plain
// text pointers, so two texts given in the wrong order still compile. The texts are string
// literals, which last for the whole run: nothing here owns or frees them, and the table can be a
// compile-time constant.
struct Command {
    // Compared whole and with case by FindCommand, so it must not be null, and of two rows with
    // the same name only the first would be found. The words help, --help and -h are taken by main
    // before the table is searched; a row with such a name could not be run.
    const char* name;
    // Begins with the command's name again, because Usage prints it behind two spaces and Help
    // behind "usage: bubbles ", neither of them adding the name. Two spaces part the options from
    // the sentence that says what the command does.
    const char* summary;
    // Gets the words after the command's name, and what it returns becomes the exit status of the
    // process. A help flag among the words never arrives here, since main answers it first.
    int (*run)(const apps::Arguments&);
    // What `bubbles help NAME` and `bubbles NAME --help` print below the summary.
    const char* help;
};

// The rows are adjacent literals that the compiler joins into one, so each needs its own line end;
// without it two rows run together. At the stated 60 frames a second, --frames 0,60 names the
// first frame and the one a second later, and --frames-every 30 names two frames for each second
// played. Kept out of the table, as the three texts after it are, so that its row stays readable.
constexpr const char* kMapHelp =
    "  --levels N     the levels the scripted player completes before it stops (default 3)\n"
    "  --prefs DIR    the folder of the stored preferences; a run again over it continues where the\n"
    "                 last stopped (default: none kept)\n"
    "  --seed N       the seed of the levels' random colours and balls (default 1)\n"
    "  --ad-server URL  the cross-promotion ad server (an https:// origin); default: its stand-in,\n"
    "                 started in the process with two games for the hub and an interstitial ad\n"
    "  --frames N,N   draw these frames of the run (0 is its first, at 60 a second) as PNG files\n"
    "                 named map-seedS-frameNNNNN.png\n"
    "  --frames-every K  draw one frame every K frames (0, K, 2K, ...) too\n"
    "  --frames-dir DIR  the folder of the frames (default: the current one)\n"
    "\n"
    "Shows the shipped main map, taps its farthest unlocked dot and plays each level with the aimer;\n"
    "the result view is closed with NextLevel, the avatar walks and the next level (or the gate) opens\n"
    "by itself. Prints a line per tap, start view, attempt, result, walk and gate, the games hub's map\n"
    "button and whether the cross-promotion side button showed, then a final line.\n"
    "Exit status: 0 when played, 1 played but a chosen frame was not drawn, 2 for bad input, 3 when\n"
    "the run stopped.\n";

// The numbers in this text are plain words, tied to nothing in the code: a changed default or
// price has to be changed here by hand. As stated, the 900 coins of the start pay for exactly one
// coin continue or one shield, so a list such as coins,coins needs a larger --coins, or coins won
// on the way, for its second answer.
constexpr const char* kLevelHelp =
    "  MAP INDEX      a map's database (Main, EndlessChallenge) and the level's number on it, from 1\n"
    "  --seed N       the seed of the level's random colours and balls (default 1)\n"
    "  --shots FILE   the angles to fire, one a line; once they run out the aimer aims\n"
    "  --auto         let the aimer choose every shot (the default)\n"
    "  --boosters A,B the start view's boosters to select (BoosterSuperAim, BoosterSuperQueue, BoosterShield)\n"
    "  --continues L  the answers to the continue offers in order: coins, ad or no; once the\n"
    "                 list runs out, offers are declined. A death piece's offer has no video:\n"
    "                 coins buy the shield, ad or no decline it\n"
    "  --victory C    the victory screen's first choice: next (the default), retry or exit; a\n"
    "                 retried level's next victory goes on to the next level\n"
    "  --lives N      lives at the start (default 5); a failed attempt costs one\n"
    "  --coins N      coins at the start (default 900; a coin continue or the shield costs 900)\n"
    "  --retries      start another session after a failed attempt\n"
    "  --scheduled-booster TYPE,PRICE  offer a booster of limited availability (a local feature instance)\n"
    "                 and switch it on at the start view\n"
    "  --json         one JSON object a line instead of text\n"
    "  --frames N,N   draw these frames of the run (0 is its first, at 60 a second) as PNG files\n"
    "                 named level-seedS-frameNNNNN.png\n"
    "  --frames-every K  draw one frame every K frames (0, K, 2K, ...) too\n"
    "  --frames-dir DIR  the folder of the frames (default: the current one)\n"
    "\n"
    "Boots the whole game headless over a fresh play folder and, once its main map is idle, plays\n"
    "the level through the game's play flow. Prints a line for each start view and its boosters,\n"
    "session, turn, continue offer and the choice taken, continue with its moves, attempt end, life\n"
    "charged, victory choice and shop screen a coin purchase short of coins opens; then each\n"
    "analytics event the collector accepted, with its level session, and a final line: the\n"
    "post-level action, the last attempt and the shop's purchases started and completed. The same\n"
    "arguments print the same bytes. Exit status: 0 played, 1 played but a chosen frame was not\n"
    "drawn, 2 bad input, 3 the play stopped.\n";

// The kill outcome makes sense with --prefs: the payment is taken in one run and delivered at the
// boot of the next one over the same folder. A refusal by the service counts as a played run and
// gives 0, so a script that must know whether the item was bought has to read the printed status,
// not the exit status.
constexpr const char* kBuyHelp =
    "  SHOP_ITEM      a shop catalogue item sold for real money (ShopItemCoinPack1, say)\n"
    "  --prefs DIR    the play folder: the stored preferences and the billing service's owned\n"
    "                 purchases; a run again over it is the next start of the same device\n"
    "                 (default: a fresh folder removed after the run)\n"
    "  --outcome O    what the billing service does: ok (the default) takes the payment and answers,\n"
    "                 cancel and fail answer the player's cancel or an error, pending leaves the\n"
    "                 payment open until the player is back in the game and completes it then,\n"
    "                 silent never answers, kill ends the process right after the payment\n"
    "  --json         one JSON object a line instead of text\n"
    "\n"
    "Boots the whole game headless over the play folder and, once boot has completed, buys the item\n"
    "through the game's shop. Prints the coins at boot (a purchase an earlier run paid for and did\n"
    "not deliver is delivered then), the purchase's status and coins, the coins once deliveries and\n"
    "consumption settled with the purchases still owned, and the purchase events the analytics\n"
    "collector accepted. Exit status: 0 bought or refused by the service, 2 bad input or an unknown\n"
    "item, 3 the run stopped.\n";

// The outcomes nofill and noreward are second names of none and cancel; the command's summary in
// the table lists them as well, so a new outcome belongs in both places. This is the one command
// whose text names exit status 4: the levels were played but the progress could not be stored,
// which a script should tell from the 3 of a run that stopped.
constexpr const char* kGameHelp =
    "  --seed N       the seed of every random source of the run (default 1)\n"
    "  --levels K     the levels the scripted player completes (default 3)\n"
    "  --data DIR     the play folder: the stored preferences and user settings, the caches, the\n"
    "                 device clock and the in-process peers' state; a run again over it resumes\n"
    "                 (default: a fresh folder removed after the run)\n"
    "  --service URL  the game web service to use (default: its stand-in, started on 127.0.0.1)\n"
    "  --service-data DIR  the folder of the in-process game web service's state (default\n"
    "                 DIR/game-web-service), so a second play folder can share the first's\n"
    "                 service; refused with --service\n"
    "  --collector URL  the analytics collector to use (default: its stand-in, started on 127.0.0.1)\n"
    "  --deep-link URL  open the game with this link, such as scheme://engagement-reward/welcome\n"
    "                 (the in-process service hands out the reward \"welcome\": 100 coins)\n"
    "  --billing OUTCOME  how the billing stand-in answers the run's real-money purchases: ok (the\n"
    "                 default), cancel, fail, pending, or kill (the process ends right after the\n"
    "                 first payment, as a device would die; the next run delivers it once)\n"
    "  --ads OUTCOME  how the ad-mediation stand-in answers: fill (the default: ads fill and videos\n"
    "                 pay), none (nothing fills; also nofill), cancel (videos close before paying;\n"
    "                 also noreward), loadfail or showfail. The first level's first out-of-moves\n"
    "                 offer is answered with a video when one is ready\n"
    "  --sign-in HOW  where nobody is signed in: google (the default: once the map shows, before\n"
    "                 its first level, the player signs in with Google from the settings) or none\n"
    "                 (it stays signed out)\n"
    "  --country CC   the device locale's country (default US), two capital letters: the\n"
    "                 consent step asks by it (US: the consent view; DE: the age view, 16)\n"
    "  --json         one JSON object a line instead of text\n"
    "  --frames N,N   draw these frames of the run (0 is its first, at 60 a second) as PNG files\n"
    "                 named game-seedS-frameNNNNN.png\n"
    "  --frames-every K  draw one frame every K frames (0, K, 2K, ...) too\n"
    "  --frames-dir DIR  the folder of the frames (default: the current one)\n"
    "\n"
    "Boots the game from its first scene: a fresh folder plays the story (skipped), a later run\n"
    "shows the intro and taps Play. On the map, where nobody is signed in, the scripted player first\n"
    "signs in with Google from the settings (--sign-in); then it taps the farthest unlocked dot,\n"
    "plays the level with the aimer, declines every continue and closes the result, K times; then\n"
    "waits on the map and quits. Prints one summary line each: the composed modules and the previous\n"
    "boot, story or intro, each level (as it ends), the ads, the account signed in, the progress,\n"
    "what the player holds, bought and\n"
    "was given, its lives and the endless offer's progress, the service's settings and how the last\n"
    "sync ended, what the collector accepted and the stand-ins still in use; when progress\n"
    "could not be stored, a last line says so. The same folder state and seed print and store the\n"
    "same bytes. One run at a time uses a play folder. A service outside the process is not waited\n"
    "for: its requests run on their time-outs.\n"
    "Exit status: 0 played, 1 played but a chosen frame was not drawn, 2 bad input or the play\n"
    "folder in use, 3 the run stopped (a fault's\n"
    "report on stderr), 4 played but the progress was not stored (the files and why on stderr).\n";

// The order of the rows is the order in which Usage lists them. Summaries and help are text only:
// main reads no option out of them, so an option added to a command's function shows up here only
// when it is written in both. Exit status 1 differs by command: a logged fault for boot, a chosen
// frame not drawn for play, level, map and game, a level with problems for check.
constexpr Command kCommands[] = {
    {"boot", "boot [--frames N] [--country CC] [--data DIR] [--json]  load the first scene and boot the whole composed game headless", apps::RunBoot,
     "  --frames N     frames to step, 0 to 1000000 (default 120)\n"
     "  --country CC   the device's locale country, two capital letters (default the platform's, US)\n"
     "  --data DIR     keep the stored preferences in DIR between runs (default a fresh install)\n"
     "  --json         one JSON object a line instead of text\n"
     "\n"
     "The consent views that show are answered: the consent view confirmed, the age view given the\n"
     "country's age threshold.\n"
     "Starts as a fresh install: prints the composed modules in build order, the registration steps,\n"
     "the boot result, the consent step and what the boot and story flows show, each position of the\n"
     "composer list that was not composed with why, then a final line.\n"
     "The same on every run. Exit status: 0 booted, 1 a fault was logged, 2 bad input.\n"},
    {"play", "play LEVEL [--seed N] [--shots FILE | --auto] [--boosters A,B] [--json] [--frames N,N --frames-dir DIR] [--no-sound]  play a level headless",
     apps::RunPlay,
     "  LEVEL          a level file, or a shipped level by name (level-01, level-01.json, boss-01, endless-01)\n"
     "  --seed N       the seed of the level's random colours and balls (default 1)\n"
     "  --shots FILE   play the shots of FILE, one a line: an angle in degrees (90 is straight up),\n"
     "                 `swap`, `cat COLOUR` or `booster ITEM` (a tap on the booster bar's button and\n"
     "                 its confirmation, for the boosters the bar offers); '#' starts a comment.\n"
     "                 When the file runs out the level is abandoned. The whole file is checked\n"
     "                 before play.\n"
     "  --auto         let the aimer choose every shot (the default)\n"
     "  --boosters A,B level-start boosters, used before the first shot (booster items, or the\n"
     "                 jars PindleJarBoosterLogic and PindleJarFillUpBoosterLogic by name)\n"
     "  --json         one JSON object a line instead of text\n"
     "  --frames N,N   draw these frames (0 is the level's first, at 60 a second) as PNG files\n"
     "                 LEVEL-seedSEED-frameN.png: the board through a camera over it\n"
     "  --frames-dir DIR  the folder for them (made when missing; default the working folder)\n"
     "\n"
     "Prints a line per turn (angle, tile, pieces popped and dropped, points, moves left, state,\n"
     "colour fired, row and column landed on, or `no tile` / `caught`), a line for the bonus round\n"
     "of a won level, and a result line: the end state, points, stars (none unless completed),\n"
     "turns, why the level ended, the level, the seed and the goals left of all. The turn and bonus\n"
     "points add up to the result's. A won level then fades to the victory screen, and a last line\n"
     "gives what it counted up (score, stars) and the button tapped. Exit status: 0 played, 1 played but a chosen frame was not\n"
     "written (not reached, or the file failed), 2 bad input (nothing played), 3 the play stopped\n"
     "(a shot refused or a turn that did not end). The output is the same with or without --frames.\n"},
    {"board", "board LEVEL [--seed N]  print the board set up from a level", apps::RunBoard,
     "  LEVEL          a level file or a shipped level's name\n"
     "  --seed N       the seed of the level's random colours (default 1)\n"
     "\n"
     "Prints the board row by row: plain bubbles by their colour's initial, every other kind by a\n"
     "letter of its own that is the same in every level, '+' after a piece that has attachments,\n"
     "'.' for an empty tile. Then the legend, and each piece with a colour, a direction or\n"
     "attachments by row and column. A boss level prints every stage.\n"},
    {"check", "check LEVEL...  check level files and name each problem", apps::RunCheck,
     "  LEVEL...       level files or shipped levels' names\n"
     "\n"
     "Prints `LEVEL: ok` or each problem on a line of its own (at most 20 a level, then a count).\n"
     "Exit status: 0 when every level is good, 1 otherwise.\n"},
    {"level", "level MAP INDEX [--seed N] [--shots FILE | --auto] [--boosters A,B] [--continues coins,ad,no,...] [--victory next|retry|exit] [--lives N] [--coins N] [--retries] [--scheduled-booster TYPE,PRICE] [--json] [--frames N,N] [--frames-every K] [--frames-dir DIR]  play a map's level through the play flow", apps::RunLevel, kLevelHelp},
    {"map", "map [--levels N] [--prefs DIR] [--seed N] [--ad-server URL] [--frames N,N] [--frames-every K] [--frames-dir DIR]  play the main map dot after dot through the main map flow", apps::RunMap, kMapHelp},
    {"buy", "buy SHOP_ITEM [--prefs DIR] [--outcome ok|cancel|fail|pending|silent|kill] [--json]  buy a shop item with real money from the billing stand-in", apps::RunBuy, kBuyHelp},
    {"game", "game [--seed N] [--levels K] [--data DIR] [--service URL] [--service-data DIR] [--collector URL] [--deep-link URL] [--billing ok|cancel|fail|pending|kill] [--ads fill|none|cancel|nofill|loadfail|showfail|noreward] [--sign-in google|none] [--country CC] [--json] [--frames N,N] [--frames-every K] [--frames-dir DIR]  boot the whole game and play the saga map", apps::RunGame, kGameHelp},
    {"match3", "match3 [--level NAME] [--seed N] [--moves K] [--json] [--show [--frames N] [--png FILE]]  play the demonstration match-3 game", apps::RunMatch3,
     "  --level NAME   a shipped match-3 level: small (the default) or large\n"
     "  --seed N       the seed of the spawners' random numbers (default: the level's own)\n"
     "  --moves K      moves to play, 0 to 100000 (default 5)\n"
     "  --json         one JSON object a line instead of text\n"
     "  --show         play the moves through the presentation, frame by frame (text only)\n"
     "  --frames N     with --show: frames to run at 60 a second, 1 to 100000 (default 300)\n"
     "  --png FILE     with --show: write the last frame as a PNG picture\n"
     "\n"
     "Loads the level into the demonstration game (pieces fall into empty cells, three or more of\n"
     "one colour in a row or column are removed, spawners above the top row drop new pieces) and\n"
     "plays K moves, each the first swap, from the top row down, that lines up three. Prints per\n"
     "move the hit location and direction, the pieces removed and spawned, the world updates it\n"
     "took (and whether it was stopped at the update limit), the moves left and the result; it\n"
     "stops early when the goal is met or no swap lines up three. Then the state record in hex:\n"
     "each saved piece's id and entity JSON, then the random numbers' 8 bytes. The same arguments\n"
     "print the same bytes.\n"
     "\n"
     "With --show the moves play through the presentation: the board is fitted into a 450 x 900\n"
     "area, each move starts once the last one's animations have ended, and every frame in which\n"
     "pieces appeared or died prints them (template id and cell) with the play and logic clocks,\n"
     "then the state record. Exit status: 0 played, 2 bad input, a level that does not load or a\n"
     "picture that could not be written.\n"},
};

// Prints the list of commands and picks the exit status by the stream it was given, so that
// callers can return its result directly. On stderr the list follows a mistake and gives 2, the
// status the commands use for bad input; on any other stream it was asked for and gives 0.
int Usage(std::FILE* out) {
    std::fprintf(out, "usage: bubbles <command> [options]\n\ncommands:\n");
    // The summary goes in as an argument and not as the format, so a percent sign in one would be
    // printed as it stands.
    for (const auto& c : kCommands) std::fprintf(out, "  %s\n", c.summary);
    std::fprintf(out, "\n`bubbles help COMMAND` or `bubbles COMMAND --help` describes a command.\n");
    // A bare `bubbles` therefore ends with 2, and `bubbles help` with 0, though both print the
    // same list.
    return out == stderr ? 2 : 0;
}

// Describes one command on stdout, from the same summary that Usage lists. Nothing is printed
// after the help text, so each text has to end with its own line end, or the shell's prompt would
// follow on its last line.
int Help(const Command& c) {
    std::printf("usage: bubbles %s\n\n%s", c.summary, c.help);
    // Asking for help is a success: main returns this as the exit status, and the command itself
    // is not run.
    return 0;
}

// Goes through the table from the top and compares whole names: `level` is found, while `lev`,
// `Level` and an empty name are not. The pointer returned leads into the constant table and stays
// good for the whole run.
const Command* FindCommand(std::string_view name) {
    for (const auto& c : kCommands)
        if (name == c.name) return &c;
    // No message from here, because the two callers word it differently: one was asked to describe
    // a command, the other to run it.
    return nullptr;
}

}  // namespace

// Splits the command line into a command and its words, answers every request for help itself and
// hands the rest to the command's function. For `bubbles play level-01 --seed 7`, argc is 5: the
// name is play, and the function gets the three words level-01, --seed and 7.
int main(int argc, char** argv) {
    // One line at a time, so that a run that is stopped still shows the turns it played.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // Has to come before argv[1] is read: with argc 1 that entry is a null pointer, from which no
    // string_view may be made.
    if (argc < 2) return Usage(stderr);
    // A view of the argument's own bytes, without a copy; they last as long as the process does.
    std::string_view name = argv[1];
    // Checked ahead of the table, so that these words need no row in it. `bubbles --help play`
    // works just as `bubbles help play` does, while `bubbles help help` ends in the message below,
    // as the table has no such name.
    if (name == "help" || name == "--help" || name == "-h") {
        // With no name to describe, the list was what the user wanted, so it goes to stdout with
        // status 0. This also keeps argv[2] from being read when it is not there.
        if (argc < 3) return Usage(stdout);
        // Only the first word after help counts: `bubbles help play board` describes play and
        // ignores board.
        if (const Command* c = FindCommand(argv[2])) return Help(*c);
        // At most 40 bytes of the word are shown, so a long one does not flood the terminal; the
        // search above used all of it.
        std::fprintf(stderr, "bubbles: no command named '%.40s'\n", argv[2]);
        // The message and the list both go to stderr, which leaves stdout empty for a script that
        // reads it.
        return Usage(stderr);
    }
    // Takes everything after the command's name. When there is nothing, argc is 2, both ends of
    // the range meet and the list is empty, which the command has to cope with.
    apps::Arguments args(argv + 2, argv + argc);
    if (const Command* c = FindCommand(name)) {
        // All words are looked at before the command starts, so a help flag wins wherever it
        // stands, even in the place of an option's value: `bubbles play level-01 --shots --help`
        // prints the help and plays nothing. Only the exact words count.
        for (const std::string& a : args)
            if (a == "--help" || a == "-h") return Help(*c);
        // Wrong or missing options are the command's own business; main has not looked at them.
        // Its status is passed on unchanged, so the 4 of a game whose progress was not stored
        // reaches the shell as 4.
        return c->run(args);
    }
    // A string_view carries a length and promises no closing zero, so the length is given to
    // printf, which takes it as an int. The smaller of the name's length and 40 is used: a name of
    // 3 bytes prints whole, one of 60 is cut after 40.
    std::fprintf(stderr, "bubbles: unknown command '%.*s'\n", static_cast<int>(std::min<std::size_t>(name.size(), 40)), name.data());
    return Usage(stderr);
}
