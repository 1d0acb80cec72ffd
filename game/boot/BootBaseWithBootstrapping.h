// BootBaseWithBootstrapping: the boot coroutine that composes every module, registers the managers
// and announces that boot has completed.
#pragma once

#include <memory>
#include <vector>

#include "core/bootstrap/AutomaticBootstrapperFactory.h"
#include "core/bootstrap/BuildResultAccess.h"
#include "core/bootstrap/ManagerRepository.h"
#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "core/reflection/Sequence.h"
#include "game/boot/BootBaseBasic.h"

namespace VantrelModules::Foundation {

// First pool step: the bootstrapper from the composer list and the initialisation objects, the
// whole composition, a new manager repository and the first registration step. One frame later:
// the second registration step, SetupManagers, BootWasCompleted and the "bootResult" event.
// Any failure ends the boot's fiber; boot then never completes.
class BootBaseWithBootstrapping : public BootBaseBasic {
public:
    using TypeRef = Bootstrapping::BuildResultTable::TypeRef;

    Fibers::Coroutine Boot() override;
    virtual void OnBootProgress(float /*progress*/) {}
    virtual void ConfigureInjection(Bootstrapping::Configuration::IInjectionConfiguration& /*configuration*/) {}
    virtual Fibers::Coroutine RegisterManagers(std::shared_ptr<ManagerRepository> repository,
                                               std::shared_ptr<IApplicationLifeCycleEvents> applicationLifeCycleEvents) = 0;
    // Made one at a time, as the bootstrapper takes them; walking the sequence again makes new ones.
    virtual core::reflection::Sequence<core::reflection::Value> GetInitializationObjects() = 0;
    virtual std::vector<TypeRef> GetTypesToBoot() = 0;

    void SetupAutomaticBootstrapper();
    void ExecuteBootstrapper();
    void NotifyCompleted(IApplicationLifeCycleEvents& events);
    void ReportBootResult(IApplicationLifeCycleEvents& events);

    // Throws std::runtime_error "Could not find build result of type {full name}".
    template <class T> std::shared_ptr<T> GetBuildResult() const { return Foundation::GetBuildResult<T>(*buildResults); }
    // The result under T, else the one result of a class implementing T; throws when none or several.
    template <class T> std::shared_ptr<T> GetBuildResultStandingFor() const { return Foundation::GetBuildResultStandingFor<T>(*buildResults); }
    // A result whose class is not described in the type registry is typed by its key alone: it is
    // registered under T once, as there is no class key to add.
    template <class T> void RegisterInRepository() const {
        const core::reflection::Value* exact = buildResults->Find(core::reflection::TypeOf<T>());
        if (exact && !exact->IsNull() && exact->Type() == core::reflection::TypeOf<T>())
            ManagerRepository::Register(*exact, core::reflection::TypeOf<T>());
        else
            Foundation::RegisterInRepository<T>(*buildResults);
    }

    const std::shared_ptr<Bootstrapping::BuildResultTable>& BuildResults() const { return buildResults; }
    const std::shared_ptr<IAutomaticBootstrapper>& Bootstrapper() const { return automaticBootstrapper; }

protected:
    std::shared_ptr<IAutomaticBootstrapper> automaticBootstrapper;
    std::shared_ptr<Bootstrapping::BuildResultTable> buildResults;
    std::shared_ptr<ManagerRepository> repository;
};

}  // namespace VantrelModules::Foundation
