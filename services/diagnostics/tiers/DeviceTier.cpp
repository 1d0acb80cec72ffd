/*
 * Resolves a device's tier and carries it to analytics and listeners. The builder loads the score
 * tables, the fallback table and the stored choice, then hands them to DeviceTier as Parts. The
 * first GetTier runs ResolveTier, which weighs the selectors against the stored choice, fills the
 * cache, reports and then raises tierChanged. SetTierAndQuit writes to storage but leaves that
 * cache alone, so the running process keeps its tier. The codec at the end turns the stored choice
 * into JSON text and back.
 */
#include "services/diagnostics/tiers/DeviceTier.h"

#include <stdexcept>

#include "core/reflection/ClassBuilder.h"
#include "runtime/config/configuration/IConfigurationRepository.h"
#include "runtime/json/JsonValue.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/prefs/SignedPrefString.h"
#include "services/analytics/events/EventClass.h"
#include "services/device/info/SystemInfo.h"

namespace VantrelModules::TieredPerformance {

namespace {

using Analytics::EventParamField;

// The one list behind both Params and Describe, so the parameters an event sends and those
// registered for it keep the same names and order. A new event field has to be added here to reach
// either.
auto SelectedMembers() {
    using E = DeviceTierSelectedEvent;
    return std::make_tuple(EventParamField("Tier", &E::Tier), EventParamField("RawModel", &E::RawModel), EventParamField("Passmark", &E::Passmark),
                           EventParamField("MappingInfo", &E::MappingInfo), EventParamField("DatabaseName", &E::DatabaseName),
                           EventParamField("Threshold", &E::Threshold));
}

// The name completes the message, as in "DeviceTier needs its stored tier".
template <class T>
void Require(const std::shared_ptr<T>& part, const char* name) {
    if (!part) throw std::invalid_argument(std::string("DeviceTier needs its ") + name);
}

// The score is 0 because a choice by hand comes from no table; the mapping and database name mark
// its origin in analytics.
Tier UserSelected(Tier::TierType tier) { return Tier(tier, DeviceToTierMappingInfo::UserMapping, 0, Tier::USER_SELECTED_DATABASE); }

}  // namespace

PersistableTierCache::PersistableTierCache(std::shared_ptr<VantrelPrefs::ILocalStorageObject<PersistableTier>> storage_)
    : storage(std::move(storage_)) {
    // Without storage the record stays at None, and later changes live only in memory.
    if (storage) persisted = storage->Load();
}

std::shared_ptr<PersistableTierCache> PersistableTierCache::OverStoredPreference() {
    auto text = std::make_shared<VantrelPrefs::SignedPrefString>(PersistableTier::SECTION, PersistableTier::KEY);
    return std::make_shared<PersistableTierCache>(std::make_shared<VantrelPrefs::LocalStorageJSONObject<PersistableTier>>(text));
}

void PersistableTierCache::SetTier(Tier::TierType tier) {
    // Compares with the record in memory, not with the storage, which is read only in the
    // constructor.
    if (persisted.tier == tier) return;
    persisted.tier = tier;
    if (storage) storage->Save(persisted);
}

// The event's own member Tier hides the type of that name inside the class, hence the qualified
// parameter type. Thresholds of 100 and 300 are sent as the single text "100, 300".
DeviceTierSelectedEvent::DeviceTierSelectedEvent(const TieredPerformance::Tier& tier, std::string rawModel)
    : Tier(std::string(TierName(tier.CurrentTier))),
      RawModel(std::move(rawModel)),
      Passmark(tier.Passmark),
      MappingInfo(std::string(MappingInfoName(tier.MappingInfo))),
      DatabaseName(tier.DatabaseName),
      Threshold(std::to_string(tier.LowerThreshold) + ", " + std::to_string(tier.UpperThreshold)) {}

std::vector<Analytics::EventParam> DeviceTierSelectedEvent::Params() const { return Analytics::ListParams(*this, SelectedMembers()); }

void DeviceTierSelectedEvent::Describe(core::reflection::Registry& registry) {
    auto builder = registry.Class<DeviceTierSelectedEvent>().Base<Analytics::AnalyticsEvent>().Attribute(kDeviceTierSelected);
    Analytics::DescribeEventParams(builder, SelectedMembers());
}

AnalyticsReporter::AnalyticsReporter(std::shared_ptr<Analytics::IAnalytics> analytics_) : analytics(std::move(analytics_)) {
    if (!analytics) throw std::invalid_argument("AnalyticsReporter needs the analytics");
}

void AnalyticsReporter::ReportDeviceTierSelected(const Tier& tier, const std::string& rawModel) {
    analytics->LogEvent(DeviceTierSelectedEvent(tier, rawModel));
}

DeviceTier::DeviceTier(Parts parts)
    : systemInfo(std::move(parts.systemInfo)),
      passmarkTierSelector(std::move(parts.passmarkTierSelector)),
      fallbackTierSelector(std::move(parts.fallbackTierSelector)),
      analyticsReporter(std::move(parts.analyticsReporter)),
      storedUserSelectedTier(std::move(parts.storedUserSelectedTier)),
      application(parts.application ? std::move(parts.application) : std::make_shared<RuntimeTools::Wrappers::EngineApplication>()),
      defaultTier(parts.defaultTier ? *parts.defaultTier : Tier::GetDefaultTier()) {
    // The checks read the members, since the parts have been moved from by now. The application
    // and the default tier need no check: the initializers above replace missing ones.
    Require(systemInfo, "system information");
    Require(passmarkTierSelector, "passmark selector");
    Require(fallbackTierSelector, "fallback selector");
    Require(analyticsReporter, "analytics reporter");
    Require(storedUserSelectedTier, "stored tier");
}

Tier DeviceTier::GetTier() {
    if (cachedTier) return *cachedTier;
    return ResolveTier();
}

// None is the signal to try the next source, so a table result of None is dropped along with its
// score and thresholds. For example, a model in no score table but listed as "HIGH" in the
// fallback table becomes High with FallbackMapping and score 0. A model unknown to both gets
// defaultTier unchanged.
Tier DeviceTier::EvaluateDefaultTier(const std::string& rawModel) {
    Tier fromPassmark = passmarkTierSelector->SelectTier(rawModel);
    if (fromPassmark.CurrentTier != Tier::TierType::None) return fromPassmark;
    const Tier::TierType fromFallback = fallbackTierSelector->SelectTier(rawModel);
    if (fromFallback != Tier::TierType::None) return Tier(fromFallback, DeviceToTierMappingInfo::FallbackMapping, 0, Tier::FALLBACK_DATABASE);
    return defaultTier;
}

Tier DeviceTier::ResolveTier() {
    const std::string rawModel = systemInfo->GetModel();
    // Runs even when a stored choice will replace the result below.
    const Tier evaluated = EvaluateDefaultTier(rawModel);
    const Tier::TierType stored = storedUserSelectedTier->GetTier();
    // The cache has to be filled before the event is raised: a listener calling GetTier on an
    // empty cache would start another evaluation, which would raise the event again.
    cachedTier = stored != Tier::TierType::None ? UserSelected(stored) : evaluated;
    // A copy: a listener may ask for the tier again, which reads the cache.
    const Tier result = *cachedTier;
    analyticsReporter->ReportDeviceTierSelected(result, rawModel);
    tierChanged.Invoke(result);
    return result;
}

void DeviceTier::SetTierAndQuit(Tier::TierType tier) {
    // On a first call GetTier evaluates and reports the current tier, so a change made then logs
    // two events: the tier in use, then the new choice. The comparison is with the tier in effect,
    // whatever its source; picking High on a device already evaluated as High stores nothing.
    if (GetTier().CurrentTier == tier) return;
    // Saved before the quit, because the choice takes effect only when the next process loads it.
    storedUserSelectedTier->SetTier(tier);
    analyticsReporter->ReportDeviceTierSelected(UserSelected(storedUserSelectedTier->GetTier()), systemInfo->GetModel());
    application->Quit();
}

void TieredPerformanceSystem::Describe(core::reflection::Registry& registry) {
    registry.Class<TieredPerformanceSystem>().Implements<Foundation::ISystem>().Field("deviceTier", &TieredPerformanceSystem::deviceTier);
}

void TieredPerformanceSystemBuilder::Describe(core::reflection::Registry& registry) {
    // The constructor types are listed in the order of the builder's own constructor parameters;
    // the two must change together.
    Foundation::RegisterSystemBuilder<TieredPerformanceSystemBuilder>(registry)
        .Constructor<std::shared_ptr<PuzzleGames::Configuration::IConfigurationManager>, std::shared_ptr<Analytics::IAnalytics>,
                     std::shared_ptr<SystemInfoHelperModule::ISystemInfo>>();
}

// The analytics has no check here because AnalyticsReporter's constructor throws without it.
// Resources and application may be left unset and get the engine's defaults.
std::shared_ptr<TieredPerformanceSystem> TieredPerformanceSystemBuilder::BuildSystem() {
    if (!configurationManager) throw std::invalid_argument("TieredPerformanceSystemBuilder needs the configuration manager");
    if (!systemInfo) throw std::invalid_argument("TieredPerformanceSystemBuilder needs the system information");
    std::shared_ptr<Configuration::IConfigurationRepositoryGetter> repository = configurationManager;
    auto configGetter = std::make_shared<PuzzleGames::Configuration::ConfigGetter<TieredPerformanceConfig>>(repository);
    auto reporter = std::make_shared<AnalyticsReporter>(analytics);
    // One loader serves the score tables and the fallback table, so WithResources redirects both.
    const TextResourceLoader loader = resources ? resources : EngineTextResources();
    PassmarkDatabasesFactory factory(configGetter, loader);
    DeviceTier::Parts parts;
    parts.systemInfo = systemInfo;
    // The tables are loaded during this call, so the factory can be a local.
    parts.passmarkTierSelector = std::make_shared<PassmarkTierSelector>(factory.CreatePrioritizedDatabases());
    parts.fallbackTierSelector = std::make_shared<FallbackTierSelector>(std::make_shared<FallbackDatabase>(loader));
    parts.analyticsReporter = reporter;
    parts.storedUserSelectedTier = PersistableTierCache::OverStoredPreference();
    parts.application = application;
    auto system = std::make_shared<TieredPerformanceSystem>();
    system->deviceTier = std::make_shared<DeviceTier>(std::move(parts));
    return system;
}

}  // namespace VantrelModules::TieredPerformance

namespace VantrelModules::VantrelPrefs {

using TieredPerformance::PersistableTier;
using TieredPerformance::Tier;

std::string JsonObjectCodec<PersistableTier>::Encode(const PersistableTier& data) {
    auto table = JSON::Hashtable::Make();
    // The enum's numeric value is the stored format: renumbering TierType would change the meaning
    // of choices already saved.
    table->set("Tier", static_cast<int>(data.tier));
    return JSON::MiniJSON::jsonEncode(JSON::JsonValue(table));
}

// Two outcomes differ here: no record at all when the text is empty or not an object, and a record
// holding None when the object has no usable "Tier".
std::optional<PersistableTier> JsonObjectCodec<PersistableTier>::Decode(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const JSON::HashtablePtr table = JSON::MiniJsonExtensions::hashtableFromJson(text);
    if (!table) return std::nullopt;
    PersistableTier record;
    const JSON::JsonValue* value = table->find("Tier");
    if (value && value->isNumber()) {
        const double number = value->asDouble();
        // Matching against the known tiers, rather than casting, keeps a fraction or an unknown
        // number from becoming an invalid enum value. A tier added to TierType must be added to
        // this list, or its stored choice reads back as None.
        for (const Tier::TierType tier : {Tier::TierType::Low, Tier::TierType::Normal, Tier::TierType::High})
            if (number == static_cast<double>(static_cast<int>(tier))) record.tier = tier;
    }
    return record;
}

}  // namespace VantrelModules::VantrelPrefs
