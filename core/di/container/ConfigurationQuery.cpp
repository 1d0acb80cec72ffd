// Override lookups: per consuming type, then global.
#include "core/di/container/ConfigurationQuery.h"

#include <algorithm>

#include "core/di/producers/Producer.h"

namespace VantrelModules::DI {

TypeConfiguration& ConfigurationQuery::GetConfigurationForType(TypeRef type) {
    auto& slot = perType_[type];
    if (!slot) slot = std::make_shared<TypeConfiguration>(type);
    return *slot;
}

void ConfigurationQuery::AddTypeNeedingDependantSystems(TypeRef type) {
    if (std::find(typesNeedingDependantSystems_.begin(), typesNeedingDependantSystems_.end(), type) == typesNeedingDependantSystems_.end())
        typesNeedingDependantSystems_.push_back(type);
}

template <class T> std::optional<TypeConfiguration::Result<T>> ConfigurationQuery::Lookup(const ConsumingInjection& injection) const {
    if (injection.consumer) {
        auto found = perType_.find(injection.consumer->ConstructingType());
        if (found != perType_.end()) {
            if (auto result = found->second->TryGetSpecification<T>(injection.parameter)) return result;
        }
    }
    return global_->TryGetSpecification<T>(injection.parameter);
}

std::optional<TypeConfiguration::Result<TypeSpecification>> ConfigurationQuery::TryGetSpecifiedType(const ConsumingInjection& injection) const {
    return Lookup<TypeSpecification>(injection);
}
std::optional<TypeConfiguration::Result<InstanceSpecification>> ConfigurationQuery::TryGetCustomInstance(const ConsumingInjection& injection) const {
    return Lookup<InstanceSpecification>(injection);
}
std::optional<TypeConfiguration::Result<TypeListSpecification>> ConfigurationQuery::TryGetTypeList(const ConsumingInjection& injection) const {
    return Lookup<TypeListSpecification>(injection);
}

} // namespace VantrelModules::DI
