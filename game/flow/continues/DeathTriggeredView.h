// DeathTriggeredView: the passive shield offer shown when a death piece was cleared (its text, the
// buy button's title and price, the currency overlay), the face its controller sees, and the
// game's extension that hides the info panel while a quit consequence shows.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/flow/continues/CoinOfferView.h"
#include "game/progression/quit/ViewWithConsequencesBase.h"
#include "ui/viewframework/IView.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class ComponentRegistry;
class GameObject;
}  // namespace engine
namespace OmbrelUI {
class UILabel;
}
namespace widgets {
class ButtonPurchase;
class CurrencyOverlay;
}  // namespace widgets

namespace VantrelModules::PuzzleCore::LevelPlaying {

class IShopViews;

// What the offer's controller asks of the popup. The view belongs to the scene: it lives until the
// controller closes it, and its events outlive every subscription the controller holds.
class IDeathTriggeredView {
public:
    virtual ~IDeathTriggeredView() = default;
    // The same view as the view framework and the quit consequences see it.
    virtual ViewFramework::IView& FrameworkView() = 0;
    virtual PlayLevel::IViewWithConsequences& ConsequencesView() = 0;

    engine::EventView<> DismissButtonClicked() { return dismissButtonClicked_; }
    engine::EventView<> BuyButtonClicked() { return buyButtonClicked_; }

    virtual void SetDescriptionText(const std::string& text) = 0;
    virtual void SetContinueTitleAndPrice(const std::string& title, int price) = 0;
    // Where the coins of a purchase fly from; none without a buy button.
    virtual engine::GameObject* GetPurchaseButtonPivot() = 0;
    // Where the currency overlay's coin button leads while the view has focus; none leaves it inert.
    virtual void SetShopViews(std::shared_ptr<IShopViews> shopViews) = 0;
    virtual void CloseView(int result) = 0;

protected:
    engine::Event<> dismissButtonClicked_;
    engine::Event<> buyButtonClicked_;
};

// The template's parts are found by name under the view when left unset: "InfoPanel/Description",
// "BuyButton" (a ButtonPurchase when it has one, and its "Price" label), the "DismissButton" and
// the consequences container; the buy button stays outside the info panel, which the consequence
// hides. Each button without a receiver gets the view as
// its receiver, with the methods "BuyButton" and "DismissButton".
class DeathTriggeredView final : public CoinOfferView, public IDeathTriggeredView {
public:
    static constexpr std::string_view ClassName = "DeathTriggeredView";
    static constexpr std::string_view FullTypeName = "VantrelModules.PuzzleCore.LevelPlaying.DeathTriggeredView";
    static void Describe(engine::ComponentRegistry& registry);

    DeathTriggeredView();

    engine::Ref<OmbrelUI::UILabel> description;
    engine::Ref<widgets::ButtonPurchase> buyButton;
    engine::Ref<engine::GameObject> buyButtonObject;
    engine::Ref<OmbrelUI::UILabel> buyButtonLabel;

    // The template's button handlers: each raises its event.
    void BuyButton() { buyButtonClicked_(); }
    void DismissButton() { dismissButtonClicked_(); }

    ViewFramework::IView& FrameworkView() override { return *this; }
    PlayLevel::IViewWithConsequences& ConsequencesView() override { return *this; }
    void SetDescriptionText(const std::string& text) override;
    // The button's title and price, and its label as the purchase button writes it.
    void SetContinueTitleAndPrice(const std::string& title, int price) override;
    engine::GameObject* GetPurchaseButtonPivot() override;
    void SetShopViews(std::shared_ptr<IShopViews> shopViews) override { shopViews_ = std::move(shopViews); }
    void CloseView(int result) override;

protected:
    void Awake() override;

private:
    void FindParts();

};

// The game's extension on the view: hides `infoPanel` while a consequence shows.
class DeathTriggeredViewExtension final : public engine::Behaviour, public PlayLevel::IViewWithConsequencesExtension {
public:
    static constexpr std::string_view ClassName = "DeathTriggeredViewExtension";
    static void Describe(engine::ComponentRegistry& registry);

    // Left unset, the child "InfoPanel" of the view (searched at the first use).
    engine::Ref<engine::GameObject> infoPanel;

    void HandleConsequencesShown() override;
    void HandleConsequencesHidden() override;

private:
    engine::GameObject* InfoPanel();
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
