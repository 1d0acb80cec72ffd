// Diagnosis of the composers left when composition gives up.
#include "core/bootstrap/MissingDependencies.h"

#include "core/bootstrap/ComposerInstantiator.h"

namespace VantrelModules::Bootstrapping {

std::vector<TypeRef> MissingDependencies::GetMissingBuildResults(TypeRef composerType) const {
    const auto& constructor = ComposerInstantiator::GetConstructor(composerType);
    auto arguments = mapper_->GetDependencies(constructor, composerType);
    std::vector<TypeRef> missing;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i].IsNull()) missing.push_back(constructor.parameterTypes[i]);
    }
    return missing;
}

std::vector<ComposerInfo> MissingDependencies::GetComposersWithMissingDependencies(
    std::span<const TypeRef> composerTypes) const {
    std::vector<ComposerInfo> infos;
    for (TypeRef type : composerTypes) {
        auto missing = GetMissingBuildResults(type);
        if (!missing.empty()) infos.push_back(ComposerInfo{type, std::move(missing)});
    }
    return infos;
}

} // namespace VantrelModules::Bootstrapping
