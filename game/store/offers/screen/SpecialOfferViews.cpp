/*
 * Turns resource templates into offer screens and reward layouts, and fills them with prepared
 * label data. The view factory picks a screen template, and the new view finds its parts by child
 * path in Awake, so the paths here must match the object names in the templates. Missing parts of
 * a screen are skipped by null checks, while a missing screen or reward view raises an exception.
 * Rewards are arranged separately: a creator chooses a layout from the mix of rewards, sets its
 * columns, then lets it place the coin text and the item cells.
 */
#include "game/store/offers/screen/SpecialOfferViews.h"

#include <stdexcept>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "game/store/offers/feature/SpecialOfferGame.h"
#include "runtime/json/MiniJSON.h"
#include "services/localisation/L.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/elements/UILayout.h"
#include "ui/toolkit/elements/quads/UITextureQuad.h"
#include "ui/toolkit/text/labels/UIFontStyle.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewTypeNames.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace VantrelModules::SpecialOffers {

namespace {
namespace tp = widgets::template_parts;
using Style = OmbrelUI::UIFontStyle;
using Type = Common::SpecialOfferTypeEnum;

// The combined effect is a value of its own, so it has to be matched beside the single one:
// ShadowAndOutline answers true for Shadow and for Outline.
bool Has(Style::StyleEffect effect, Style::StyleEffect part) {
    return effect == part || effect == Style::StyleEffect::ShadowAndOutline;
}

void SetShown(const engine::Ref<engine::GameObject>& part, bool shown) {
    if (engine::GameObject* object = part.Get()) object->SetActive(shown);
}

// The returned subscription has to be stored by the caller. A template without a button at this
// path gives an empty one, and the screen works without that button.
engine::Subscription Bind(engine::Component& root, std::string_view path, std::function<void()> handler) {
    auto* button = tp::ChildComponent<OmbrelUI::UIButton>(root, path);
    if (!button) return {};
    return button->Clicked().Subscribe([handler = std::move(handler)](OmbrelUI::UIButton*) { handler(); });
}

engine::Ref<engine::GameObject> ChildObject(engine::Component& root, std::string_view path) { return engine::Ref<engine::GameObject>(tp::Child(root, path)); }

// Moves `child` under `parent` at its origin, on the parent's layer.
void PlaceUnder(engine::GameObject& child, engine::GameObject& parent) {
    // Parent first, then position: the origin set next is meant relative to the new parent. The
    // layer goes to the whole subtree, so nested parts follow the parent's layer too.
    child.transform()->SetParent(parent.transform(), false);
    child.transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    child.SetLayerRecursively(parent.layer());
}

// Makes a copy of the template and returns its component of type T, looked up on the copy's root
// object.
template <class T>
T* InstanceOf(std::string_view path) {
    engine::Engine& engine = engine::Engine::Current();
    engine::GameObject* instance = engine.Instantiate(path);
    if (!instance) return nullptr;
    if (auto* found = instance->GetComponent<T>()) return found;
    // A template of the wrong kind is destroyed at once, so a failed lookup leaves no stray object
    // in the scene.
    engine.DestroyImmediate(instance);
    return nullptr;
}

// Serves the error text in RewardLayoutCreator::Create: a reward of 500 "Coin" becomes one entry
// with Type "Coin" and Amount 500.
std::string RewardsAsJson(const std::vector<Common::ItemAmount>& rewards) {
    auto list = JSON::ArrayList::Make();
    for (const auto& reward : rewards) list->push_back(JSON::JsonValue(JSON::Hashtable::Make({{"Type", reward.ItemId}, {"Amount", reward.Amount}})));
    return JSON::MiniJsonExtensions::toPrettyJson(JSON::JsonValue(list));
}

}  // namespace

// Builds a separate object and leaves `current` unchanged, so another label holding the same style
// keeps its look. Outline and shadow are worked out as two flags and joined into one effect at the
// end. For example, a current effect of Shadow with a stroke override and enableShadow off gives
// outline true and shadow true, hence ShadowAndOutline.
std::shared_ptr<Style> MakeLabelStyle(const Style* current, const LabelConfigDTO& label) {
    const Style defaults;
    const Style& from = current ? *current : defaults;
    auto style = std::make_shared<Style>();
    style->startColor = label.overrideColor ? label.labelColor : from.startColor;
    bool outline = false;
    // An override turns the outline on even if the current style had none, and brings its own
    // size; otherwise colour, size and outline are all carried over.
    if (label.overrideStrokeColor) {
        style->strokeColor = label.strokeColor;
        style->strokeSize = {4.0f, 4.0f};
        outline = true;
    } else {
        style->strokeColor = from.strokeColor;
        style->strokeSize = from.strokeSize;
        outline = Has(from.effect, Style::StyleEffect::Outline);
    }
    bool shadow = false;
    // False does not remove a shadow: it keeps the one the current style has.
    if (label.enableShadow) {
        style->shadowColor = {0.0f, 0.0f, 0.0f, 1.0f};
        style->shadowSize = {5.0f, 5.0f};
        shadow = true;
    } else {
        style->shadowColor = from.shadowColor;
        style->shadowSize = from.shadowSize;
        shadow = Has(from.effect, Style::StyleEffect::Shadow);
    }
    style->effect = outline && shadow ? Style::StyleEffect::ShadowAndOutline
                    : outline         ? Style::StyleEffect::Outline
                    : shadow          ? Style::StyleEffect::Shadow
                                      : Style::StyleEffect::None;
    // Set explicitly, because only startColor is carried over for the text colour.
    style->gradient = false;
    return style;
}

void SetupLabel(OmbrelUI::UILabel* label, const LabelConfigDTO& dto) {
    if (!label) return;
    if (!dto.showLabel) {
        label->gameObject()->SetActive(false);
        return;
    }
    label->gameObject()->SetActive(true);
    // An empty text keeps what the label already says; the second price reduction label relies on
    // this.
    if (!dto.text.empty()) label->SetText(dto.text);
    // The new style starts from the label's current one, so overrides last: a later call without a
    // colour override keeps the colour set by an earlier one.
    label->SetFontStyle(MakeLabelStyle(label->FontStyle().get(), dto));
}

// ---- the screen ----

void SpecialOfferView::Describe(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<SpecialOfferView>(registry, ClassName, "Fablewick.SpecialOfferView");
}

// References that are already set are kept for the object parts below; the rest are looked up by
// path under this view.
void SpecialOfferView::Awake() {
    UIView::Awake();
    tp::FillIn(texture, tp::ChildComponent<OmbrelUI::UITextureQuad>(*this, "Texture"));
    tp::FillIn(timeLeft, tp::ChildComponent<OmbrelUI::UILabel>(*this, "TimeLeft"));
    tp::FillIn(buyNow, tp::ChildComponent<OmbrelUI::UILabel>(*this, "BuyButton/BuyNow"));
    if (!priceNewIapPivot) priceNewIapPivot = ChildObject(*this, "PriceNewIapPivot");
    if (!priceNewCoinsPivot) priceNewCoinsPivot = ChildObject(*this, "PriceNewCoinsPivot");
    if (!priceOldIapPivot) priceOldIapPivot = ChildObject(*this, "PriceOldIapPivot");
    if (!priceOldCoinsPivot) priceOldCoinsPivot = ChildObject(*this, "PriceOldCoinsPivot");
    tp::FillIn(priceReductionLabel1, tp::ChildComponent<OmbrelUI::UILabel>(*this, "PriceReductionLabel1"));
    tp::FillIn(priceReductionLabel2, tp::ChildComponent<OmbrelUI::UILabel>(*this, "PriceReductionLabel2"));
    if (!dismissButton) dismissButton = ChildObject(*this, "DismissButton");
    if (!rewardLayoutPivot) rewardLayoutPivot = ChildObject(*this, "RewardLayoutPivot");
    // A tap travels from the button through this handler to the view's own event, to which the
    // controller subscribes. The subscriptions are kept in a member because the handlers capture
    // this and must not outlive the view.
    buttons.push_back(Bind(*this, "BuyButton", [this] { AcceptButtonClicked(); }));
    buttons.push_back(Bind(*this, "DismissButton", [this] { DismissButtonClicked(); }));
}

void SpecialOfferView::SetTexture(std::shared_ptr<engine::Texture2D> artwork) {
    if (texture) texture->SetTexture(std::move(artwork));
}

void SpecialOfferView::SetTimeLeft(const std::string& text) { tp::SetText(timeLeft, text); }

// Moves the layout's object under the pivot; without a pivot or an object nothing is moved.
void SpecialOfferView::SetRewardContent(IRewardLayout& layout) {
    engine::GameObject* pivot = rewardLayoutPivot.Get();
    engine::GameObject* object = layout.LayoutObject();
    if (pivot && object) PlaceUnder(*object, *pivot);
}

void SpecialOfferView::SetVisibilityOnDismissButton(bool visible) { SetShown(dismissButton, visible); }

// Each price has one holder per currency, and the offer type decides which is active. For a Coins
// offer the IAP holder is switched off, the coins holder on, and the label is looked for beneath
// the latter.
void SpecialOfferView::SetupPrice(const engine::Ref<engine::GameObject>& iapHolder, const engine::Ref<engine::GameObject>& coinsHolder,
                                  const LabelConfigDTO& label) {
    const bool iap = label.offerType == Type::IAP;
    const bool coins = label.offerType == Type::Coins;
    SetShown(iapHolder, iap);
    SetShown(coinsHolder, coins);
    // Any other type, such as Free, ends with both holders hidden and no label touched.
    if (!iap && !coins) return;
    // A label with showLabel false, as for an empty old price, is hidden itself while its holder
    // stays active.
    if (engine::GameObject* holder = (iap ? iapHolder : coinsHolder).Get()) SetupLabel(holder->GetComponentInChildren<OmbrelUI::UILabel>(true), label);
}

void SpecialOfferView::SetupNewPrice(const LabelConfigDTO& label) { SetupPrice(priceNewIapPivot, priceNewCoinsPivot, label); }
void SpecialOfferView::SetupOldPrice(const LabelConfigDTO& label) { SetupPrice(priceOldIapPivot, priceOldCoinsPivot, label); }

void SpecialOfferView::SetupReductionLabels(const LabelConfigDTO& label1, const LabelConfigDTO& label2) {
    SetupLabel(priceReductionLabel1.Get(), label1);
    SetupLabel(priceReductionLabel2.Get(), label2);
}

void SpecialOfferView::SetupBuyNow(const LabelConfigDTO& label) { SetupLabel(buyNow.Get(), label); }
void SpecialOfferView::SetupTimer(const LabelConfigDTO& label) { SetupLabel(timeLeft.Get(), label); }

// ---- the reward layout ----

void RewardLayout::Awake() {
    if (!grid) grid = gameObject()->GetComponentInChildren<OmbrelUI::UIGridLayout>(true);
    tp::FillIn(coins, tp::ChildComponent<OmbrelUI::UILabel>(*this, "Coins"));
}

// Only stores the column count; the cells are arranged when DoLayout runs, so this has to be
// called before it.
void RewardLayout::SetupGrid(int columns) {
    if (grid) grid->numColums = columns;
}

// Splits the rewards in two: coins become one text on the coins label, and every other reward gets
// a cell in the grid.
void RewardLayout::DoLayout(const std::vector<Common::ItemAmount>& rewards, IRewardLayoutInformation& information) {
    if (information.AnyCoinItem(rewards)) tp::SetText(coins, information.GetFormattedCoinsAmount(rewards));
    OmbrelUI::UIGridLayout* layout = grid.Get();
    for (const auto& reward : rewards) {
        if (information.IsCoinItem(reward)) continue;
        // The cell may be null, for instance when SpecialOfferRewardLayoutInformation was given no
        // cell maker; that reward is then passed over.
        engine::GameObject* cell = information.GetBoosterItemInstance(reward);
        if (cell && layout) PlaceUnder(*cell, *layout->gameObject());
    }
    // Comes last, because the grid can arrange only the cells already placed under it.
    if (layout) layout->Layout();
}

// ---- templates and factories ----

OmbrelUI::UIElement* TemplateAssetFactory::CreateRewardItemTemplate() { return InstanceOf<OmbrelUI::UIElement>(kRewardItemTemplate); }
// These creators return null when the template or its component is missing and leave the reaction
// to the caller: SpecialOfferViewFactory throws, RewardLayoutCreator passes the null on.
ISpecialOfferRewardView* TemplateAssetFactory::CreateSpecialOfferRewardView() { return InstanceOf<SpecialOfferRewardView>(kSpecialOfferRewardView); }
IRewardLayout* TemplateAssetFactory::CreateRewardLayoutBoostersAndCoins() { return InstanceOf<RewardLayout>(kRewardLayoutBoostersAndCoins); }
IRewardLayout* TemplateAssetFactory::CreateRewardLayoutBoostersOnly() { return InstanceOf<RewardLayout>(kRewardLayoutBoostersOnly); }
IRewardLayout* TemplateAssetFactory::CreateRewardLayoutCoinsOnly() { return InstanceOf<RewardLayout>(kRewardLayoutCoinsOnly); }
IRewardLayout* TemplateAssetFactory::CreateRewardLayoutFeatureSpecificItemsOnly() {
    return InstanceOf<RewardLayout>(kRewardLayoutFeatureSpecificItemsOnly);
}
ISpecialOfferView* TemplateAssetFactory::CreateSpecialOfferPricePositionOnBuyButtonView() {
    return InstanceOf<SpecialOfferView>(kPricePositionOnBuyButtonView);
}
ISpecialOfferView* TemplateAssetFactory::CreateSpecialOfferPricePositionToTheRightView() {
    return InstanceOf<SpecialOfferView>(kPricePositionToTheRightView);
}

// The button's references are filled in here from its child paths, so the caller receives it ready
// for use.
SpecialOffersForSideMapButtons::ISpecialOfferSideMapButton* TemplateAssetFactory::CreateSpecialOfferSideButton() {
    auto* button = InstanceOf<SpecialOffersForSideMapButtons::SpecialOfferSideMapButton>(kSideButton);
    if (!button) return nullptr;
    tp::FillIn(button->textureQuad, tp::ChildComponent<OmbrelUI::UITextureQuad>(*button, "Button/Texture"));
    tp::FillIn(button->timer, tp::ChildComponent<OmbrelUI::UILabel>(*button, "Timer"));
    return button;
}

SpecialOfferViewFactory::SpecialOfferViewFactory(std::shared_ptr<ITemplateAssetFactory> templates) : templates(std::move(templates)) {
    if (!this->templates) throw std::invalid_argument("templates");
}

// Gives a view or throws, never null. An unknown template is reported by its number, so a value of
// 7 ends the message with "=7"; a known one that could not be made is reported by its name.
ISpecialOfferView* SpecialOfferViewFactory::CreateView(ISpecialOffer& offer, SpecialOfferTemplate offerTemplate) {
    ISpecialOfferView* view = nullptr;
    switch (offerTemplate) {
    case SpecialOfferTemplate::PricePositionOnBuyButton: view = templates->CreateSpecialOfferPricePositionOnBuyButtonView(); break;
    case SpecialOfferTemplate::PricePositionToTheRight: view = templates->CreateSpecialOfferPricePositionToTheRightView(); break;
    default: throw std::runtime_error("No view exists for template =" + std::to_string(static_cast<int>(offerTemplate)));
    }
    if (!view) {
        const char* name = offerTemplate == SpecialOfferTemplate::PricePositionOnBuyButton ? "PricePositionOnBuyButton" : "PricePositionToTheRight";
        throw std::runtime_error(std::string("No view exists for template =") + name);
    }
    if (engine::GameObject* object = view->ViewObject()) object->SetName("SpecialOfferView_" + offer.GetAnalyticsId());
    return view;
}

// The object is named before Initialize fills in the rewards.
ISpecialOfferRewardView* SpecialOfferViewFactory::CreateRewardView(ISpecialOffer& offer) {
    ISpecialOfferRewardView* view = templates->CreateSpecialOfferRewardView();
    if (!view) throw std::runtime_error("No reward view exists in " + std::string(kSpecialOfferRewardView));
    if (engine::GameObject* object = view->ViewObject()) object->SetName("SpecialOfferRewardView_" + offer.GetAnalyticsId());
    view->Initialize(offer.GetReward());
    return view;
}

RewardLayoutCreator::RewardLayoutCreator(std::shared_ptr<IRewardLayoutInformation> information, std::shared_ptr<ITemplateAssetFactory> templates)
    : information(std::move(information)), templates(std::move(templates)) {
    if (!this->information) throw std::invalid_argument("information");
    if (!this->templates) throw std::invalid_argument("templates");
}

// The branches run from the widest mix to the narrowest, so the first test must stay ahead of the
// two that look at boosters or coins alone. An empty reward list matches none of them and throws.
IRewardLayout* RewardLayoutCreator::Create(const std::vector<Common::ItemAmount>& rewards) {
    const bool coins = information->AnyCoinItem(rewards);
    const bool boosters = information->AnyBoosterItems(rewards);
    const bool special = information->AnyFeatureSpecificItem(rewards);
    // Counts all rewards other than coins, whether boosters or not, as each of them asks for a
    // cell.
    const int others = information->GetAmountOfNonCoinsItems(rewards);
    IRewardLayout* layout = nullptr;
    int columns = 0;
    if (coins && boosters) {
        layout = templates->CreateRewardLayoutBoostersAndCoins();
        // The limit is lower here than without coins: coins with three boosters give others = 3
        // and three columns, while three boosters alone give two. Boosters alone need a fifth item
        // for the third column.
        columns = others > 2 ? 3 : 2;
    } else if (boosters) {
        layout = templates->CreateRewardLayoutBoostersOnly();
        columns = others > 4 ? 3 : 2;
    } else if (coins) {
        layout = templates->CreateRewardLayoutCoinsOnly();
    } else if (special) {
        layout = templates->CreateRewardLayoutFeatureSpecificItemsOnly();
        columns = others > 4 ? 3 : 2;
    } else {
        throw std::runtime_error("Reward combination is not supported. Reward=" + RewardsAsJson(rewards));
    }
    if (!layout) return nullptr;
    // Coins alone leave columns at 0, which skips the grid setup. Otherwise the count must be set
    // before DoLayout, which arranges the grid as its last step.
    if (columns > 0) layout->SetupGrid(columns);
    layout->DoLayout(rewards, *information);
    return layout;
}

bool SpecialOfferRewardLayoutInformation::AnyCoinItem(const std::vector<Common::ItemAmount>& rewards) {
    for (const auto& reward : rewards)
        if (IsCoinItem(reward)) return true;
    return false;
}

// Goes by item id alone, so the amount plays no part. A reward that is neither coin nor booster is
// not reported here, though GetAmountOfNonCoinsItems counts it.
bool SpecialOfferRewardLayoutInformation::AnyBoosterItems(const std::vector<Common::ItemAmount>& rewards) {
    for (const auto& reward : rewards)
        if (IsOfferBoosterItem(reward.ItemId)) return true;
    return false;
}

// Takes the first coin entry in the list: 500 coins give "[C] " followed by the formatted 500,
// where the code stands for the sprite. Without a coin entry the text is empty, which DoLayout
// avoids by asking AnyCoinItem first.
std::string SpecialOfferRewardLayoutInformation::GetFormattedCoinsAmount(const std::vector<Common::ItemAmount>& rewards) {
    for (const auto& reward : rewards)
        if (IsCoinItem(reward)) return std::string(kCoinCode) + Localization::L::FormatNumber(static_cast<std::int32_t>(reward.Amount));
    return {};
}

// Counts entries, not amounts: coins plus one booster with an amount of 3 gives 1.
int SpecialOfferRewardLayoutInformation::GetAmountOfNonCoinsItems(const std::vector<Common::ItemAmount>& rewards) {
    int count = 0;
    for (const auto& reward : rewards)
        if (!IsCoinItem(reward)) ++count;
    return count;
}

// The screen goes through Describe because it registers as a view with a second type name;
// RewardLayout and the side button register under their class names.
void RegisterSpecialOfferViews(engine::ComponentRegistry& registry) {
    SpecialOfferView::Describe(registry);
    registry.Register<RewardLayout>(RewardLayout::ClassName);
    RegisterSpecialOfferRewardView(registry);
    registry.Register<SpecialOffersForSideMapButtons::SpecialOfferSideMapButton>(
        std::string(SpecialOffersForSideMapButtons::SpecialOfferSideMapButton::ClassName));
}

}  // namespace VantrelModules::SpecialOffers
