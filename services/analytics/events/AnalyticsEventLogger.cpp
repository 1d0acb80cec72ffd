// The logging pipeline: decorate, check, flatten, count, store.
#include "services/analytics/events/AnalyticsEventLogger.h"

#include "core/fibers/FiberHelper.h"
#include "engine/console/Debug.h"
#include "runtime/config/identity/InstallId.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/util/text/TextHash.h"
#include "runtime/util/time/DateTimeExtensions.h"
#include "runtime/util/tools/RuntimeTools.h"
#include "services/analytics/events/AnalyticsModuleEvents.h"

#include <cctype>
#include <limits>
#include <stdexcept>
#include <typeinfo>

namespace VantrelModules::Analytics {

namespace {


// The visitor is given the named parameter, an lvalue, so a text reaches the std::string& overload
// and is moved out of the variant. The exact int, double and bool overloads keep the value's type:
// true is written as a boolean, not as 1.
JSON::JsonValue RecordValue(EventParamValue&& value) {
    struct ToJson {
        JSON::JsonValue operator()(int v) const { return JSON::JsonValue(v); }
        JSON::JsonValue operator()(double v) const { return JSON::JsonValue(v); }
        JSON::JsonValue operator()(bool v) const { return JSON::JsonValue(v); }
        // The value read is the call's own copy: its text moves into the record.
        JSON::JsonValue operator()(std::string& v) const { return JSON::JsonValue(std::move(v)); }
        // Its clock reading taken as UTC, whatever its kind.
        JSON::JsonValue operator()(const runtime::util::DateTime& v) const {
            return JSON::JsonValue(runtime::util::DateTimeExtensions::ToUtcEpoch(v));
        }
    };
    return std::visit(ToJson{}, value);
}

// Turns an absent port into an exception at construction, such as "AnalyticsEventLogger needs a
// clock", instead of a null pointer met later in LogEvent.
void Require(bool present, const char* what) {
    if (!present) throw std::invalid_argument(std::string("AnalyticsEventLogger needs ") + what);
}

}  // namespace

std::int32_t TextHash32(std::string_view utf8) { return runtime::util::TextHash(utf8); }

// The choice depends only on the id's text and the divisor, so a user stays selected or not from
// start to start while both are unchanged. With divisor 10, a hash of -120 gives 120 and is
// selected, while 123 leaves 3 and is not.
bool SelectsForStaging(std::string_view userId, int sendToStagingModulo) {
    // Also keeps a zero divisor away from the remainder below.
    if (sendToStagingModulo < 1) return false;
    const std::int32_t hash = TextHash32(userId);
    // The negation wraps: the most negative hash stays as it is, and its remainder is taken as such.
    const std::int64_t magnitude = hash == std::numeric_limits<std::int32_t>::min() ? hash : (hash < 0 ? -static_cast<std::int64_t>(hash) : hash);
    // The most negative hash is still negative here: -2147483648 leaves -8 for divisor 10 (not
    // selected) and 0 for divisor 8 (selected).
    return magnitude % sendToStagingModulo == 0;
}

std::string PlatformOfDeviceType(std::string_view deviceType) {
    std::string platform(deviceType);
    // toupper is undefined for negative values other than EOF, so each byte goes through unsigned
    // char first.
    for (char& c : platform) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return platform;
}

AnalyticsEventLogger::AnalyticsEventLogger(Setup setup_) : setup(std::move(setup_)) {
    // The checks read the member, because setup_ has already been moved from. Later methods use
    // these pointers without testing them again.
    Require(setup.definitions != nullptr, "event definitions");
    Require(setup.productionUploader != nullptr, "a production uploader");
    Require(setup.unregisteredDeviceUploader != nullptr, "an unregistered-device uploader");
    Require(setup.productionCountLogger != nullptr, "a production count logger");
    Require(setup.unregisteredDeviceSession != nullptr, "an unregistered-device session");
    Require(setup.installId != nullptr, "an install id");
    Require(setup.clock != nullptr, "a clock");
    // Read once: a change of divisor takes effect at the next start.
    sendToStaging = SelectsForStaging(setup.userId, setup.sendToStagingModulo) && setup.stagingUploader && setup.stagingCountLogger;
}

double AnalyticsEventLogger::NowUnixSeconds() const { return runtime::util::DateTimeExtensions::ToUtcEpoch(setup.clock->UtcNow()); }

Fibers::FiberCtrl::FiberPool& AnalyticsEventLogger::Pool() const {
    return setup.fiberPool ? *setup.fiberPool : Fibers::FiberCtrl::Pool();
}

void AnalyticsEventLogger::LogEvent(AnalyticsEvent& eventObject, double overrideEventTimestamp, std::optional<std::string> overrideSessionId) {
    // Runs before any parameter is read, so a value that a decorator assigns to the object still
    // reaches the record. If a decorator throws, the activity time and the counts are unchanged.
    decoratorRegistry.Decorate(eventObject);
    const double now = NowUnixSeconds();
    // Takes the clock's time even when the caller overrides the event's timestamp, so logging a
    // backdated event does not move the last activity back.
    lastActiveTimestamp = now;
    // typeid on the reference gives the object's dynamic class, so the definition is that of the
    // derived event, not of AnalyticsEvent.
    const EventDefinition& definition = setup.definitions->GetEventDefinition(typeid(eventObject));
    const std::string eventName(definition.EventAttribute.EventName);
    const double timestamp = overrideEventTimestamp == kNoTimestampOverride ? now : overrideEventTimestamp;

    setup.productionCountLogger->LogEvent(definition.SchemaHash, eventName, timestamp);
    if (sendToStaging) setup.stagingCountLogger->LogEvent(definition.SchemaHash, eventName, timestamp);

    auto record = std::make_shared<JSON::Hashtable>();
    // The extra place is for eventSchemaHash, which is added after the event's own parameters.
    record->reserve(ValidDefaultEventParamNames().size() + definition.EventParams.size() + 1);
    // These keys and their order must equal ValidDefaultEventParamNames. A key added, renamed or
    // moved in only one of the two places makes LogEvent throw std::logic_error below.
    record->set("eventName", eventName);
    record->set("eventTimestamp", timestamp);
    record->set("userId", setup.userId);
    // An override that holds an empty string still replaces the session id; only nullopt falls
    // back to the current session.
    record->set("sessionId", overrideSessionId ? std::move(*overrideSessionId) : setup.sessionId);
    record->set("platform", setup.platform);
    record->set("versionName", setup.versionName);
    record->set("versionCode", setup.versionCode);

    const std::vector<std::string>& defaults = ValidDefaultEventParamNames();
    // Has to come before the event's own parameters are added, while the record's size is still
    // the number of default keys.
    if (record->size() != defaults.size())
        throw std::logic_error("Unexpected number of default event parameter names. Expected=" + std::to_string(defaults.size()) +
                               ", Found=" + std::to_string(record->size()));
    {
        std::size_t index = 0;
        for (const auto& entry : *record) {
            // Written in the list's order above, so the positions match unless a key is wrong.
            if (entry.first != defaults[index])
                throw std::logic_error("Unexpected default event parameter name. DefaultEventParamName=" + entry.first);
            ++index;
        }
    }

    // Stops endless recursion: a missing-parameter report that itself lacks a required value would
    // otherwise log another report about itself, and so on.
    const bool isMissingReport = typeid(eventObject) == typeid(Events::RequiredParamMissing);
    for (const EventParamDefinition& param : definition.EventParams) {
        std::optional<EventParamValue> value = param.GetValue(eventObject);
        // A parameter without a value gets no key in the record. A required one is reported as
        // well, but the event is still stored without it.
        if (!value) {
            if (param.Required && !isMissingReport) {
                // Finished completely before the rest of this event is read.
                Events::RequiredParamMissing missing(eventName, param.MemberName, definition.EventType ? definition.EventType->fullName : "");
                // Logged without overrides, so the report carries the present time and the current
                // session even if this event was given others. Two missing required parameters
                // produce two reports, both handed on before this event.
                LogEvent(missing);
            }
            continue;
        }
        record->set(param.ParamName, RecordValue(std::move(*value)));
    }
    // The key is written even for a definition without a hash, then with a default JsonValue.
    record->set("eventSchemaHash", definition.SchemaHash ? JSON::JsonValue(*definition.SchemaHash) : JSON::JsonValue());

    // Read once, so the session bookkeeping and the routing below agree. Ordinary events of an
    // unregistered device are also added to its session data, besides going to the production
    // store.
    const bool registered = setup.installId->IsSet();
    if (!registered) setup.unregisteredDeviceSession->AddEventLoggedData(eventName, timestamp);

    // The attribute picks the route: such events go only to the unregistered-device uploader, the
    // others to production and perhaps staging. The early return also skips EventLogged.
    if (definition.UnregisteredDeviceEventAttribute) {
        // Counted above, but an unregistered-device event of a registered device goes nowhere.
        if (registered) return;
        Pool().Run(StoreAndUploadUnregisteredAsync(setup.unregisteredDeviceUploader, record), true);
    } else {
        // Its place is known: a captured stack would cost more than the rest of the call.
        std::string encoded = JSON::MiniJSON::jsonEncode(JSON::JsonValue(record));
        // An event named level_up with the record {"a":1} would be logged as
        // VantrelAnalytics/LogEvent - 'level_up', json={"a":1}.
        constexpr std::string_view kLineStart = "VantrelAnalytics/LogEvent - '", kLineJson = "', json=";
        std::string line;
        line.reserve(kLineStart.size() + eventName.size() + kLineJson.size() + encoded.size());
        line.append(kLineStart).append(eventName).append(kLineJson).append(encoded);
        engine::Debug::Write(engine::LogType::Log, line, "  at VantrelModules::Analytics::AnalyticsEventLogger::LogEvent");
        // The production store starts at once, before anything else sees the record, so the
        // logged text is the text it stores.
        Pool().Run(StoreAndUploadAsync(setup.productionUploader, setup.stagingUploader, sendToStaging, record, std::move(encoded)), true);
    }
    // Listeners receive the same shared record that the coroutines hold, not a copy, and staging
    // may not have stored it yet, so they must not change it.
    eventLogged(eventName, definition, record);
}

// Goes by whether a staging uploader exists, not by sendToStaging, so its upload also runs for a
// user who is not selected.
Fibers::Coroutine AnalyticsEventLogger::UploadEvents() { return UploadBoth(setup.productionUploader, setup.stagingUploader); }

// The parameters are taken by value so that they live in the coroutine's frame; references to
// LogEvent's locals would dangle once it returns and the fiber resumes.
Fibers::Coroutine AnalyticsEventLogger::StoreAndUploadAsync(std::shared_ptr<AbstractEventsUploader> production,
                                                            std::shared_ptr<AbstractEventsUploader> staging, bool storeInStaging,
                                                            JSON::HashtablePtr record, std::string encoded) {
    // Storing comes before uploading, so the upload run that follows can find the new record.
    co_yield production->DoStoreEncodedEvent(record, std::move(encoded));
    // The flag is true only when the constructor found a staging uploader, so the pointer needs no
    // test. The encoded text went to production; this store works from the record.
    if (storeInStaging) co_yield staging->DoStoreEvent(record);
    co_yield nullptr;
    co_yield UploadBoth(production, staging);
}

Fibers::Coroutine AnalyticsEventLogger::UploadBoth(std::shared_ptr<AbstractEventsUploader> production,
                                                   std::shared_ptr<AbstractEventsUploader> staging) {
    // Without staging there is nothing to run side by side, so the production run is yielded
    // alone.
    if (staging) co_yield Fibers::FiberHelper::RunParallel(production->UploadEvents(), staging->UploadEvents());
    else co_yield production->UploadEvents();
}

Fibers::Coroutine AnalyticsEventLogger::StoreAndUploadUnregisteredAsync(std::shared_ptr<AbstractEventsUploader> uploader,
                                                                        JSON::HashtablePtr record) {
    // Stores first for the same reason as above; this path has no staging copy and no already
    // encoded text.
    co_yield uploader->DoStoreEvent(record);
    co_yield uploader->UploadEvents();
}

}  // namespace VantrelModules::Analytics
