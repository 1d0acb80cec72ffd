/*
 * Finds the settings, placement and prefab of a map among several sources: a theme bundle laid
 * over the map, the map's consumed downloaded bundle, and the assets built into the game. Built-in
 * settings are read once at construction, while settings from a downloaded bundle are cached at
 * first use. UpdateLevelDatabasesIfAvailable moves waiting bundles into use and drops the settings
 * cached from the ones before. The managed bundles and both settings caches are keyed by the map's
 * text, so a listener's name must equal that text.
 */
#include "game/map/streaming/content/MapStreamerCollection.h"

#include "core/logging/ILogCategory.h"
#include "core/logging/Log.h"
#include "engine/console/StackTrace.h"
#include "engine/scene/TemplateAssets.h"
#include "engine/storage/Resources.h"
#include "runtime/util/assets/AssetPathUtility.h"

#include <stdexcept>

namespace VantrelModules::PuzzleGame::MapStreaming {

namespace {
const VantrelLogging::NamedLogCategory kLog{"MapStreaming"};
using State = Content::ManagedAssetbundle::State;
// Follows the map's text to form the asset name: "Main" gives "MainMapViewSetup".
constexpr std::string_view kSetupSuffix = "MapViewSetup";
}  // namespace

std::shared_ptr<MapStreamerCollection> MapStreamerCollection::Make(std::shared_ptr<Content::IManagedAssetBundleManager> assetBundleManager,
                                                                   std::shared_ptr<IMapStreamingAnalytics> analytics) {
    auto collection = std::make_shared<MapStreamerCollection>(std::move(assetBundleManager), std::move(analytics));
    // Registration passes weak_from_this(), which is still empty inside the constructor, so it has
    // to wait until make_shared has returned. A collection built without Make has no "Main"
    // listener.
    collection->RegisterLevelDatabaseListener("Main");
    return collection;
}

MapStreamerCollection::MapStreamerCollection(std::shared_ptr<Content::IManagedAssetBundleManager> assetBundleManager,
                                             std::shared_ptr<IMapStreamingAnalytics> analytics)
    : assetBundleManager(std::move(assetBundleManager)), analytics(std::move(analytics)) {
    LoadBuiltInSettings();
}

// Broken settings are logged and skipped, and the rest still load. A placement that is missing or
// broken doesn't stop its settings from being cached.
void MapStreamerCollection::LoadBuiltInSettings() {
    for (const engine::TextAsset& asset : engine::Resources::LoadAll(kSettingsResourceFolder)) {
        std::string error;
        auto settings = MapSettings::FromText(asset.text, &error);
        if (!settings) {
            VantrelLogging::Log::Error(kLog, [&] { return "Map settings " + asset.path + " are broken: " + error; });
            continue;
        }
        if (!settings->mapSetupAssetName.empty())
            if (auto setup = engine::Resources::LoadText(settings->mapSetupAssetName))
                settings->mapSetupAsset = MapViewSetup::FromText(setup->text);
        // Assets load in name order, so the later one replaces the earlier.
        cachedResourceMapSettings[settings->identifier.ToString()] = std::move(settings);
    }
}

std::shared_ptr<engine::AssetBundle> MapStreamerCollection::ConsumedBundleOf(const levels::MapIdentifier& map) const {
    const auto managed = managedLevelDatabaseBundles.find(map.ToString());
    if (managed == managedLevelDatabaseBundles.end() || !managed->second) return nullptr;
    const Content::ManagedAssetbundle& bundle = *managed->second;
    // A bundle counts only while it is consumed, present and still loaded. In all other cases the
    // lookups go on as if the map had no download.
    if (bundle.CurrentState() != State::CONSUMED || !bundle.AssetBundle() || bundle.AssetBundle()->IsUnloaded()) return nullptr;
    return bundle.AssetBundle();
}

std::shared_ptr<MapViewSetup> MapStreamerCollection::SetupFromBundle(const std::shared_ptr<engine::AssetBundle>& bundle,
                                                                     std::string_view assetName) {
    const auto asset = bundle->LoadAsset(assetName);
    if (!asset) return nullptr;
    std::string error;
    auto setup = MapViewSetup::FromText(asset->text, &error);
    if (!setup) {
        VantrelLogging::Log::Error(kLog, [&] { return "Placement " + std::string(assetName) + " in " + bundle->name() + " is broken: " + error; });
        return nullptr;
    }
    // Records the source bundle in the setup; a placement read from the built-in resources doesn't
    // get this.
    setup->AssetBundle = bundle;
    return setup;
}

std::shared_ptr<MapSettings> MapStreamerCollection::SettingsFromBundle(const engine::AssetBundle& bundle, std::string_view assetName) {
    const auto asset = bundle.LoadAsset(assetName);
    if (!asset) return nullptr;
    std::string error;
    auto settings = MapSettings::FromText(asset->text, &error);
    if (!settings) {
        VantrelLogging::Log::Error(kLog, [&] { return "Map settings " + std::string(assetName) + " in " + bundle.name() + " are broken: " + error; });
        return nullptr;
    }
    // The placement is looked up in the bundle that held the settings, so the two come from the
    // same download.
    if (!settings->mapSetupAssetName.empty())
        if (auto setup = bundle.LoadAsset(settings->mapSetupAssetName)) settings->mapSetupAsset = MapViewSetup::FromText(setup->text);
    return settings;
}

// Sources are tried in order: theme, cached bundle settings, consumed bundle, built-in. A theme's
// asset is named after the theme map, not the map asked for, and one without usable settings falls
// through to the next source. Theme settings are parsed on each call and not cached, so removing a
// theme takes effect at the next call.
std::shared_ptr<MapSettings> MapStreamerCollection::GetMapSettingsFromMapIdentifier(const levels::MapIdentifier& map) {
    if (const auto theme = themeAssetBundles.find(map); theme != themeAssetBundles.end() && theme->second.second)
        if (auto settings = SettingsFromBundle(*theme->second.second, MapSettings::GetAssetName(theme->second.first))) return settings;
    // This comes before the check of the bundle's state, so a cached entry keeps answering until
    // ConsumeLevelDatabaseBundleIfAvailable erases it.
    if (const auto cached = cachedBundledMapSettings.find(map.ToString()); cached != cachedBundledMapSettings.end()) return cached->second;
    if (const auto bundle = ConsumedBundleOf(map)) {
        const std::string assetName = MapSettings::GetAssetName(map);
        if (auto settings = SettingsFromBundle(*bundle, assetName)) {
            cachedBundledMapSettings[map.ToString()] = settings;
            return settings;
        }
        // Reached when the settings are absent and also when they are broken. Nothing is cached
        // then, so each further call reports again before it falls back to the built-in settings.
        if (analytics) analytics->LogClientError(std::string(kMissingBundledSettings), engine::CaptureStackTrace(), assetName);
    }
    const auto builtIn = cachedResourceMapSettings.find(map.ToString());
    return builtIn == cachedResourceMapSettings.end() ? nullptr : builtIn->second;
}

// Unlike the settings, the placement comes from the first source that exists: if a theme or
// consumed bundle lacks it, the answer is null and no later source is tried. Each call parses the
// text anew and gives the caller a fresh object.
std::shared_ptr<MapViewSetup> MapStreamerCollection::GetMapViewSetupFromMapIdentifier(const levels::MapIdentifier& map) {
    if (const auto theme = themeAssetBundles.find(map); theme != themeAssetBundles.end() && theme->second.second)
        return SetupFromBundle(theme->second.second, theme->second.first.ToString() + std::string(kSetupSuffix));
    if (const auto bundle = ConsumedBundleOf(map)) return SetupFromBundle(bundle, map.ToString() + std::string(kSetupSuffix));
    // The resource folder of the placement assets is the root: the name is the path.
    const auto asset = engine::Resources::LoadText(map.ToString() + std::string(kSetupSuffix));
    if (!asset) return nullptr;
    std::string error;
    auto setup = MapViewSetup::FromText(asset->text, &error);
    if (!setup) VantrelLogging::Log::Error(kLog, [&] { return "Placement " + asset->path + " is broken: " + error; });
    return setup;
}

// Looks at the built-in settings alone, so themes and downloads don't change the prefab. A map
// without built-in settings throws instead of giving null, so callers must know the map is built
// in.
engine::GameObject* MapStreamerCollection::GetMapRuntimeRoot(const levels::MapIdentifier& map) {
    const auto builtIn = cachedResourceMapSettings.find(map.ToString());
    if (builtIn == cachedResourceMapSettings.end() || !builtIn->second)
        throw std::out_of_range("No built-in map settings for the map " + map.ToString());
    return engine::LoadTemplateAsset(RuntimeTools::AssetPathUtility::AssetPathToResourcePath(builtIn->second->autogeneratedMapPrefabPath));
}

void MapStreamerCollection::RegisterLevelDatabaseListener(const std::string& name) {
    // A second registration under the same name does nothing. Without a manager no entry is made,
    // and the map then lives on its theme and built-in assets.
    if (managedLevelDatabaseBundles.count(name) || !assetBundleManager) return;
    managedLevelDatabaseBundles[name] = assetBundleManager->RegisterManagedAssetBundleHandler(name, weak_from_this());
}

void MapStreamerCollection::AddThemeAssetBundle(const levels::MapIdentifier& map, const levels::MapIdentifier& themeMap,
                                                std::shared_ptr<engine::AssetBundle> assetBundle) {
    // A map that already has a theme keeps it, as try_emplace doesn't overwrite. To swap themes,
    // call RemoveThemeAssetBundle first.
    themeAssetBundles.try_emplace(map, themeMap, std::move(assetBundle));
}

void MapStreamerCollection::RemoveThemeAssetBundle(const levels::MapIdentifier& map) { themeAssetBundles.erase(map); }

void MapStreamerCollection::UpdateLevelDatabasesIfAvailable() {
    // The names are copied first, so the loop doesn't depend on the map of bundles staying
    // unchanged while a bundle is being consumed.
    std::vector<std::string> names;
    for (const auto& [name, bundle] : managedLevelDatabaseBundles) names.push_back(name);
    for (const std::string& name : names) ConsumeLevelDatabaseBundleIfAvailable(name);
}

void MapStreamerCollection::ConsumeLevelDatabaseBundleIfAvailable(const std::string& name) {
    const auto managed = managedLevelDatabaseBundles.find(name);
    if (managed == managedLevelDatabaseBundles.end() || !managed->second) return;
    // An own shared pointer keeps the bundle alive through ConsumeChanges, even if its entry were
    // replaced meanwhile.
    const std::shared_ptr<Content::ManagedAssetbundle> bundle = managed->second;
    switch (bundle->CurrentState()) {
        case State::UNAVAILABLE:
            // With the cached settings gone, the next lookup no longer answers from the lost
            // bundle and can reach the built-in settings.
            cachedBundledMapSettings.erase(name);
            break;
        case State::AWAITING_CONSUMPTION:
            // The settings cached from the bundle this one replaces would otherwise hide it for good.
            cachedBundledMapSettings.erase(name);
            bundle->ConsumeChanges(false);
            break;
        // In the other states nothing is waiting, so the cached settings stay valid and are kept.
        default:
            break;
    }
}

}  // namespace VantrelModules::PuzzleGame::MapStreaming
