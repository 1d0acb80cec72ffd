// The composition loop: attempts, moves to the back, harvesting and the attempt limit.
#include "core/bootstrap/AutomaticBootstrapper.h"

#include <stdexcept>

#include "core/bootstrap/BootstrapException.h"
#include "core/bootstrap/ISystemBuilder.h"

namespace VantrelModules::Bootstrapping {

using core::reflection::Value;

AutomaticBootstrapper::AutomaticBootstrapper(std::shared_ptr<IComposerRepository> composerRepository,
                                             std::shared_ptr<IMissingDependencies> missingDependencies,
                                             std::shared_ptr<ComposerEntitiesRepository> composerEntitiesRepository,
                                             std::shared_ptr<IComposerInstantiator> composerInstantiator)
    : composerRepository(std::move(composerRepository)),
      missingDependencies(std::move(missingDependencies)),
      composerEntitiesRepository(std::move(composerEntitiesRepository)),
      composerInstantiator(std::move(composerInstantiator)) {}

std::shared_ptr<BuildResultTable> AutomaticBootstrapper::Boot(const ProgressCallback& progress) {
    std::vector<TypeRef> listed = composerRepository->ToList();
    std::vector<Pending> pending;
    pending.reserve(listed.size());
    std::deque<std::uint32_t> workingList;
    for (TypeRef type : listed) {
        workingList.push_back(static_cast<std::uint32_t>(pending.size()));
        pending.push_back(Pending{type, {}});
    }
    const auto total = static_cast<float>(workingList.size());
    int attempt = 1;
    while (!workingList.empty()) {
        if (progress) progress((total - static_cast<float>(workingList.size())) / total);
        if (attempt > MAX_ITERATIONS) {
            std::vector<TypeRef> remaining;
            remaining.reserve(workingList.size());
            for (std::uint32_t at : workingList) remaining.push_back(pending[at].type);
            throw BootstrapException(missingDependencies->GetComposersWithMissingDependencies(remaining));
        }
        AttemptToBoot(workingList, pending);
        ++attempt;
    }
    return composerEntitiesRepository->GetAllBuildResults();
}

// The attempted type is the front of the list, so its first occurrence is the front.
void AutomaticBootstrapper::AttemptToBoot(std::deque<std::uint32_t>& workingList, std::vector<Pending>& pending) {
    const std::uint32_t at = workingList.front();
    TypeRef type = pending[at].type;
    Value instance = composerInstantiator->CreateInstance(type, pending[at].attempts);
    if (instance.IsNull()) {
        workingList.pop_front();
        workingList.push_back(at);
        return;
    }
    composers.push_back(instance);
    if (ComposerUtilities::GetComposerType(type) == ComposerType::SystemBuilder) {
        auto system = instance.As<std::shared_ptr<Foundation::ISystemBuilder>>()->Build();
        if (!system) throw std::runtime_error("The builder " + type->fullName + " built no system");
        Value built = Value::From(system);
        composerEntitiesRepository->AddBuildResultsFrom(built);
        composerEntitiesRepository->KeepSystem(std::move(built));
    } else {
        composerEntitiesRepository->AddBuildResultsFrom(instance);
    }
    workingList.pop_front();
}

void AutomaticBootstrapper::AddBuildResult(const Value& object) {
    if (object.IsNull()) throw std::invalid_argument("A build result must be an object, not nothing");
    composerEntitiesRepository->Add(object.Type(), object);
}

void AutomaticBootstrapper::AddBuildResults(std::span<const Value> objects) {
    for (const auto& object : objects) AddBuildResult(object);
}

std::shared_ptr<BuildResultTable> AutomaticBootstrapper::GetBuildResults() const {
    return composerEntitiesRepository->GetAllBuildResults();
}

std::vector<AutomaticBootstrapper::TypeRef> AutomaticBootstrapper::GetOrderAfterBuild() const {
    return composerEntitiesRepository->GetBuildOrder();
}

} // namespace VantrelModules::Bootstrapping
