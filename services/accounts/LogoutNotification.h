// The latest notice that the player was logged out without asking, kept in memory for the screens
// that tell the player later. A new notice replaces a pending one.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/bootstrap/ISystemBuilder.h"
#include "core/reflection/fwd.h"

namespace VantrelModules::ProfileSynchronization {

// The reporting side: the method called decides which LogoutType the notice carries, while
// accountType is passed through as given and may be none.
class ILogoutNotification {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.ProfileSynchronization.ILogoutNotification";
    virtual ~ILogoutNotification() = default;
    virtual void NotifyUserLoggedOutNatively(std::optional<std::string> accountType) = 0;
    virtual void NotifyUserLoggedOutFromQrv(std::optional<std::string> accountType) = 0;
};

}  // namespace VantrelModules::ProfileSynchronization

namespace Code::Account {

// One notice: what ended the session and which account type it concerned. It is handed around by
// shared pointer, so holders see the same object rather than copies.
struct LogoutNotificationDTO {
    // Natively: the external account or its expired token ended the session; FromQrv: the game web
    // service refused the player's authentication.
    enum class LogoutType { Natively = 0, FromQrv = 1 };
    LogoutNotificationDTO(LogoutType logoutType, std::optional<std::string> accountType)
        : logoutType(logoutType), accountType(std::move(accountType)) {}
    LogoutType logoutType;
    std::optional<std::string> accountType;
};

// The reading side and the store in one interface. LogoutNotification only writes to it; whoever
// shows the notice reads it here.
class ILogoutNotificationPendingState {
public:
    static constexpr std::string_view QualifiedName = "Code.Account.ILogoutNotificationPendingState";
    virtual ~ILogoutNotificationPendingState() = default;
    // None while no notice is pending.
    virtual std::shared_ptr<LogoutNotificationDTO> GetLogoutNotificationDTO() = 0;
    virtual void SetLogoutNotificationDTO(std::shared_ptr<LogoutNotificationDTO> notice) = 0;
};

// In memory only: a pending notice does not survive a restart.
class LogoutNotificationPendingState final : public ILogoutNotificationPendingState {
public:
    // Reading does not consume the notice: later calls return the same pointer until a new notice
    // or null is set.
    std::shared_ptr<LogoutNotificationDTO> GetLogoutNotificationDTO() override { return notice; }
    // Null is accepted and clears the pending notice. The parameter hides the field of the same
    // name, hence this->.
    void SetLogoutNotificationDTO(std::shared_ptr<LogoutNotificationDTO> notice) override { this->notice = std::move(notice); }

private:
    // Starts as null, which means that nothing is pending.
    std::shared_ptr<LogoutNotificationDTO> notice;
};

// Turns each report into a fresh DTO and stores it at once, without queueing. For example, a
// native logout with "google" followed by a Qrv logout with none leaves a single notice: FromQrv
// without an account type.
class LogoutNotification final : public VantrelModules::ProfileSynchronization::ILogoutNotification {
public:
    // pendingState must not be null, because the notify methods use it unchecked.
    explicit LogoutNotification(std::shared_ptr<ILogoutNotificationPendingState> pendingState) : pendingState(std::move(pendingState)) {}
    void NotifyUserLoggedOutNatively(std::optional<std::string> accountType) override {
        pendingState->SetLogoutNotificationDTO(
            std::make_shared<LogoutNotificationDTO>(LogoutNotificationDTO::LogoutType::Natively, std::move(accountType)));
    }
    void NotifyUserLoggedOutFromQrv(std::optional<std::string> accountType) override {
        pendingState->SetLogoutNotificationDTO(
            std::make_shared<LogoutNotificationDTO>(LogoutNotificationDTO::LogoutType::FromQrv, std::move(accountType)));
    }

private:
    // Shared with LogoutNotificationSystem, whose field exposes the same state to readers.
    std::shared_ptr<ILogoutNotificationPendingState> pendingState;
};

class LogoutNotificationSystem final : public VantrelModules::Foundation::ISystem {
public:
    // The registered name is built from the builder's name plus ".System" and differs from the C++
    // class name, so a search for one does not find the other.
    static constexpr std::string_view QualifiedName = "Code.Account.LogoutNotificationSystemBuilder.System";
    static void Describe(core::reflection::Registry& registry);
    // Notices reported through this field become readable through logoutNotificationPendingState,
    // since BuildSystem() connects both to one state.
    std::shared_ptr<VantrelModules::ProfileSynchronization::ILogoutNotification> logoutNotification;
    std::shared_ptr<ILogoutNotificationPendingState> logoutNotificationPendingState;
};

// Build() only upcasts what BuildSystem() returns; callers that need the concrete fields can call
// BuildSystem() and avoid a cast.
class LogoutNotificationSystemBuilder final : public VantrelModules::Foundation::SystemBuilderFor<LogoutNotificationSystem> {
public:
    static constexpr std::string_view QualifiedName = "Code.Account.LogoutNotificationSystemBuilder";
    static void Describe(core::reflection::Registry& registry);
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override { return BuildSystem(); }
    std::shared_ptr<LogoutNotificationSystem> BuildSystem();
};

}  // namespace Code::Account
