// The games-club gift view: the gift's grid and a claim button; claiming flies the rewards to their
// counters once and closes the view with 1.
#pragma once

#include <string_view>
#include <vector>

#include "core/fibers/Fiber.h"
#include "game/map/features/gamesclub/QuenbyGamesClub.h"
#include "game/screens/menus/Dialogs.h"

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class UIButton;
}

namespace VantrelModules::QuenbyGamesClub {

// [0] the rewards (a list of ItemAmount; anything else shows an empty grid). Its "ClaimButton"
// sends "Claim"; its "RewardGrid" holds the grid.
class QuenbyGiftRewardView : public menus::RewardGridViewBase {
public:
    static constexpr std::string_view ClassName = "QuenbyGiftRewardView";
    QuenbyGiftRewardView();
    ~QuenbyGiftRewardView() override;

    engine::Ref<OmbrelUI::UIButton> ClaimButton;
    // Stepped every frame while the view is active.
    Fibers::Fiber animFiber{Fibers::FiberBucket::Manual};
    bool claimed = false;

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    // Ignored once claimed.
    void Claim();
    // Input off, button hidden, the grid's animation (not detached, dimmed), close with 1, input
    // back on (also when the animation is cut short). The view must outlive it (its fiber does).
    [[nodiscard]] Fibers::Coroutine ClaimRewards();

protected:
    // Adds "ClaimButton".
    void FillInParts() override;
    void Update() override;
    void OnDisable() override;
};

// Shows the view through UIViewManager::Instance(); ends at once when it cannot be shown.
class GiftViewOnScreen final : public IGiftView {
public:
    Fibers::Coroutine ShowAndWait(std::vector<economy::ItemAmount> rewards) override;
};

void RegisterGamesClubComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::QuenbyGamesClub
