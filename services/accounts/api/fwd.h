// The account interfaces' names, for headers that only pass them on.
#pragma once

namespace VantrelModules::ExternalAccountsSynchronization {
struct ExternalUser;
}
namespace VantrelModules::AccountModule {
using ExternalUser = ExternalAccountsSynchronization::ExternalUser;
struct CloudDevice;
struct CloudUser;
class IProfile;
class IAccount;
struct AuthenticationResult;
class IAuthenticationController;
class IAuthenticationControllerFactory;
class RecordingAccount;
class RecordingAuthenticationControllerFactory;
}  // namespace VantrelModules::AccountModule
