// LivesOverlay: the overlay view that carries the lives bar above other views, inside the screen's
// safe area, and flies hearts into it.
#pragma once

#include "core/fibers/Fiber.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "services/economy/ports/IInventoryManager.h"
#include "ui/toolkit/views/UIView.h"

#include <functional>
#include <string>
#include <string_view>

namespace OmbrelUI {
class UIButton;
class UISafeAreaElement;
}  // namespace OmbrelUI

namespace engine {
class ComponentRegistry;
}

namespace widgets {

class CoinsAnimator;
class LifeBar;

// Counts normal lives from the inventory and tournament lives from the tournament
// (WidgetServices). The wobble runs on the overlay's own fiber, a member, so `this` outlives it;
// the hearts fly on the heart animator's fiber.
class LivesOverlay : public OmbrelUI::UIView {
public:
    static constexpr std::string_view ClassName = "LivesOverlay";
    static constexpr engine::Vector3 kWobbleScale{1.4f, 1.4f, 1.0f};
    static constexpr float kWobbleSeconds = 0.4f;
    static constexpr const char* kHeartSprite = "heart";
    static constexpr const char* kTournamentHeartSprite = "heartTournament";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    ~LivesOverlay() override;

    // Its coins are hearts.
    engine::Ref<CoinsAnimator> heartAnimator;
    engine::Ref<LifeBar> lifeBar;
    engine::AnimationCurve scaleCurve;

    // Raised when the lives bar is tapped.
    engine::EventView<> OnLifeButtonClicked() { return onLifeButtonClicked; }

    // The counter shows the lives less `visibleLives` until the hearts have landed, then the lives
    // read again from the same source, and the callback runs. Without a heart animator or its
    // counter nothing flies: the counter shows the lives and the callback runs at once.
    void GiveLife(engine::Vector3 position, int visibleLives, bool isTournament, float duration,
                  std::function<void()> callback = nullptr);
    // Sets the bar's lives type and the heart sprite: "heartTournament" for "TournamentLife",
    // "heart" for "Life"; any other type keeps the sprite it had.
    void ChangeLivesType(const economy::InventoryItem& type);
    void Refresh();
    // Moves the bar by the offset (z kept); nothing without a bar.
    void OffsetLivesButton(engine::Vector2 offset);
    // Gives the safe-area element the screen and the device's safe area and puts it at local y 0;
    // nothing without the element (looked up each time the overlay has been shown).
    void UpdateSafeArea();
    // Restarts the lives bar's wobble (the pitch is not used).
    void WobbleCoinBar(float soundPitch);
    bool IsWobbling() const { return !animFiber.IsTerminated(); }
    // The sprite the hearts fly with; "" (the heart template's own) until a lives type picked one.
    const std::string& HeartSpriteName() const { return heartSprite; }
    // Writes the amount into the bar's counter (0 for less); nothing without a counter.
    void ShowLives(int lives);

    // Parts a template could not name are taken from the overlay's children: the first heart
    // animator and lives bar, and the bar as the animator's counter.
    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void ViewDidAppear() override;
    void ViewWillDisappear() override;

private:
    void UpdateHeartSprite();
    int CurrentLives(bool isTournament) const;

    Fibers::Fiber animFiber;
    engine::Ref<OmbrelUI::UISafeAreaElement> safeAreaElement;
    std::string heartSprite;
    engine::Ref<OmbrelUI::UIButton> subscribedButton;
    engine::Subscription buttonClicked;
    engine::Event<> onLifeButtonClicked;
};

}  // namespace widgets
