// Collecting the console commands, and the walk that hands them out.
#include "runtime/console/CommandCollector.h"

#include <stdexcept>

namespace VantrelModules::RuntimeConsole {

namespace Flags = core::reflection::BindingFlags;
using core::reflection::Generator;
using core::reflection::Sequence;
using core::reflection::TypeOf;
using core::reflection::Value;
using ReflectionUtilities::IAssembliesScanner;
using ReflectionUtilities::Method;

bool CommandWalk::MoveNext() {
    positioned_ = walk_.Next();
    return positioned_;
}

const ConsoleCommand& CommandWalk::Current() const {
    if (!positioned_) throw std::logic_error("The command walk is not on a command");
    return walk_.Current();
}

void CommandWalk::Reset() { throw std::logic_error("A command walk cannot be restarted; collect the commands again"); }

Sequence<Method> CommandCollector::GatherMethodsWithAttribute(const IAssembliesScanner& scanner) {
    ReflectionUtilities::QueryObject query;
    query.AssemblyFilter = ReflectionUtilities::AssemblyFilter::Runtime;
    query.BindingFlags = Flags::Static | Flags::Public | Flags::NonPublic;
    query.HasAttributes = {TypeOf<ConsoleCommand>()};
    return scanner.GetMethods(query);
}

// The scanner's walk lives in the loop, so it is released when the loop ends and when this
// generator is destroyed part-way.
Generator<ConsoleCommand> CommandCollector::Walk(std::shared_ptr<IAssembliesScanner> scanner) {
    const core::reflection::TypeInfo* attributeClass = TypeOf<ConsoleCommand>();
    for (const Method& method : GatherMethodsWithAttribute(*scanner)) {
        // Own declarations only: a method that overrides a declared one is not a command of its own.
        for (const Value& attribute : method.GetMethod()->attributes) {
            if (attribute.Type() != attributeClass) continue;
            ConsoleCommand command = attribute.As<ConsoleCommand>();
            command.commandMethod = method;
            co_yield std::move(command);
        }
    }
}

CommandSequence CommandCollector::Collect() const {
    return CommandSequence([scanner = assembliesScanner] { return Walk(scanner); });
}

void CommandCollector::Describe(core::reflection::Registry& registry) {
    registry.Class<CommandCollector>()
        .Constructor<std::shared_ptr<IAssembliesScanner>>()
        .Field("assembliesScanner", &CommandCollector::assembliesScanner, core::reflection::Visibility::Private);
}

}  // namespace VantrelModules::RuntimeConsole
