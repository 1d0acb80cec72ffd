/*
 * Passes ad revenue on to the Android analytics plug-in as an "ad_impression" event. The composer
 * puts a listener on the external fan-out; for an "ad_revenue" event the listener builds a
 * short-lived event object from the record and sends it through the back end. The Android back end
 * copies the parameters into a Java bundle for the plug-in, while the editor one only logs.
 * Nothing is queued here: each step runs inside the call to Track.
 */
#include "services/analytics/external/MobileAnalytics.h"

#include <charconv>
#include <exception>

#include "engine/console/Debug.h"
#include "platform/android/JavaObject.h"
#include "services/device/bridges/AndroidPluginManager.h"

namespace VantrelModules::Analytics {

namespace {

constexpr const char* kLogTag = "[MobileAnalytics] ";

// Gives the shortest text that reads back as the same double, whatever the locale: 0.1 becomes
// "0.1". That form fits in 32 characters, so the error code is not looked at. The text is for the
// log only; the bundle gets the double itself.
std::string Number(double value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

std::string NameFormat(const char* format, const std::string& key, const std::string& value) {
    // "{0}" and "{1}" in the line's text.
    std::string line = format;
    if (auto at = line.find("{0}"); at != std::string::npos) line.replace(at, 3, key);
    if (auto at = line.find("{1}"); at != std::string::npos) line.replace(at, 3, value);
    return line;
}

}  // namespace

AndroidMobileAnalytics::AndroidMobileAnalytics() {
    // A failure leaves plugin null instead of failing the construction, and LogEvent then returns
    // before it touches any Java class.
    try {
        plugin = DeviceUtils::AndroidPluginManager::GetPlugin(PluginClassName);
    } catch (const std::exception& error) {
        // Away from Android there is no platform runtime: the bridge then sends nothing.
        engine::Debug::LogWarning(std::string(kLogTag) + "No mobile-analytics plug-in: " + error.what());
    }
}

void AndroidMobileAnalytics::LogEvent(const std::string& name, const MobileAnalyticsParameters& parameters) {
    if (!plugin) return;
    using platform::android::JavaClass;
    using platform::android::JavaRuntime;
    using platform::android::JavaValue;
    const std::shared_ptr<platform::android::JavaObject> bundle = JavaClass("android.os.Bundle").New();
    // Released on every path, the failing one included.
    struct Release {
        const std::shared_ptr<platform::android::JavaObject>& object;
        ~Release() { JavaRuntime::Current().Release(object); }
    } release{bundle};
    // Empty, bool and int values end in the last branch: a revenue record without a NetworkName
    // gives a bundle with no "ad_source" key and a log line saying so.
    for (const auto& [key, value] : parameters) {
        if (const auto* text = std::get_if<std::string>(&value)) {
            engine::Debug::Log(NameFormat("Setting parameter {0} of type STRING to {1}", key, *text));
            bundle->Call("putString", key, *text);
        } else if (const auto* number = std::get_if<double>(&value)) {
            engine::Debug::Log(NameFormat("Setting parameter {0} of type DOUBLE to {1}", key, Number(*number)));
            // Names the double alternative outright, to match the Java double that putDouble
            // takes.
            bundle->Call("putDouble", key, JavaValue(std::in_place_type<double>, *number));
        } else {
            engine::Debug::Log("Ignoring parameter " + key + " due to unhandled type");
        }
    }
    // The bundle must still be held here; release lets it go only when the method is left.
    plugin->Call("logEvent", name, bundle);
}

void EditorMobileAnalytics::LogEvent(const std::string& name, const MobileAnalyticsParameters&) {
    engine::Debug::Log(std::string(kLogTag) + "LogEvent " + name);
}

// Three fields change name on the way: NetworkName becomes AdSource, AdType becomes AdFormat and
// Revenue becomes Value. The amount is not converted.
AdImpressionParameters::AdImpressionParameters(const AdRevenueDTO& revenue)
    : AdPlatform(revenue.AdPlatform),
      AdSource(revenue.NetworkName),
      AdUnitName(revenue.AdUnitName),
      AdFormat(revenue.AdType),
      Value(revenue.Revenue),
      Currency(revenue.CurrencyCode) {}

MobileAnalyticsParameters AdImpressionParameters::ToDictionary() const {
    // The return type is spelled out because the two returns have different types, a string and a
    // monostate.
    auto text = [](const std::optional<std::string>& value) -> MobileAnalyticsValue {
        if (value) return *value;
        return std::monostate{};
    };
    return {{"ad_platform", text(AdPlatform)}, {"ad_source", text(AdSource)}, {"ad_unit_name", text(AdUnitName)},
            {"ad_format", text(AdFormat)},     {"value", Value},              {"currency", text(Currency)}};
}

void AdImpressionEvent::Send(IMobileAnalytics& analytics) const {
    engine::Debug::Log(std::string(kLogTag) + "Sending " + Name);
    analytics.LogEvent(Name, parameters.ToDictionary());
}

void MobileAnalyticsListener::Track(const std::string& eventName, const ExternalValue& value) {
    // Name and value type must both match: "ad_revenue" carrying a plain number is dropped without
    // a log line.
    if (eventName != "ad_revenue") return;
    const auto* revenue = std::get_if<AdRevenueDTO>(&value);
    if (!revenue || !analytics) return;
    AdImpressionEvent(*revenue).Send(*analytics);
}

MobileAnalyticsSystemComposer::MobileAnalyticsSystemComposer(IExternalAnalytics& externalAnalytics, std::shared_ptr<IMobileAnalytics> backEnd) {
    // Filled in before the listener is made, since a listener with a null back end would ignore
    // every event.
    if (!backEnd) backEnd = MobileAnalyticsFactory::Create();
    externalAnalytics.RegisterListener(std::make_shared<MobileAnalyticsListener>(std::move(backEnd)));
}

}  // namespace VantrelModules::Analytics
