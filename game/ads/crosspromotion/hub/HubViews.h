// The games hub on screen: the map button with its grid of game icons, the popup that grows out of
// that button with one button per game, and the game button itself. The components come from
// templates; the hub's life-cycle handlers (VantrelHub.h) hand them the games.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/fibers/Fiber.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Object.h"
#include "game/screens/widgets/lifecycle/LifecycleBroadcasting.h"
#include "services/ads/crosspromotion/AdRetrieval.h"
#include "ui/toolkit/views/UIView.h"

namespace engine {
class ComponentRegistry;
class Transform;
}
namespace OmbrelUI {
class IUIViewManager;
class UIAdvancedFlowLayout;
class UIElement;
class UILabel;
class UIRoundedRect;
class UITextureQuad;
class UIWidget;
struct UIEvent;
}

namespace VantrelModules::CrossPromotion::Hub {

class IHubViewFactory;

// Registers the four hub components with their template fields.
void RegisterVantrelHubComponents(engine::ComponentRegistry& registry);

// One icon per game, in list order, each a fresh copy of the icon template under the grid.
class VantrelHubMapButtonIconGrid final : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "CrossPromotion.VantrelHubMapButtonIconGrid";
    static constexpr std::string_view kIconTemplate = "CrossPromotion/VantrelHub/Prefabs/VantrelHubMapButtonIcon";
    std::string iconTemplate{kIconTemplate};

    void Initialize(const std::vector<std::shared_ptr<IHubGame>>& hubGames);
    const std::vector<engine::Ref<OmbrelUI::UITextureQuad>>& Icons() const { return icons; }

private:
    std::vector<engine::Ref<OmbrelUI::UITextureQuad>> icons;
};

// On the main map's buttons view. A button that no hub initialises while it is created (cross
// promotion switched off) switches itself off, like one without games.
class VantrelHubMapButton final : public widgets::LifecycleBroadcaster, public engine::MessageReceiver {
public:
    static constexpr std::string_view ClassName = "CrossPromotion.VantrelHubMapButton";
    VantrelHubMapButton();

    engine::EventView<> OnButtonClicked() { return onButtonClicked; }
    // No games: the object is switched off. Otherwise the icon grid goes under the button at
    // (0, 0, -5) on its layer and the button's UI click raises OnButtonClicked.
    void Initialize(std::vector<std::shared_ptr<IHubGame>> hubGames, std::shared_ptr<IHubViewFactory> viewFactory);
    // Raises OnButtonClicked; the button's UI click calls it.
    void ClickedHub();
    OmbrelUI::UIElement* Element() const;
    VantrelHubMapButtonIconGrid* IconGrid() const { return iconGrid.Get(); }
    const std::vector<std::shared_ptr<IHubGame>>& HubGames() const { return hubGames; }

protected:
    void Awake() override;

private:
    engine::Event<> onButtonClicked;
    std::shared_ptr<IHubViewFactory> viewFactory;
    std::vector<std::shared_ptr<IHubGame>> hubGames;
    engine::Ref<VantrelHubMapButtonIconGrid> iconGrid;
    engine::Subscription uiClicked;
    bool initialized = false;
};

// A game's button in the hub: its icon and title; the template's "Icon" and "Title" children unless set.
class VantrelHubGameButton final : public engine::Behaviour, public engine::MessageReceiver {
public:
    static constexpr std::string_view ClassName = "CrossPromotion.VantrelHubGameButton";
    VantrelHubGameButton();

    engine::Ref<OmbrelUI::UITextureQuad> icon;
    engine::Ref<OmbrelUI::UILabel> titleLabel;

    engine::EventView<> OnClick() { return onClick; }
    void Initialize(std::shared_ptr<IHubGame> game);
    void SetTitle(const std::string& title);
    void SetIcon(std::shared_ptr<engine::Texture2D> texture);
    // Lets go of the icon's texture, so that it goes with the last holder.
    void DropIcon();
    void ClickButton();
    const std::shared_ptr<IHubGame>& HubGame() const { return hubGame; }

protected:
    void Awake() override;
    void OnDestroy() override { DropIcon(); }

private:
    engine::Event<> onClick;
    std::shared_ptr<IHubGame> hubGame;
};

class IVantrelHubView {
public:
    virtual ~IVantrelHubView() = default;
    // `hubButtonUiElement`: the map button the popup grows out of and shrinks back into.
    virtual void Initialize(std::vector<std::shared_ptr<IHubGame>> hubGames, OmbrelUI::UIElement* hubButtonUiElement,
                            OmbrelUI::IUIViewManager* uiViewManager) = 0;
    virtual engine::EventView<std::shared_ptr<IHubGame>> OnClick() = 0;
    virtual OmbrelUI::UIView& View() = 0;
};

// The hub popup. Its parts are the template's children unless set: "Pivot" (moved and scaled),
// "Pivot/Panel" (the rounded panel), "Pivot/Panel/Layout" (the games' parent), "Background" and
// "Pivot/Title" (faded), and "Pivot/CloseButton", which sends "CloseView".
class VantrelHubView final : public OmbrelUI::UIView, public IVantrelHubView {
public:
    static constexpr std::string_view ClassName = "CrossPromotion.VantrelHubView";
    static constexpr std::string_view kGameButtonTemplate = "CrossPromotion/VantrelHub/Prefabs/VantrelHubGameButton";
    VantrelHubView();

    std::string gameButtonTemplate{kGameButtonTemplate};
    engine::Ref<OmbrelUI::UIAdvancedFlowLayout> layout;
    engine::Ref<OmbrelUI::UIRoundedRect> uiRoundedRect;
    engine::Ref<engine::Transform> animationPivot;
    engine::Ref<OmbrelUI::UIWidget> background;
    engine::Ref<OmbrelUI::UIWidget> title;
    engine::AnimationCurve animationCurve;

    void Initialize(std::vector<std::shared_ptr<IHubGame>> hubGames, OmbrelUI::UIElement* hubButtonUiElement,
                    OmbrelUI::IUIViewManager* uiViewManager) override;
    engine::EventView<std::shared_ptr<IHubGame>> OnClick() override { return onClick; }
    OmbrelUI::UIView& View() override { return *this; }
    // Shrinks back into the map button, then closes with 0.
    void CloseView();
    // Tells the game, then closes with 0 at once.
    void OnGameButtonClicked(const std::shared_ptr<IHubGame>& game);

    const std::vector<engine::Ref<VantrelHubGameButton>>& GameButtons() const { return gameButtons; }
    bool IsAnimating() const { return !animationFiber.IsTerminated(); }
    // The geometry of the animations, worked out from the two cameras at each run.
    engine::Vector3 HubButtonPosition() const;
    engine::Vector3 StartScale() const;

protected:
    void Awake() override;
    void ViewDidDisappear() override;
    void OnDestroy() override;

private:
    float ViewSizeRatio() const;
    static Fibers::Coroutine Intro(VantrelHubView* self);
    static Fibers::Coroutine Outro(VantrelHubView* self);
    void Fade(float t);
    void DropIcons();

    engine::Ref<OmbrelUI::UIElement> vantrelButtonUiElement;
    OmbrelUI::IUIViewManager* uiViewManager = nullptr;
    float backgroundAlpha = 1.0f;
    engine::Vector3 templatePosition;
    engine::Vector3 templateScale{1.0f, 1.0f, 1.0f};
    std::vector<engine::Ref<VantrelHubGameButton>> gameButtons;
    engine::Subscriptions buttonClicks;
    engine::Event<std::shared_ptr<IHubGame>> onClick;
    // Lifetime: a member, so every animation ends with the view.
    Fibers::Fiber animationFiber;
};

}  // namespace VantrelModules::CrossPromotion::Hub
