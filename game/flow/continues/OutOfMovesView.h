// OutOfMovesView: the passive out-of-moves popup (the offer's texts and price, the two continue
// layouts, the ad button and the currency overlay), the face its controllers see, and the game's
// extension that hides the level information while a quit consequence shows.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/flow/level/QuitLevelContextController.h"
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
class ButtonWithSpinner;
class CurrencyOverlay;
}  // namespace widgets

namespace VantrelModules::PuzzleCore::LevelPlaying {

class IShopViews;

// What the offer's controllers ask of the popup. The view belongs to the scene: it lives until
// the controller closes it, and its events outlive every subscription the controllers hold.
class IOutOfMovesView : public IViewWithLevelContext {
public:
    // The same view as the view framework and the quit consequences see it.
    virtual ViewFramework::IView& FrameworkView() = 0;
    virtual PlayLevel::IViewWithConsequences& ConsequencesView() = 0;

    engine::EventView<> DismissButtonClicked() { return dismissButtonClicked_; }
    engine::EventView<> BuyButtonClicked() { return buyButtonClicked_; }
    engine::EventView<> WatchAdButtonClicked() { return watchAdButtonClicked_; }

    virtual void SetDescriptionText(const std::string& text) = 0;
    virtual void SetGoalsLeft(const std::string& text) = 0;
    virtual void SetContinueTitleAndPrice(const std::string& text) = 0;
    // The special layout when true, the normal one when false.
    virtual void SetSpecialContinuePivot(bool isSpecialContinueAvailable) = 0;
    virtual void SetAdsButtonVisibility(bool visible) = 0;
    virtual void SetAdButtonTitle(const std::string& title) = 0;
    virtual void SetAdsNumberOfMoves(const std::string& text) = 0;
    virtual void SetAdButtonLoadingTitle(const std::string& text) = 0;
    // Disabled and not spinning.
    virtual void SetAdButtonInCooldown() = 0;
    // Enabled only with `showButton`; spinning exactly while a video is requested.
    virtual void SetAdButtonAvailable(bool showButton, bool isRequestingVideo) = 0;
    // Where the coins of a purchase fly from; none without a price label.
    virtual engine::GameObject* GetPurchaseButtonPivot() = 0;
    // Where the currency overlay's coin button leads while the view has focus; none leaves it inert.
    virtual void SetShopViews(std::shared_ptr<IShopViews> shopViews) = 0;
    virtual void CloseView(int result) = 0;

protected:
    engine::Event<> dismissButtonClicked_;
    engine::Event<> buyButtonClicked_;
    engine::Event<> watchAdButtonClicked_;
};

// The template's parts are found by name under the view when left unset: "ContinueInfo" (with
// "Description", "GoalsLeft", "NormalContinue", "SpecialContinue" and "BuyButton" with its
// "Price" label), "AdsPivot" (with "AdButton", a ButtonWithSpinner whose "Primary/Label",
// "Loading/Label" and "Spinner" it fills in), "DismissButton" and the "LevelContext" container.
// Each button without a receiver gets the view as its receiver: "BuyButton", "DismissButton" and
// "WatchAdClicked" are the methods.
class OutOfMovesView final : public CoinOfferView, public IOutOfMovesView {
public:
    static constexpr std::string_view ClassName = "OutOfMovesView";
    static constexpr std::string_view FullTypeName = "VantrelModules.PuzzleCore.LevelPlaying.OutOfMovesView";
    static void Describe(engine::ComponentRegistry& registry);

    OutOfMovesView();

    engine::Ref<engine::GameObject> continueInfo;
    engine::Ref<OmbrelUI::UILabel> description;
    engine::Ref<OmbrelUI::UILabel> goalsLeftLabel;
    engine::Ref<OmbrelUI::UILabel> buyButtonPriceLabel;
    engine::Ref<engine::GameObject> normalContinuePivot;
    engine::Ref<engine::GameObject> specialContinuePivot;
    engine::Ref<engine::GameObject> adsPivot;
    engine::Ref<OmbrelUI::UILabel> adsButtonNumberOfMovesLabel;
    engine::Ref<widgets::ButtonWithSpinner> adsButtonWithSpinner;

    // The template's button handlers: each raises its event.
    void BuyButton() { buyButtonClicked_(); }
    void DismissButton() { dismissButtonClicked_(); }
    void WatchAdClicked() { watchAdButtonClicked_(); }

    ViewFramework::IView& FrameworkView() override { return *this; }
    PlayLevel::IViewWithConsequences& ConsequencesView() override { return *this; }
    // IViewWithLevelContext
    ILevelContextContainer& LevelContextContainer() override;
    // Hides the continue information once a level context was added.
    void HandleLevelContextShown() override;

    void SetDescriptionText(const std::string& text) override;
    void SetGoalsLeft(const std::string& text) override;
    void SetContinueTitleAndPrice(const std::string& text) override;
    void SetSpecialContinuePivot(bool isSpecialContinueAvailable) override;
    void SetAdsButtonVisibility(bool visible) override;
    void SetAdButtonTitle(const std::string& title) override;
    void SetAdsNumberOfMoves(const std::string& text) override;
    void SetAdButtonLoadingTitle(const std::string& text) override;
    void SetAdButtonInCooldown() override;
    void SetAdButtonAvailable(bool showButton, bool isRequestingVideo) override;
    engine::GameObject* GetPurchaseButtonPivot() override;
    void SetShopViews(std::shared_ptr<IShopViews> shopViews) override { shopViews_ = std::move(shopViews); }
    void CloseView(int result) override;

protected:
    void Awake() override;

private:
    void FindParts();

    // A container of its own when the template has none, so that the context always has a place.
    ILevelContextContainer* levelContextContainer_ = nullptr;
};

// The game's extension on the view: hides `levelInfo` while a consequence shows.
class OutOfMovesViewExtension final : public engine::Behaviour, public PlayLevel::IViewWithConsequencesExtension {
public:
    static constexpr std::string_view ClassName = "OutOfMovesViewExtension";
    static void Describe(engine::ComponentRegistry& registry);

    // Left unset, the child "LevelInfo" of the view (searched at the first use).
    engine::Ref<engine::GameObject> levelInfo;

    void HandleConsequencesShown() override;
    void HandleConsequencesHidden() override;

private:
    engine::GameObject* LevelInfo();
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
