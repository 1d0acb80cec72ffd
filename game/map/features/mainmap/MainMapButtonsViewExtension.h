// MainMapButtonsViewExtension: the behaviour of the buttons view over the main map. A bottom menu
// of four tabs (settings, home, achievements, events) slides its pages and the map's camera; the
// achievements and events badges update once per second; the coins and lives overlays are lent
// to the home page while the view has focus; the side-button templates join the side buttons
// area from "ViewWillAppear" to "ViewDidDisappear"; and the play button starts the gate or the
// farthest level.
#pragma once

#include "core/fibers/Fiber.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/map/features/mainmap/MainMapButtonsPorts.h"
#include "game/map/features/mainmap/MainMapMenuButton.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace OmbrelUI {
class UIElement;
class UIFlowLayout;
}  // namespace OmbrelUI

namespace widgets {
class CurrencyOverlay;
class LivesOverlay;
}  // namespace widgets

namespace VantrelModules::SideMapButtons {
class SideButtonsArea;
class SideMapButton;
}  // namespace VantrelModules::SideMapButtons

namespace engine {
class ComponentRegistry;
}

namespace VantrelModules::SagaCore {

// Registers the extension, the menu button and the side buttons area with their template fields.
void RegisterMainMapButtonsComponents(engine::ComponentRegistry& registry);

// Lifetime: one per buttons view instance; every coroutine runs on one of its member fibers, so
// `this` outlives it. Services come from the manager repository when the object awakes.
class MainMapButtonsViewExtension : public engine::Behaviour, public engine::MessageReceiver {
public:
    static constexpr std::string_view ClassName = "MainMapButtonsViewExtension";
    static constexpr const char* kPlayButtonName = "playButton";

    MainMapButtonsViewExtension();
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    engine::Ref<OmbrelUI::UIFlowLayout> BottomMenuButtonsFlowLayout;
    engine::Ref<engine::GameObject> crossPromotionButton;
    engine::Ref<SideMapButtons::SideButtonsArea> buttonsArea;
    // Templates of the side buttons.
    std::vector<engine::Ref<SideMapButtons::SideMapButton>> sideButtons;
    engine::Ref<OmbrelUI::UIElement> playButtonPivot;
    engine::Ref<OmbrelUI::UIElement> playButtonHardPivot;
    engine::Ref<MainMapMenuButton> settingsMenuButton;
    engine::Ref<MainMapMenuButton> homeMenuButton;
    engine::Ref<MainMapMenuButton> achievementsMenuButton;
    engine::Ref<MainMapMenuButton> eventsMenuButton;
    engine::Ref<engine::Transform> viewsTransform;
    engine::AnimationCurve menuButtonIconMoveCurve;
    engine::AnimationCurve menuButtonLabelMoveCurve;
    engine::AnimationCurve menuButtonScaleInCurve;
    engine::AnimationCurve menuButtonScaleOutCurve;
    engine::AnimationCurve viewSwitchMoveCurve;
    engine::AnimationCurve viewSwitchScaleCurve;
    float menuButtonSelectedMoveDuration = 0.25f;
    float menuButtonSelectedScaleDuration = 0.15f;
    float viewSwitchDuration = 0.4f;
    engine::Vector2 selectedMenuButtonSize{1.25f, 1.0f};
    engine::Vector3 selectedMenuIconScale{1.2f, 1.2f, 1.2f};
    std::string menuButtonPressedSprite;
    // The personalised-ads block of the settings page, switched off and on to refresh.
    engine::Ref<engine::GameObject> settingsViewPersonalizedAds;
    // The camera of the main map's scroll panel; found at start when not set.
    engine::Ref<engine::Transform> mapViewCameraTransform;

    SideMapButtons::SideButtonsArea* SideButtonsArea() const { return buttonsArea.Get(); }
    MainMapMenuButton* SelectedMainButton() const { return selectedMainButton.Get(); }
    // Starts the selection animation from the selected button; nothing for the selected one.
    void SetSelectedMainButton(MainMapMenuButton* button);
    bool IsSelecting() const { return !selectMenuButtonFiber.IsTerminated(); }
    const std::vector<engine::Ref<engine::Transform>>& InstantiatedSideButtons() const { return instantiatedSideButtons; }
    template <class T>
    T* FindSideButton() const {
        for (const auto& transform : instantiatedSideButtons)
            if (transform)
                if (T* found = transform->gameObject()->template GetComponent<T>()) return found;
        return nullptr;
    }
    widgets::CurrencyOverlay* CurrencyOverlay() const { return currencyOverlay.Get(); }
    widgets::LivesOverlay* LivesOverlay() const { return livesOverlay.Get(); }

    // Fills the parts the template left unset from the children at these paths: "Views" with the
    // pages "Views/Settings", "Views/Home", "Views/Achievements", "Views/Events"; the bottom menu
    // "BottomMenu" (its flow layout) with its buttons "BottomMenu/Settings" and so on; "Play",
    // "PlayHard", "SideButtons" and "Views/Settings/PersonalizedAds". A template button cannot name
    // its receiver, so the menu buttons, both play buttons and "Views/Events/Tournament" are bound
    // here to the handlers on this object (a button already wired is left alone). Runs on awaking.
    void FillInParts();

    // Scene handlers.
    void ClickedSettings();
    void ClickedHome();
    void ClickedAchievements();
    void ClickedEvents();
    void ClickedTournament();
    void ClickedPlay();
    void ClickedHub() {}
    void ClickedCurrencyOverlay();
    void ClickedLivesOverlay();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void HandleViewWillAppear();
    void HandleViewGotFocus();
    void HandleViewLostFocus();
    void HandleViewDidDisappear();
    void UpdatePlayButtons();
    engine::Vector2 GetButtonSize(engine::GameObject* object);
    static Fibers::Coroutine BadgeLoop(MainMapButtonsViewExtension* self);
    static Fibers::Coroutine SelectMapButtonCr(MainMapButtonsViewExtension* self, engine::Ref<MainMapMenuButton> from,
                                               engine::Ref<MainMapMenuButton> to);
    Fibers::Coroutine AnimateIconScale(MainMapMenuButton& button, bool up);
    Fibers::Coroutine AnimateSize(MainMapMenuButton& button, bool grow);
    Fibers::Coroutine MoveWorld(engine::Transform* transform, engine::Vector3 to, const engine::AnimationCurve& curve, float duration);

    std::shared_ptr<MainMapButtonsServices> services;
    std::map<const engine::GameObject*, engine::Vector2> buttonSizes;
    engine::Ref<MainMapMenuButton> selectedMainButton;
    engine::Ref<widgets::CurrencyOverlay> currencyOverlay;
    engine::Ref<widgets::LivesOverlay> livesOverlay;
    std::vector<engine::Ref<engine::Transform>> instantiatedSideButtons;
    Fibers::Fiber updateButtonsFiber;
    Fibers::Fiber showViewFiber;
    Fibers::Fiber selectMenuButtonFiber;
    engine::Subscription coinTapped;
    engine::Subscription lifeTapped;
};

}  // namespace VantrelModules::SagaCore
