// SagaRewardGrid: the reward grid of the game's reward screens: one cell (icon and amount) per
// rewarded item, and on request the rewards carried into the player's counters through the
// add-to-inventory view.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "services/economy/ports/IInventoryManager.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class UIElement;
class UIGridLayout;
class UISprite;
class UIView;
}  // namespace OmbrelUI

namespace rewards {

// Reads the inventory from the widgets' services and the unlimited variants from RewardServices.
// The rewards are in the inventory already when the grid animates them: it only shows the change.
class SagaRewardGrid : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "SagaRewardGrid";
    static constexpr float kDimSeconds = 0.4f;
    static constexpr float kDimAlpha = 0.5f;
    static constexpr float kUndimmedWait = 0.1f;
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    struct Slot {
        engine::Ref<OmbrelUI::UIElement> obj;
        engine::Ref<OmbrelUI::UISprite> sprite;
        economy::ItemAmount item;
    };

    // The grid that holds the cells (set by code).
    engine::Ref<OmbrelUI::UIGridLayout> itemArea;
    // Cell templates (objects with a RewardItem); while both are unset the UI set-up's default
    // reward item and default unlimited reward item serve.
    std::string customRewardItem;
    std::string customUnlimitedRewardItem;

    // In the order of the rewards until an animation sorts them.
    const std::vector<Slot>& Slots() const { return slots; }
    OmbrelUI::UIGridLayout* ItemArea() const { return itemArea.Get(); }

    // Appends a named cell ("0", "1", ...) per reward; with overridePresetColumns one column per
    // reward. Needs a current engine and an item area; a reward whose cell cannot be made is left out.
    void Initialize(const std::vector<economy::ItemAmount>& rewards, bool overridePresetColumns);
    void ShowRewards();
    // Destroys every child of the item area (taken out at once) and empties the slots.
    void Clear();
    // Drops the slots from the front, moving each cell to the scene root.
    void EmptySlots();
    // The item area's height (0 without one).
    float PreferredItemWidth() const;

    // Shows an add-to-inventory view, sorts the slots by target, shows every counter at its amount
    // from before the grant and lets the view fly the rewards one after another, each cell hidden
    // as its flight starts; with dimBackground the view dims to 0.5 over 0.4 s first and back
    // after, otherwise it opens after 0.1 s and closes right after the last reward. UI input is
    // locked throughout and given back by an exit handler, also when the coroutine is terminated,
    // which then resumes the counters and closes the view too. The grid is held by handle: the
    // animation ends when it is gone.
    [[nodiscard]] Fibers::Coroutine Animate(bool detach, bool dimBackground);
    // The source's world position scaled by the ratio of the view's camera size to that of the
    // camera that draws the source (1 when either is missing).
    static engine::Vector3 GetSourcePosition(const OmbrelUI::UIView& view, const engine::GameObject& source);

private:
    bool MakeCell(const economy::ItemAmount& reward, Slot& slot);

    std::vector<Slot> slots;
};

}  // namespace rewards
