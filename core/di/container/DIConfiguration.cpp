// The override-storing steps of the fluent configuration.
#include "core/di/container/DIConfiguration.h"

#include <stdexcept>

namespace VantrelModules::DI {

void WhenInjectingClause::Use(TypeRef typeToUse) {
    typeConfiguration->AddSpecificationForTarget(target, std::make_shared<TypeSpecification>(typeToUse));
}

void WhenInjectingClause::UseObject(core::reflection::Value customObject) {
    typeConfiguration->AddSpecificationForTarget(target, std::make_shared<InstanceSpecification>(std::move(customObject)));
}

void WhenInjectingClause::UseInstancesOfTypes(std::shared_ptr<const std::vector<TypeRef>> typesToInject) {
    if (!IsEnumerable(target.Type)) throw std::invalid_argument("Only IEnumerables can be configured using UseInstancesOfTypes");
    typeConfiguration->AddSpecificationForTarget(target, std::make_shared<TypeListSpecification>(std::move(typesToInject)));
}

// The registry has no array kind, so every list or map type counts.
bool WhenInjectingClause::IsEnumerable(TypeRef type) { return type && (type->listOps.has_value() || type->mapOps.has_value()); }

} // namespace VantrelModules::DI
