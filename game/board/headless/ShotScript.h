// The shot script of a headless play: one command a line (an aim angle in degrees, "swap", ...), read through a table of line kinds.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace board {

// Text from a file or the command line, quoted for an error message: in double quotes, with
// control and non-ASCII bytes, quotes and backslashes escaped (\xNN, \", \\), cut after
// `maxBytes` input bytes with "..." so that a file of random bytes cannot flood a terminal.
std::string QuoteForMessage(std::string_view text, std::size_t maxBytes = 40);

// One line of a script. `kind` names the row of the line-kind table that read it ("aim", "swap", "cat", "booster");
// `words` are the line's words after the keyword, as written.
struct ShotCommand {
    std::string kind;
    // Degrees, 90 straight up; only for "aim".
    float angle = 90.0f;
    std::vector<std::string> words;
    int line = 0;
};

struct ShotScriptParse {
    std::vector<ShotCommand> commands;
    // Each "line N: <what>"; a script with errors should not be played.
    std::vector<std::string> errors;
};

struct ShotScript {
    // One row per line kind. A row with an empty keyword reads lines that start with a number.
    // `parse` fills the command from the words after the keyword and returns an error text, or ""
    // when the line is good. To add a kind, add a row here and an action where scripts are played.
    struct LineKind {
        std::string_view keyword;
        std::string_view kind;
        std::string (*parse)(const std::vector<std::string>& words, ShotCommand& command);
    };
    static const std::vector<LineKind>& LineKinds();

    // Blank lines and text after '#' are skipped; keywords are matched without regard to case.
    static ShotScriptParse Parse(std::string_view text);
    // A path that is a directory or cannot be read is one error, named with the path.
    static ShotScriptParse Load(const std::string& path);
};

}  // namespace board
