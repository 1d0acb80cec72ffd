/*
 * Builds the account ports system on top of the account facade's system and describes it to the
 * reflection registry. The builder builds the facade first, then takes its account and wraps it in
 * the ports; the registered fields expose the results.
 */
#include "game/accounts/AccountPortsSystem.h"

#include "core/reflection/Registry.h"

namespace Fablewick::Accounts {

std::shared_ptr<VantrelModules::Foundation::ISystem> AccountPortsSystemBuilder::Build() {
    auto system = std::make_shared<AccountPortsSystem>();
    system->facade = facade.BuildSystem();
    system->account = system->facade->account;
    system->accountApi = system->facade->accountApi;
    system->ports = std::make_shared<AccountPorts>(system->account);
    // The same objects that ports holds, not new ones, so a listener on either route hears the
    // same events.
    system->userSettingsAccount = system->ports->userSettings;
    system->platformLogins = system->ports->platforms;
    return system;
}

void RegisterAccountPortsTypes(core::reflection::Registry& registry) {
    registry.Class<AccountPorts>();
    registry.Class<AccountPortsSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("account", &AccountPortsSystem::account)
        .Field("accountApi", &AccountPortsSystem::accountApi)
        .Field("userSettingsAccount", &AccountPortsSystem::userSettingsAccount)
        .Field("platformLogins", &AccountPortsSystem::platformLogins)
        .Field("ports", &AccountPortsSystem::ports);
    AM::DescribeAccountSystemInputs(VantrelModules::Foundation::RegisterSystemBuilder<AccountPortsSystemBuilder>(registry));
}

}  // namespace Fablewick::Accounts
