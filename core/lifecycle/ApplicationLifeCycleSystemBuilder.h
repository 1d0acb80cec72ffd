// Builds the application life cycle: the boot-session record, moved on at once, and the life-cycle events.
#pragma once

#include <memory>
#include <string_view>

#include "core/bootstrap/ISystemBuilder.h"
#include "core/lifecycle/IApplicationLifeCycleEvents.h"

namespace VantrelModules::ApplicationLifeCycle {

class ApplicationLifeCycleSystemBuilder;

// Offers the one events object under both interface names.
struct ApplicationLifeCycleSystem : Foundation::ISystem {
    // Registered as the builder's nested "System".
    static constexpr std::string_view QualifiedName = "VantrelModules.ApplicationLifeCycle.System";
    std::shared_ptr<Foundation::IApplicationLifeCycleEvents> foundationApplicationLifeCycleEvents;
    std::shared_ptr<IApplicationLifeCycleEvents> applicationLifeCycleEvents;
};

class ApplicationLifeCycleSystemBuilder : public Foundation::SystemBuilderFor<ApplicationLifeCycleSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.ApplicationLifeCycle.ApplicationLifeCycleSystemBuilder";
    // The builder with its system nested in it.
    static void Describe(core::reflection::Registry& registry);

    using System = ApplicationLifeCycleSystem;
    static constexpr const char* DOMAIN_NAMESPACE = "ApplicationLifeCycle";
    static constexpr const char* BOOT_SESSION_KEY = "BootSession";

    ApplicationLifeCycleSystemBuilder() = default;
    // Loads and moves on the boot-session record, writing it to disk before returning.
    std::shared_ptr<Foundation::ISystem> Build() override;
};

}  // namespace VantrelModules::ApplicationLifeCycle
