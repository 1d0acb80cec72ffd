// Player portraits in user-image widgets: the current player's, or any user's by device, account
// type and user id, through one portrait loader made on first use for the run.
#pragma once

#include <optional>
#include <string>

namespace VantrelModules::PuzzleGame::MapStreaming {
class UserImageWidget;
}

namespace Code::Map {

// The loader reads the user-images updater (IUserImagesUpdater) and the device's system
// information (ISystemInfo) from the manager repository when it is made; without an updater no
// portrait is asked for. A widget destroyed before its portrait arrives cancels it.
class UserImageExtensions {
public:
    // The account's external user and cloud device (from the manager repository's IAccount).
    static void SetCurrentUser(VantrelModules::PuzzleGame::MapStreaming::UserImageWidget& widget);
    static void SetUser(VantrelModules::PuzzleGame::MapStreaming::UserImageWidget& widget, const std::optional<std::string>& deviceId,
                        const std::optional<std::string>& accountType, const std::optional<std::string>& userId);
    // Called when the widget goes away.
    static void CancelPortraitUpdate(VantrelModules::PuzzleGame::MapStreaming::UserImageWidget& widget);
};

// A module's port for the pictures of its rows (its SetCurrentUser and SetUser) over these helpers.
template <class Port>
class UserImagesPort final : public Port {
public:
    void SetCurrentUser(VantrelModules::PuzzleGame::MapStreaming::UserImageWidget& widget) override { UserImageExtensions::SetCurrentUser(widget); }
    void SetUser(VantrelModules::PuzzleGame::MapStreaming::UserImageWidget& widget, const std::string& deviceId, const std::string& accountType,
                 const std::string& userId) override {
        UserImageExtensions::SetUser(widget, deviceId, accountType, userId);
    }
};

}  // namespace Code::Map
