// The `bubbles` command line: a table of subcommands, each a function of its arguments.
#include "apps/Commands.h"

#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

struct Command {
    const char* name;
    const char* summary;
    int (*run)(const apps::Arguments&);
};

constexpr Command kCommands[] = {
    {"demo", "demo [--frames N]  boot the headless engine and step a small scene", apps::RunDemo},
    {"play", "play LEVEL [--seed N] [--shots FILE | --auto] [--boosters A,B] [--json]  play a level headless", apps::RunPlay},
    {"board", "board LEVEL [--seed N]  print the board set up from a level", apps::RunBoard},
    {"check", "check LEVEL...  check level files and name each problem", apps::RunCheck},
};

int Usage(std::FILE* out) {
    std::fprintf(out, "usage: bubbles <command> [options]\n\ncommands:\n");
    for (const auto& c : kCommands) std::fprintf(out, "  %s\n", c.summary);
    return out == stderr ? 2 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage(stderr);
    std::string_view name = argv[1];
    if (name == "help" || name == "--help" || name == "-h") return Usage(stdout);
    apps::Arguments args(argv + 2, argv + argc);
    for (const auto& c : kCommands)
        if (name == c.name) return c.run(args);
    std::fprintf(stderr, "bubbles: unknown command '%.*s'\n", static_cast<int>(name.size()), name.data());
    return Usage(stderr);
}
