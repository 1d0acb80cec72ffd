/*
 * Loads the map's templates by path and turns any gap in the content into a std::runtime_error
 * that names the path, so callers receive references and need no null checks. The component
 * getters answer the loaded template itself, while the buttons view is cloned for its caller. The
 * facade adds the factory that ties each content controller to the shared account and to the
 * facade.
 */
#include "game/map/core/MapFacade.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateAssets.h"
#include "game/map/core/MapContentController.h"

#include <stdexcept>
#include <string>

namespace VantrelModules::SagaCore {

using PuzzleGame::MapStreaming::FlashAtCurrentLevel;
using PuzzleGame::MapStreaming::MapAvatar;

namespace {

engine::GameObject& LoadRequired(std::string_view path) {
    engine::GameObject* loaded = engine::LoadTemplateAsset(path);
    if (!loaded) throw std::runtime_error("Missing map template: " + std::string(path));
    return *loaded;
}

// Two failures stay distinct: LoadRequired throws when the template is absent, this throws when it
// loads but lacks the component T::ClassName names.
template <class T>
T& RequiredComponent(std::string_view path) {
    T* component = LoadRequired(path).GetComponent<T>();
    if (!component) throw std::runtime_error("Map template " + std::string(path) + " has no " + std::string(T::ClassName));
    return *component;
}

}  // namespace

FlashAtCurrentLevel& AssetModel::GetFlashAtCurrentLevel() { return RequiredComponent<FlashAtCurrentLevel>(kFlashAtCurrentLevelPath); }
MapAvatar& AssetModel::GetPlayerAvatar() { return RequiredComponent<MapAvatar>(kPlayerAvatarPath); }
MapAvatar& AssetModel::GetFriendAvatar() { return RequiredComponent<MapAvatar>(kFriendAvatarPath); }

engine::GameObject& AssetModel::CreateMainMapButtonsView() {
    engine::GameObject* instance = engine::Clone(LoadRequired(kMainMapButtonsViewPath));
    if (!instance) throw std::runtime_error("Map template " + std::string(kMainMapButtonsViewPath) + " cannot be instantiated");
    return *instance;
}

MapFacade::MapFacade(std::shared_ptr<IAccount> account, std::shared_ptr<IAssetModel> assetModel, MapContentServices services,
                     MapSystemSetup setup)
    : account(std::move(account)), assetModel(std::move(assetModel)), services(std::move(services)), setup(std::move(setup)) {}

std::unique_ptr<MapContentController> MapFacade::CreateMapContentController(levels::MapIdentifier mapIdentifier) {
    // The account pointer is copied, so all controllers share one account.
    return std::make_unique<MapContentController>(std::move(mapIdentifier), account, *this);
}

}  // namespace VantrelModules::SagaCore
