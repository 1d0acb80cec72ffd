// The choice between the stored download and the built-in configuration document.
#include "runtime/config/configuration/ConfigurationLocator.h"

#include "core/logging/Log.h"
#include "engine/storage/Resources.h"
#include "runtime/config/configuration/ConfigurationLogCategory.h"
#include "runtime/json/MiniJSON.h"

namespace VantrelModules::Configuration {

// Picks the document the configuration is built from. ConfigurationLocator prefers the stored copy
// and falls back to the getter's built-in one, while ForceLocalConfigurationLocator goes straight
// to the built-in one. Either way a null table may reach ConfigurationData, which turns it into an
// empty document, so callers get an object to query even when both sources fail.
JSON::HashtablePtr DefaultConfigurationRuntimeGetter::Get() {
    std::optional<engine::TextAsset> asset = engine::Resources::LoadText(RESOURCE_PATH);
    if (!asset) {
        VantrelLogging::Log::Error(Logging::LogCategory::Instance,
                                   [] { return std::string("Built-in configuration is missing: ") + RESOURCE_PATH; });
        return nullptr;
    }
    // A byte order mark is not part of the JSON grammar, so it is skipped ahead of the strict
    // decode.
    std::optional<JSON::JsonValue> document =
        JSON::MiniJSON::jsonDecodeStrict(JSON::MiniJSON::skipByteOrderMark(asset->text));
    // Valid JSON is not enough: a top-level array such as [1, 2] is refused here, since sections
    // are looked up by key.
    if (!document || !document->isHashtable()) {
        VantrelLogging::Log::Error(Logging::LogCategory::Instance,
                                   [] { return std::string("Built-in configuration is not a JSON object: ") + RESOURCE_PATH; });
        return nullptr;
    }
    return document->asHashtable();
}

ConfigurationLocator::ConfigurationLocator(std::shared_ptr<IPersistentConfiguration> persistentConfiguration,
                                           std::shared_ptr<IDefaultConfigurationGetter> defaultConfigurationGetter)
    : persistentConfiguration(std::move(persistentConfiguration)),
      defaultConfigurationGetter(std::move(defaultConfigurationGetter)) {}

std::shared_ptr<IConfigurationData> ConfigurationLocator::GetConfigurationData() {
    JSON::HashtablePtr table;
    if (persistentConfiguration->Exists()) table = persistentConfiguration->Get();
    // Tests the table rather than the result of Exists, so a stored copy that gives nothing at Get
    // still falls back.
    if (!table) table = defaultConfigurationGetter->Get();
    return std::make_shared<ConfigurationData>(std::move(table));
}

std::shared_ptr<IConfigurationData> ForceLocalConfigurationLocator::GetConfigurationData() {
    return std::make_shared<ConfigurationData>(defaultConfigurationGetter->Get());
}

}  // namespace VantrelModules::Configuration
