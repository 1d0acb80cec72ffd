/*
 * Creates the run's user care from the crash reporter and the inventory and publishes it where the
 * game looks for it: twice in the manager repository and once in the current end-level services.
 * One UserCarePorts object stands behind both ports, so starts and stops from either side reach
 * the same manager.
 */
#include "game/boot/economy/CareAdapters.h"

#include "core/bootstrap/ManagerRepository.h"
#include "core/reflection/Registry.h"

#include <stdexcept>
#include <utility>

namespace Fablewick::Economy {

UserCarePorts::UserCarePorts(std::shared_ptr<VantrelModules::Inventory::UserCareManager> care) : care_(std::move(care)) {
    if (!care_) throw std::invalid_argument("UserCarePorts needs the user care manager");
}

std::shared_ptr<VantrelModules::Inventory::UserCareManager> RegisterUserCare(VantrelModules::CrashReporting::ICrashReporter& crashReporter,
                                                                             std::shared_ptr<economy::IInventoryManager> inventory) {
    using VantrelModules::Foundation::ManagerRepository;
    auto care = VantrelModules::Inventory::UserCareManager::CreateInstance(crashReporter, std::move(inventory));
    ManagerRepository::Register(care);
    auto ports = std::make_shared<UserCarePorts>(care);
    ManagerRepository::Register(std::static_pointer_cast<VantrelModules::PuzzleCore::LevelPlaying::IUserCare>(ports),
                                core::reflection::TypeOf<VantrelModules::PuzzleCore::LevelPlaying::IUserCare>());
    const leveldialogs::EndLevelServices& lent = leveldialogs::EndLevelServices::Current();
    if (!lent.care) {
        // Current gives a const reference, so the care goes into a copy; the other services
        // already lent are carried over with it.
        auto endLevel = std::make_shared<leveldialogs::EndLevelServices>(lent);
        endLevel->care = ports;
        leveldialogs::EndLevelServices::Set(std::move(endLevel));
    }
    return care;
}

}  // namespace Fablewick::Economy
