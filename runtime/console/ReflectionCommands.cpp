// Running a parameterless method by name from the console.
#include "runtime/console/ReflectionCommands.h"

#include <charconv>
#include <optional>
#include <vector>

#include "core/logging/Log.h"
#include "core/reflection/AssembliesScanner.h"
#include "runtime/console/ConsoleCommand.h"

namespace VantrelModules::RuntimeConsole {

namespace {

using core::reflection::TypeInfo;
using core::reflection::TypeKind;
using core::reflection::Value;
using ReflectionUtilities::Method;
using ReflectionUtilities::Type;

// Finds a type and then a method by name, invokes it without arguments and logs the outcome.
// ExecuteMethod calls FindType, FindMethod and, after the invocation, ResultText, which formats
// numbers through Shortest. Each lookup has to end with exactly one match; otherwise
// ReflectionCommandError stops the command before the method runs.
template <class N> std::string Shortest(N number) {
    char buffer[64];
    // Without a precision, to_chars writes the fewest digits that read back as the same value,
    // independent of the locale.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, number);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

// The result as the log shows it; none for no result.
std::optional<std::string> ResultText(const Value& result) {
    if (!result.HasValue() || result.IsNull()) return std::nullopt;
    const TypeInfo* type = result.Type();
    switch (type->kind) {
        case TypeKind::String: return result.As<std::string>();
        case TypeKind::Bool: return result.As<bool>() ? "True" : "False";
        // Formatted as a float on purpose: 0.1f gives "0.1", while widened to double it would give
        // "0.10000000149011612".
        case TypeKind::Float: return Shortest(result.As<float>());
        case TypeKind::Double: return Shortest(result.As<double>());
        // Kept apart from the signed path below, because values above 9223372036854775807 do not
        // fit a signed 64-bit integer.
        case TypeKind::UInt64: return Shortest(result.As<std::uint64_t>());
        case TypeKind::Int8:
        case TypeKind::UInt8:
        case TypeKind::Int16:
        case TypeKind::UInt16:
        case TypeKind::Int32:
        case TypeKind::UInt32:
        case TypeKind::Int64: return Shortest(result.ToInt64());
        case TypeKind::Enum: {
            // The first name with this number wins. A value without a name, such as a combination
            // of flags, is shown as its number.
            const std::int64_t value = result.ToInt64();
            for (const auto& [name, number] : type->enumOps->names)
                if (number == value) return name;
            return Shortest(value);
        }
        case TypeKind::Optional:
            // A filled optional is shown as its content, and the recursion also unwraps nested
            // ones; an empty one at any depth counts as no result.
            if (!type->optionalOps->hasValue(result)) return std::nullopt;
            return ResultText(type->optionalOps->get(result));
        default: return type->fullName;
    }
}

// Goes through all the types instead of stopping at the first match, so that an ambiguous name is
// reported. With "null", two classes of the same name in different namespaces count as two matches
// and are refused.
const TypeInfo* FindType(const std::string& nameSpace, const std::string& typeName) {
    const bool anyNamespace = nameSpace == "null";
    std::vector<const TypeInfo*> matches;
    const ReflectionUtilities::TypeQueryObject everything;
    for (const Type& type : ReflectionUtilities::RuntimeAssembliesScannerFactory::Create()->GetTypes(everything)) {
        const TypeInfo* info = type.GetType();
        if (info->name == typeName && (anyNamespace || info->nameSpace == nameSpace)) matches.push_back(info);
    }
    if (matches.empty()) throw ReflectionCommandError("Found no matching types");
    if (matches.size() > 1) throw ReflectionCommandError("Found more than one matching type");
    return matches.front();
}

// Compares names only. If the type lists two overloads of a name, the call is refused even when
// just one is parameterless, because parameters are checked later, in ExecuteMethod.
Method FindMethod(const TypeInfo* type, const std::string& methodName) {
    std::vector<Method> matches;
    for (const Method& method : Type(type).Methods())
        if (method.Name() == methodName) matches.push_back(method);
    if (matches.empty()) throw ReflectionCommandError("Found no matching method");
    if (matches.size() > 1) throw ReflectionCommandError("Found ore than one matching method");
    return matches.front();
}

}  // namespace

const VantrelLogging::ILogCategory& ReflectionCommands::LogCategory() {
    static const VantrelLogging::NamedLogCategory category("Reflection");
    return category;
}

void ReflectionCommands::ExecuteMethod(std::string nameSpace, std::string typeName, std::string methodName) {
    const Method method = FindMethod(FindType(nameSpace, typeName), methodName);
    const core::reflection::MethodInfo& info = *method.GetMethod();
    // Checked before an instance is made, so a refused method causes no constructor to run.
    if (!info.parameterTypes.empty()) throw ReflectionCommandError("Method takes parameters, this is not supported");

    // Stays empty for a static method, which is invoked on no instance.
    Value target;
    if (!info.isStatic) {
        // The constructor is looked up on the type that declares the method, not on the type named
        // in the command.
        const core::reflection::ConstructorInfo* parameterless = nullptr;
        for (const auto* constructor : info.declaringType->PublicConstructors())
            if (constructor->parameterTypes.empty()) parameterless = constructor;
        if (!parameterless) throw ReflectionCommandError("Found no parameterless constructor for method's declaring type");
        target = parameterless->Invoke({});
    }

    // An empty string is still a result and logs "Result: " with nothing after it; only an absent
    // text takes the second branch.
    const std::optional<std::string> text = ResultText(method.Invoke(target, {}));
    if (text) {
        VantrelLogging::Log::Debug(LogCategory(), [&] { return "Result: " + *text; });
    } else {
        VantrelLogging::Log::Info(LogCategory(), [] { return std::string("No result"); });
    }
}

void ReflectionCommands::Describe(core::reflection::Registry& registry) {
    // The attached ConsoleCommand is what CommandCollector searches for, and the method has to be
    // static to be collected.
    registry.Class<ReflectionCommands>().Static().StaticMethod(
        "ExecuteMethod", &ReflectionCommands::ExecuteMethod,
        ConsoleCommand("Reflection", "ExecuteMethod", "Executes the specified method. Enter \"null\" for namespace if class has none"));
}

}  // namespace VantrelModules::RuntimeConsole
