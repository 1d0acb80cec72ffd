// What the rest of the system learns of the application's life: boot completion, returns to the
// foreground, and whether the previous run completed its boot.
#pragma once

#include <string_view>

#include "core/lifecycle/EventView.h"
#include "core/reflection/Registry.h"

namespace VantrelModules::ApplicationLifeCycle {

class IApplicationLifeCycleEvents {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.ApplicationLifeCycle.IApplicationLifeCycleEvents";
    virtual ~IApplicationLifeCycleEvents() = default;
    // Raised on every return to the foreground after boot has completed.
    virtual Foundation::EventView<> ApplicationWillEnterForeground() = 0;
    // Raised once per process.
    virtual Foundation::EventView<> BootCompleted() = 0;
    virtual void BootWasCompleted() = 0;
    virtual bool DidCompleteBootstrappingPreviousSession() = 0;
    // False on the first start of a fresh install, where there is no previous session at all.
    virtual bool HadPreviousSession() { return true; }
};

}  // namespace VantrelModules::ApplicationLifeCycle

namespace VantrelModules::Foundation {

// The same contract under the name that the boot code and hand-wired modules ask for.
class IApplicationLifeCycleEvents : public virtual ApplicationLifeCycle::IApplicationLifeCycleEvents {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Foundation.IApplicationLifeCycleEvents";
    static void Describe(core::reflection::Registry& registry) {
        registry.Interface<IApplicationLifeCycleEvents>().Implements<ApplicationLifeCycle::IApplicationLifeCycleEvents>();
    }
};

}  // namespace VantrelModules::Foundation
