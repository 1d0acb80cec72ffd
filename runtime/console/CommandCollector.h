// CommandCollector: finds the ConsoleCommand declarations of the run-time code units, lazily.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/reflection/AssembliesScanner.h"
#include "core/reflection/Sequence.h"
#include "runtime/console/ConsoleCommand.h"

namespace VantrelModules::RuntimeConsole {

// One walk over the collected commands. It scans only as it is advanced, holds the scanner's
// walker while it runs and lets it go when it reaches the end or is destroyed part-way.
// Move-only; a walk cannot be restarted.
class CommandWalk {
public:
    explicit CommandWalk(core::reflection::Generator<ConsoleCommand> walk) : walk_(std::move(walk)) {}

    // Runs to the next command; false at the end, and after it. Failures of the scan reach the
    // caller here.
    bool MoveNext();
    // The command the last successful MoveNext reached; std::logic_error before the first or
    // after the end.
    const ConsoleCommand& Current() const;
    // Always std::logic_error: a walk cannot start over; ask the sequence for a new one.
    [[noreturn]] void Reset();

private:
    core::reflection::Generator<ConsoleCommand> walk_;
    bool positioned_ = false;
};

// The commands as a lazy sequence: nothing is scanned until a walk is advanced, and each walk
// scans anew. Holds what it scans with by shared_ptr, so it outlives its collector.
class CommandSequence {
public:
    using Recipe = std::function<core::reflection::Generator<ConsoleCommand>()>;
    explicit CommandSequence(Recipe recipe) : recipe_(std::move(recipe)) {}

    CommandWalk GetEnumerator() const { return CommandWalk(recipe_()); }
    // For range-for; each begin() is a new walk.
    core::reflection::Sequence<ConsoleCommand>::iterator begin() const { return core::reflection::Sequence<ConsoleCommand>(recipe_).begin(); }
    std::default_sentinel_t end() const { return {}; }
    std::vector<ConsoleCommand> ToVector() const { return core::reflection::Sequence<ConsoleCommand>(recipe_).ToVector(); }

private:
    Recipe recipe_;
};

class CommandCollector {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.RuntimeConsole.CommandCollector";
    static void Describe(core::reflection::Registry& registry);

    explicit CommandCollector(std::shared_ptr<ReflectionUtilities::IAssembliesScanner> assembliesScanner)
        : assembliesScanner(std::move(assembliesScanner)) {}

    // One command per ConsoleCommand on a static method (public or not) of the run-time code units,
    // in the scanner's order, each a copy with `commandMethod` set. Instance methods are passed over.
    CommandSequence Collect() const;

private:
    // The static methods of the run-time code units that carry ConsoleCommand.
    static core::reflection::Sequence<ReflectionUtilities::Method> GatherMethodsWithAttribute(
        const ReflectionUtilities::IAssembliesScanner& scanner);
    static core::reflection::Generator<ConsoleCommand> Walk(std::shared_ptr<ReflectionUtilities::IAssembliesScanner> scanner);

    std::shared_ptr<ReflectionUtilities::IAssembliesScanner> assembliesScanner;
};

}  // namespace VantrelModules::RuntimeConsole
