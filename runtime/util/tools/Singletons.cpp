// Class names for the single-instance guard and the start-up reset of single instances.
#include "runtime/util/tools/Singletons.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeindex>

namespace runtime::util {

std::string SingleInstanceBase::FullClassName(const std::type_info& type) {
    if (const core::reflection::TypeInfo* entry = core::reflection::Registry::Current().Find(std::type_index(type)); entry && entry->registered)
        return entry->fullName;
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

void SingleInstanceBase::RegisterBase(core::reflection::Registry& registry) {
    const core::reflection::TypeInfo* existing = registry.Find(std::type_index(typeid(SingleInstanceBase)));
    if (existing && existing->registered) return;
    registry.Class<SingleInstanceBase>("SingleInstance").Abstract();
}

void SingleInstanceRuntimeInitializer::InvokeInitializeMethods(const core::reflection::Registry& registry) {
    const core::reflection::TypeInfo* base = registry.Find(std::type_index(typeid(SingleInstanceBase)));
    if (!base) return;
    for (const core::reflection::TypeInfo* type : registry.Types()) {
        if (!type->registered || type->isAbstract || type->IsInterface() || type->containsGenericParameters || !type->IsSubclassOf(base))
            continue;
        for (const core::reflection::TypeInfo* t = type; t; t = t->baseType) {
            const auto method = std::find_if(t->methods.begin(), t->methods.end(), [](const core::reflection::MethodInfo& m) {
                return m.isStatic && m.name == "ResetInstance" && m.parameterTypes.empty();
            });
            if (method != t->methods.end()) {
                method->Invoke(core::reflection::Value(), {});
                break;
            }
        }
    }
}

}  // namespace runtime::util
