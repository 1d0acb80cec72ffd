// The user care behind the ports that the end-level views and the continue offers declared for it,
// and its creation while the boot registers the managers.
#pragma once

#include "game/flow/continues/ContinueServices.h"
#include "game/inventory/care/UserCareManager.h"
#include "game/presentation/views/EndLevelServices.h"
#include "services/diagnostics/crash/CrashRepository.h"

#include <memory>
#include <string>

namespace Fablewick::Economy {

// One object for both ports: the death view starts and stops the care of its coins, the continue
// offers stop it once a bought continue is used.
class UserCarePorts final : public leveldialogs::IUserCare, public VantrelModules::PuzzleCore::LevelPlaying::IUserCare {
public:
    // std::invalid_argument without the manager.
    explicit UserCarePorts(std::shared_ptr<VantrelModules::Inventory::UserCareManager> care);
    void StartCare(const std::string& item) override { care_->StartCare(item); }
    void StopCare(const std::string& item) override { care_->StopCare(item); }

private:
    std::shared_ptr<VantrelModules::Inventory::UserCareManager> care_;
};

// Makes the run's care (giving back what a crashed level spent), registers it under its class and
// its continues' port under LevelPlaying::IUserCare (the offers, made at composition, look it up
// there), and hands it to the end-level views unless a program lent them a care of its own.
std::shared_ptr<VantrelModules::Inventory::UserCareManager> RegisterUserCare(VantrelModules::CrashReporting::ICrashReporter& crashReporter,
                                                                             std::shared_ptr<economy::IInventoryManager> inventory);

}  // namespace Fablewick::Economy
