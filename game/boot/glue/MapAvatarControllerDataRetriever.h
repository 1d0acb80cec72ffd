// What the map's avatar controller asks of the game: the signed-in player and device, VIP flags, the
// dots' positions on the map streamer of the view, the avatars' move curve and root, and the farthest
// unlocked level. The account, the user images and the VIP manager come from the manager repository
// at the time of the call. Lifetime: made by the map's content controller for one map view; the
// streamer is that view's and outlives the retriever.
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "game/boot/glue/GluePorts.h"
#include "game/map/streaming/avatars/PlayerAvatarMapLocation.h"
#include "game/map/streaming/avatars/UserImagePorts.h"
#include "game/map/streaming/streamer/MapStreamer.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Transform;
}

namespace Fablewick {

class MapAvatarControllerDataRetriever final : public VantrelModules::PuzzleGame::MapStreaming::MapAvatarController::IDataRetriever {
public:
    using CloudUser = VantrelModules::VantrelCloud::Api::CloudUser;

    MapAvatarControllerDataRetriever(VantrelModules::PuzzleGame::MapStreaming::MapStreamer& mapStreamer,
                                     std::function<int()> getFarthestUnlockedLevelFunction);

    // The account's cloud user. VantrelModules::Foundation::ManagerNotFound without an account.
    std::optional<CloudUser> GetCachedMe() override;
    // The empty text unless the account has a valid cloud device.
    std::string GetCloudDeviceId();
    // False for none, and for a friend without a public settings object (or without a store).
    bool GetVIPStatusForCloudUser(const CloudUser* cloudUser);
    // False without a VIP manager.
    bool IsPlayerVIP();
    // The zero vector while the streamer has no dots.
    engine::Vector3 GetDotPosition(int dotIndex);
    // The map visual settings' avatar curve, read from the game's data once.
    const engine::AnimationCurve& GetMovementCurve();
    // 0 without a function.
    int GetFarthestUnlockedLevel();
    // The scroll root of the streamer's scroll panel; none without either.
    engine::Transform* GetAvatarRoot();
    // ManagerNotFound when not registered.
    std::shared_ptr<IAccount> Account();
    std::shared_ptr<VantrelModules::PuzzleGame::MapStreaming::IUserImagesUpdater> UserImagesUpdater();

private:
    VantrelModules::PuzzleGame::MapStreaming::MapStreamer& mapStreamer;
    std::function<int()> getFarthestUnlockedLevelFunction;
    std::optional<engine::AnimationCurve> movementCurve;
};

// The factory the map's content controller is given at composition.
std::unique_ptr<VantrelModules::PuzzleGame::MapStreaming::MapAvatarController::IDataRetriever> MakeMapAvatarControllerDataRetriever(
    VantrelModules::PuzzleGame::MapStreaming::MapStreamer& mapStreamer, std::function<int()> farthestUnlockedLevel);

}  // namespace Fablewick
