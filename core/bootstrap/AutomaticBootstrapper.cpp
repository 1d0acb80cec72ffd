// The composition loop: attempts, moves to the back, harvesting and the attempt limit.
#include "core/bootstrap/AutomaticBootstrapper.h"

#include <algorithm>
#include <stdexcept>

#include "core/bootstrap/BootstrapException.h"
#include "core/bootstrap/ISystemBuilder.h"

namespace VantrelModules::Bootstrapping {

using core::reflection::Value;

// Runs a composition as a queue of positions that Boot turns until it is empty or the attempt
// limit is passed. Each turn first wakes composers whose inputs may have changed, then either
// tries the front one or sends it to the back. A successful attempt stores its results through the
// shared entities repository, and the movement of that repository's table is what the next turn's
// wake-up reads. Results added through AddBuildResult land in the same repository.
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
    for (TypeRef type : listed) pending.push_back(Pending{type, {}});
    // Added to the current size because composers kept from an earlier Boot stay in the vector.
    composers.reserve(composers.size() + listed.size());
    composerEntitiesRepository->ReserveBuildOrder(listed.size());
    WorkingList workingList(listed.size());
    Watch watch{composerEntitiesRepository->GetAllBuildResults()->MovesSoFar(), composerInstantiator->Revision()};
    const auto total = static_cast<float>(listed.size());
    int attempt = 1;
    while (!workingList.Empty()) {
        // Reported before the attempt, so four composers with one left give 0.75, and the loop
        // itself does not report 1. An empty list never gets here, which avoids dividing by zero.
        if (progress) progress((total - static_cast<float>(workingList.Size())) / total);
        WakeChanged(workingList, watch);
        if (!progress) {
            // With no report to give, the attempts that would give nothing are only counted.
            const auto left = static_cast<std::size_t>(MAX_ITERATIONS + 1 - attempt);
            // The cap keeps the count exact: at attempt 9998 with five asleep at the front, left
            // is 3, so three are rotated, attempt becomes 10001 and the limit check below fires.
            // At attempt 10001 left is 0, so the unsigned value cannot wrap.
            const std::size_t skipped = std::min(workingList.AsleepAtFront(), left);
            workingList.Rotate(skipped);
            attempt += static_cast<int>(skipped);
        }
        // Checked only while composers remain, so a list emptied by attempt 10000 still succeeds.
        if (attempt > MAX_ITERATIONS) {
            std::vector<TypeRef> remaining;
            remaining.reserve(workingList.Size());
            for (std::uint32_t at : workingList.InOrder()) remaining.push_back(pending[at].type);
            throw BootstrapException(missingDependencies->GetComposersWithMissingDependencies(remaining));
        }
        if (workingList.FrontAwake())
            AttemptToBoot(workingList, pending);
        else
            workingList.MoveFrontToBack();
        ++attempt;
    }
    return composerEntitiesRepository->GetAllBuildResults();
}

// A moved counter wakes only the composers filed under it, while a new revision wakes everyone.
// The old watch.moves must be read by MovesSince before it is overwritten.
void AutomaticBootstrapper::WakeChanged(WorkingList& workingList, Watch& watch) const {
    const BuildResultTable& table = *composerEntitiesRepository->GetAllBuildResults();
    if (table.MovesSoFar() != watch.moves) {
        workingList.Wake(table.MovesSince(watch.moves));
        watch.moves = table.MovesSoFar();
    }
    if (const std::size_t revision = composerInstantiator->Revision(); revision != watch.revision) {
        workingList.WakeAll();
        watch.revision = revision;
    }
}

void AutomaticBootstrapper::AttemptToBoot(WorkingList& workingList, std::vector<Pending>& pending) {
    const std::uint32_t at = workingList.Front();
    TypeRef type = pending[at].type;
    // A reference, so the checks below see what CreateInstance has just recorded in this entry.
    const IComposerInstantiator::Attempts& attempts = pending[at].attempts;
    Value instance = composerInstantiator->CreateInstance(type, pending[at].attempts);
    if (instance.IsNull()) {
        // Set aside only when the counters it would wait for are those whose moves are watched.
        if (attempts.reading.table == composerEntitiesRepository->GetAllBuildResults().get() &&
            composerInstantiator->GivesNothingAtOnce(attempts)) {
            // Setting aside and filing both act on the front entry, so they must come before the
            // move to the back.
            workingList.SetFrontAside();
            attempts.reading.ForEachCounter([&](const std::size_t* counter) { workingList.FileFrontUnder(counter); });
        }
        workingList.MoveFrontToBack();
        return;
    }
    // Kept before Build runs, so the builder outlives the system it makes.
    composers.push_back(instance);
    if (ComposerUtilities::GetComposerType(type) == ComposerType::SystemBuilder) {
        auto system = instance.As<std::shared_ptr<Foundation::ISystemBuilder>>()->Build();
        if (!system) throw std::runtime_error("The builder " + type->fullName + " built no system");
        Value built = Value::From(system);
        // Results come from the built system, not its builder, and are gathered before built is
        // moved away.
        composerEntitiesRepository->AddBuildResultsFrom(built);
        composerEntitiesRepository->KeepSystem(std::move(built));
    } else {
        composerEntitiesRepository->AddBuildResultsFrom(instance);
    }
    workingList.RemoveFront();
}

void AutomaticBootstrapper::AddBuildResult(const Value& object) {
    if (object.IsNull()) throw std::invalid_argument("A build result must be an object, not nothing");
    composerEntitiesRepository->Add(object.Type(), object);
}

// Added one by one: a null in the middle throws, and the objects before it stay added.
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
