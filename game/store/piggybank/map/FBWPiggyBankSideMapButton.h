// The game's piggy bank side-map button: the piggy's animation per state, and its unlock animation
// the first time the button shows an opening (free or paid) after each emptying.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/map/features/sidebuttons/PiggyBankSideMapButton.h"
#include "game/map/features/sidebuttons/SideMapButtonSystem.h"
#include "game/store/piggybank/model/PiggyBankManager.h"

namespace engine {
class ComponentRegistry;
}

namespace VantrelModules::PiggyBank {

class FBWPiggyBankSideMapButton final : public SideMapButtons::PiggyBankSideMapButton {
public:
    static constexpr std::string_view ClassName = "PiggyBank.FBWPiggyBankSideMapButton";

    std::string freeOpeningStateAnimationName = "PiggieBankOneFrameFree";
    std::string paidOpeningStateAnimationName = "PiggieBankOneFrameFree";
    std::string lockedStateAnimationName = "PiggieBankOneframeLock";
    std::string tutorialStateAnimationName = "PiggieBankOneframeLock";
    std::string UnlockAnimationName = "PiggieBankFree";

    // Track 0's animations in the order they were started or queued.
    const std::vector<std::string>& Played() const { return played; }
    // The unlock mark is the manager's (found in the manager repository), saved with "pb".
    void ShowState(SideMapButtons::PiggyBankState state) override;

protected:
    // Parts left unset by the template are its children "Label" and "Badge" and its own button.
    void Awake() override;

private:
    std::vector<std::string> played;
};

// Hands the side buttons area one piggy bank button made from "PiggyBank/PiggyBankSideMapButton"
// each time an area starts; it shows while the piggy bank is active.
class PiggyBankSideMapButtonControllerProvider final : public SideMapButtons::ISideMapButtonControllerProvider {
public:
    static constexpr std::string_view kTemplate = "PiggyBank/PiggyBankSideMapButton";
    std::vector<std::shared_ptr<SideMapButtons::ISideMapButtonController>> CreateButtonControllers() override;
};

// The piggy bank as the side-map button's port reads it.
class PiggyBankSideButtonManager final : public SideMapButtons::IPiggyBankManager {
public:
    explicit PiggyBankSideButtonManager(std::shared_ptr<PiggyBankManager> manager) : manager_(std::move(manager)) {}
    engine::EventView<> ContentUpdated() override { return manager_->ContentUpdated(); }
    SideMapButtons::PiggyBankState GetCurrentState() override {
        return static_cast<SideMapButtons::PiggyBankState>(manager_->GetCurrentState());
    }
    long long CollectedCoins() override { return manager_->CollectedCoins(); }
    long long Capacity() override { return manager_->Capacity(); }
    bool IsActive() override { return manager_->IsActive(); }
    Fibers::Coroutine RunPiggyBankViewController() override { return manager_->RunPiggyBankViewController(); }

private:
    std::shared_ptr<PiggyBankManager> manager_;
};

void RegisterPiggyBankSideMapButton(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::PiggyBank
