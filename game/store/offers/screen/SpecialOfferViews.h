// The offer screen as the game's templates make it: the label style a showing gives each text,
// the screen view, the automatic reward layout and its choice, the templates by path, the factory
// of screens by the offer's template, and the game's answers about rewards.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/scene/Object.h"
#include "game/map/features/sidebuttons/SpecialOfferSideButtons.h"
#include "game/store/offers/screen/SpecialOfferRewardView.h"
#include "game/store/offers/screen/SpecialOfferScreenInterfaces.h"
#include "ui/toolkit/views/UIView.h"

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class UIElement;
class UIFontStyle;
class UIGridLayout;
class UILabel;
class UITextureQuad;
}  // namespace OmbrelUI

namespace VantrelModules::SpecialOffers {

inline constexpr std::string_view kRewardItemTemplate = "SpecialOffers/RewardItemTemplate";
inline constexpr std::string_view kRewardLayoutBoostersAndCoins = "SpecialOffers/RewardLayoutBoostersAndCoins";
inline constexpr std::string_view kRewardLayoutBoostersOnly = "SpecialOffers/RewardLayoutBoostersOnly";
inline constexpr std::string_view kRewardLayoutCoinsOnly = "SpecialOffers/RewardLayoutCoinsOnly";
inline constexpr std::string_view kRewardLayoutFeatureSpecificItemsOnly = "SpecialOffers/RewardLayoutFeatureSpecificItemsOnly";
inline constexpr std::string_view kSpecialOfferRewardView = "SpecialOffers/SpecialOfferRewardView";
inline constexpr std::string_view kPricePositionOnBuyButtonView = "SpecialOffers/SpecialOfferPricePositionOnBuyButtonView";
inline constexpr std::string_view kPricePositionToTheRightView = "SpecialOffers/SpecialOfferPricePositionToTheRightView";
inline constexpr std::string_view kSideButton = "SpecialOffers/SpecialOfferSideButton";
// The text code a label's font draws as its coin sprite.
inline constexpr std::string_view kCoinCode = "[C] ";

// A new style from the label's current one (`current` may be null: the style type's defaults):
// the colour, the outline and the shadow follow the overrides, every other field is the default.
std::shared_ptr<OmbrelUI::UIFontStyle> MakeLabelStyle(const OmbrelUI::UIFontStyle* current, const LabelConfigDTO& label);
// Hides the label's object when it is not shown; otherwise shows it, sets a non-empty text and
// gives it the style above.
void SetupLabel(OmbrelUI::UILabel* label, const LabelConfigDTO& dto);

class SpecialOfferView : public OmbrelUI::UIView, public ISpecialOfferView {
public:
    static constexpr const char* ClassName = "SpecialOfferView";
    static void Describe(engine::ComponentRegistry& registry);

    engine::Ref<OmbrelUI::UITextureQuad> texture;
    engine::Ref<OmbrelUI::UILabel> timeLeft;
    engine::Ref<OmbrelUI::UILabel> buyNow;  // may be absent
    engine::Ref<engine::GameObject> priceNewIapPivot, priceNewCoinsPivot, priceOldIapPivot, priceOldCoinsPivot;
    engine::Ref<OmbrelUI::UILabel> priceReductionLabel1, priceReductionLabel2;
    engine::Ref<engine::GameObject> dismissButton;
    engine::Ref<engine::GameObject> rewardLayoutPivot;

    void Awake() override;
    engine::EventView<> OnAcceptButtonClicked() override { return accepted; }
    engine::EventView<> OnDismissButtonClicked() override { return dismissed; }
    void AcceptButtonClicked() { accepted.Invoke(); }
    void DismissButtonClicked() { dismissed.Invoke(); }

    void SetTexture(std::shared_ptr<engine::Texture2D> artwork) override;
    void SetTimeLeft(const std::string& text) override;
    void SetRewardContent(IRewardLayout& layout) override;
    void SetVisibilityOnDismissButton(bool visible) override;
    void SetupNewPrice(const LabelConfigDTO& label) override;
    void SetupOldPrice(const LabelConfigDTO& label) override;
    void SetupReductionLabels(const LabelConfigDTO& label1, const LabelConfigDTO& label2) override;
    void SetupBuyNow(const LabelConfigDTO& label) override;
    void SetupTimer(const LabelConfigDTO& label) override;
    engine::GameObject* ViewObject() override { return gameObject(); }
    void CloseView(int result) override { Close(std::any(result)); }

private:
    void SetupPrice(const engine::Ref<engine::GameObject>& iapHolder, const engine::Ref<engine::GameObject>& coinsHolder, const LabelConfigDTO& label);
    engine::Event<> accepted;
    engine::Event<> dismissed;
    std::vector<engine::Subscription> buttons;
};

class RewardLayout : public engine::Behaviour, public IRewardLayout {
public:
    static constexpr const char* ClassName = "RewardLayout";
    engine::Ref<OmbrelUI::UIGridLayout> grid;
    engine::Ref<OmbrelUI::UILabel> coins;

    void Awake() override;
    void DoLayout(const std::vector<Common::ItemAmount>& rewards, IRewardLayoutInformation& information) override;
    void SetupGrid(int columns) override;
    engine::GameObject* LayoutObject() override { return gameObject(); }
};

// The screens and layouts by resource path, each a new copy; null when the path has no template
// of that kind.
class ITemplateAssetFactory {
public:
    virtual ~ITemplateAssetFactory() = default;
    virtual OmbrelUI::UIElement* CreateRewardItemTemplate() = 0;
    virtual IRewardLayout* CreateRewardLayoutBoostersAndCoins() = 0;
    virtual IRewardLayout* CreateRewardLayoutBoostersOnly() = 0;
    virtual IRewardLayout* CreateRewardLayoutCoinsOnly() = 0;
    virtual ISpecialOfferRewardView* CreateSpecialOfferRewardView() = 0;
    virtual ISpecialOfferView* CreateSpecialOfferPricePositionOnBuyButtonView() = 0;
    virtual ISpecialOfferView* CreateSpecialOfferPricePositionToTheRightView() = 0;
    virtual IRewardLayout* CreateRewardLayoutFeatureSpecificItemsOnly() = 0;
};

class TemplateAssetFactory final : public ITemplateAssetFactory, public SpecialOffersForSideMapButtons::ISpecialOfferButtonTemplateAssetFactory {
public:
    OmbrelUI::UIElement* CreateRewardItemTemplate() override;
    IRewardLayout* CreateRewardLayoutBoostersAndCoins() override;
    IRewardLayout* CreateRewardLayoutBoostersOnly() override;
    IRewardLayout* CreateRewardLayoutCoinsOnly() override;
    ISpecialOfferRewardView* CreateSpecialOfferRewardView() override;
    ISpecialOfferView* CreateSpecialOfferPricePositionOnBuyButtonView() override;
    ISpecialOfferView* CreateSpecialOfferPricePositionToTheRightView() override;
    IRewardLayout* CreateRewardLayoutFeatureSpecificItemsOnly() override;
    SpecialOffersForSideMapButtons::ISpecialOfferSideMapButton* CreateSpecialOfferSideButton() override;
};

class SpecialOfferViewFactory final : public ISpecialOfferViewFactory {
public:
    explicit SpecialOfferViewFactory(std::shared_ptr<ITemplateAssetFactory> templates);
    // The view's object is named "SpecialOfferView_" and the analytics id. std::runtime_error
    // "No view exists for template =" and the value for any other template.
    ISpecialOfferView* CreateView(ISpecialOffer& offer, SpecialOfferTemplate offerTemplate) override;
    // Named "SpecialOfferRewardView_" and the analytics id, initialised with the offer's rewards;
    // std::runtime_error naming the template when it has no reward view.
    ISpecialOfferRewardView* CreateRewardView(ISpecialOffer& offer) override;

private:
    std::shared_ptr<ITemplateAssetFactory> templates;
};

// Coins and boosters: boosters-and-coins, 3 columns above two other items; boosters alone:
// boosters only, 3 columns above four; coins alone: coins only, no grid.
class RewardLayoutCreator final : public IRewardLayoutCreator {
public:
    RewardLayoutCreator(std::shared_ptr<IRewardLayoutInformation> information, std::shared_ptr<ITemplateAssetFactory> templates);
    // std::runtime_error "Reward combination is not supported. Reward=" and the list.
    IRewardLayout* Create(const std::vector<Common::ItemAmount>& rewards) override;

private:
    std::shared_ptr<IRewardLayoutInformation> information;
    std::shared_ptr<ITemplateAssetFactory> templates;
};

// The game's answers: "Coin" is the coin, the boosters (their unlimited kinds and unlimited
// lives included) go into cells; this game has no feature-specific items.
class SpecialOfferRewardLayoutInformation final : public IRewardLayoutInformation {
public:
    using CellMaker = std::function<engine::GameObject*(const Common::ItemAmount&)>;
    explicit SpecialOfferRewardLayoutInformation(CellMaker makeCell) : makeCell(std::move(makeCell)) {}
    engine::GameObject* GetBoosterItemInstance(const Common::ItemAmount& item) override { return makeCell ? makeCell(item) : nullptr; }
    bool IsCoinItem(const Common::ItemAmount& item) override { return item.ItemId == "Coin"; }
    bool AnyCoinItem(const std::vector<Common::ItemAmount>& rewards) override;
    bool AnyBoosterItems(const std::vector<Common::ItemAmount>& rewards) override;
    bool AnyFeatureSpecificItem(const std::vector<Common::ItemAmount>&) override { return false; }
    std::string GetFormattedCoinsAmount(const std::vector<Common::ItemAmount>& rewards) override;
    int GetAmountOfNonCoinsItems(const std::vector<Common::ItemAmount>& rewards) override;

private:
    CellMaker makeCell;
};

// SpecialOfferView, RewardLayout, the reward view and its extension, and the side button's
// component.
void RegisterSpecialOfferViews(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::SpecialOffers
