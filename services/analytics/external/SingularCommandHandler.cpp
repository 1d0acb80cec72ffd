// The attribution wrapper's console commands.
#include "services/analytics/external/SingularCommandHandler.h"

#include <string>

#include "core/reflection/ClassBuilder.h"
#include "engine/console/Debug.h"
#include "engine/scene/Engine.h"
#include "runtime/console/ConsoleCommand.h"

namespace VantrelModules::Analytics {

namespace {

// What the commands act on, one set per run.
struct AttributionCommandSlots {
    // All three pointers are null until Bind runs, and that null is how a command knows the module
    // is not set up.
    std::shared_ptr<IExternalAnalyticsListener> listener;
    std::shared_ptr<platform::IConversionValueUpdatedHandler> handler;
    std::shared_ptr<platform::IAttributionSdk> sdk;
};

// Returns a reference, so the assignment in Bind changes the state kept by the current run; with a
// copy the commands would still find empty slots.
AttributionCommandSlots& CommandSlotsOfRun() { return engine::Engine::Current().RunState<AttributionCommandSlots>(); }

void WarnNotSetUp(const char* command) {
    engine::Debug::LogWarning(std::string("[Attribution] ") + command + ": the attribution module is not set up in this run");
}

// Shared by the three Track commands: the command name serves the warning alone, while the event
// name and value go to the listener unchanged.
void TrackTestEvent(const char* command, const std::string& eventName, const ExternalValue& value) {
    const auto& listener = CommandSlotsOfRun().listener;
    if (!listener) return WarnNotSetUp(command);
    listener->Track(eventName, value);
}

}  // namespace

void SingularCommandHandler::Bind(std::shared_ptr<IExternalAnalyticsListener> listener,
                                  std::shared_ptr<platform::IConversionValueUpdatedHandler> handler,
                                  std::shared_ptr<platform::IAttributionSdk> sdk) {
    // The slots are replaced together, so a rebind leaves no old SDK beside a new listener. They
    // share ownership, which keeps the three objects alive as long as the slots hold them.
    CommandSlotsOfRun() = {std::move(listener), std::move(handler), std::move(sdk)};
}

void SingularCommandHandler::GetIDFA() {
    // Each command tests the one slot it uses: with a null SDK but a bound listener, GetIDFA warns
    // and the Track commands still work.
    const auto& sdk = CommandSlotsOfRun().sdk;
    if (!sdk) return WarnNotSetUp("GetIDFA");
    engine::Debug::Log("idfa=" + sdk->GetAdvertisingId());
}

void SingularCommandHandler::TrackEventWithNoValue() { TrackTestEvent("TrackEventWithNoValue", "test_event_no_value", {}); }

void SingularCommandHandler::TrackEventWithStringValue() {
    TrackTestEvent("TrackEventWithStringValue", "test_event_with_string_value", std::string("string-value"));
}

// The same event name as the text variant: the dashboards know the test events by these names.
void SingularCommandHandler::TrackEventWithIntValue() { TrackTestEvent("TrackEventWithIntValue", "test_event_with_string_value", 777); }

void SingularCommandHandler::SendConversionValueUpdatedEvent() {
    const auto& handler = CommandSlotsOfRun().handler;
    if (!handler) return WarnNotSetUp("SendConversionValueUpdatedEvent");
    // A fixed test value of 10, sent to the same handler object that SingularSystemBuilder::Build
    // gives to AttributionInitializer.
    handler->OnConversionValueUpdated(10);
}

void SingularCommandHandler::Describe(core::reflection::Registry& registry) {
    using RuntimeConsole::ConsoleCommand;
    // Registered as static because the class has no state of its own; the slots live in the run. A
    // command's name is repeated in the method name, the ConsoleCommand and the warning text, so a
    // rename touches each.
    registry.Class<SingularCommandHandler>()
        .Static()
        .StaticMethod("GetIDFA", &GetIDFA, ConsoleCommand(Context, "GetIDFA", "Gets the IDFA"))
        .StaticMethod("TrackEventWithNoValue", &TrackEventWithNoValue, ConsoleCommand(Context, "TrackEventWithNoValue", "Track Event With No Value"))
        .StaticMethod("TrackEventWithStringValue", &TrackEventWithStringValue,
                      ConsoleCommand(Context, "TrackEventWithStringValue", "Track Event With String Value"))
        .StaticMethod("TrackEventWithIntValue", &TrackEventWithIntValue,
                      ConsoleCommand(Context, "TrackEventWithIntValue", "Track Event With Int Value"))
        .StaticMethod("SendConversionValueUpdatedEvent", &SendConversionValueUpdatedEvent,
                      ConsoleCommand(Context, "SendConversionValueUpdatedEvent", "Send Conversion Value Updated Event"));
}

}  // namespace VantrelModules::Analytics
