// The notice left for the player when the game logged them out because their account type is no
// longer supported.
// Port: filled by the game's notice (game/accounts/screens/UnsupportedAccountLogout.h, composed by
// ExternalAccountsSynchronizationClientSystemComposer); stand-in: RecordingUserNotification below,
// for tests.
#pragma once

#include <string_view>

#include "core/fibers/Coroutine.h"

namespace VantrelModules::ExternalAccountsSynchronization {

class IUserNotification {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.ExternalAccountsSynchronization.IUserNotification";
    virtual ~IUserNotification() = default;
    // Leaves the notice; the caller's logout does not wait for the player. The notification
    // outlives the coroutine.
    [[nodiscard]] virtual Fibers::Coroutine NotifyUserLogoutFromUnsupportedAccountType() = 0;
};

// Counts the notices left.
class RecordingUserNotification final : public IUserNotification {
public:
    Fibers::Coroutine NotifyUserLogoutFromUnsupportedAccountType() override {
        ++notices;
        co_return;
    }
    int notices = 0;
};

}  // namespace VantrelModules::ExternalAccountsSynchronization
