/*
 * Hooks the endless challenge into the quit-level display and the level databases. Build registers
 * a plugin with the quit controller and a listener for the challenge's map id, then returns the
 * system object. The plugin later decides per level whether it applies and creates the display
 * with its localised text.
 */
#include "game/mapevents/endless/client/EndlessChallengeClientSystemBuilder.h"

#include <stdexcept>

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/board/session/DatabaseLevelProxy.h"
#include "game/levels/ILevelDatabaseCollection.h"
#include "game/powers/endless/EndlessChallengeLevelDatabase.h"
#include "services/localisation/L.h"

namespace Fablewick::EndlessChallenge {

std::shared_ptr<EndlessChallengeLevelContextDisplay> AssetModel::CreateEndlessChallengeLevelContextDisplay() {
    return std::make_shared<EndlessChallengeLevelContextDisplay>();
}

EndlessChallengeLevelContextPlugin::EndlessChallengeLevelContextPlugin(std::shared_ptr<IAssetModel> assetModel) : assetModel_(std::move(assetModel)) {
    // Tests the member because the parameter has already been moved from. CreateContextDisplay
    // relies on this check when it uses the model.
    if (!assetModel_) throw std::invalid_argument("assetModel");
}

// A proxy of another kind makes the pointer cast give null, so the answer is false rather than an
// exception.
bool EndlessChallengeLevelContextPlugin::WillShowContextForLevel(const board::ILevelProxy& levelProxy) const {
    const auto* proxy = dynamic_cast<const board::DatabaseLevelProxy*>(&levelProxy);
    return proxy && powers::IsEndlessChallengeLevel(proxy->Proxy());
}

std::shared_ptr<LevelPlaying::ILevelContextDisplay> EndlessChallengeLevelContextPlugin::CreateContextDisplay(board::LevelSession&) {
    auto display = assetModel_->CreateEndlessChallengeLevelContextDisplay();
    // The asset model may return null; the text is then skipped and null is passed on to the
    // caller.
    if (display) display->SetInfoText(VantrelModules::Localization::L::Get(kInfoText));
    return display;
}

std::shared_ptr<VantrelModules::Foundation::ISystem> EndlessChallengeClientSystemBuilder::Build() {
    // Both dependencies are checked before either registration, so a missing one throws without
    // leaving the plugin registered alone.
    if (!quitLevelContextController_) throw std::invalid_argument("quitLevelContextController");
    if (!levelDatabaseCollection_) throw std::invalid_argument("levelDatabaseCollection");
    quitLevelContextController_->RegisterPlugin(std::make_shared<EndlessChallengeLevelContextPlugin>(std::make_shared<AssetModel>()));
    levelDatabaseCollection_->RegisterLevelDatabaseListener(std::string(powers::EndlessChallengeLevelDatabase::MapId));
    return std::make_shared<EndlessChallengeClientSystem>();
}

void EndlessChallengeClientSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<EndlessChallengeClientSystem>().Implements<VantrelModules::Foundation::ISystem>();
    // The constructor's argument types name the two dependencies that Build needs, so a new
    // dependency has to be added here as well.
    VantrelModules::Foundation::RegisterSystemBuilder<EndlessChallengeClientSystemBuilder>(registry)
        .Constructor<std::shared_ptr<LevelPlaying::IQuitLevelContextController>, std::shared_ptr<levels::ILevelDatabaseCollection>>();
}

}  // namespace Fablewick::EndlessChallenge
