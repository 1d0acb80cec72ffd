/*
 * Binds the boosters' live-ops metadata, saved instance state and configuration section to their
 * JSON keys through reflection, and reads the setup asset by hand. The asset's text goes through
 * one parser that drops entries it cannot use and keeps the others in file order, so a later
 * lookup by type finds the earliest one. Input of the wrong shape gives fewer definitions, or
 * none, and the checks here raise no error for it.
 */
#include "game/inventory/scheduled/ScheduledBoosterData.h"

#include "core/reflection/Registry.h"
#include "engine/storage/Resources.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonAttributes.h"
#include "runtime/json/MiniJSON.h"

namespace VantrelModules::ScheduledBoosters {

void ScheduledBoosterMetaData::Describe(core::reflection::Registry& registry) {
    using M = ScheduledBoosterMetaData;
    // The first key differs from its member's name, so the string is what ties it to the
    // dashboard's data: the member can be renamed freely, the key cannot.
    FM::DescribeCustomData<M, FM::FeatureMetaData>(registry)
        .Property("ScheduledBoosterType", &M::ScheduledBoosterType, JsonSerializable("LimitedAvailabilityBoosterType"))
        .Property("BoosterPrice", &M::BoosterPrice, JsonSerializable("BoosterPrice"));
}

void ScheduledBoosterInstanceCustomData::Describe(core::reflection::Registry& registry) {
    using I = ScheduledBoosterInstanceCustomData;
    // Saved states carry the count under this short key; with another key, counts already saved
    // would no longer be read.
    FM::DescribeCustomData<I, FM::FeatureInstanceCustomData>(registry).Property("NumberOfBoostersUsed", &I::NumberOfBoostersUsed,
                                                                              JsonSerializable("nbu"));
}

void ScheduledBoosterConfig::Describe(core::reflection::Registry& registry) {
    using C = ScheduledBoosterConfig;
    Vantrel::RegisterConfigSection<C>(registry, std::string(SectionName)).BUBBLES_JSON_PROPERTY(C, FeatureNotificationSettings);
}

namespace {

std::optional<ScheduledBoosterLocation> LocationNamed(const JSON::JsonValue& value) {
    // The place may be given as a number or as a name. The range is checked before the cast, so 1
    // gives InGame while 3 gives none instead of an enum value without a name.
    if (value.isNumber()) {
        const int number = value.asInt();
        if (number >= 0 && number <= 2) return static_cast<ScheduledBoosterLocation>(number);
        return std::nullopt;
    }
    const std::string name = value.isString() ? value.asString() : std::string();
    if (name == "PreGame") return ScheduledBoosterLocation::PreGame;
    if (name == "InGame") return ScheduledBoosterLocation::InGame;
    if (name == "PostGame") return ScheduledBoosterLocation::PostGame;
    return std::nullopt;
}

// A value that is not a string reads as empty text, so callers test only the fields they require.
std::string TextOf(const JSON::HashtablePtr& table, const char* key) {
    const JSON::JsonValue value = table->get(key);
    return value.isString() ? value.asString() : std::string();
}

}  // namespace

ScheduledBoosterDefinitions ScheduledBoosterDefinitions::FromJson(const std::string& text) {
    std::vector<ScheduledBoosterDefinition> definitions;
    const JSON::JsonValue root = JSON::MiniJSON::jsonDecode(text);
    if (!root.isHashtable()) return ScheduledBoosterDefinitions(std::move(definitions));
    const JSON::JsonValue list = root.asHashtable()->get("definitions");
    if (!list.isArrayList()) return ScheduledBoosterDefinitions(std::move(definitions));
    for (const JSON::JsonValue& entry : *list.asArrayList()) {
        if (!entry.isHashtable()) continue;
        const JSON::HashtablePtr table = entry.asHashtable();
        ScheduledBoosterDefinition definition;
        definition.type.ID = TextOf(table, "type");
        const auto location = LocationNamed(table->get("location"));
        // Only the type and the place are required; the icon and prefab names may stay empty. An
        // entry with type "Paintbrush" and location 3 is skipped, and the loop goes on with the
        // next.
        if (definition.type.ID.empty() || !location) continue;
        definition.location = *location;
        definition.icon = TextOf(table, "icon");
        definition.boosterLargerIconPrefab = TextOf(table, "boosterLargerIconPrefab");
        definition.boosterInfoPrefab = TextOf(table, "boosterInfoPrefab");
        if (const JSON::JsonValue logic = table->get("listOfBoosterLogic"); logic.isArrayList())
            for (const JSON::JsonValue& name : *logic.asArrayList())
                if (name.isString()) definition.listOfBoosterLogic.push_back(name.asString());
        definitions.push_back(std::move(definition));
    }
    return ScheduledBoosterDefinitions(std::move(definitions));
}

ScheduledBoosterDefinitions ScheduledBoosterDefinitions::FromSetupAsset(std::string_view resourcePath) {
    const auto text = engine::Resources::LoadText(resourcePath);
    return text ? FromJson(text->text) : ScheduledBoosterDefinitions({});
}

std::optional<ScheduledBoosterDefinition> ScheduledBoosterDefinitions::GetDefinition(const std::string& type) const {
    // Duplicates are kept by the parser, so the order in the asset decides which one wins here.
    // The caller gets a copy.
    for (const auto& definition : definitions_)
        if (definition.type.ID == type) return definition;
    return std::nullopt;
}

void DescribeScheduledBoosterData(core::reflection::Registry& registry) {
    ScheduledBoosterMetaData::Describe(registry);
    ScheduledBoosterInstanceCustomData::Describe(registry);
    ScheduledBoosterConfig::Describe(registry);
}

}  // namespace VantrelModules::ScheduledBoosters
