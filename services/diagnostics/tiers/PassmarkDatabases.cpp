/*
 * Loads JSON tables keyed by raw model name and turns a model into a tier through them. Tables are
 * read once, when a database object is constructed; lookups afterwards touch only memory. For
 * scores, the factory builds the databases in configuration order, the query takes the first
 * usable score along with that table's thresholds, and the selector compares them. The fallback
 * path maps a model straight to a tier name. Both selectors answer None when they can't decide,
 * which lets the caller move on to another source.
 */
#include "services/diagnostics/tiers/PassmarkDatabases.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "engine/storage/Resources.h"
#include "runtime/json/JsonValue.h"
#include "runtime/json/MiniJSON.h"

namespace VantrelModules::TieredPerformance {

namespace {

// The members of a JSON object text, each through `read`; nothing for a missing resource or
// text that is not an object.
template <class Value, class Read>
std::map<std::string, Value> ReadTable(const TextResourceLoader& loader, const std::string& name, Read read) {
    // Each early return gives this empty table, so a missing file makes every model unlisted
    // instead of failing the start.
    std::map<std::string, Value> table;
    if (!loader) return table;
    const std::optional<std::string> text = loader(name);
    if (!text) return table;
    const JSON::HashtablePtr object = JSON::MiniJsonExtensions::hashtableFromJson(*text);
    if (!object) return table;
    // A member of the wrong type keeps its key with an empty value, so it still appears in the
    // table though lookups treat it as unlisted.
    for (const auto& [key, value] : *object) table.emplace(key, read(value));
    return table;
}

// Drops the fraction toward zero, so 7.9 gives 7. NaN has no integer value and becomes -1, the
// mark for an unlisted model.
int TruncateToInt(double value) {
    if (std::isnan(value)) return -1;
    // A score beyond int's range would be undefined to convert; the nearest end stands for it.
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(std::trunc(value));
}

}  // namespace

TextResourceLoader EngineTextResources() {
    return [](const std::string& name) -> std::optional<std::string> {
        std::optional<engine::TextAsset> asset = engine::Resources::LoadText(name);
        if (!asset) return std::nullopt;
        return std::move(asset->text);
    };
}

PassmarksDatabase::PassmarksDatabase(PassmarkDatabaseConfiguration databaseConfiguration_, const TextResourceLoader& loader)
    : databaseConfiguration(std::move(databaseConfiguration_)) {
    // Takes File from the member, because the parameter has already been moved from.
    passmarks = ReadTable<std::optional<double>>(loader, databaseConfiguration.File, [](const JSON::JsonValue& value) -> std::optional<double> {
        if (!value.isNumber()) return std::nullopt;
        return value.asDouble();
    });
}

int PassmarksDatabase::GetPassmark(const std::string& rawModel) {
    const auto found = passmarks.find(rawModel);
    if (found == passmarks.end() || !found->second) return -1;
    return TruncateToInt(*found->second);
}

// The configuration is read once per call, and the databases keep their own copies of its entries.
// Without a getter or a configuration the list is empty, and the selector then answers None for
// every model.
PrioritizedDatabases PassmarkDatabasesFactory::CreatePrioritizedDatabases() {
    PrioritizedDatabases databases;
    const std::shared_ptr<TieredPerformanceConfig> config = configGetter ? configGetter->Get() : nullptr;
    if (!config) return databases;
    for (const PassmarkDatabaseConfiguration& entry : config->GetAll()) databases.push_back(std::make_shared<PassmarksDatabase>(entry, loader));
    return databases;
}

DevicePassmarkQueryResult DevicePassmarkQuery::Execute() const {
    for (const auto& database : databases) {
        if (!database) continue;
        const int passmark = database->GetPassmark(deviceModel);
        // Only -1 passes the model on to the next table; a score of 0 counts as found and ends the
        // search.
        if (passmark == -1) continue;
        const PassmarkDatabaseConfiguration& configuration = database->GetConfiguration();
        // Score and thresholds come from the same table, so each table can use its own scale.
        return {passmark, configuration.ThresholdLowToNormal, configuration.ThresholdNormalToHigh, configuration.File};
    }
    return {};
}

Tier PassmarkTierSelector::SelectTier(const std::string& rawModel) {
    // The query holds a reference to the selector's list, which outlives this temporary.
    const DevicePassmarkQueryResult result = DevicePassmarkQuery(rawModel, passmarksDatabases).Execute();
    const int p = result.Passmark;
    const int low = result.LowThreshold;
    const int high = result.HighThreshold;
    Tier::TierType tier = Tier::TierType::None;
    // With thresholds 100 and 300, a score of 300 gives High, 100 gives Low and 101 gives Normal.
    // High is tested first, so it wins if the two ranges overlap. For an unlisted model both
    // thresholds are -1, which turns both rules off; without the check for at least 1, its score
    // of -1 would pass the High test.
    if (high >= 1 && p >= high) tier = Tier::TierType::High;
    else if (low >= 1 && p <= low) tier = Tier::TierType::Low;
    else if (p > 0) tier = Tier::TierType::Normal;
    Tier selected(tier, DeviceToTierMappingInfo::PassmarkMapping, p, result.DatabaseName);
    selected.LowerThreshold = low;
    selected.UpperThreshold = high;
    return selected;
}

FallbackDatabase::FallbackDatabase(const TextResourceLoader& loader) {
    rawModelsToTiers = ReadTable<std::optional<std::string>>(loader, RESOURCE_NAME, [](const JSON::JsonValue& value) -> std::optional<std::string> {
        if (const std::string* text = value.tryString()) return *text;
        return std::nullopt;
    });
}

// A listed "normal" ends as None, so DeviceTier goes on to its default tier for that model.
Tier::TierType FallbackTierSelector::SelectTier(const std::string& rawModel) {
    if (!database) return Tier::TierType::None;
    const RawModelToTierTable& table = database->GetRawModelsToTiers();
    const auto found = table.find(rawModel);
    if (found == table.end() || !found->second) return Tier::TierType::None;
    std::string lower = *found->second;
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "low") return Tier::TierType::Low;
    if (lower == "high") return Tier::TierType::High;
    return Tier::TierType::None;
}

}  // namespace VantrelModules::TieredPerformance
