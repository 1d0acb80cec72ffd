/*
 * Keeps the install's attribution as stored JSON text and fills it from the registered partners.
 * An attribution raised by a partner goes through the subscription made in Register to the cache,
 * which replaces its copy, saves it and then raises its own event. The JSON conversions are what
 * the store writes and reads, by way of the codec in the header. The system builder stacks text,
 * store, cache and registry on one another. The conversion-value event stands apart from that
 * path.
 */
#include "services/analytics/external/MeasurementPartners.h"

#include <algorithm>

#include "core/reflection/ClassBuilder.h"
#include "runtime/json/JsonValue.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/prefs/SignedPrefString.h"
#include "services/analytics/events/EventClass.h"

namespace VantrelModules::Analytics {

namespace {

using Field = std::optional<std::string> PersistableAttribution::*;
// Pairs a JSON key with a pointer to member, so that writing and reading walk one table and cannot
// disagree on a key.
struct FieldKey {
    const char* key;
    Field field;
};
// These keys are the saved form: after a rename, FromJson would read that field of an older record
// as absent. A field with no row here is neither saved nor loaded.
constexpr FieldKey kFields[] = {
    {"network", &PersistableAttribution::Network},   {"adgroup", &PersistableAttribution::Adgroup},
    {"campaign", &PersistableAttribution::Campaign}, {"creative", &PersistableAttribution::Creative},
    {"clickLabel", &PersistableAttribution::ClickLabel},
};

}  // namespace

std::string PersistableAttribution::ToJson() const {
    JSON::Hashtable table;
    for (const FieldKey& f : kFields) {
        // Tests the optional, not its text: a present but empty text is still written.
        if (this->*f.field) table.set(f.key, *(this->*f.field));
    }
    return JSON::MiniJsonExtensions::toJson(JSON::JsonValue(std::make_shared<JSON::Hashtable>(std::move(table))));
}

std::optional<PersistableAttribution> PersistableAttribution::FromJson(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const JSON::HashtablePtr table = JSON::MiniJsonExtensions::hashtableFromJson(text);
    if (!table) return std::nullopt;
    PersistableAttribution attribution;
    for (const FieldKey& f : kFields) {
        // A missing key leaves its field absent and unknown keys are never looked at, so
        // {"network":"a","creative":5} gives a record with only Network set, and {} gives a record
        // with nothing set rather than none.
        if (const JSON::JsonValue* value = table->find(f.key)) {
            if (const std::string* textValue = value->tryString()) attribution.*f.field = *textValue;
        }
    }
    return attribution;
}

PersistableAttributionCache::PersistableAttributionCache(std::shared_ptr<VantrelPrefs::ILocalStorageObject<PersistableAttribution>> store)
    : store(std::move(store)) {
    // The parameter of the same name has been moved from by now, so this-> is needed to reach the
    // member.
    if (this->store && this->store->Exists()) attribution = this->store->Load();
}

void PersistableAttributionCache::SetAttribution(const PersistableAttribution& value) {
    // Copy, save, raise, in that order, so that a handler calling GetAttribution gets the new
    // record. An equal value is saved and raised again. Without a store the record lives in memory
    // only.
    attribution = value;
    if (store) store->Save(attribution);
    attributionChanged();
}

void MobileMeasurementPartnerRegistry::Register(std::shared_ptr<IMobileMeasurementPartner> partner) {
    // Compares pointers, not names. A second subscription to one partner would save and raise each
    // of its attributions twice.
    if (!partner || std::find(partners.begin(), partners.end(), partner) != partners.end()) return;
    // The registry owns the cache and the subscription, and drops the subscription first.
    IPersistableAttributionCache* target = cache.get();
    // Members are destroyed in reverse order of declaration, so subscriptions must stay declared
    // after cache for this raw pointer to hold.
    subscriptions.push_back(partner->AttributionReceived().Subscribe([target](const PersistableAttribution& received) {
        if (target) target->SetAttribution(received);
    }));
    partners.push_back(std::move(partner));
}

std::shared_ptr<MobileMeasurementPartnerSystem> MobileMeasurementPartnerSystemBuilder::BuildSystem() {
    // Section and Key locate the saved text; changing either leaves an existing attribution
    // unread.
    auto text = std::make_shared<VantrelPrefs::SignedPrefString>(Section, Key);
    auto store = std::make_shared<VantrelPrefs::LocalStorageJSONObject<PersistableAttribution>>(text);
    auto cache = std::make_shared<PersistableAttributionCache>(store);
    auto system = std::make_shared<MobileMeasurementPartnerSystem>();
    system->mobileMeasurementPartnerRegistry = std::make_shared<MobileMeasurementPartnerRegistry>(cache);
    // The same cache the registry feeds, so readers of this field see what the partners report.
    system->persistableAttributionCache = cache;
    return system;
}

void MobileMeasurementPartnerSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<MobileMeasurementPartnerSystem>()
        .Implements<Foundation::ISystem>()
        .Field("mobileMeasurementPartnerRegistry", &MobileMeasurementPartnerSystem::mobileMeasurementPartnerRegistry)
        .Field("persistableAttributionCache", &MobileMeasurementPartnerSystem::persistableAttributionCache);
    Foundation::RegisterSystemBuilder<MobileMeasurementPartnerSystemBuilder>(registry).Constructor<>();
}

namespace {
// Shared by Params and Describe, which keeps the logged parameters and the reflected ones the
// same.
auto ConversionMembers() {
    using E = SKAdNetworkConversionValueUpdatedEvent;
    return std::make_tuple(EventParamField("ConversionValue", &E::ConversionValue), EventParamField("Provider", &E::Provider));
}
}  // namespace

SKAdNetworkConversionValueUpdatedEvent::SKAdNetworkConversionValueUpdatedEvent(int conversionValue, std::string provider)
    : ConversionValue(conversionValue), Provider(std::move(provider)) {}

std::vector<EventParam> SKAdNetworkConversionValueUpdatedEvent::Params() const { return ListParams(*this, ConversionMembers()); }

void SKAdNetworkConversionValueUpdatedEvent::Describe(core::reflection::Registry& registry) {
    auto builder = registry.Class<SKAdNetworkConversionValueUpdatedEvent>()
                       .Base<BasicEvent>()
                       .Attribute(kEvent)
                       .Attribute(VantrelModules::VantrelAnalyticsModule::EventCategoryAttribute{kCategory});
    DescribeEventParams(builder, ConversionMembers());
}

}  // namespace VantrelModules::Analytics
