// The game's piggy bank side-map button: the piggy's animation per state, and its unlock animation
// the first time the button shows an opening (free or paid) after each emptying.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/map/features/sidebuttons/PiggyBankSideMapButton.h"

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

private:
    std::vector<std::string> played;
};

void RegisterPiggyBankSideMapButton(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::PiggyBank
