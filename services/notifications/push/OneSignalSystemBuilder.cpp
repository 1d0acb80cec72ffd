/*
 * Assembles the push system: Build reads the app id, creates the manager and hands it an analytics
 * forwarder in place of the module itself. The forwarder looks the module up at each call, so the
 * push system can be built before analytics exists. Describe registers the types so that the
 * builder can be constructed through reflection.
 */
#include "services/notifications/push/OneSignalSystemBuilder.h"

#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/ConstantsProvider.h"
#include "core/reflection/Registry.h"
#include "services/analytics/module/VantrelAnalyticsModule.h"
#include "services/notifications/push/OneSignalManager.h"

namespace VantrelModules::Notifications {

namespace {

// Holds no pointer to the module, so it cannot dangle when the module is replaced. Calls made
// while there is none are dropped, not queued. The using declaration keeps the base class's other
// LogEvent overloads visible, which the override would otherwise hide.
class RunAnalyticsForwarder final : public Analytics::IAnalytics {
public:
    using IAnalytics::LogEvent;
    void LogEvent(Analytics::AnalyticsEvent& eventObject, double overrideEventTimestamp, std::optional<std::string> overrideSessionId) override {
        if (Analytics::Module::VantrelAnalytics* module = Analytics::Module::VantrelAnalytics::Instance())
            module->LogEvent(eventObject, overrideEventTimestamp, std::move(overrideSessionId));
    }
    void RegisterDecorator(std::shared_ptr<Analytics::IEventDecorator> decorator) override {
        if (Analytics::Module::VantrelAnalytics* module = Analytics::Module::VantrelAnalytics::Instance()) module->RegisterDecorator(std::move(decorator));
    }
};

}  // namespace

std::shared_ptr<Analytics::IAnalytics> RunAnalytics() { return std::make_shared<RunAnalyticsForwarder>(); }

std::shared_ptr<Foundation::ISystem> OneSignalSystemBuilder::Build() {
    const std::string appId = constantsProvider->GetConstantValue(kAppIdConstant);
    auto system = std::make_shared<OneSignalSystem>();
    // The manager allows one live instance, so a second Build throws while the first system's
    // manager is still alive.
    system->pushNotification = std::make_shared<OneSignalManager>(appId, applicationLifeCycleEvents, RunAnalytics());
    return system;
}

void OneSignalSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Interface<IPushNotification>();
    registry.Class<OneSignalSystem>().Implements<Foundation::ISystem>().Field("pushNotification", &OneSignalSystem::pushNotification);
    // The constructor types listed here must match the builder's constructor in type and order.
    Foundation::RegisterSystemBuilder<OneSignalSystemBuilder>(registry)
        .Constructor<std::shared_ptr<Foundation::IConstantsProvider>, std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>>();
}

}  // namespace VantrelModules::Notifications
