// `bubbles play`, `bubbles board` and `bubbles check`: a level asset played, printed or checked without any screen.
#include "apps/Commands.h"

#include "apps/BoosterPlay.h"
#include "apps/FrameCapture.h"
#include "apps/ScreenLevel.h"
#include "apps/player/TurnLines.h"
#include "game/audio/AudioManager.h"

#include "engine/scene/Engine.h"
#include "game/board/headless/PlaySupport.h"
#include "game/board/headless/ShotScript.h"
#include "game/board/pieces/PieceDatabase.h"
#include "game/board/session/DatabaseLevelProxy.h"
#include "game/board/setup/GameBoard.h"
#include "game/board/setup/LevelCheck.h"
#include "game/levels/LevelDatabaseSystemBuilder.h"
#include "game/levels/MapLevelDatabase.h"
#include "game/levels/RegisterGameLevelsTypes.h"
#include "game/mapevents/slidesandladders/levels/SlidesAndLaddersLevelDatabase.h"
#include "game/powers/cats/CatActivation.h"
#include "game/board/session/LevelSession.h"
#include "game/powers/cats/GamePowers.h"
#include "game/presentation/level/hud/PowerArea.h"
#include "game/powers/endless/EndlessChallengeLevelDatabase.h"
#include "game/presentation/level/view/GameView.h"
#include "game/presentation/pieces/PieceSprite.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace apps {

namespace {

const char* const kDataDir = ShippedDataDir();
// A file of garbage names every line; past this many only the count of the rest is printed.
constexpr std::size_t kMaxProblemsShown = 20;

struct Options {
    std::vector<std::string> levels;
    int seed = 1;
    std::optional<std::string> shots;
    bool json = false;
    // Level-start boosters, run before the first shot.
    std::vector<std::string> boosters;
    // Frames to write as pictures, and where.
    std::optional<std::set<int>> frames;
    std::string framesDir = ".";
    // Sound effects and music on; either way the game's draws are the same.
    bool sound = true;
};

// Options a command takes; anything else is refused.
struct OptionRules {
    bool seed = false;
    bool shots = false;
    bool json = false;
    bool manyLevels = false;
    bool boosters = false;
    bool frames = false;
    bool sound = false;
};

// A line that may carry bytes from a file, safe for a terminal: control bytes as \xNN, cut after
// `maxBytes` with "...".
std::string Printable(std::string_view text, std::size_t maxBytes = 300) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < maxBytes; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return text.size() > maxBytes ? out + "..." : out;
}

// Each line as "<prefix><problem>", at most kMaxProblemsShown, then how many more there were.
void PrintProblems(std::FILE* out, const std::string& prefix, const std::vector<std::string>& problems) {
    for (std::size_t i = 0; i < problems.size() && i < kMaxProblemsShown; ++i)
        std::fprintf(out, "%s%s\n", prefix.c_str(), Printable(problems[i]).c_str());
    if (problems.size() > kMaxProblemsShown)
        std::fprintf(out, "%s... and %zu more problems\n", prefix.c_str(), problems.size() - kMaxProblemsShown);
}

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
                std::fprintf(stderr, "%s: --seed wants a whole number, not %s\n", command, board::QuoteForMessage(*text).c_str());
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
        } else if (a == "--frames" && rules.frames) {
            const std::string* text = value("--frames");
            if (!text) return false;
            out.frames = ParseFrameList(command, *text);
            if (!out.frames) return false;
        } else if (a == "--no-sound" && rules.sound) {
            out.sound = false;
        } else if (a == "--frames-dir" && rules.frames) {
            const std::string* text = value("--frames-dir");
            if (!text) return false;
            if (text->empty()) {
                std::fprintf(stderr, "%s: --frames-dir needs a folder\n", command);
                return false;
            }
            out.framesDir = *text;
        } else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "%s: unknown option %s (bubbles help %s lists the options)\n", command,
                         board::QuoteForMessage(a).c_str(), command);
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

// What a path that is there but is no file is, for the error that names it.
std::string KindOf(const std::filesystem::file_status& status) {
    switch (status.type()) {
    case std::filesystem::file_type::directory: return "a directory";
    case std::filesystem::file_type::character: return "a character device";
    case std::filesystem::file_type::block: return "a block device";
    case std::filesystem::file_type::socket: return "a socket";
    default: return "not a regular file";
    }
}

// A file path as given, or the name of a shipped level ("level-01" or "level-01.json"). Names are
// plain words, so a name can never reach outside the shipped levels' folder. None, with `why`
// set, when neither is there.
std::optional<std::string> ResolveLevel(const std::string& level, std::string& why) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(level, ec);
    // A pipe is read as a stream: `bubbles play <(make-level)`.
    if (fs::is_regular_file(status) || fs::is_fifo(status)) return level;
    if (fs::exists(status)) {
        why = board::QuoteForMessage(level, 200) + " is " + KindOf(status) + ", not a level file";
        return std::nullopt;
    }
    std::string name = level;
    if (name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0) name.resize(name.size() - 5);
    const bool plainName = !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_';
    });
    if (plainName)
        for (const char* folder : {"/Levels/", "/EndlessLevels/"}) {
            const std::string shipped = std::string(kDataDir) + folder + name + ".json";
            if (fs::is_regular_file(shipped, ec)) return shipped;
        }
    why = "no level file or shipped level " + board::QuoteForMessage(level, 200);
    return std::nullopt;
}

// A level ready to play: a map's level as its proxy loaded it, or a level file of its own.
struct LevelToPlay {
    std::shared_ptr<board::ILevelProxy> proxy;
    std::shared_ptr<levels::LevelAssetBase> file;

    explicit operator bool() const { return proxy || file; }
    std::unique_ptr<ScreenLevel> Open(std::shared_ptr<const board::PieceDatabase> database, int seed) const {
        if (proxy) return std::make_unique<ScreenLevel>(proxy, std::move(database), seed, kDataDir);
        return std::make_unique<ScreenLevel>(file, std::move(database), seed, kDataDir);
    }
};

// The engine, the shipped piece database and the maps' level databases, for commands that set
// levels up.
struct Workshop {
    engine::Engine engine;
    std::shared_ptr<const board::PieceDatabase> database;
    std::shared_ptr<levels::LevelDatabaseSystem> levelDatabases;

    ~Workshop() { levels::ResetLevelData(); }

    bool Open(const char* command) {
        board::PrepareHeadlessEngine(engine, kDataDir);
        piecepresentation::RegisterPiecePictureComponents(engine.registry());
        std::vector<std::string> problems;
        database = board::LoadPieceDatabase(kDataDir, problems);
        if (!database) {
            PrintProblems(stderr, std::string(command) + ": ", problems);
            return false;
        }
        levels::LevelDatabaseClassRegistry classes;
        powers::RegisterEndlessChallengeLevelDatabase(classes);
        // The event map is read with its connections, so a map whose moves leave it is refused here too.
        VantrelModules::PuzzleGame::SlidesAndLadders::RegisterSlidesAndLaddersLevelDatabase(classes);
        levels::RegisterStandInLevelDatabases(classes);
        levelDatabases = levels::LevelDatabaseSystemBuilder(nullptr, nullptr).Build(std::move(classes));
        return true;
    }

    // A shipped level's name is looked up in the maps' databases first, and played as its proxy
    // loads it; a file (or a name no map lists) is read as it is. None, with the problems printed,
    // when the level cannot be had or fails its checks.
    LevelToPlay LoadLevel(const char* command, const std::string& level) {
        if (auto shipped = ShippedLevel(level)) {
            std::shared_ptr<board::DatabaseLevelProxy> proxy;
            try {
                proxy = std::make_shared<board::DatabaseLevelProxy>(std::move(*shipped));
            } catch (const levels::LevelProxyError& error) {
                // A gate or sequence of the map: named, but no level to play.
                std::fprintf(stderr, "%s: %s\n", command, error.what());
                return {};
            }
            const std::string& where = proxy->Proxy().GetLevelStub().AssetResourcePath();
            bool good = true;
            for (const std::string& problem : board::LevelCheck::Check(*proxy->LevelAsset(), *database)) {
                std::fprintf(stderr, "%s: %s: %s\n", command, where.c_str(), problem.c_str());
                good = false;
            }
            return good ? LevelToPlay{proxy, nullptr} : LevelToPlay{};
        }
        return LevelToPlay{nullptr, LoadLevelFile(command, level)};
    }

    // The map's entry that a plain name (with or without ".json") names, unless a file of that
    // name is at hand.
    static std::optional<levels::LevelProxy> ShippedLevel(std::string name) {
        std::error_code ec;
        if (std::filesystem::exists(name, ec)) return std::nullopt;
        if (name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0) name.resize(name.size() - 5);
        return board::FindShippedLevel(name);
    }

    // The checked asset, or none with its problems printed.
    std::shared_ptr<levels::LevelAssetBase> LoadLevelFile(const char* command, const std::string& level) {
        std::string why;
        const std::optional<std::string> path = ResolveLevel(level, why);
        if (!path) {
            std::fprintf(stderr, "%s: %s\n", command, why.c_str());
            return nullptr;
        }
        board::CheckedLevel checked = board::LoadCheckedLevel(*path, *database);
        PrintProblems(stderr, std::string(command) + ": ", checked.problems);
        return checked.asset;
    }
};

// The level as it was named on the command line, and the seed it was played with.
struct Played {
    std::string level;
    int seed = 0;
};

void PrintResult(const board::PlayResult& r, const Played& played, bool json) {
    const std::string rows = r.rowsCleared < 0 ? "" : std::to_string(r.rowsCleared);
    const char* goals = r.bossStages ? "stages" : "goals";
    if (json) {
        std::string tail = ",\"reason\":" + JsonString(r.reason) + ",\"level\":" + JsonString(played.level) +
                           ",\"seed\":" + std::to_string(played.seed);
        if (r.goalsTotal >= 0)
            tail += ",\"" + std::string(goals) + "Left\":" + std::to_string(r.goalsLeft) + ",\"" + goals +
                    "Total\":" + std::to_string(r.goalsTotal);
        std::printf("{\"result\":\"%s\",\"points\":%d,\"stars\":%d,\"turns\":%d%s%s%s%s}\n", r.result.c_str(), r.points,
                    r.stars, r.turns, rows.empty() ? "" : (",\"rowsCleared\":" + rows).c_str(), r.statsJson.empty() ? "" : ",",
                    r.statsJson.c_str(), tail.c_str());
    } else {
        std::string tail = "  reason " + r.reason + "  level " + Printable(played.level) + "  seed " + std::to_string(played.seed);
        if (r.goalsTotal >= 0)
            tail += "  " + std::string(goals) + " " + std::to_string(r.goalsLeft) + "/" + std::to_string(r.goalsTotal);
        std::printf("result %s  points %d  stars %d  turns %d%s%s\n", r.result.c_str(), r.points, r.stars, r.turns,
                    rows.empty() ? "" : ("  rows cleared " + rows).c_str(), tail.c_str());
    }
}

// The victory screen after a win, its final figures and the button tapped; false, with the reason
// printed, when it did not get that far.
bool ShowVictory(ScreenLevel& level, bool json) {
    std::string why;
    const std::optional<ScreenLevel::Victory> victory = level.ShowVictory(why);
    if (!victory) {
        std::fprintf(stderr, "play: %s\n", why.c_str());
        return false;
    }
    const char* closed = VantrelModules::PuzzleCore::LevelPlaying::ToString(victory->closedWith);
    if (json)
        std::printf("{\"resultView\":%s,\"score\":%s,\"stars\":%d}\n", JsonString(closed).c_str(), JsonString(victory->score).c_str(),
                    victory->stars);
    else
        std::printf("result view  score %s  stars %d  closed %s\n", victory->score.c_str(), victory->stars, closed);
    return true;
}

// What each kind of script line does to the level; a kind the table lacks stops the play.
struct ShotAction {
    const char* kind;
    // False, with one line printed saying why, when the command could not be carried out.
    bool (*run)(ScreenLevel& level, const board::ShotCommand& command, bool json);
};

bool FireAim(ScreenLevel& level, const board::ShotCommand& command, bool json) {
    board::TurnReport report;
    if (!level.Fire(command.angle, report)) {
        std::fprintf(stderr, "play: line %d: the shot was refused or its turn did not end\n", command.line);
        return false;
    }
    PrintTurn(report, json);
    return true;
}

bool SwapBalls(ScreenLevel& level, const board::ShotCommand& command, bool) {
    if (level.Swap()) return true;
    std::fprintf(stderr, "play: line %d: the tap on the queue box did not swap\n", command.line);
    return false;
}

// Why a tap on the cat's button would not activate it; Activated when it would.
powers::CatActivation WhyNot(board::LevelSession& session, const board::MatchFlag& colour) {
    powers::GamePowers* cats = session.Powers();
    powers::GamePowers::Power* cat = cats ? (*cats)[colour] : nullptr;
    if (!cat) return powers::CatActivation::NoSuchCat;
    if (!cat->IsChargingEnabled() || !session.IsPlaying() || session.BeehiveActive || session.IsTurnResolving || session.IsDeathTriggered)
        return powers::CatActivation::NotAllowed;
    if (cat->IsActivated) return powers::CatActivation::AlreadyActivated;
    if (!cat->IsCharged()) return powers::CatActivation::NotCharged;
    return powers::CatActivation::Activated;
}

// A tap on the cat's slot button, which loads the combo ball for the next shot; a cat that cannot
// be activated stops the play (its tap would offer a refill, which a headless play never buys).
bool ActivateCat(ScreenLevel& level, const board::ShotCommand& command, bool json) {
    const board::MatchFlag colour = powers::ToMatchFlag(*powers::PowerColorFromName(command.words.at(0)));
    const powers::CatActivation result = WhyNot(level.Session(), colour);
    hud::PowerSlot* slot = level.PowerArea().FindSlot(colour);
    if (result != powers::CatActivation::Activated || !slot) {
        std::fprintf(stderr, "play: line %d: the %s cat cannot be activated: %s\n", command.line, colour.ToString().c_str(),
                     powers::ToString(slot ? result : powers::CatActivation::NoSuchCat));
        return false;
    }
    slot->ChargerClicked();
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

int PlayScript(ScreenLevel& level, const std::vector<board::ShotCommand>& commands, bool json) {
    for (const board::ShotCommand& command : commands) {
        if (level.IsOver()) break;
        const ShotAction* action = nullptr;
        for (const ShotAction& a : kShotActions)
            if (command.kind == a.kind) action = &a;
        if (!action) {
            std::fprintf(stderr, "play: line %d: '%s' cannot be played yet\n", command.line, command.kind.c_str());
            return 3;
        }
        if (!action->run(level, command, json)) return 3;
    }
    // The script ran out before the level ended: the player walked away.
    level.Abandon("script-ended");
    return 0;
}

int PlayAuto(ScreenLevel& level, bool json) {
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

// Everything wrong with the script and the booster list, found before any of it is played.
std::vector<std::string> CheckBeforePlay(const Options& options, std::vector<board::ShotCommand>& commands) {
    std::vector<std::string> problems;
    if (options.shots) {
        board::ShotScriptParse script = board::ShotScript::Load(*options.shots);
        problems = std::move(script.errors);
        commands = std::move(script.commands);
        for (const board::ShotCommand& command : commands)
            if (command.kind == "booster")
                if (const std::string why = CheckBoosterItem(command.words.at(0)); !why.empty())
                    problems.push_back("line " + std::to_string(command.line) + ": " + why);
        // Sorted by line, as the script reads.
        std::stable_sort(problems.begin(), problems.end(), [](const std::string& a, const std::string& b) {
            const auto line = [](const std::string& p) { return p.rfind("line ", 0) == 0 ? std::atoi(p.c_str() + 5) : 0; };
            return line(a) < line(b);
        });
    }
    for (const std::string& item : options.boosters)
        if (const std::string why = CheckBoosterItem(item); !why.empty()) problems.push_back("--boosters: " + why);
    return problems;
}

}  // namespace

int RunPlay(const Arguments& args) {
    Options options;
    if (!ParseOptions("play", args, OptionRules{true, true, true, false, true, true, true}, options)) return 2;
    try {
        std::vector<board::ShotCommand> commands;
        const std::vector<std::string> problems = CheckBeforePlay(options, commands);
        if (!problems.empty()) {
            PrintProblems(stderr, "play: ", problems);
            return 2;
        }
        if (options.frames && !PrepareFramesFolder("play", options.framesDir)) return 2;
        Workshop workshop;
        if (!workshop.Open("play")) return 2;
        // The level plays its sounds through the run's audio manager.
        const std::shared_ptr<audio::IAudioManager> audioManager = audio::AudioManager::CreateInstance();
        audioManager->SetSoundEffectsActive(options.sound);
        audioManager->SetMusicActive(options.sound);
        const LevelToPlay toPlay = workshop.LoadLevel("play", options.levels.front());
        if (!toPlay) return 2;
        // Counted from the level screen's first frame, its start-up sequence included, and drawn
        // through the screen's own cameras; the capture adds none.
        std::optional<FrameCapture> capture;
        if (options.frames) capture.emplace(workshop.engine, *options.frames, options.framesDir, options.levels.front(), options.seed);
        const std::unique_ptr<ScreenLevel> opened = toPlay.Open(workshop.database, options.seed);
        ScreenLevel& level = *opened;
        // The player owns one of each booster the script uses.
        for (const board::ShotCommand& command : commands)
            if (command.kind == "booster") level.OwnBoosters(command.words.at(0), 1);
        if (!UseLevelStartBoosters(level, options.boosters, options.json)) return 3;
        const int code = options.shots ? PlayScript(level, commands, options.json) : PlayAuto(level, options.json);
        if (code != 0) return code;
        // The figures are read from the board before the victory screen takes its place.
        const board::PlayResult result = level.Result();
        PrintResult(result, Played{options.levels.front(), options.seed}, options.json);
        if (level.Session().IsLevelCompleted() && !ShowVictory(level, options.json)) return 3;
        std::fflush(stdout);
        // Played and printed, but a chosen frame is missing.
        if (capture && !capture->Finish("play")) return 1;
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
        const LevelToPlay toPlay = workshop.LoadLevel("board", options.levels.front());
        if (!toPlay) return 2;
        // The board as the level screen has it once its start-up sequence is over.
        const std::unique_ptr<ScreenLevel> opened = toPlay.Open(workshop.database, options.seed);
        ScreenLevel& level = *opened;
        for (const std::string& row : board::BoardRows(level.Board())) std::printf("%s\n", row.c_str());
        PrintProblems(stderr, "board: ", level.Board().setupProblems);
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
            std::string why;
            const std::optional<std::string> path = ResolveLevel(level, why);
            if (!path) {
                std::printf("%s\n", why.c_str());
                ++bad;
                continue;
            }
            const board::CheckedLevel checked = board::LoadCheckedLevel(*path, *workshop.database);
            if (checked.problems.empty()) std::printf("%s: ok\n", Printable(level).c_str());
            PrintProblems(stdout, "", checked.problems);
            if (!checked.problems.empty()) ++bad;
        }
        return bad == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "check: %s\n", e.what());
        return 3;
    }
}

}  // namespace apps
