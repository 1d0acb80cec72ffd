/*
 * Assembles the live version system and exposes it to console commands and to the reflection
 * registry. A build creates the configuration getter and the manager, then shares both with the
 * static members of Commands, so the commands act on the same objects as the system. Before a
 * build or after a reset those members are empty, and the commands return empty text without doing
 * anything.
 */
#include "game/progression/liveops/liveversion/LiveVersionSystemBuilder.h"

#include "game/progression/liveops/liveversion/LiveVersionUpdateManager.h"

#include <stdexcept>

#include "core/logging/GameLog.h"
#include "core/reflection/ClassBuilder.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "engine/scene/TemplateAssets.h"

namespace VantrelModules::LiveVersion {

// Gives a fresh clone on each call and leaves the loaded template itself untouched; null when the
// template does not load.
engine::GameObject* AssetModel::CreateLiveVersionUpdateView() {
    engine::GameObject* asset = engine::LoadTemplateAsset(kUpdateViewTemplate);
    return asset ? engine::Clone(*asset) : nullptr;
}

LiveVersionSystemBuilder::LiveVersionSystemBuilder(std::shared_ptr<PuzzleGames::Configuration::IConfigurationManager> configManager,
                                                   std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainLevels,
                                                   std::shared_ptr<IStoreLauncher> storeLauncher)
    : configManager(std::move(configManager)), mainLevels(std::move(mainLevels)), storeLauncher(std::move(storeLauncher)) {}

// A missing progression is caught by the manager's constructor, which throws before the console
// commands are touched. The store launcher may be null.
std::shared_ptr<LiveVersionSystem> LiveVersionSystemBuilder::BuildSystem() {
    if (!configManager) throw std::invalid_argument("LiveVersionSystemBuilder needs the configuration manager");
    auto configGetter = std::make_shared<PuzzleGames::Configuration::ConfigGetter<LiveVersionConfig>>(configManager);
    auto manager = std::make_shared<LiveVersionManager>(configGetter, mainLevels, storeLauncher);
    // The commands receive a copy of the manager pointer, so this must come before the pointer is
    // moved into the system below.
    SetupConsoleCommands(manager, configGetter);
    auto system = std::make_shared<LiveVersionSystem>();
    system->liveVersionManager = std::move(manager);
    system->assetModel = std::make_shared<AssetModel>();
    return system;
}

// The static members share ownership, so the manager and the getter outlive the system until a
// reset or another build replaces them.
void LiveVersionSystemBuilder::SetupConsoleCommands(std::shared_ptr<ILiveVersionManager> liveVersionManager,
                                                    std::shared_ptr<LiveVersionManager::ConfigGetter> configGetter) {
    Commands::liveVersionManager = std::move(liveVersionManager);
    Commands::configGetter = std::move(configGetter);
}

void LiveVersionSystemBuilder::ResetConsoleCommands() { Commands::Reset(); }

std::shared_ptr<ILiveVersionManager> Commands::liveVersionManager;
std::shared_ptr<LiveVersionManager::ConfigGetter> Commands::configGetter;

namespace {

// Returns the text it logs, so a command can log its answer and hand it to the console in one
// expression.
std::string LogDebug(std::string text) {
    VantrelLogger::Log::Debug(Commands::category, [&] { return text; });
    return text;
}

std::string YesOrNo(bool yes) { return LogDebug(yes ? "Yes" : "No"); }

}  // namespace

std::string Commands::DoesVersionNeedUpdating() {
    return liveVersionManager ? YesOrNo(liveVersionManager->DoesVersionNeedUpdating()) : std::string();
}

// The result is empty whether or not a store page was opened, so it tells the caller nothing about
// success.
std::string Commands::OpenStorePage() {
    if (liveVersionManager) liveVersionManager->OpenStorePage();
    return {};
}

std::string Commands::IsAllowedToNotify() { return liveVersionManager ? YesOrNo(liveVersionManager->IsAllowedToNotify()) : std::string(); }

// Reads the section directly, without the manager. A configured 120 gives "ConfigVersionNumber =
// 120"; a missing getter or section gives empty text and logs nothing.
std::string Commands::PrintConfigVersionNumber() {
    const auto config = configGetter ? configGetter->Get() : nullptr;
    return config ? LogDebug("ConfigVersionNumber = " + std::to_string(config->VersionNumber)) : std::string();
}

void LiveVersionSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Interface<ILiveVersionManager>();
    registry.Class<LiveVersionManager>("VantrelModules.LiveVersion.LiveVersionManager").Implements<ILiveVersionManager>();
    registry.Interface<IAssetModel>();
    registry.Class<AssetModel>().Implements<IAssetModel>();
    registry.Interface<IStoreLauncher>();
    registry.Class<LiveVersionSystem>()
        .Implements<Foundation::ISystem>()
        .Field("liveVersionManager", &LiveVersionSystem::liveVersionManager)
        .Field("assetModel", &LiveVersionSystem::assetModel);
    // The type list must match the parameters of the builder's constructor in number and order, so
    // a change there has to be repeated here.
    Foundation::RegisterSystemBuilder<LiveVersionSystemBuilder>(registry)
        .Constructor<std::shared_ptr<PuzzleGames::Configuration::IConfigurationManager>,
                     std::shared_ptr<PuzzleGame::MainLevels::IMainProgression>, std::shared_ptr<IStoreLauncher>>();
}

void RegisterLiveVersionTypes(core::reflection::Registry& registry) {
    LiveVersionConfig::Describe(registry);
    LiveVersionSystemBuilder::Describe(registry);
    // The boot registers the update prompt under its class.
    registry.Class<LiveVersionUpdateManager>().Implements<placements::IMapPopup>();
}

// Drops just the references held by the commands; a system that still holds the manager keeps it
// alive.
void Commands::Reset() {
    liveVersionManager.reset();
    configGetter.reset();
}

}  // namespace VantrelModules::LiveVersion
