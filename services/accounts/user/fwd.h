// The cloud user's types, declared once for headers that only name them.
#pragma once

#include <memory>

namespace VantrelModules::VantrelCloud::Api {
struct CloudUser;
}  // namespace VantrelModules::VantrelCloud::Api

namespace VantrelModules::ExternalAccountsSynchronization {
class IUserNotification;  // services/accounts/user/UserNotification.h
}  // namespace VantrelModules::ExternalAccountsSynchronization

namespace VantrelModules::UserSynchronization {
using CloudUser = VantrelCloud::Api::CloudUser;
using CloudUserPtr = std::shared_ptr<const CloudUser>;
struct LogoutOptions;
class IUserEvents;
class IUserRegistrator;
class UserSynchronizationSystem;
class UserSynchronizationSystemBuilder;
namespace UserInformation {
class IUserCache;
}
namespace UserClearing {
class IUserState;
}
namespace UserDeletion {
struct DeleteUserResult;
class IUserDeletion;
}
}  // namespace VantrelModules::UserSynchronization
