/*
 * Draws the games hub: a map button with a grid of game icons, and a view with one button for each
 * game. The map button only reports its click; it does not open the view itself. Once initialised,
 * the view grows out of the map button's place on screen, and closing it shrinks it back there,
 * while a tap on a game reports that game and closes the view at once. One fiber at a time drives
 * the animation and is stopped before another starts or the view goes. Icon textures are released
 * when the view disappears or is destroyed.
 */
#include "game/ads/crosspromotion/hub/HubViews.h"

#include "core/fibers/FiberAnimation.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/ads/crosspromotion/hub/VantrelHub.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/elements/UILayout.h"
#include "ui/toolkit/elements/quads/UIRoundedRect.h"
#include "ui/toolkit/elements/quads/UITextureQuad.h"
#include "ui/toolkit/elements/UIWidget.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/IUIViewManager.h"
#include "ui/toolkit/views/UIProjectSettings.h"
#include "ui/toolkit/views/UIViewTypeNames.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace VantrelModules::CrossPromotion::Hub {

namespace parts = widgets::template_parts;

// ---- icon grid ----

void VantrelHubMapButtonIconGrid::Initialize(const std::vector<std::shared_ptr<IHubGame>>& hubGames) {
    engine::Engine& engine = engine::Engine::Current();
    for (const auto& game : hubGames) {
        engine::GameObject* instance = engine.Instantiate(iconTemplate, transform(), false);
        auto* quad = instance ? instance->GetComponent<OmbrelUI::UITextureQuad>() : nullptr;
        // A template without a texture quad cannot show an icon, so its copy is destroyed at once
        // and the game skipped. Positions in icons therefore need not match those in hubGames.
        if (!quad) {
            if (instance) engine.DestroyImmediate(instance);
            continue;
        }
        // The copy takes the grid's layer, since cameras are looked up by object layer in this UI.
        instance->SetLayerRecursively(gameObject()->layer());
        quad->SetTexture(game->GetIconTexture());
        icons.emplace_back(quad);
    }
}

// ---- map button ----

VantrelHubMapButton::VantrelHubMapButton() {
    // Matches the message by its text, so a sender must use exactly "ClickedHub". Initialize adds
    // a second route through the button's Clicked event.
    OnMessage<OmbrelUI::UIEvent>("ClickedHub", [this](const OmbrelUI::UIEvent&) { ClickedHub(); });
}

void VantrelHubMapButton::Awake() {
    // The hub's handlers initialise the button while it is reported created.
    LifecycleBroadcaster::Awake();
    // Has to come after the base call, during which the handlers may call Initialize. If none did,
    // the button has no games to offer and hides itself.
    if (!initialized) gameObject()->SetActive(false);
}

void VantrelHubMapButton::Initialize(std::vector<std::shared_ptr<IHubGame>> games, std::shared_ptr<IHubViewFactory> factory) {
    // Set before the checks below, so Awake can tell a button that was given an empty list from
    // one that was not initialised at all.
    initialized = true;
    hubGames = std::move(games);
    viewFactory = std::move(factory);
    // With no games, or no factory to make the grid, there is nothing to open, so the button hides
    // and no click is subscribed.
    if (hubGames.empty() || !viewFactory) {
        gameObject()->SetActive(false);
        return;
    }
    // The grid is optional: if the factory gives none, the button carries no icons but can still
    // be clicked.
    if (VantrelHubMapButtonIconGrid* grid = viewFactory->CreateVantrelHubMapButtonIconGrid()) {
        grid->Initialize(hubGames);
        grid->gameObject()->SetLayerRecursively(gameObject()->layer());
        grid->transform()->SetParent(transform(), false);
        // Set after SetParent, because a local position is relative to the parent the grid has at
        // that moment.
        grid->transform()->SetLocalPosition({0.0f, 0.0f, -5.0f});
        iconGrid = grid;
    }
    if (auto* button = GetComponent<OmbrelUI::UIButton>())
        uiClicked = button->Clicked().Subscribe([this](OmbrelUI::UIButton*) { ClickedHub(); });
}

void VantrelHubMapButton::ClickedHub() { onButtonClicked.Invoke(); }

OmbrelUI::UIElement* VantrelHubMapButton::Element() const { return GetComponent<OmbrelUI::UIElement>(); }

// ---- game button ----

VantrelHubGameButton::VantrelHubGameButton() {
    OnMessage<OmbrelUI::UIEvent>("ClickButton", [this](const OmbrelUI::UIEvent&) { ClickButton(); });
}

void VantrelHubGameButton::Awake() {
    parts::FillIn(icon, parts::ChildComponent<OmbrelUI::UITextureQuad>(*this, "Icon"));
    parts::FillIn(titleLabel, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Title"));
    // Wiring already present in the template wins. Only a button without a receiver is pointed at
    // this object, and a method name already filled in is kept; the default must match the message
    // registered in the constructor.
    if (auto* button = GetComponent<OmbrelUI::UIButton>(); button && !button->receiver) {
        button->receiver = gameObject();
        if (button->methodName.empty()) button->methodName = "ClickButton";
    }
}

void VantrelHubGameButton::Initialize(std::shared_ptr<IHubGame> game) {
    hubGame = std::move(game);
    // Without a game the title and icon keep what the template shows.
    if (!hubGame) return;
    SetTitle(hubGame->GetGameTitle());
    SetIcon(hubGame->GetIconTexture());
}

void VantrelHubGameButton::SetTitle(const std::string& text) { parts::SetText(titleLabel, text); }

void VantrelHubGameButton::SetIcon(std::shared_ptr<engine::Texture2D> texture) {
    if (icon) icon->SetTexture(std::move(texture));
}

// Clearing the quad gives up its share of the texture, which is freed once no other holder is
// left.
void VantrelHubGameButton::DropIcon() {
    if (icon) icon->SetTexture(nullptr);
}

void VantrelHubGameButton::ClickButton() { onClick.Invoke(); }

// ---- hub view ----

VantrelHubView::VantrelHubView() : animationCurve(engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.3f, 1.0f)) {
    OnMessage<OmbrelUI::UIEvent>("CloseView", [this](const OmbrelUI::UIEvent&) { CloseView(); });
}

void VantrelHubView::Awake() {
    UIView::Awake();
    if (engine::GameObject* pivot = parts::Child(*this, "Pivot")) parts::FillIn(animationPivot, pivot->transform());
    parts::FillIn(uiRoundedRect, parts::ChildComponent<OmbrelUI::UIRoundedRect>(*this, "Pivot/Panel"));
    parts::FillIn(layout, parts::ChildComponent<OmbrelUI::UIAdvancedFlowLayout>(*this, "Pivot/Panel/Layout"));
    parts::FillIn(background, parts::ChildComponent<OmbrelUI::UIWidget>(*this, "Background"));
    parts::FillIn(title, parts::ChildComponent<OmbrelUI::UIWidget>(*this, "Pivot/Title"));
    parts::Bind(*this, "Pivot/CloseButton", gameObject(), "CloseView");
    if (animationPivot) {
        // Records the resting pose before any animation moves the pivot. Intro ends at this pose,
        // so reading it later could catch the pivot halfway.
        templatePosition = animationPivot->localPosition();
        templateScale = animationPivot->localScale();
    }
}

void VantrelHubView::Initialize(std::vector<std::shared_ptr<IHubGame>> hubGames, OmbrelUI::UIElement* hubButtonUiElement,
                                OmbrelUI::IUIViewManager* viewManager) {
    // Both pointers are borrowed and read again by Outro, so they must stay valid until the view
    // has closed. Null is accepted: the animation then falls back to the template pose or to a
    // ratio of 1.
    vantrelButtonUiElement = hubButtonUiElement;
    uiViewManager = viewManager;
    engine::Engine& engine = engine::Engine::Current();
    engine::Transform* parent = layout ? layout->transform() : transform();
    for (const auto& game : hubGames) {
        engine::GameObject* instance = engine.Instantiate(gameButtonTemplate, parent, true);
        auto* button = instance ? instance->GetComponent<VantrelHubGameButton>() : nullptr;
        if (!button) {
            if (instance) engine.DestroyImmediate(instance);
            continue;
        }
        button->Initialize(game);
        instance->SetLayerRecursively(gameObject()->layer());
        // The handler holds its own shared pointer to the game, so each button reports the game it
        // was made for and that game lives as long as the subscription. It also captures this,
        // which is why OnDestroy clears buttonClicks.
        buttonClicks += button->OnClick().Subscribe([this, game] { OnGameButtonClicked(game); });
        gameButtons.emplace_back(button);
    }
    // Runs once after the loop, when all the game buttons are in place, so they are arranged
    // together.
    if (layout) layout->Layout();
    // Comes after the game buttons are made, so that their labels get the default font as well.
    if (auto settings = OmbrelUI::UIProjectSettings::Get(); settings && settings->defaultFont)
        for (OmbrelUI::UILabel* label : GetComponentsInChildren<OmbrelUI::UILabel>(false)) label->SetFont(settings->defaultFont);
    // Must be read before Fade(0) overwrites it. In the other order the stored alpha would be 0
    // and the background would stay invisible, as Fade multiplies by it.
    if (background) backgroundAlpha = background->Alpha();
    Fade(0.0f);
    // Keeps the panel hidden at its full size until Intro is ready to start it from the button.
    if (animationPivot) animationPivot->gameObject()->SetActive(false);
    animationFiber.Start(Intro(this));
}

// Converts lengths seen by the map button's camera into lengths for this view's camera, as the two
// may have different orthographic sizes. With a button camera of size 10 and a view camera of size
// 5 the ratio is 0.5. A missing camera or a size of 0 gives 1, which leaves values unscaled and
// avoids a division by zero.
float VantrelHubView::ViewSizeRatio() const {
    if (!uiViewManager || !vantrelButtonUiElement) return 1.0f;
    auto size = [this](const engine::GameObject* object) {
        OmbrelUI::UICamera* camera = uiViewManager->FindCameraFromObjectLayer(object->layer());
        engine::Camera* cam = camera ? camera->cachedCamera() : nullptr;
        return cam ? cam->orthographicSize : 0.0f;
    };
    const float button = size(vantrelButtonUiElement->gameObject());
    const float view = size(gameObject());
    return button > 0.0f && view > 0.0f ? view / button : 1.0f;
}

// Scales x and y and leaves z alone. With a ratio of 0.5, a button at (4, 6) gives (2, 3). Only
// camera sizes enter the sum, not camera positions.
engine::Vector3 VantrelHubView::HubButtonPosition() const {
    if (!vantrelButtonUiElement) return templatePosition;
    const float ratio = ViewSizeRatio();
    const engine::Vector3 world = vantrelButtonUiElement->transform()->position();
    return {world.x * ratio, world.y * ratio, world.z};
}

engine::Vector3 VantrelHubView::StartScale() const {
    if (!vantrelButtonUiElement || !uiRoundedRect) return templateScale;
    const auto* panel = uiRoundedRect->GetComponent<OmbrelUI::UIElement>();
    // The corners are added on both sides of the panel's own width: a width of 9 with corners of
    // 0.5 makes 10.
    const float panelWidth = (panel ? panel->Size().x : 0.0f) + 2.0f * uiRoundedRect->cornerSize;
    if (panelWidth <= 0.0f) return templateScale;
    // The scale at which the panel is as wide as the map button. A button 2 wide, a ratio of 0.5
    // and a panel of 10 give 0.1. Height plays no part, so the panel keeps its proportions.
    const float s = ViewSizeRatio() * vantrelButtonUiElement->Size().x / panelWidth;
    return {s, s, 1.0f};
}

void VantrelHubView::Fade(float t) {
    if (background) background->SetAlpha(backgroundAlpha * t);
    if (title) title->SetAlpha(t);
}

Fibers::Coroutine VantrelHubView::Intro(VantrelHubView* self) {
    // Waits one step, so the button's position and the camera sizes are read after Initialize has
    // returned.
    co_yield nullptr;
    engine::Ref<engine::Transform> pivot = self->animationPivot;
    if (pivot) pivot->gameObject()->SetActive(true);
    const engine::Vector3 fromPosition = self->HubButtonPosition();
    const engine::Vector3 fromScale = self->StartScale();
    const engine::Vector3 toPosition = self->templatePosition;
    const engine::Vector3 toScale = self->templateScale;
    // The last key's time is the length of the animation: 0.3 for the curve set in the
    // constructor. An empty curve gives 0 in place of an index below zero.
    const float duration = self->animationCurve.length() > 0 ? self->animationCurve[self->animationCurve.length() - 1].time : 0.0f;
    // The move, the scale and the fade share the curve and its length, so one timer drives all three.
    // Named before it is yielded: g++ 12 destroys a temporary inside a yield twice, and the step
    // holds a handle to the pivot.
    Fibers::Coroutine grow = Fibers::FiberAnimation::Animate(duration, self->animationCurve, [self, pivot, fromPosition, fromScale, toPosition, toScale](float t) {
        // The handle is tested at each step because the pivot may be destroyed while the animation
        // is running.
        if (pivot) {
            pivot->SetLocalPosition(Fibers::FiberAnimation::LerpNoClamp(fromPosition, toPosition, t));
            pivot->SetLocalScale(Fibers::FiberAnimation::LerpNoClamp(fromScale, toScale, t));
        }
        self->Fade(t);
    }, false);
    co_yield std::move(grow);
}

Fibers::Coroutine VantrelHubView::Outro(VantrelHubView* self) {
    engine::Ref<engine::Transform> pivot = self->animationPivot;
    // Starts from the pivot's present pose and not the resting one, so closing during the intro
    // shrinks from where the panel has got to, without a jump.
    const engine::Vector3 fromPosition = pivot ? pivot->localPosition() : self->templatePosition;
    const engine::Vector3 fromScale = pivot ? pivot->localScale() : self->templateScale;
    // Measured afresh, so the panel heads for where the map button is now, even if it has moved
    // since the intro.
    const engine::Vector3 toPosition = self->HubButtonPosition();
    const engine::Vector3 toScale = self->StartScale();
    const float duration = self->animationCurve.length() > 0 ? self->animationCurve[self->animationCurve.length() - 1].time : 0.0f;
    Fibers::Coroutine shrink = Fibers::FiberAnimation::Animate(duration, self->animationCurve, [self, pivot, fromPosition, fromScale, toPosition, toScale](float t) {
        if (pivot) {
            pivot->SetLocalPosition(Fibers::FiberAnimation::LerpNoClamp(fromPosition, toPosition, t));
            pivot->SetLocalScale(Fibers::FiberAnimation::LerpNoClamp(fromScale, toScale, t));
        }
        self->Fade(1.0f - t);
    }, false);
    co_yield std::move(shrink);
    // Comes after the yield, so the view closes only once the shrinking has finished.
    self->Close(std::any(0));
}

void VantrelHubView::CloseView() {
    if (IsClosing()) return;
    // Stops a running intro first; otherwise two animations would set the same pivot and alphas.
    animationFiber.Terminate();
    animationFiber.Start(Outro(this));
}

void VantrelHubView::OnGameButtonClicked(const std::shared_ptr<IHubGame>& game) {
    if (IsClosing()) return;
    // Listeners hear of the game before the view begins to close. This path skips Outro, so the
    // hub goes away without shrinking back.
    onClick.Invoke(game);
    animationFiber.Terminate();
    Close(std::any(0));
}

void VantrelHubView::DropIcons() {
    for (const auto& button : gameButtons)
        if (button) button->DropIcon();
}

// The icons were read from their files for this opening alone; nothing else holds them.
void VantrelHubView::ViewDidDisappear() { DropIcons(); }

// The fiber and the click handlers both use a plain pointer to this view, so they must end here.
// Dropping the icons again covers a view destroyed without having disappeared first, and does no
// harm when they are already gone.
void VantrelHubView::OnDestroy() {
    animationFiber.Terminate();
    DropIcons();
    buttonClicks.Clear();
}

// Ties the class names and the two template fields to the names used for look-up. The field names
// are plain text, so renaming a member does not rename its entry. Initialize in the grid and in
// the view copies these templates, so an unset one leaves them without icons or game buttons.
void RegisterVantrelHubComponents(engine::ComponentRegistry& registry) {
    registry.Register<VantrelHubMapButtonIconGrid>(std::string(VantrelHubMapButtonIconGrid::ClassName));
    registry.RegisterField(VantrelHubMapButtonIconGrid::ClassName, "iconTemplate", &VantrelHubMapButtonIconGrid::iconTemplate);
    registry.Register<VantrelHubMapButton>(std::string(VantrelHubMapButton::ClassName));
    registry.Register<VantrelHubGameButton>(std::string(VantrelHubGameButton::ClassName));
    OmbrelUI::RegisterView<VantrelHubView>(registry, std::string(VantrelHubView::ClassName));
    registry.RegisterField(VantrelHubView::ClassName, "gameButtonTemplate", &VantrelHubView::gameButtonTemplate);
}

}  // namespace VantrelModules::CrossPromotion::Hub
