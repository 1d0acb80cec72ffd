// The account facade's place in the start-up composition, with the game's small account ports
// over it: composition hands the settings synchronisation and the settings chooser their ports,
// and the manager registration hands the rest to the screens and the map.
#pragma once

#include <memory>
#include <string_view>
#include <utility>

#include "game/accounts/AccountPorts.h"
#include "services/accounts/AccountSystem.h"

namespace core::reflection {
class Registry;
}

namespace Fablewick::Accounts {

struct AccountPortsSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "Fablewick.Accounts.AccountPortsSystem";
    std::shared_ptr<AM::IAccountFacade> account;
    std::shared_ptr<AM::IAccount> accountApi;
    std::shared_ptr<VantrelModules::UserSettings::IAccount> userSettingsAccount;
    std::shared_ptr<VantrelModules::UserSettingsProvider::IAccountPlatformLogins> platformLogins;
    std::shared_ptr<AccountPorts> ports;
    // Not offered: holds the monitors for the run.
    std::shared_ptr<AM::AccountSystem> facade;
};

// Takes the facade's own inputs and hands them on to its builder.
class AccountPortsSystemBuilder final : public VantrelModules::Foundation::SystemBuilderFor<AccountPortsSystem> {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.Accounts.AccountPortsSystemBuilder";
    template <class... Inputs> explicit AccountPortsSystemBuilder(Inputs&&... inputs) : facade(std::forward<Inputs>(inputs)...) {}
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    AM::AccountSystemBuilder facade;
};

void RegisterAccountPortsTypes(core::reflection::Registry& registry);

}  // namespace Fablewick::Accounts
