// `bubbles match3`: plays moves of the demonstration match-3 game, the first swap that lines up
// three each time, and prints what each did and the state record at the end.
#include <charconv>
#include <climits>
#include <cstdio>
#include <optional>
#include <string>

#include "apps/Commands.h"
#include "apps/match3/DemoRun.h"
#include "game/board/headless/ShotScript.h"

namespace apps {

namespace {

struct Match3Options {
    std::string level = "small";
    std::optional<std::int32_t> seed;
    int moves = 5;
    bool json = false;
};

bool ParseInt(const std::string& text, std::int64_t min, std::int64_t max, std::int64_t& out) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max) return false;
    out = value;
    return true;
}

bool ParseMatch3Options(const Arguments& args, Match3Options& out) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--json") {
            out.json = true;
            continue;
        }
        if (a != "--level" && a != "--seed" && a != "--moves") {
            std::fprintf(stderr, "match3: unknown argument %s (bubbles help match3 lists the options)\n", board::QuoteForMessage(a).c_str());
            return false;
        }
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            std::fprintf(stderr, "match3: %s needs a value\n", a.c_str());
            return false;
        }
        const std::string& value = args[++i];
        std::int64_t number = 0;
        if (a == "--level") {
            out.level = value;
        } else if (a == "--seed") {
            if (!ParseInt(value, INT32_MIN, INT32_MAX, number)) {
                std::fprintf(stderr, "match3: --seed wants a whole number, not %s\n", board::QuoteForMessage(value).c_str());
                return false;
            }
            out.seed = static_cast<std::int32_t>(number);
        } else {
            if (!ParseInt(value, 0, 100000, number)) {
                std::fprintf(stderr, "match3: --moves wants 0 to 100000, not %s\n", board::QuoteForMessage(value).c_str());
                return false;
            }
            out.moves = static_cast<int>(number);
        }
    }
    return true;
}

std::string Hex(const match3::ByteArray& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        text.push_back(kDigits[b >> 4]);
        text.push_back(kDigits[b & 15]);
    }
    return text;
}

} // namespace

int RunMatch3(const Arguments& args) {
    Match3Options options;
    if (!ParseMatch3Options(args, options)) return 2;
    match3::DemoRun run(ShippedDataDir());
    if (const std::string error = run.Load(options.level, options.seed); !error.empty()) {
        std::fprintf(stderr, "match3: %s\n", error.c_str());
        return 2;
    }
    for (int move = 1; move <= options.moves; ++move) {
        const auto played = run.PlayFirstSwap();
        if (!played) {
            std::printf(options.json ? "{\"move\":%d,\"swap\":null}\n" : "move %d  no swap lines up three\n", move);
            break;
        }
        const char* direction = played->swap.direction.X == 1 ? "right" : "down";
        if (options.json) {
            std::printf("{\"move\":%d,\"hit\":{\"x\":%d,\"y\":%d},\"swap\":\"%s\",\"removed\":%d,\"spawned\":%d,\"updates\":%d,"
                        "\"updateLimitReached\":%s,\"movesLeft\":%d,\"result\":\"%s\"}\n",
                        move, played->swap.at.X, played->swap.at.Y, direction, played->counts.removed, played->counts.spawned,
                        played->outcome.worldUpdates, played->outcome.updateLimitReached ? "true" : "false", played->movesLeft,
                        match3::ResultName(played->outcome.result));
        } else {
            std::printf("move %d  hit (%d, %d) %s  removed %d  spawned %d  updates %d%s  moves left %d  result %s\n", move,
                        played->swap.at.X, played->swap.at.Y, direction, played->counts.removed, played->counts.spawned,
                        played->outcome.worldUpdates, played->outcome.updateLimitReached ? " (stopped at the update limit)" : "",
                        played->movesLeft, match3::ResultName(played->outcome.result));
        }
        if (played->outcome.result != match3::DemoSimulation::SimulationResult::Running || played->movesLeft == 0) break;
    }
    const std::string state = Hex(run.StateRecord());
    std::printf(options.json ? "{\"state\":\"%s\"}\n" : "state %s\n", state.c_str());
    return 0;
}

} // namespace apps
