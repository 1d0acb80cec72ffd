// The touch debug console package of developer builds: its command table and the dispatcher that
// runs a typed command line. A stand-in: no window, no input line; warnings go to the engine's log
// and are recorded, so tests can run lines and see what happened.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// The package's own marking of a handler command, on a static method of a command-handler class.
struct CommandHandlerAttribute {
    std::string name;
    std::optional<std::string> description;  // none: the command has no help text
};

// The package's marking of one parameter: the static method of the same class that lists input
// suggestions for it. `parameter` counts from 0.
struct CommandSuggestionsAttribute {
    std::size_t parameter = 0;
    std::string method;
};

enum class ConsoleArgumentKind { Text, WholeNumber };

// A converted argument: text, or a 32-bit whole number.
using ConsoleArgument = std::variant<std::string, int>;

struct ConsoleParameter {
    ConsoleArgumentKind kind = ConsoleArgumentKind::Text;
    std::function<std::vector<std::string>()> suggestions;  // empty: none offered
};

struct ConsoleCommandEntry {
    std::string name;
    std::optional<std::string> description;
    std::vector<ConsoleParameter> parameters;
    // Receives one argument per parameter, in order, already converted.
    std::function<void(const std::vector<ConsoleArgument>&)> run;
};

// The package's dispatcher, as the game calls it.
class ICommandDispatcher {
public:
    virtual ~ICommandDispatcher() = default;
    virtual void Register(ConsoleCommandEntry command) = 0;
    virtual const std::vector<ConsoleCommandEntry>& commands() const = 0;
    // Runs a command line; whether the command ran and returned normally.
    virtual bool Execute(std::string_view line) = 0;
};

// The stand-in: runs lines as the package does and records them and its warnings.
class TouchConsoleDispatcher final : public ICommandDispatcher {
public:
    // Adds a command. Names are matched regardless of case, so a name that differs from a
    // registered one only in case is taken: std::invalid_argument.
    void Register(ConsoleCommandEntry command) override;
    const std::vector<ConsoleCommandEntry>& commands() const override { return commands_; }
    const ConsoleCommandEntry* Find(std::string_view name) const;

    // Runs a command line: words split at blanks, the first names the command regardless of case,
    // the rest are its arguments, converted to each parameter's kind. Returns whether the command
    // ran and returned normally. A line that cannot run leaves a warning and runs nothing:
    //   "The command {0} could not be found."
    //   "The command {0} expects at most {1} arguments"
    //   "The command {0} expects {1} arguments" (too few words)
    //   "The argument {0} of the command {1} is not a whole number"
    // An error raised by the command is written to the engine's log as an exception.
    // A line with no words does nothing.
    bool Execute(std::string_view line) override;

    // The suggestions for one parameter of a command; none when it has none or does not exist.
    std::vector<std::string> Suggestions(std::string_view command, std::size_t parameter) const;

    // Every warning given, oldest first.
    const std::vector<std::string>& warnings() const { return warnings_; }
    // Every line run, as given.
    const std::vector<std::string>& lines() const { return lines_; }

private:
    void Warn(std::string warning);

    std::vector<ConsoleCommandEntry> commands_;
    std::vector<std::string> warnings_;
    std::vector<std::string> lines_;
};

}  // namespace platform
