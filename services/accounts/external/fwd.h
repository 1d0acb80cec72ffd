// The external accounts' types, declared once for headers that only name them.
#pragma once

namespace VantrelModules::ExternalAccountsSynchronization {
struct ExternalUser;
struct LogoutOptions;
class IExternalAccount;
class IDetachedAccount;
class IExternalAccountRegistry;
class IExternalAccountRepository;
class ExternalAccountRepository;
class ExternalAccountsSynchronizationSystem;
class ExternalAccountsSynchronizationSystemBuilder;
}  // namespace VantrelModules::ExternalAccountsSynchronization

namespace VantrelModules::DetachedFacebookAccount {
class DetachedFacebookAccount;
class DetachedFacebookAccountSystemComposer;
}  // namespace VantrelModules::DetachedFacebookAccount
