// AutomaticBootstrapper: builds composers in the order in which their parameters become available.
#pragma once

#include <cstddef>
#include <memory>

#include "core/bootstrap/ComposerInstantiator.h"
#include "core/bootstrap/ComposerRepository.h"
#include "core/bootstrap/IAutomaticBootstrapper.h"
#include "core/bootstrap/MissingDependencies.h"
#include "core/bootstrap/WorkingList.h"

namespace VantrelModules::Bootstrapping {

// Each attempt takes the first composer of the working list: built, it leaves the list;
// not yet buildable, it moves to the back. After MAX_ITERATIONS attempts the composition
// fails with a BootstrapException. Every constructed composer is kept alive as long as
// the bootstrapper, since composers that wire themselves may hold subscriptions on `this`.
// An attempt that the instantiator says would give nothing at once is counted, reported and
// moves its composer to the back like any other, but is not made: such a composer waits until a
// build result that can stand for one of its parameters is added (or the instantiator's revision
// moves), so a composition costs about its builds, not its attempts.
class AutomaticBootstrapper : public Foundation::IAutomaticBootstrapper {
public:
    static constexpr int MAX_ITERATIONS = 10000;

    AutomaticBootstrapper(std::shared_ptr<IComposerRepository> composerRepository,
                          std::shared_ptr<IMissingDependencies> missingDependencies,
                          std::shared_ptr<ComposerEntitiesRepository> composerEntitiesRepository,
                          std::shared_ptr<IComposerInstantiator> composerInstantiator);

    using IAutomaticBootstrapper::AddBuildResult;
    std::shared_ptr<BuildResultTable> Boot(const ProgressCallback& progress = {}) override;
    void AddBuildResult(const core::reflection::Value& object) override;
    void AddBuildResults(std::span<const core::reflection::Value> objects) override;
    std::shared_ptr<BuildResultTable> GetBuildResults() const override;
    std::vector<TypeRef> GetOrderAfterBuild() const override;

private:
    // One composer still to build, with what the instantiator keeps of it between attempts.
    struct Pending {
        TypeRef type;
        IComposerInstantiator::Attempts attempts;
    };
    // What the working list last learnt of the results' moves and the instantiator's revision.
    struct Watch {
        std::size_t moves = 0;
        std::size_t revision = 0;
    };
    // The working list holds positions in `pending`.
    void AttemptToBoot(WorkingList& workingList, std::vector<Pending>& pending);
    // Wakes the composers set aside whose resolution may now differ.
    void WakeChanged(WorkingList& workingList, Watch& watch) const;

    std::shared_ptr<IComposerRepository> composerRepository;
    std::shared_ptr<IMissingDependencies> missingDependencies;
    std::shared_ptr<ComposerEntitiesRepository> composerEntitiesRepository;
    std::shared_ptr<IComposerInstantiator> composerInstantiator;
    std::vector<core::reflection::Value> composers;
};

} // namespace VantrelModules::Bootstrapping
