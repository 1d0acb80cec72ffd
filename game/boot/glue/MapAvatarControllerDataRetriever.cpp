/*
 * Gathers what the avatar controller needs from managers in the repository, the streamer of one
 * map view, the tuning data and a function given at construction. Except for the move curve, which
 * is kept after its first load, the answers are fetched anew at every call. A missing VIP manager,
 * dot or function gives a neutral value such as false or 0, but a missing account or image updater
 * throws.
 */
#include "game/boot/glue/MapAvatarControllerDataRetriever.h"

#include "core/bootstrap/ManagerRepository.h"
#include "engine/scene/Engine.h"
#include "game/board/setup/TuningAssetsJson.h"
#include "game/map/streaming/content/MapAssets.h"
#include "services/sync/settings/PublicUserSettings.h"
#include "services/sync/settings/UserSettingsManager.h"
#include "ui/toolkit/panels/UIScrollablePanel.h"

namespace Fablewick {

using VantrelModules::Foundation::ManagerRepository;
namespace MapStreaming = VantrelModules::PuzzleGame::MapStreaming;

MapAvatarControllerDataRetriever::MapAvatarControllerDataRetriever(MapStreaming::MapStreamer& mapStreamer,
                                                                   std::function<int()> getFarthestUnlockedLevelFunction)
    : mapStreamer(mapStreamer), getFarthestUnlockedLevelFunction(std::move(getFarthestUnlockedLevelFunction)) {}

std::optional<MapAvatarControllerDataRetriever::CloudUser> MapAvatarControllerDataRetriever::GetCachedMe() { return Account()->GetCloudUser(); }

std::string MapAvatarControllerDataRetriever::GetCloudDeviceId() {
    std::shared_ptr<IAccount> account = Account();
    if (!account->HasValidCloudDevice()) return {};
    // Covers a device reported as valid whose id is absent.
    return account->GetCloudDeviceId().value_or(std::string());
}

bool MapAvatarControllerDataRetriever::GetVIPStatusForCloudUser(const CloudUser* cloudUser) {
    if (!cloudUser) return false;
    auto friendSettings = Vantrel::UserSettingsManager::GetFriend<Vantrel::PublicUserSettings>(*cloudUser);
    return friendSettings && friendSettings->UserIsVip;
}

bool MapAvatarControllerDataRetriever::IsPlayerVIP() {
    // TryGet gives null for an unregistered manager, where the Get in Account() throws.
    auto vip = ManagerRepository::TryGet<IVipManager>();
    return vip && vip->UserIsVip();
}

engine::Vector3 MapAvatarControllerDataRetriever::GetDotPosition(int dotIndex) {
    // The streamer treats a map without dots as a programming error; here it only means the view
    // has not set its map up yet.
    const std::shared_ptr<MapStreaming::MapViewSetup>& setup = mapStreamer.ViewSetup();
    if (!setup || setup->dotPositions.empty()) return {};
    engine::Vector3 position;
    // The position counts only when the streamer reports success; otherwise the answer is the zero
    // vector, which a caller cannot tell from a dot at the origin.
    return mapStreamer.TryGetDotPosition(dotIndex, position) ? position : engine::Vector3{};
}

const engine::AnimationCurve& MapAvatarControllerDataRetriever::GetMovementCurve() {
    // Loaded on the first call and not replaced afterwards, so the returned reference stays valid
    // as long as this retriever lives; later changes to the asset are not seen.
    if (!movementCurve)
        movementCurve = board::LoadTuningAsset<board::MapVisualSettings>(engine::Engine::Current().application().dataPath).asset.avatarMoveCurve;
    return *movementCurve;
}

int MapAvatarControllerDataRetriever::GetFarthestUnlockedLevel() {
    // Calling an empty std::function would throw std::bad_function_call, hence the test.
    return getFarthestUnlockedLevelFunction ? getFarthestUnlockedLevelFunction() : 0;
}

engine::Transform* MapAvatarControllerDataRetriever::GetAvatarRoot() {
    OmbrelUI::UIScrollablePanel* panel = mapStreamer.ScrollPanel();
    // The panel is asked for at each call, so a null answer now may become a transform later.
    return panel ? panel->ScrollRoot() : nullptr;
}

std::shared_ptr<IAccount> MapAvatarControllerDataRetriever::Account() { return ManagerRepository::Get<IAccount>(); }

std::shared_ptr<MapStreaming::IUserImagesUpdater> MapAvatarControllerDataRetriever::UserImagesUpdater() {
    return ManagerRepository::Get<MapStreaming::IUserImagesUpdater>();
}

std::unique_ptr<MapStreaming::MapAvatarController::IDataRetriever> MakeMapAvatarControllerDataRetriever(MapStreaming::MapStreamer& mapStreamer,
                                                                                                       std::function<int()> farthestUnlockedLevel) {
    return std::make_unique<MapAvatarControllerDataRetriever>(mapStreamer, std::move(farthestUnlockedLevel));
}

}  // namespace Fablewick
