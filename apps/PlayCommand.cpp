// `bubbles play`, `bubbles board` and `bubbles check`: a level asset played, printed or checked without any screen.
#include "apps/Commands.h"

#include "apps/BoosterPlay.h"

#include "engine/scene/Engine.h"
#include "game/board/headless/HeadlessLevel.h"
#include "game/board/headless/ShotScript.h"
#include "game/board/pieces/PieceDatabase.h"
#include "game/board/setup/GameBoard.h"
#include "game/board/setup/LevelCheck.h"
#include "game/powers/cats/CatActivation.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#ifndef BUBBLES_DATA_DIR
#define BUBBLES_DATA_DIR "data"
#endif

namespace apps {

namespace {

constexpr const char* kDataDir = BUBBLES_DATA_DIR;

struct Options {
    std::vector<std::string> levels;
    int seed = 1;
    std::optional<std::string> shots;
    bool json = false;
    // Level-start boosters, run before the first shot.
    std::vector<std::string> boosters;
};

// Options a command takes; anything else is refused.
struct OptionRules {
    bool seed = false;
    bool shots = false;
    bool json = false;
    bool manyLevels = false;
    bool boosters = false;
};

bool ParseOptions(const char* command, const Arguments& args, const OptionRules& rules, Options& out) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const auto value = [&](const char* name) -> const std::string* {
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "%s: %s needs a value\n", command, name);
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--seed" && rules.seed) {
            const std::string* text = value("--seed");
            if (!text) return false;
            const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), out.seed);
            if (error != std::errc() || end != text->data() + text->size()) {
                std::fprintf(stderr, "%s: --seed wants a whole number, not '%s'\n", command, text->c_str());
                return false;
            }
        } else if (a == "--shots" && rules.shots) {
            const std::string* text = value("--shots");
            if (!text) return false;
            out.shots = *text;
        } else if (a == "--auto" && rules.shots) {
            out.shots.reset();
        } else if (a == "--boosters" && rules.boosters) {
            const std::string* text = value("--boosters");
            if (!text) return false;
            auto items = ParseBoosterList(command, *text);
            if (!items) return false;
            out.boosters = std::move(*items);
        } else if (a == "--json" && rules.json) {
            out.json = true;
        } else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "%s: unknown option '%s'\n", command, a.c_str());
            return false;
        } else {
            out.levels.push_back(a);
        }
    }
    if (out.levels.empty() || (!rules.manyLevels && out.levels.size() > 1)) {
        std::fprintf(stderr, "%s: name %s\n", command, rules.manyLevels ? "at least one level" : "one level");
        return false;
    }
    return true;
}

// A file path as given, or the name of a shipped level. Names are plain words, so a name can
// never reach outside the shipped levels' folder.
std::optional<std::string> ResolveLevel(const std::string& level) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(level, ec)) return level;
    const bool plainName = !level.empty() && std::all_of(level.begin(), level.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_';
    });
    if (!plainName) return std::nullopt;
    for (const char* folder : {"/Levels/", "/EndlessLevels/"}) {
        const std::string shipped = std::string(kDataDir) + folder + level + ".json";
        if (std::filesystem::is_regular_file(shipped, ec)) return shipped;
    }
    return std::nullopt;
}

std::string Fixed1(float value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
    return error == std::errc() ? std::string(buffer, end) : std::string("0.0");
}

// The engine and the shipped piece database, for commands that set levels up.
struct Workshop {
    engine::Engine engine;
    std::shared_ptr<const board::PieceDatabase> database;

    bool Open(const char* command) {
        board::PrepareHeadlessEngine(engine, kDataDir);
        std::vector<std::string> problems;
        database = board::LoadPieceDatabase(kDataDir, problems);
        if (!database) {
            for (const std::string& p : problems) std::fprintf(stderr, "%s: %s\n", command, p.c_str());
            return false;
        }
        return true;
    }

    // The checked asset, or none with its problems printed.
    std::shared_ptr<levels::LevelAssetBase> LoadLevel(const char* command, const std::string& level) {
        const std::optional<std::string> path = ResolveLevel(level);
        if (!path) {
            std::fprintf(stderr, "%s: no level file or shipped level '%s'\n", command, level.c_str());
            return nullptr;
        }
        board::CheckedLevel checked = board::LoadCheckedLevel(*path, *database);
        for (const std::string& p : checked.problems) std::fprintf(stderr, "%s: %s\n", command, p.c_str());
        return checked.asset;
    }
};

void PrintTurn(const board::TurnReport& r, bool json) {
    if (json)
        std::printf("{\"turn\":%d,\"angle\":%s,\"tile\":%d,\"popped\":%d,\"dropped\":%d,\"points\":%d,\"movesLeft\":%d,"
                    "\"state\":\"%s\"}\n",
                    r.turn, Fixed1(r.angle).c_str(), r.tile, r.popped, r.dropped, r.points, r.movesLeft, board::ToString(r.state));
    else
        std::printf("turn %d  angle %s  tile %d  popped %d  dropped %d  points %d  moves %d  %s\n", r.turn,
                    Fixed1(r.angle).c_str(), r.tile, r.popped, r.dropped, r.points, r.movesLeft, board::ToString(r.state));
}

void PrintResult(const board::PlayResult& r, bool json) {
    const std::string rows = r.rowsCleared < 0 ? "" : std::to_string(r.rowsCleared);
    if (json)
        std::printf("{\"result\":\"%s\",\"points\":%d,\"stars\":%d,\"turns\":%d%s%s%s}\n", r.result.c_str(), r.points,
                    r.stars, r.turns, rows.empty() ? "" : (",\"rowsCleared\":" + rows).c_str(), r.statsJson.empty() ? "" : ",",
                    r.statsJson.c_str());
    else
        std::printf("result %s  points %d  stars %d  turns %d%s\n", r.result.c_str(), r.points, r.stars, r.turns,
                    rows.empty() ? "" : ("  rows cleared " + rows).c_str());
}

// What each kind of script line does to the level; a kind the table lacks stops the play.
struct ShotAction {
    const char* kind;
    // False when the command could not be carried out.
    bool (*run)(board::HeadlessLevel& level, const board::ShotCommand& command, bool json);
};

bool FireAim(board::HeadlessLevel& level, const board::ShotCommand& command, bool json) {
    board::TurnReport report;
    if (!level.Fire(command.angle, report)) return false;
    PrintTurn(report, json);
    return true;
}

bool SwapBalls(board::HeadlessLevel& level, const board::ShotCommand&, bool) {
    level.Swap();
    return true;
}

// Loads the combo ball for the next shot; a cat that cannot be activated stops the play.
bool ActivateCat(board::HeadlessLevel& level, const board::ShotCommand& command, bool json) {
    const board::MatchFlag colour = powers::ToMatchFlag(*powers::PowerColorFromName(command.words.at(0)));
    const powers::CatActivation result = powers::TryActivateCat(level.Session(), colour);
    if (result != powers::CatActivation::Activated) {
        std::fprintf(stderr, "play: line %d: cat %s: %s\n", command.line, colour.ToString().c_str(), powers::ToString(result));
        return false;
    }
    if (json)
        std::printf("{\"cat\":\"%s\"}\n", colour.ToString().c_str());
    else
        std::printf("cat %s activated\n", colour.ToString().c_str());
    return true;
}

constexpr ShotAction kShotActions[] = {
    {"aim", FireAim},
    {"swap", SwapBalls},
    {"booster", UseBooster},
    {"cat", ActivateCat},
};

int PlayScript(board::HeadlessLevel& level, const std::vector<board::ShotCommand>& commands, bool json) {
    for (const board::ShotCommand& command : commands) {
        if (level.IsOver()) break;
        const ShotAction* action = nullptr;
        for (const ShotAction& a : kShotActions)
            if (command.kind == a.kind) action = &a;
        if (!action) {
            std::fprintf(stderr, "play: line %d: '%s' cannot be played yet\n", command.line, command.kind.c_str());
            return 3;
        }
        if (!action->run(level, command, json)) {
            std::fprintf(stderr, "play: line %d: the shot was refused or its turn did not end\n", command.line);
            return 3;
        }
    }
    // The script ran out before the level ended: the player walked away.
    level.Abandon();
    return 0;
}

int PlayAuto(board::HeadlessLevel& level, bool json) {
    while (!level.IsOver()) {
        board::TurnReport report;
        if (!level.Fire(level.ChooseAutoAngle(), report)) {
            std::fprintf(stderr, "play: a shot was refused or its turn did not end\n");
            return 3;
        }
        PrintTurn(report, json);
    }
    return 0;
}

}  // namespace

int RunPlay(const Arguments& args) {
    Options options;
    if (!ParseOptions("play", args, OptionRules{true, true, true, false, true}, options)) return 2;
    try {
        std::vector<board::ShotCommand> commands;
        if (options.shots) {
            const board::ShotScriptParse script = board::ShotScript::Load(*options.shots);
            for (const std::string& e : script.errors) std::fprintf(stderr, "play: %s\n", e.c_str());
            if (!script.errors.empty()) return 2;
            commands = script.commands;
        }
        Workshop workshop;
        if (!workshop.Open("play")) return 2;
        auto asset = workshop.LoadLevel("play", options.levels.front());
        if (!asset) return 2;
        board::HeadlessLevel level(asset, workshop.database, options.seed, kDataDir);
        if (!UseLevelStartBoosters(level, options.boosters, options.json)) return 3;
        const int code = options.shots ? PlayScript(level, commands, options.json) : PlayAuto(level, options.json);
        if (code != 0) return code;
        PrintResult(level.Result(), options.json);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "play: %s\n", e.what());
        return 3;
    }
}

int RunBoard(const Arguments& args) {
    Options options;
    if (!ParseOptions("board", args, OptionRules{true, false, false, false}, options)) return 2;
    try {
        Workshop workshop;
        if (!workshop.Open("board")) return 2;
        auto asset = workshop.LoadLevel("board", options.levels.front());
        if (!asset) return 2;
        board::HeadlessLevel level(asset, workshop.database, options.seed, kDataDir);
        for (const std::string& row : level.BoardRows()) std::printf("%s\n", row.c_str());
        for (const std::string& p : level.SetupProblems()) std::fprintf(stderr, "board: %s\n", p.c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "board: %s\n", e.what());
        return 3;
    }
}

int RunCheck(const Arguments& args) {
    Options options;
    if (!ParseOptions("check", args, OptionRules{false, false, false, true}, options)) return 2;
    try {
        Workshop workshop;
        if (!workshop.Open("check")) return 2;
        int bad = 0;
        for (const std::string& level : options.levels) {
            const std::optional<std::string> path = ResolveLevel(level);
            if (!path) {
                std::printf("%s: no level file or shipped level of that name\n", level.c_str());
                ++bad;
                continue;
            }
            const board::CheckedLevel checked = board::LoadCheckedLevel(*path, *workshop.database);
            if (checked.problems.empty()) std::printf("%s: ok\n", level.c_str());
            for (const std::string& p : checked.problems) std::printf("%s\n", p.c_str());
            if (!checked.problems.empty()) ++bad;
        }
        return bad == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "check: %s\n", e.what());
        return 3;
    }
}

}  // namespace apps
