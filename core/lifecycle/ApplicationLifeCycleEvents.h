// The application life-cycle events: boot completion once per process, and foreground returns after it.
#pragma once

#include <memory>

#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "core/lifecycle/IBootSessionStore.h"

namespace VantrelModules::ApplicationLifeCycle {

// Listens to the activity's resume event from construction until destruction.
class ApplicationLifeCycleEvents : public virtual IApplicationLifeCycleEvents {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.ApplicationLifeCycle.ApplicationLifeCycleEvents";
    static void Describe(core::reflection::Registry& registry);

    // Subscribes to the activity's resume event while constructing. The handler captures a raw
    // this, so it may run only while this object lives.
    explicit ApplicationLifeCycleEvents(std::shared_ptr<IBootSessionStore> bootSessionStore);
    ~ApplicationLifeCycleEvents() override;
    // The resume handler holds the address of the object that subscribed it. A copy would have no
    // handler of its own, so copying is ruled out.
    ApplicationLifeCycleEvents(const ApplicationLifeCycleEvents&) = delete;
    ApplicationLifeCycleEvents& operator=(const ApplicationLifeCycleEvents&) = delete;

    Foundation::EventView<> ApplicationWillEnterForeground() override {
        return Foundation::EventView<>(applicationWillEnterForeground);
    }
    Foundation::EventView<> BootCompleted() override { return Foundation::EventView<>(bootCompleted); }
    // Sets hasBooted before raising the event, so a handler that calls this again returns at once,
    // and a second call raises nothing.
    void BootWasCompleted() override;
    bool DidCompleteBootstrappingPreviousSession() override;
    bool HadPreviousSession() override { return bootSessionStore->HadPreviousSession(); }

    bool HasBooted() const { return hasBooted; }

private:
    void OnActivityResumed();

    // Shared with the boot monitor's handler, so the flags that one writes are the ones the
    // queries here read.
    std::shared_ptr<IBootSessionStore> bootSessionStore;
    engine::Event<> applicationWillEnterForeground;
    engine::Event<> bootCompleted;
    // Goes from false to true once and is never reset. While it is false, OnActivityResumed drops
    // the resume.
    bool hasBooted = false;
    // Declared last so that it is destroyed first: the handler is gone before the event and the
    // flag it uses.
    engine::Subscription resumeSubscription;
};

}  // namespace VantrelModules::ApplicationLifeCycle

namespace VantrelModules::Foundation {

// The class the builder makes, so the object answers to both interface names.
class ApplicationLifeCycleEvents : public ApplicationLifeCycle::ApplicationLifeCycleEvents,
                                   public virtual IApplicationLifeCycleEvents {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Foundation.ApplicationLifeCycleEvents";
    static void Describe(core::reflection::Registry& registry);

    using ApplicationLifeCycle::ApplicationLifeCycleEvents::ApplicationLifeCycleEvents;
};

}  // namespace VantrelModules::Foundation
