// The popup that celebrates a booster the player just unlocked: its title, the rewards in a grid,
// and on continue the rewards flown into the counters.
#pragma once

#include "game/screens/menus/Dialogs.h"
#include "services/economy/ports/IInventoryManager.h"

#include <functional>
#include <string_view>
#include <vector>

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class UILabel;
}

namespace Fablewick {

// Parameter [0] must be a BoosterUnlockedViewParameters: the view is shown only with one (another
// value shows an empty grid under the bare title and completes with nothing).
//
// The booster's title comes from the booster metadata of the manager repository's
// hud::IBoosterInventory; without it the item id serves.
class BoosterUnlockedView : public menus::RewardGridViewBase {
public:
    static constexpr std::string_view ClassName = "BoosterUnlockedView";

    struct BoosterUnlockedViewParameters {
        economy::InventoryItem itemUnlocked;
        std::vector<economy::ItemAmount> rewards;
        // Called once, after the grid's animation; may be empty.
        std::function<void()> Completed;
    };

    BoosterUnlockedView();

    engine::Ref<engine::GameObject> celebrationState;
    engine::Ref<OmbrelUI::UILabel> title;

    // Acts once per showing: the reward flow starts on the fiber pool.
    void ContinueClicked();
    bool ContinueIsClicked() const { return continueIsClicked; }

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void ViewDidAppear() override;

protected:
    // Parts left unset: "RewardGrid" with its "ItemArea", "CelebrationState", "Title", and the
    // "ContinueButton", which sends "ContinueClicked".
    void FillInParts() override;

private:
    // Holds the view by handle: the callback still runs when the view is gone by then.
    static Fibers::Coroutine RewardFlow(engine::Ref<BoosterUnlockedView> view, std::function<void()> completed);

    BoosterUnlockedViewParameters parameters;
    bool continueIsClicked = false;
};

}  // namespace Fablewick
