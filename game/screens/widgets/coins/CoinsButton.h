// CoinsButton: the coin counter label, which can be paused to keep the old number while coins fly.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "services/economy/ports/IInventoryManager.h"

#include <memory>
#include <string_view>

namespace OmbrelUI {
class UILabel;
}

namespace widgets {

// Listens to the inventory (WidgetServices) while enabled. A change of "Coin" (or one without item
// information), and a reservation change of "Coin" or of every item, mark it for refresh unless
// paused; a marked counter shows the coin count in decimal on its next frame.
class CoinsButton : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "CoinsButton";

    // The counter label; while unset, the first label under the button.
    engine::Ref<OmbrelUI::UILabel> coins;
    bool pauseRefreshingCoins = false;
    bool isDirty = false;

    // Resuming marks the counter, so it shows the current count on the next frame.
    void PauseRefreshingCoins(bool pause);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void MarkDirty();

    // Kept while subscribed, so the events outlive the subscriptions.
    std::shared_ptr<economy::IInventoryManager> inventory;
    engine::Subscriptions subscriptions;
};

}  // namespace widgets
