// Lookups in the product cache and static-method calls fed from it.
#include "core/di/container/DIInstanceLocator.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "core/di/diagnostics/Errors.h"

namespace VantrelModules::DI {

Value DIInstanceLocator::Get(TypeRef type) const {
    for (const auto& product : productCache->GetProducts()) {
        Value value = product->GetInstance(type);
        if (!value.IsNull()) return value;
    }
    throw NullReferenceException("No instance in DI cache for type " + (type ? type->fullName : std::string("null")));
}

std::size_t DIInstanceLocator::Count() const { return productCache->GetProducts().size(); }

Value MethodInvoker::ResolveStaticMethod(const IDIInstanceLocator& reader, TypeRef classType, std::string_view methodName) {
    namespace BF = core::reflection::BindingFlags;
    const core::reflection::MethodInfo* method = nullptr;
    for (const auto* candidate : classType->GetMethods(BF::Public | BF::Static | BF::Instance)) {
        if (candidate->name != methodName) continue;
        if (method) throw std::invalid_argument("Ambiguous match found for " + classType->fullName + "." + std::string(methodName));
        method = candidate;
    }
    if (!method) throw std::invalid_argument("No public method " + std::string(methodName) + " on " + classType->fullName);
    std::vector<Value> arguments;
    arguments.reserve(method->parameterTypes.size());
    for (TypeRef parameter : method->parameterTypes) arguments.push_back(reader.Get(parameter));
    return method->Invoke(Value(), arguments);
}

} // namespace VantrelModules::DI
