// `bubbles level MAP INDEX`: the whole game booted headless (GameRun.h) and, once its main map is
// idle, one level of a map's database played through the composed play flow, its start view,
// continue offers and analytics, by the scripted player (apps/player/LevelPlayer.h). Its taps are
// scripted from the options; the run's lives, coins and boosters are set on the composed game.
#include "apps/Commands.h"

#include "apps/BoosterPlay.h"
#include "apps/FrameCapture.h"
#include "apps/GameRun.h"
#include "apps/player/LevelPlayer.h"
#include "apps/player/TurnLines.h"

#include "game/board/headless/ShotScript.h"
#include "runtime/json/MiniJSON.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace apps {

namespace {

using VantrelModules::PuzzleCore::LevelPlaying::PostLevelPlayedAction;
using player::ContinueAnswer;

using player::kStartBoosters;

// The words accepted by --continues are what player::ToString gives for these entries, so an
// answer missing here is refused as an unknown choice even though the enum has it.
constexpr ContinueAnswer kContinueChoices[] = {ContinueAnswer::Coins, ContinueAnswer::Ad, ContinueAnswer::No};

struct VictoryChoice {
    const char* name;
    PostLevelPlayedAction action;
};
// Names are matched exactly and case counts. The refusal text in ParseOptions spells the three
// names out by hand, so a new row needs that text changed too.
constexpr VictoryChoice kVictoryChoices[] = {
    {"next", PostLevelPlayedAction::NextLevel},
    {"retry", PostLevelPlayedAction::Retry},
    {"exit", PostLevelPlayedAction::Exit},
};

// What the command line settles. The script goes to LevelPlayer by way of RunLevel, which fills in
// its angles from the shots file and its seed from the field here; without --shots the angles stay
// empty.
struct Options {
    player::LevelScript script;
    int seed = 1;
    std::optional<std::string> shots;
    bool json = false;
    FrameOptions frames;
};

// Reads the entire text as one decimal number within low to high, both included. `out` is written
// only on success, so a refused value leaves the default standing.
bool ReadWhole(const std::string& text, int low, int high, int& out) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check turns away trailing characters: "12x" parses as 12 but stops before the x.
    // Empty text, a leading space or plus sign, and a number too large for int are refused as
    // well.
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return false;
    out = value;
    return true;
}

// Splits at every comma and keeps empty parts, so "coins," gives "coins" and "", and empty text
// gives one empty part. Callers refuse the empty parts themselves.
std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> parts(1);
    for (const char c : text) {
        if (c == ',')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// One pass over the arguments, with the map and level number allowed anywhere among the options. A
// repeated option replaces its earlier value. On false `out` may be partly filled and must not be
// used.
bool ParseOptions(const Arguments& args, Options& out) {
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves `i` past it, whatever it looks
        // like; that is how "--seed -5" works. `a` stays bound to the option's own name, so later
        // messages still name the option rather than its value.
        const auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "level: %s needs a value\n", a.c_str());
                return nullptr;
            }
            return &args[++i];
        };
        // Returns false so that a caller can print the message and leave ParseOptions in one
        // statement.
        const auto refuse = [&](const std::string& text, const char* wants) {
            std::fprintf(stderr, "level: %s wants %s, not %s\n", a.c_str(), wants, board::QuoteForMessage(text).c_str());
            return false;
        };
        // The frame options are tried before the level's own, so a name that TakeFrameOption
        // claims never reaches the branches below.
        if (const FrameOption frame = TakeFrameOption("level", args, i, out.frames); frame != FrameOption::NotOne) {
            if (frame == FrameOption::Refused) return false;
            continue;
        }
        if (a == "--seed" || a == "--lives" || a == "--coins") {
            const std::string* text = value();
            if (!text) return false;
            // The three options share one branch: the reference picks the field to fill. The seed
            // may be any int, negative ones included, while lives and coins are held to 0 to
            // 1000000.
            int& target = a == "--seed" ? out.seed : a == "--lives" ? out.script.lives : out.script.coins;
            if (!ReadWhole(*text, a == "--seed" ? std::numeric_limits<int>::min() : 0, a == "--seed" ? std::numeric_limits<int>::max() : 1000000, target))
                return refuse(*text, a == "--seed" ? "a whole number" : "a whole number from 0 to 1000000");
        } else if (a == "--shots") {
            const std::string* text = value();
            if (!text) return false;
            out.shots = *text;
        } else if (a == "--auto") {
            // Undoes an earlier --shots, so whichever of the two comes last decides.
            out.shots.reset();
        } else if (a == "--boosters") {
            const std::string* text = value();
            if (!text) return false;
            auto items = ParseBoosterList("level", *text);
            if (!items) return false;
            // A list that ParseBoosterList accepts is still checked item by item against the
            // start-view boosters. The script receives the list only once every item has passed.
            for (const std::string& item : *items)
                if (std::find(std::begin(kStartBoosters), std::end(kStartBoosters), item) == std::end(kStartBoosters))
                    return refuse(item, "start-view boosters (BoosterSuperAim, BoosterSuperQueue, BoosterShield)");
            out.script.boosters = std::move(*items);
        } else if (a == "--continues") {
            const std::string* text = value();
            if (!text) return false;
            // The list is replaced, not extended, when the option is repeated. Order and
            // duplicates within one list are kept: "ad,ad,no" gives three answers.
            out.script.continues.clear();
            for (const std::string& word : SplitCommas(*text)) {
                const ContinueAnswer* found = nullptr;
                for (const ContinueAnswer& c : kContinueChoices)
                    if (word == player::ToString(c)) found = &c;
                if (!found) return refuse(word, "continue choices (coins, ad, no)");
                out.script.continues.push_back(*found);
            }
        } else if (a == "--victory") {
            const std::string* text = value();
            if (!text) return false;
            const VictoryChoice* found = nullptr;
            for (const VictoryChoice& v : kVictoryChoices)
                if (*text == v.name) found = &v;
            if (!found) return refuse(*text, "next, retry or exit");
            out.script.victory = found->action;
        } else if (a == "--scheduled-booster") {
            const std::string* text = value();
            if (!text) return false;
            const std::vector<std::string> parts = SplitCommas(*text);
            int price = 0;
            // Exactly two parts are needed: "Paintbrush,300" gives the type and 300, while
            // "Paintbrush", ",300" and "Paintbrush,300,1" are refused. The type's name is not
            // checked here beyond being non-empty.
            if (parts.size() != 2 || parts[0].empty() || !ReadWhole(parts[1], 0, 1000000, price))
                return refuse(*text, "a booster type and a price from 0 to 1000000 (Paintbrush,300)");
            out.script.scheduledBooster = std::make_pair(parts[0], price);
        } else if (a == "--retries") {
            out.script.retries = true;
        } else if (a == "--json") {
            // Once the map is given, a dash followed by a digit counts as a positional. "Main -3"
            // therefore gets the message about whole numbers from 1 rather than the one about
            // unknown options. A lone "-" is a positional too.
            out.json = true;
        } else if (a.size() > 1 && a[0] == '-' && !(positional.size() == 1 && std::isdigit(static_cast<unsigned char>(a[1])))) {
            std::fprintf(stderr, "level: unknown option %s (bubbles help level lists the options)\n", board::QuoteForMessage(a).c_str());
            return false;
        } else {
            positional.push_back(a);
        }
    }
    if (positional.size() != 2) {
        std::fprintf(stderr, "level: name a map and a level number (bubbles level Main 3)\n");
        return false;
    }
    out.script.map = positional[0];
    if (!ReadWhole(positional[1], 1, std::numeric_limits<int>::max(), out.script.number)) {
        std::fprintf(stderr, "level: the level number wants a whole number from 1, not %s\n", board::QuoteForMessage(positional[1]).c_str());
        return false;
    }
    return true;
}

// Prints the player's lines as they come, as text or one JSON object a line.
class LevelPrinter final : public player::LevelLines, public GameRunListener {
public:
    explicit LevelPrinter(bool json) : json_(json) {}
    // Callers supply both forms of a line and the flag picks one. The overload taking a single
    // string prints nothing, so a line passed without its JSON form is lost.
    void Line(const std::string& text, const std::string& json) override { std::printf("%s\n", json_ ? json.c_str() : text.c_str()); }
    void Turn(const board::TurnReport& report) override { PrintTurn(report, json_); }
    // The map player's lines; none plays here.
    void Line(const std::string&) override {}
    void LevelPlayed(const player::PlayedLevel&) override {}

private:
    bool json_;
};

// The analytics events the collector accepted, in the order received, each with the level session
// it carries (an event's parameters travel in columns of no fixed name, so the session is known by
// its id among the event's values), or "-".
void PrintCollected(LevelPrinter& out, const CollectorCounts& collected, const std::vector<std::string>& sessionIds) {
    // Text that does not decode to a JSON object still gets its line, with an empty name and "-"
    // as session, so the lines match the accepted events one for one.
    for (const std::string& text : collected.accepted) {
        const VantrelModules::JSON::HashtablePtr event = VantrelModules::JSON::MiniJSON::jsonDecode(text).tryHashtable();
        const std::string name = event ? event->getString("eventName") : std::string();
        std::string session = "-";
        if (event)
            for (const auto& [key, value] : *event)
                if (const std::string* s = value.tryString(); s && std::find(sessionIds.begin(), sessionIds.end(), *s) != sessionIds.end()) session = *s;
        out.Line("event " + name + "  session " + session, "{\"event\":" + JsonString(name) + ",\"session\":" + JsonString(session) + "}");
    }
}

}  // namespace

// Returns 2 for refused arguments or an unusable shots file and 3 for an exception; otherwise the
// status is the one the game run ended with.
int RunLevel(const Arguments& args) {
    Options options;
    if (!ParseOptions(args, options)) return 2;
    try {
        if (options.shots) {
            board::ShotScriptParse script = board::ShotScript::Load(*options.shots);
            // Parse errors come ahead of the commands of a wrong kind, and only the first problem
            // is printed. All of this happens before the game is booted.
            std::vector<std::string> problems = std::move(script.errors);
            for (const board::ShotCommand& command : script.commands)
                if (command.kind != "aim") problems.push_back("line " + std::to_string(command.line) + ": only angles are played here, not '" + command.kind + "'");
            if (!problems.empty()) {
                std::fprintf(stderr, "level: %s\n", problems.front().c_str());
                return 2;
            }
            for (const board::ShotCommand& command : script.commands) options.script.angles.push_back(command.angle);
        }
        // The same seed goes to the scripted player here and to the game run below.
        options.script.seed = options.seed;
        LevelPrinter printer(options.json);
        player::LevelOutcome outcome;
        GameRunOptions run;
        run.command = "level";
        run.seed = options.seed;
        run.frames = options.frames;
        run.skipStory = true;
        // The lambda holds references to the options, printer and outcome, so these locals must
        // outlive the run. The player fills `outcome`, which is read after PlayGameRun returns.
        run.player = [&](engine::Engine& engine, const Fablewick::Boot& boot) {
            return std::make_unique<player::LevelPlayer>(engine, boot, options.script, printer, outcome, "level");
        };
        const GameRunEnd end = PlayGameRun(run, printer);
        // These two statuses end the command without the event lines and the final line. Any other
        // status, zero or not, still gets both.
        if (end.status == 2 || end.status == 3) {
            if (!end.fault.empty()) std::fprintf(stderr, "level: %s\n", end.fault.c_str());
            if (end.status == 3 && end.fault.empty() && outcome.ended) std::fprintf(stderr, "level: the run stopped\n");
            return end.status;
        }
        if (end.collector) PrintCollected(printer, *end.collector, outcome.sessionIds);
        // An inventory without a "Coin" entry counts as 0 coins.
        const auto coinsFound = end.inventory.find("Coin");
        const int coins = coinsFound == end.inventory.end() ? 0 : coinsFound->second;
        const std::string& map = options.script.map;
        const int number = options.script.number;
        // The scheduled booster's price, the coins after the run and whether a level started with it.
        std::string scheduledText, scheduledJson;
        if (const auto& scheduled = options.script.scheduledBooster) {
            scheduledText = "  scheduled " + scheduled->first + " price " + std::to_string(scheduled->second) + " coins " + std::to_string(coins) +
                            " applied " + (outcome.scheduledApplied ? "yes" : "no");
            // Begins with a comma because it is appended just before the closing brace of the
            // final object. The coins are left out here since that object already carries them;
            // the text form repeats them.
            scheduledJson = ",\"scheduled\":" + JsonString(scheduled->first) + ",\"price\":" + std::to_string(scheduled->second) +
                            ",\"applied\":" + (outcome.scheduledApplied ? "true" : "false");
        }
        // The final action and attempt go into the JSON without escaping, unlike the map name, so
        // they must stay plain words free of quotes and backslashes.
        printer.Line("final " + outcome.finalAction + "  attempt " + outcome.finalAttempt + "  sessions " + std::to_string(outcome.sessions) +
                         "  offers " + std::to_string(outcome.offers) + "  lives " + std::to_string(end.lives) + "  coins " + std::to_string(coins) +
                         "  level " + map + " " + std::to_string(number) + "  seed " + std::to_string(options.seed) + "  shop started " +
                         std::to_string(outcome.shop->started) + " completed " + std::to_string(outcome.shop->completed) + scheduledText,
                     "{\"final\":\"" + outcome.finalAction + "\",\"attempt\":\"" + outcome.finalAttempt + "\",\"sessions\":" +
                         std::to_string(outcome.sessions) + ",\"offers\":" + std::to_string(outcome.offers) + ",\"lives\":" + std::to_string(end.lives) +
                         ",\"coins\":" + std::to_string(coins) + ",\"map\":" + JsonString(map) + ",\"index\":" + std::to_string(number) +
                         ",\"seed\":" + std::to_string(options.seed) + ",\"shopStarted\":" + std::to_string(outcome.shop->started) +
                         ",\"shopCompleted\":" + std::to_string(outcome.shop->completed) + scheduledJson + "}");
        return end.status;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "level: %s\n", e.what());
        return 3;
    }
}

}  // namespace apps
