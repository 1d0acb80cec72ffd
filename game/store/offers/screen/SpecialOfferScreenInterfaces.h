// The faces of the offer screen as the showing's controller fills it: the style of one label, the
// screen itself, the factory that makes it from the offer's template, the automatic reward layout
// and the presenter through which the screen goes up.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Event.h"
#include "game/store/offers/feature/SpecialOffer.h"

namespace engine {
class GameObject;
class Texture2D;
}  // namespace engine

namespace VantrelModules::SpecialOffers {

// One label of a showing: its text, whether it is shown, how the offer is paid (for the price
// holders) and the offer's style overrides.
struct LabelConfigDTO {
    std::string text;
    bool showLabel = true;
    Common::SpecialOfferTypeEnum offerType = Common::SpecialOfferTypeEnum::IAP;
    bool overrideColor = false;
    engine::Color labelColor;
    bool overrideStrokeColor = false;
    engine::Color strokeColor;
    bool enableShadow = false;
};

// The label `text` styled by `style`, shown when `show`.
LabelConfigDTO MakeLabel(const Common::LabelConfig& style, std::string text, bool show, Common::SpecialOfferTypeEnum offerType);

// The questions the automatic reward layout asks about the rewards.
class IRewardLayoutInformation {
public:
    virtual ~IRewardLayoutInformation() = default;
    // A new reward cell for a non-coin entry; null when the cell cannot be made.
    virtual engine::GameObject* GetBoosterItemInstance(const Common::ItemAmount& item) = 0;
    virtual bool IsCoinItem(const Common::ItemAmount& item) = 0;
    virtual bool AnyCoinItem(const std::vector<Common::ItemAmount>& rewards) = 0;
    virtual bool AnyBoosterItems(const std::vector<Common::ItemAmount>& rewards) = 0;
    virtual bool AnyFeatureSpecificItem(const std::vector<Common::ItemAmount>& rewards) = 0;
    // Empty when the list holds no coins.
    virtual std::string GetFormattedCoinsAmount(const std::vector<Common::ItemAmount>& rewards) = 0;
    virtual int GetAmountOfNonCoinsItems(const std::vector<Common::ItemAmount>& rewards) = 0;
};

class IRewardLayout {
public:
    virtual ~IRewardLayout() = default;
    virtual void DoLayout(const std::vector<Common::ItemAmount>& rewards, IRewardLayoutInformation& information) = 0;
    virtual void SetupGrid(int columns) = 0;
    virtual engine::GameObject* LayoutObject() = 0;
};

class IRewardLayoutCreator {
public:
    virtual ~IRewardLayoutCreator() = default;
    // The layout chosen by what the rewards hold, laid out. std::runtime_error for rewards that
    // fit no layout.
    virtual IRewardLayout* Create(const std::vector<Common::ItemAmount>& rewards) = 0;
};

// The screen of one showing.
class ISpecialOfferView {
public:
    virtual ~ISpecialOfferView() = default;
    virtual engine::EventView<> OnAcceptButtonClicked() = 0;
    virtual engine::EventView<> OnDismissButtonClicked() = 0;
    virtual void SetTexture(std::shared_ptr<engine::Texture2D> texture) = 0;
    virtual void SetTimeLeft(const std::string& text) = 0;
    virtual void SetRewardContent(IRewardLayout& layout) = 0;
    virtual void SetVisibilityOnDismissButton(bool visible) = 0;
    virtual void SetupNewPrice(const LabelConfigDTO& label) = 0;
    virtual void SetupOldPrice(const LabelConfigDTO& label) = 0;
    virtual void SetupReductionLabels(const LabelConfigDTO& label1, const LabelConfigDTO& label2) = 0;
    virtual void SetupBuyNow(const LabelConfigDTO& label) = 0;
    virtual void SetupTimer(const LabelConfigDTO& label) = 0;
    // The view's object: the time-left timer lives as long as it.
    virtual engine::GameObject* ViewObject() = 0;
    // Closes the screen with the result the view stack hands back (1 bought, 0 not).
    virtual void CloseView(int result) = 0;
};

class ISpecialOfferRewardView;

class ISpecialOfferViewFactory {
public:
    virtual ~ISpecialOfferViewFactory() = default;
    // std::runtime_error naming a template without a view.
    virtual ISpecialOfferView* CreateView(ISpecialOffer& offer, SpecialOfferTemplate offerTemplate) = 0;
    // The offer's rewards in a view of their own.
    virtual ISpecialOfferRewardView* CreateRewardView(ISpecialOffer& offer) = 0;
};

// Puts a made screen up: through the placement's mediator for the popup, through the view
// manager for the side map button.
class ISpecialOfferPresenter {
public:
    virtual ~ISpecialOfferPresenter() = default;
    virtual void ShowViewInstance(ISpecialOfferView& view) = 0;
};

}  // namespace VantrelModules::SpecialOffers
