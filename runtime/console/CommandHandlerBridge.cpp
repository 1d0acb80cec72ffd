// Handing the command-handler classes' commands to the touch console's dispatcher.
#include "runtime/console/CommandHandlerBridge.h"

#include <stdexcept>
#include <string>

#include "runtime/console/BaseCommandHandler.h"

namespace VantrelModules::RuntimeConsole {

namespace {

namespace Flags = core::reflection::BindingFlags;
using core::reflection::MethodInfo;
using core::reflection::TypeInfo;
using core::reflection::TypeOf;
using core::reflection::Value;

// Turns the marked static methods of handler classes into dispatcher entries. Commands() walks the
// handler types, EntryOf maps a marking with its parameters and suggestions, and Fill registers
// the finished entries after a trial. Entries point at the registry's methods instead of copying
// them. A bad declaration throws through Refuse before the dispatcher is changed.
constexpr int kStaticMembers = Flags::Static | Flags::Public | Flags::NonPublic;

[[noreturn]] void Refuse(const std::string& command, const std::string& why) {
    throw std::invalid_argument("The console command " + command + " " + why);
}

// Matches the exact attribute type only. The pointers own nothing, so they are usable only as long
// as the method's registered attributes exist.
template <class A> std::vector<const A*> AttributesOf(const MethodInfo& method) {
    std::vector<const A*> found;
    for (const Value& attribute : method.attributes)
        if (attribute.Type() == TypeOf<A>()) found.push_back(static_cast<const A*>(attribute.Instance().get()));
    return found;
}

// Checks the suggestion method's form while the entry is built, so a wrong name fails during
// collection and not when suggestions are asked for. The returned function invokes the method
// again on each call, so the list can change between calls.
std::function<std::vector<std::string>()> SuggestionsOf(const TypeInfo& handler, const std::string& command, const std::string& name) {
    const MethodInfo* method = handler.GetMethod(name, kStaticMembers);
    if (!method || !method->parameterTypes.empty() || method->returnType != TypeOf<std::vector<std::string>>())
        Refuse(command, "names the suggestion method " + name + ", which " + handler.name +
                            " has not as a static, parameterless method returning a list of text");
    return [method] { return method->Invoke(Value(), {}).As<std::vector<std::string>>(); };
}

platform::ConsoleCommandEntry EntryOf(const TypeInfo& handler, const MethodInfo& method, const platform::CommandHandlerAttribute& marking) {
    platform::ConsoleCommandEntry entry;
    entry.name = marking.name;
    entry.description = marking.description;
    for (std::size_t i = 0; i < method.parameterTypes.size(); ++i) {
        const TypeInfo* type = method.parameterTypes[i];
        platform::ConsoleParameter parameter;
        // A parameter of any other kind, such as a float, throws and so ends the whole collection,
        // not just this command.
        if (type->kind == core::reflection::TypeKind::String) parameter.kind = platform::ConsoleArgumentKind::Text;
        else if (type->kind == core::reflection::TypeKind::Int32) parameter.kind = platform::ConsoleArgumentKind::WholeNumber;
        else Refuse(marking.name, "takes a " + type->fullName + " as parameter " + std::to_string(i) + "; the console passes only text and whole numbers");
        entry.parameters.push_back(std::move(parameter));
    }
    for (const auto* suggestions : AttributesOf<platform::CommandSuggestionsAttribute>(method)) {
        // Parameter numbers count from zero: a method with two parameters accepts 0 and 1, and 2
        // is refused. The check must precede the indexing below. A second list for the same
        // parameter replaces the first.
        if (suggestions->parameter >= entry.parameters.size())
            Refuse(marking.name, "has suggestions for parameter " + std::to_string(suggestions->parameter) + ", which it does not take");
        entry.parameters[suggestions->parameter].suggestions = SuggestionsOf(handler, marking.name, suggestions->method);
    }
    // Captures the address of the registry's method entry, so the entry can be copied, moved and
    // run after this function has returned.
    entry.run = [target = &method](const std::vector<platform::ConsoleArgument>& arguments) {
        std::vector<Value> boxed;
        boxed.reserve(arguments.size());
        for (const platform::ConsoleArgument& argument : arguments)
            boxed.push_back(std::visit([](const auto& value) { return Value::From(value); }, argument));
        // The empty Value stands for no instance, since only static methods are collected.
        target->Invoke(Value(), boxed);
    };
    return entry;
}

}  // namespace

std::vector<platform::ConsoleCommandEntry> CommandHandlerBridge::Commands() const {
    ReflectionUtilities::TypeQueryObject handlers;
    handlers.AssemblyFilter = ReflectionUtilities::AssemblyFilter::Runtime;
    handlers.InheritsFrom = TypeOf<BaseCommandHandler>();
    std::vector<platform::ConsoleCommandEntry> commands;
    for (const ReflectionUtilities::Type& handler : assembliesScanner->GetTypes(handlers)) {
        for (const MethodInfo* method : handler.GetType()->GetMethods(kStaticMembers)) {
            // A method with two markings yields two commands that run the same method.
            for (const auto* marking : AttributesOf<platform::CommandHandlerAttribute>(*method))
                commands.push_back(EntryOf(*handler.GetType(), *method, *marking));
        }
    }
    return commands;
}

std::size_t CommandHandlerBridge::Fill(platform::ICommandDispatcher& dispatcher) const {
    std::vector<platform::ConsoleCommandEntry> commands = Commands();
    // A trial on a copy of the table, under the package's own naming rules, before the real one.
    platform::TouchConsoleDispatcher check;
    // The present commands go in first, so the trial finds clashes with them as well as among the
    // new ones. If "Give" is taken, a new "give" throws here and the real table stays as it was.
    for (const platform::ConsoleCommandEntry& command : dispatcher.commands()) check.Register(command);
    for (const platform::ConsoleCommandEntry& command : commands) check.Register(command);
    // Moving has to wait until the trial has copied the entries. The vector keeps its length
    // afterwards, so size() still gives the number registered.
    for (platform::ConsoleCommandEntry& command : commands) dispatcher.Register(std::move(command));
    return commands.size();
}

}  // namespace VantrelModules::RuntimeConsole
