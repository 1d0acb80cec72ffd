// What the map's avatars need of the user images and of the device: the widget a portrait is
// shown in, the service that fills such widgets, and this device's id.
#pragma once

#include "engine/scene/Behaviour.h"

#include <optional>
#include <string>
#include <string_view>

namespace VantrelModules::PuzzleGame::MapStreaming {

// The portrait a widget was last asked to show.
class IUserImageWidget {
public:
    virtual ~IUserImageWidget() = default;
};

// Shows a user's portrait; the images service fills it.
class UserImageWidget : public engine::Behaviour, public IUserImageWidget {
public:
    static constexpr std::string_view ClassName = "UserImageWidget";
};

// Fills user-image widgets by image type ("default" for a device's portrait, else the account
// type) and image id.
// Port: filled by the user images (not built yet); stand-in: tests/game/map/streaming/AvatarFakes.h
class IUserImagesUpdater {
public:
    virtual ~IUserImagesUpdater() = default;
    virtual void UpdateUserImageWidget(IUserImageWidget& widget, const std::string& imageType, const std::string& imageId,
                                       const std::optional<std::string>& frameId) = 0;
    // The widget is going away; nothing may be delivered to it any more.
    virtual void NotifyUserImageWidgetRemoved(IUserImageWidget& widget) = 0;
};

// This device's id, as the system information gives it.
// Port: filled by services/device/info (SystemInfo::GetDeviceId) at composition (not wired yet);
// stand-in: tests/game/map/streaming/AvatarFakes.h
class IDeviceIdSource {
public:
    virtual ~IDeviceIdSource() = default;
    virtual std::string GetDeviceId() = 0;
};

}  // namespace VantrelModules::PuzzleGame::MapStreaming
