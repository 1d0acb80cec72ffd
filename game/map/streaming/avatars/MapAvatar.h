// MapAvatar: a portrait standing next to a dot, with its frame drawn left of it, right of it or
// around it, extra icons in a flow layout, and its move and side animations. PortraitLoader picks
// the portrait for a user: the external account's picture, or the device portrait without one.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/map/streaming/avatars/UserImagePorts.h"
#include "services/web/records/CloudUser.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class ComponentRegistry;
class GameObject;
class Transform;
}  // namespace engine

namespace OmbrelUI {
class UIAdvancedFlowLayout;
}

namespace VantrelModules::PuzzleGame::MapStreaming {


struct UserData {
    std::string DeviceId;
    std::string AccountType;
    std::string UserId;
};

class PortraitLoader {
public:
    static constexpr std::string_view kDeviceImageType = "default";

    PortraitLoader(std::shared_ptr<IUserImagesUpdater> userImagesUpdater, std::shared_ptr<IDeviceIdSource> systemInfo)
        : userImagesUpdater(std::move(userImagesUpdater)), systemInfo(std::move(systemInfo)) {}
    // Nothing for a widget that is gone. Without account type or user id (empty or white space)
    // the device portrait of the user's device id, else of this device.
    void UpdatePortrait(engine::Ref<UserImageWidget> widget, const UserData& userData);
    void CancelPortraitUpdate(engine::Ref<UserImageWidget> widget);

private:
    std::shared_ptr<IUserImagesUpdater> userImagesUpdater;
    std::shared_ptr<IDeviceIdSource> systemInfo;
};

// Lifetime: a behaviour of the avatar's object. The retriever is the controller that made the
// avatar and outlives it.
class MapAvatar : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "MapAvatar";
    // Child paths: "userImageWidget", "backgroundLeft", "backgroundRight", "backgroundNone",
    // "pivot", "additionalIconsLayout" ("" is the avatar's own object).
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);
    static constexpr float kSideChangeSeconds = 0.2f;
    static constexpr float kDefaultMoveSeconds = 0.25f;

    enum class BackgroundSide : std::int32_t { Left = 0, None = 1, Right = 2 };

    class IDataRetriever {
    public:
        virtual ~IDataRetriever() = default;
        virtual std::optional<VantrelCloud::Api::CloudUser> GetCachedMe() = 0;
        virtual std::optional<std::string> GetCloudDeviceId() = 0;
        virtual std::shared_ptr<IUserImagesUpdater> UserImagesUpdater() = 0;
        virtual BackgroundSide DetermineSideFromLocalPosition(engine::Vector3 avatarLocalPosition) = 0;
    };

    void Initialize(IDataRetriever* dataRetriever, std::optional<VantrelCloud::Api::CloudUser> cloudUser, std::string deviceId);
    void UpdateUser(std::optional<VantrelCloud::Api::CloudUser> user) { CloudUser = std::move(user); }
    bool IsMe() const;
    BackgroundSide GetSideFromLocalPosition(engine::Vector3 localPosition) const;
    void UpdateFromLocalPosition(engine::Vector3 localPosition);
    void SetPivotPositionFromSide(BackgroundSide side);
    void SetFrameFromSide(BackgroundSide side);
    engine::Vector3 GetLocalPosForPivot(BackgroundSide side) const;
    // The avatar is the fiber's owner's; it outlives the coroutine.
    [[nodiscard]] Fibers::Coroutine AnimateFramePivotToNewSide(BackgroundSide side);
    [[nodiscard]] Fibers::Coroutine AnimateFramePivotToDefaultSide();
    [[nodiscard]] Fibers::Coroutine AnimateToLocalPosition(engine::Vector3 newLocalPosition, engine::AnimationCurve curve);
    // Null template: nothing is added, the layout is laid out again.
    void AddAdditionalIcon(const std::string& iconType, engine::GameObject* iconTemplate);
    void RemoveAdditionalIcon(const std::string& iconType);
    void ClearAllAdditionalIcons();
    virtual void UpdatePortrait();

    engine::Transform* FramePivot() const { return pivot.Get(); }
    UserImageWidget* Widget() const { return userImageWidget.Get(); }
    engine::GameObject* AdditionalIcon(const std::string& iconType) const;
    int AdditionalIconCount() const { return static_cast<int>(additionalIcons.size()); }
    IDataRetriever* Retriever() const { return retriever; }
    // Where the device portrait falls back to when the user has no device id.
    void SetSystemInfo(std::shared_ptr<IDeviceIdSource> source) { systemInfo = std::move(source); }
    const std::shared_ptr<IDeviceIdSource>& SystemInfo() const { return systemInfo; }

    std::optional<VantrelCloud::Api::CloudUser> CloudUser;
    std::string DeviceId;

    engine::Ref<UserImageWidget> userImageWidget;
    engine::Ref<engine::GameObject> backgroundLeft;
    engine::Ref<engine::GameObject> backgroundRight;
    engine::Ref<engine::GameObject> backgroundNone;
    engine::Ref<engine::Transform> pivot;
    engine::Ref<OmbrelUI::UIAdvancedFlowLayout> additionalIconsLayout;

protected:
    void Awake() override { ResolveParts(); }
    void OnDestroy() override;

private:
    // Finds the parts the template names by path, once each.
    void ResolveParts();
    static float Width(const engine::GameObject* object);

    struct PartPaths {
        std::optional<std::string> userImageWidget, backgroundLeft, backgroundRight, backgroundNone, pivot, additionalIconsLayout;
    } partPaths;

    std::unique_ptr<PortraitLoader> portraitLoader;
    IDataRetriever* retriever = nullptr;
    std::shared_ptr<IDeviceIdSource> systemInfo;
    std::map<std::string, engine::Ref<engine::GameObject>> additionalIcons;
};

}  // namespace VantrelModules::PuzzleGame::MapStreaming
