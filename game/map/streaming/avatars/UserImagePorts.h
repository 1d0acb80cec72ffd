// What the map's avatars need of the user images and of the device: the widget a portrait is
// shown in, the service that fills such widgets, and this device's id.
#pragma once

#include "engine/scene/Behaviour.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Texture;
}

namespace VantrelModules::PuzzleGame::MapStreaming {

// The part of a view that shows a player's picture: a loading state, the default avatar, a texture,
// an atlas sprite and a frame. Each state does nothing on a widget that cannot draw it.
class IUserImageWidget {
public:
    virtual ~IUserImageWidget() = default;
    // False once the widget's object is gone.
    virtual bool Exists() const { return true; }
    virtual void ShowSprite(const std::string& /*atlas*/, const std::string& /*sprite*/) {}
    virtual void ShowTexture(std::shared_ptr<engine::Texture> /*texture*/) {}
    virtual void ShowFrame(const std::string& /*frameTemplate*/) {}
    virtual void ShowLoading() {}
    virtual void ShowDefault() {}
};

// How the game draws a user-image widget's states, on the widget's object.
// Port: filled by game/accounts/portraits/UserImageWidgetExtension.h (UserImageWidgetExtension); without one a widget
// shows nothing.
class IUserImageWidgetExtension {
public:
    virtual ~IUserImageWidgetExtension() = default;
    virtual void ShowSprite(const std::string& atlas, const std::string& sprite) = 0;
    virtual void ShowTexture(std::shared_ptr<engine::Texture> texture) = 0;
    virtual void ShowFrame(const std::string& frameTemplate) = 0;
    virtual void ShowLoading() = 0;
    virtual void ShowDefault() = 0;
};

// Shows a user's portrait; the images service fills it, each state handed to the extension on the
// same object (looked up at every call).
class UserImageWidget : public engine::Behaviour, public IUserImageWidget {
public:
    static constexpr std::string_view ClassName = "UserImageWidget";
    bool Exists() const override;
    void ShowSprite(const std::string& atlas, const std::string& sprite) override;
    void ShowTexture(std::shared_ptr<engine::Texture> texture) override;
    void ShowFrame(const std::string& frameTemplate) override;
    void ShowLoading() override;
    void ShowDefault() override;

private:
    IUserImageWidgetExtension* Extension() const;
};

// Fills user-image widgets by image type ("default" for a device's portrait, else the account
// type) and image id.
// Port: filled by game/leaderboards (UserImagesUpdater, through UserImagesSystemBuilder), registered
// in the manager repository; stand-in: tests/game/map/streaming/AvatarFakes.h
class IUserImagesUpdater {
public:
    virtual ~IUserImagesUpdater() = default;
    // An empty type or id stands for none, which selects "default". Returns at once; the picture
    // shows once the provider's coroutine has run.
    virtual void UpdateUserImageWidget(IUserImageWidget& widget, const std::string& imageType, const std::string& imageId,
                                       const std::optional<std::string>& frameId) = 0;
    // The widget is going away; nothing may be delivered to it any more.
    virtual void NotifyUserImageWidgetRemoved(IUserImageWidget& widget) = 0;
};

// This device's id, as the system information gives it.
// Port: filled by SystemInfoDeviceId over services/device/info (game/boot/views/UserImageExtensions.cpp);
// stand-in: tests/game/map/streaming/AvatarFakes.h
class IDeviceIdSource {
public:
    virtual ~IDeviceIdSource() = default;
    virtual std::string GetDeviceId() = 0;
};

}  // namespace VantrelModules::PuzzleGame::MapStreaming
