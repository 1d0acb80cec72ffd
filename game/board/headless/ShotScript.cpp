// Reading shot scripts line by line through the table of line kinds.
#include "game/board/headless/ShotScript.h"

#include "game/powers/cats/CatActivation.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace board {

// Turns the text of a shot script into commands and error messages, and quotes foreign text so
// that it can stand in such a message. Load reads a file and passes its text to Parse, which
// strips comments, splits each line into words and picks the first matching row of the LineKinds
// table. That row's parser checks the words and returns an error text, empty when the line is
// good. A bad line does not stop the reading, so one pass gathers the errors of the whole script,
// and callers must look at `errors` before playing `commands`.
std::string QuoteForMessage(std::string_view text, std::size_t maxBytes) {
    static const char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size() && i < maxBytes; ++i) {
        // Unsigned, so that bytes from 0x80 up do not turn negative and `c >> 4` stays within the
        // 16 hex digits. A newline, 0x0a, comes out as \x0a.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7f) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    // The limit counts input bytes, and an escaped byte takes up to four characters: 40 input
    // bytes can give 160 between the quotes.
    if (text.size() > maxBytes) out += "...";
    return out + "\"";
}

namespace {

// Carriage returns count as white space, so files with Windows line ends read the same although
// Load opens them in binary mode.
std::vector<std::string> SplitWords(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        const std::size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        // White space at the end of a line leaves an empty run here, which must not become a word.
        if (i > start) words.emplace_back(line.substr(start, i - start));
    }
    return words;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Signs and a leading point count too, so "-5" or ".5x" reaches ParseAim and gets an error about
// the angle, not about an unknown command.
bool StartsWithNumber(const std::string& word) {
    const char c = word.empty() ? '\0' : word[0];
    return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.';
}

std::string ParseAim(const std::vector<std::string>& words, ShotCommand& command) {
    if (words.size() != 1) return "an aim is one angle in degrees";
    const std::string& text = words[0];
    // from_chars does not accept a leading '+', so it is stepped over. Words from SplitWords are
    // never empty, which makes reading text[0] valid.
    const char* begin = text.data() + (text[0] == '+' ? 1 : 0);
    float angle = 0.0f;
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), angle);
    // The number must use up the whole word, which refuses "90deg". The finite test catches "-inf"
    // and "+nan", which from_chars can read.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(angle))
        return QuoteForMessage(text) + " is not an angle";
    // The cannon cannot fire flatter than this (the aim's rise must be at least 0.2).
    if (angle < 11.6f || angle > 168.4f) return "angle " + text + " is outside 11.6 to 168.4 degrees";
    // Reached only within the limits, which mirror each other around 90: sin 11.6 is about 0.201,
    // and 168.4 is 180 - 11.6.
    command.angle = angle;
    return "";
}

std::string ParseNoWords(const std::vector<std::string>& words, ShotCommand&) {
    return words.empty() ? "" : "takes no words after the keyword";
}

// "cat Red": activate the charged cat of that colour before the next shot.
std::string ParseCat(const std::vector<std::string>& words, ShotCommand&) {
    if (words.size() != 1) return "a cat is one colour: Yellow, Red, Blue or Green";
    // Just a check: the colour reaches the player as the word itself, which Parse stores in the
    // command.
    if (!powers::PowerColorFromName(words[0])) return QuoteForMessage(words[0]) + " is not a power colour";
    return "";
}

// "booster BoosterExtraMoves": use a booster by its item name before the next shot.
std::string ParseBooster(const std::vector<std::string>& words, ShotCommand&) {
    if (words.size() != 1) return "a booster is one item name, such as BoosterExtraMoves";
    for (const char c : words[0])
        if (!std::isalnum(static_cast<unsigned char>(c))) return QuoteForMessage(words[0]) + " is not an item name";
    return "";
}

}  // namespace

// Built on first use and then shared. The keywords must be lower case, because Parse compares them
// with a lowered word.
const std::vector<ShotScript::LineKind>& ShotScript::LineKinds() {
    static const std::vector<LineKind> kinds = {
        {"", "aim", ParseAim},
        {"swap", "swap", ParseNoWords},
        {"cat", "cat", ParseCat},
        {"booster", "booster", ParseBooster},
    };
    return kinds;
}

ShotScriptParse ShotScript::Parse(std::string_view text) {
    ShotScriptParse result;
    int lineNumber = 0;
    std::size_t pos = 0;
    // `<=` together with size + 1 as the end mark handles a last line without a newline. In
    // "90\nswap", 7 characters, the positions are 0, 3 and then 8, which ends the loop.
    while (pos <= text.size()) {
        const std::size_t newline = text.find('\n', pos);
        std::string_view line = text.substr(pos, newline == std::string_view::npos ? std::string_view::npos : newline - pos);
        pos = newline == std::string_view::npos ? text.size() + 1 : newline + 1;
        // Counted before blank lines are skipped, so that messages give the line's place in the
        // file.
        ++lineNumber;
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        std::vector<std::string> words = SplitWords(line);
        if (words.empty()) continue;

        const LineKind* match = nullptr;
        const std::string keyword = Lower(words[0]);
        for (const LineKind& kind : LineKinds()) {
            if (kind.keyword.empty() ? StartsWithNumber(words[0]) : keyword == kind.keyword) {
                match = &kind;
                break;
            }
        }
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        if (!match) {
            result.errors.push_back(where + "unknown command " + QuoteForMessage(words[0]));
            continue;
        }
        ShotCommand command;
        command.kind = std::string(match->kind);
        command.line = lineNumber;
        // An aim has no keyword: its first word is the angle itself and must stay for ParseAim.
        if (!match->keyword.empty()) words.erase(words.begin());
        const std::string error = match->parse(words, command);
        if (!error.empty()) {
            result.errors.push_back(where + error);
            continue;
        }
        // Moved only after the parser has read the words.
        command.words = std::move(words);
        result.commands.push_back(std::move(command));
    }
    return result;
}

ShotScriptParse ShotScript::Load(const std::string& path) {
    const auto refuse = [&](const std::string& why) {
        ShotScriptParse result;
        result.errors.push_back(path + ": " + why);
        return result;
    };
    // With an error code the check does not throw; a path that does not exist is no directory and
    // goes on to fail at the open.
    std::error_code ec;
    // A directory opens as a stream on Linux and reads as nothing: a script that plays no shot.
    if (std::filesystem::is_directory(path, ec)) return refuse("is a directory, not a shot file");
    // Cleared so that a code left by an earlier call is not reported as the reason this open
    // failed.
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file) return refuse(std::string("cannot be read") + (errno ? std::string(" (") + std::strerror(errno) + ")" : ""));
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) return refuse("cannot be read");
    return Parse(text.str());
}

}  // namespace board
