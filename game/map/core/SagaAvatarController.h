// SagaAvatarController: places the player's avatar and the progress marker on a map's dots,
// remembers where they stood when the map was last built, and after progress walks the avatar
// from the old dot to the new one. It outlives the map's view, which is what lets a rebuilt map
// show the avatar at the old dot first.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/math/Math.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/map/core/SagaCorePorts.h"
#include "game/map/streaming/avatars/MapAvatar.h"
#include "game/map/streaming/avatars/PlayerAvatarMapLocation.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Transform;
}

namespace VantrelModules::SagaCore {

class IMapFacade;

struct SagaAvatarInfo {
    // The avatar's template; none takes the facade's default player avatar for the player.
    PuzzleGame::MapStreaming::MapAvatar* visualPrefab = nullptr;
    int dotIndex = 0;
};

struct StateChange {
    std::string id;
    int oldDotIndex = 0;
    int newDotIndex = 0;
    bool IsMoving() const { return oldDotIndex >= 0 && newDotIndex >= 0 && oldDotIndex != newDotIndex; }
};

// Lifetime: one per map content controller, which outlives its attachments. While attached, the
// dot source and the provider must outlive the attachment (DetachFromDotProvider before they go);
// the facade and the account outlive the controller. Main thread only.
class SagaAvatarController final : public PuzzleGame::MapStreaming::MapAvatar::IDataRetriever,
                                   public PuzzleGame::MapStreaming::IPlayerAvatarSource {
public:
    using MapAvatar = PuzzleGame::MapStreaming::MapAvatar;
    using FlashAtCurrentLevel = PuzzleGame::MapStreaming::FlashAtCurrentLevel;
    static constexpr std::string_view ME_ID = "me";
    static constexpr std::string_view kAvatarsRootName = "AvatarsRoot";

    class IDotPositions {
    public:
        virtual ~IDotPositions() = default;
        // The transform under which map content lives; none without a view.
        virtual engine::Transform* ContentRoot() = 0;
        // The position in map space; false when the dot cannot be placed.
        virtual bool TryGetDotPosition(int dotIndex, engine::Vector3& posInMapSpace) = 0;
    };

    class IAvatarInfoProvider {
    public:
        virtual ~IAvatarInfoProvider() = default;
        // None: the player has no avatar on this map.
        virtual std::optional<SagaAvatarInfo> CreateMeAvatarInfo() = 0;
        // Below 0: no marker.
        virtual int GetProgressMarkerDotIndex() = 0;
    };

    // The avatar is kept alive by its map while the move runs.
    using AvatarMoveAnimation = std::function<Fibers::Coroutine(MapAvatar* avatar, engine::Vector3 fromPos, engine::Vector3 toPos)>;
    // Insertion order matters (the order of moves): a list of (id, info) pairs.
    using AvatarState = std::vector<std::pair<std::string, SagaAvatarInfo>>;

    SagaAvatarController(std::shared_ptr<IAccount> account, IMapFacade& mapFacade);
    ~SagaAvatarController() override;
    SagaAvatarController(const SagaAvatarController&) = delete;
    SagaAvatarController& operator=(const SagaAvatarController&) = delete;

    // The dot source's ContentRoot must exist. A missing avatar or marker template is a content
    // error (std::runtime_error).
    void AttachToDotProvider(IDotPositions& dotPositionsProvider, IAvatarInfoProvider& provider, float zOffset, engine::Rect visualBounds);
    void DetachFromDotProvider();
    // Snaps avatars and marker to the provider's newest state; ignored while a walk runs and while
    // detached (the remembered state stays).
    void Refresh();
    bool AnyAvatarsNeedMoving() const;
    // Walks every avatar whose dot changed, with touch input off; the controller must outlive the
    // coroutine (its content controller keeps it).
    [[nodiscard]] Fibers::Coroutine AnimateProgressIfAny();
    MapAvatar* GetMeAvatar() override;

    [[nodiscard]] Fibers::Coroutine MoveAvatar(const std::string& id, int fromDot, int toDot);
    [[nodiscard]] Fibers::Coroutine MoveAvatar(const std::string& id, int fromDot, int toDot, AvatarMoveAnimation animation);
    [[nodiscard]] Fibers::Coroutine MoveAvatar(MapAvatar* avatar, int fromDot, int toDot);
    [[nodiscard]] Fibers::Coroutine MoveAvatar(MapAvatar* avatar, int fromDot, int toDot, AvatarMoveAnimation animation);
    [[nodiscard]] Fibers::Coroutine DefaultMoveAnimation(MapAvatar* avatar, engine::Vector3 fromPos, engine::Vector3 toPos);

    const std::map<std::string, engine::Ref<MapAvatar>>& Avatars() const { return avatars; }
    engine::Transform* AvatarRoot() const { return avatarRoot.Get(); }
    FlashAtCurrentLevel* ProgressMarker() const { return progressMarker.Get(); }
    bool IsAnimating() const { return avatarsIsAnimating; }
    // What the screen shows as remembered state; none before the first attachment.
    const std::optional<AvatarState>& CurrentAvatarState() const { return currentAvatarState; }
    int CurrentProgressPosition() const { return currentProgressPosition; }

    // IPlayerAvatarSource: raised after the avatars were rebuilt or detached.
    engine::EventView<> AvatarsChanged() override { return avatarsChanged; }
    MapAvatar::IDataRetriever* AvatarDataRetriever() override { return this; }

    // MapAvatar::IDataRetriever
    std::optional<VantrelCloud::Api::CloudUser> GetCachedMe() override;
    // The account's device cloud id when it has a valid device, else "".
    std::optional<std::string> GetCloudDeviceId() override;
    std::shared_ptr<PuzzleGame::MapStreaming::IUserImagesUpdater> UserImagesUpdater() override { return userImagesUpdater; }
    // None for all-zero bounds; Left strictly right of the bounds' centre, Right at or left of it.
    MapAvatar::BackgroundSide DetermineSideFromLocalPosition(engine::Vector3 avatarLocalPosition) override;
    void SetUserImagesUpdater(std::shared_ptr<PuzzleGame::MapStreaming::IUserImagesUpdater> updater) { userImagesUpdater = std::move(updater); }

private:
    struct ProviderData {
        AvatarState state;
        int progressPosition = -1;
    };
    ProviderData CombinedProviderData() const;
    std::vector<StateChange> MovingChanges(const AvatarState& newState) const;
    void RebuildAvatars();
    void ConstructAvatar(const std::string& id, const SagaAvatarInfo& info);
    void PlaceAvatar(const std::string& id);
    void RebuildProgressMarker();
    void PlaceProgressMarker();
    void DestroyAvatars();
    MapAvatar* GetAvatarOrThrow(const std::string& id) const;
    static Fibers::Coroutine Animate(SagaAvatarController* self);
    static Fibers::Coroutine Move(SagaAvatarController* self, engine::Ref<MapAvatar> avatar, int fromDot, int toDot,
                                  AvatarMoveAnimation animation);

    engine::Event<> avatarsChanged;
    std::shared_ptr<IAccount> account;
    IMapFacade& mapFacade;
    IDotPositions* dotPositionsProvider = nullptr;
    std::optional<AvatarState> currentAvatarState;
    int currentProgressPosition = -1;
    IAvatarInfoProvider* provider = nullptr;
    std::map<std::string, engine::Ref<MapAvatar>> avatars;
    engine::Ref<engine::Transform> avatarRoot;
    engine::Ref<FlashAtCurrentLevel> progressMarker;
    engine::Rect visualBounds;
    bool avatarsIsAnimating = false;
    std::shared_ptr<PuzzleGame::MapStreaming::IUserImagesUpdater> userImagesUpdater;
};

}  // namespace VantrelModules::SagaCore
