/*
 * Runs the boot as one coroutine whose steps hand over through members. Setup fills
 * automaticBootstrapper, executing it fills buildResults, and the typed lookups then read that
 * table. Subclasses supply the types, initialisation objects and manager registration through
 * virtual methods.
 */
#include "game/boot/BootBaseWithBootstrapping.h"

#include "core/lifecycle/ApplicationLifeCycleSystemBuilder.h"
#include "game/boot/BootResultEvent.h"
#include "services/analytics/events/IAnalytics.h"

namespace VantrelModules::Foundation {

void BootBaseWithBootstrapping::SetupAutomaticBootstrapper() {
    Bootstrapping::BootstrapperObjects objects = Bootstrapping::AutomaticBootstrapperFactory::Create();
    const std::vector<TypeRef> types = GetTypesToBoot();
    objects.composerRepository->AddComposerTypes(types);
    // Added in a second call so that the life-cycle builder follows whatever GetTypesToBoot
    // returned in the composer list.
    const std::vector<TypeRef> last{core::reflection::TypeOf<ApplicationLifeCycle::ApplicationLifeCycleSystemBuilder>()};
    objects.composerRepository->AddComposerTypes(last);
    ConfigureInjection(*objects.injectionConfiguration);
    automaticBootstrapper = objects.automaticBootstrapper;
    for (const core::reflection::Value& object : GetInitializationObjects()) automaticBootstrapper->AddBuildResult(object);
}

void BootBaseWithBootstrapping::ExecuteBootstrapper() {
    // buildResults is assigned only when Boot returns, so an OnBootProgress override must not call
    // GetBuildResult during this first run.
    buildResults = automaticBootstrapper->Boot([this](float progress) { OnBootProgress(progress); });
}

void BootBaseWithBootstrapping::NotifyCompleted(IApplicationLifeCycleEvents& events) { events.BootWasCompleted(); }

void BootBaseWithBootstrapping::ReportBootResult(IApplicationLifeCycleEvents& events) {
    auto analytics = GetBuildResult<Analytics::IAnalytics>();
    if (!analytics) return;
    // The flag describes the previous session's boot, not the one that has just finished.
    analytics->LogEvent(BootResultEvent(events.DidCompleteBootstrappingPreviousSession()), Analytics::IAnalytics::kNoTimestampOverride,
                        std::nullopt);
}

Fibers::Coroutine BootBaseWithBootstrapping::Boot() {
    BootBaseWithBootstrapping* self = this;
    self->SetupAutomaticBootstrapper();
    self->SetApplicationProperties();
    self->ExecuteBootstrapper();
    std::shared_ptr<IApplicationLifeCycleEvents> events = self->GetBuildResult<IApplicationLifeCycleEvents>();
    // Made after composition: what builders registered earlier does not carry over, so
    // RegisterManagers has to register it again.
    self->repository = std::make_shared<ManagerRepository>();
    {
        Fibers::Coroutine registration = self->RegisterManagers(self->repository, events);
        co_yield std::move(registration);
    }
    // Runs after the yielded registration has ended, so managers from both of its steps are
    // included.
    ManagerRepository::SetupManagers();
    self->NotifyCompleted(*events);
    self->ReportBootResult(*events);
}

}  // namespace VantrelModules::Foundation
