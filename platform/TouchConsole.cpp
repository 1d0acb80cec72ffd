// The touch console's command table and line dispatcher.
#include "platform/TouchConsole.h"

#include "engine/console/Debug.h"

#include <charconv>
#include <exception>
#include <stdexcept>

namespace platform {

namespace {

// Folds only A to Z, whatever the locale; other bytes must match exactly.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The words are views into the line, so the text behind it must outlive them.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        std::size_t start = i;
        while (i < line.size() && !IsBlank(line[i])) ++i;
        // After trailing blanks start is already at the end, and this test keeps out an empty
        // word.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The whole word as a 32-bit number; none for anything else (fractions, overflow, trailing text).
std::optional<int> WholeNumber(std::string_view word) {
    // from_chars accepts a leading minus but no plus, so "+5" needs its sign dropped to give 5.
    if (!word.empty() && word.front() == '+') word.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // "3.5" parses as 3 but stops before the end, and 2147483648 gives a range error; both are
    // refused.
    if (error != std::errc() || end != word.data() + word.size() || word.empty()) return std::nullopt;
    return value;
}

}  // namespace

void TouchConsoleDispatcher::Register(ConsoleCommandEntry command) {
    const std::vector<std::string_view> words = Words(command.name);
    // One word as long as the name itself means no blanks around it. Execute looks up only a
    // line's first word, so a name with blanks could never be found.
    if (words.size() != 1 || words.front().size() != command.name.size())
        throw std::invalid_argument("A console command name is one word: \"" + command.name + "\"");
    if (Find(command.name)) throw std::invalid_argument("The console command " + command.name + " is registered already");
    // Refused here, because an empty function would otherwise throw only when the command is run.
    if (!command.run) throw std::invalid_argument("The console command " + command.name + " has nothing to run");
    commands_.push_back(std::move(command));
}

// The pointer leads into commands_, so it holds only until the next Register, which may move the
// entries.
const ConsoleCommandEntry* TouchConsoleDispatcher::Find(std::string_view name) const {
    for (const ConsoleCommandEntry& command : commands_)
        if (SameIgnoringCase(command.name, name)) return &command;
    return nullptr;
}

bool TouchConsoleDispatcher::Execute(std::string_view line) {
    // Recorded before any check, so blank and failing lines are listed too.
    lines_.emplace_back(line);
    const std::vector<std::string_view> words = Words(line);
    if (words.empty()) return false;
    const std::string name(words.front());
    const ConsoleCommandEntry* command = Find(name);
    if (!command) {
        Warn("The command " + name + " could not be found.");
        return false;
    }
    // The first word is the name, so "SetItem Life 5" gives 2 arguments.
    const std::size_t given = words.size() - 1, expected = command->parameters.size();
    if (given > expected) {
        Warn("The command " + name + " expects at most " + std::to_string(expected) + " arguments");
        return false;
    }
    // Every parameter is required: a missing whole number would otherwise run as 0 ("SetItem Life"
    // emptying the lives).
    if (given < expected) {
        Warn("The command " + name + " expects " + std::to_string(expected) + " arguments");
        return false;
    }
    // Every argument is converted before the command starts, so a bad last one cannot leave it
    // half done.
    std::vector<ConsoleArgument> arguments;
    for (std::size_t i = 0; i < given; ++i) {
        const std::string_view word = words[i + 1];
        if (command->parameters[i].kind == ConsoleArgumentKind::Text) {
            arguments.emplace_back(std::string(word));
            continue;
        }
        std::optional<int> number = WholeNumber(word);
        if (!number) {
            Warn("The argument " + std::string(word) + " of the command " + name + " is not a whole number");
            return false;
        }
        arguments.emplace_back(*number);
    }
    try {
        command->run(arguments);
        return true;
    } catch (...) {
        // The command's error ends here and becomes false, so it does not reach whoever ran the
        // line.
        engine::Debug::LogException(std::current_exception());
        return false;
    }
}

std::vector<std::string> TouchConsoleDispatcher::Suggestions(std::string_view command, std::size_t parameter) const {
    const ConsoleCommandEntry* found = Find(command);
    // The index is checked before it is used, and a parameter without a suggestion function is
    // caught before the call below, which would throw.
    if (!found || parameter >= found->parameters.size() || !found->parameters[parameter].suggestions) return {};
    return found->parameters[parameter].suggestions();
}

void TouchConsoleDispatcher::Warn(std::string warning) {
    // Logged first, because the move below gives the text away.
    engine::Debug::LogWarning(warning);
    warnings_.push_back(std::move(warning));
}

}  // namespace platform
