// From a chosen offer to its presented reward: the flow of one showing, the factory of flows and
// showings, the popup that picks the offer, the "AvailableSpecialOffers" placement and the two
// ways a screen goes up (the placement's mediator, the view manager).
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "game/screens/placements/IPlacementRunnable.h"
#include "game/store/offers/model/OfferActivation.h"
#include "game/store/offers/screen/SpecialOfferViewController.h"

namespace OmbrelUI {
class IViewPresenter;
}

namespace VantrelModules::SpecialOffers {

inline constexpr std::string_view kPlacementId = "AvailableSpecialOffers";

// Presents rewards the purchase already granted.
class IRewardAnimator {
public:
    virtual ~IRewardAnimator() = default;
    [[nodiscard]] virtual Fibers::Coroutine AnimateClaimingRewards(std::vector<Common::ItemAmount> rewards) = 0;
};

class ISpecialOfferFlow {
public:
    virtual ~ISpecialOfferFlow() = default;
    // std::bad_cast for an offer of another kind than the "special-offer" one.
    [[nodiscard]] virtual Fibers::Coroutine Run(std::shared_ptr<ISpecialOfferPresenter> presenter, Common::OfferPtr offer,
                                                Common::FlowStartedReason reason) = 0;
};

class ISpecialOfferControllerFactory {
public:
    virtual ~ISpecialOfferControllerFactory() = default;
    virtual std::shared_ptr<ISpecialOfferFlow> CreateFlow() = 0;
    virtual std::shared_ptr<ISpecialOfferViewController> CreateViewController(std::shared_ptr<ISpecialOffer> offer) = 0;
};

class SpecialOfferControllerFactory final : public ISpecialOfferControllerFactory, public std::enable_shared_from_this<SpecialOfferControllerFactory> {
public:
    // std::invalid_argument without one of its parts but the layout creator.
    SpecialOfferControllerFactory(std::shared_ptr<ISpecialOfferViewFactory> viewFactory, std::shared_ptr<Common::ISpecialOffersGlobalCoolDown> coolDown,
                                  std::shared_ptr<Common::IAnalyticsReporter> reporter, std::shared_ptr<IRewardLayoutCreator> rewardLayoutCreator,
                                  std::shared_ptr<Purchasing::IShop> shop, std::shared_ptr<IRewardAnimator> rewardAnimator,
                                  std::shared_ptr<Common::IOfferActivation> offerActivation);
    std::shared_ptr<ISpecialOfferFlow> CreateFlow() override;
    std::shared_ptr<ISpecialOfferViewController> CreateViewController(std::shared_ptr<ISpecialOffer> offer) override;

private:
    std::shared_ptr<ISpecialOfferViewFactory> viewFactory;
    std::shared_ptr<Common::ISpecialOffersGlobalCoolDown> coolDown;
    std::shared_ptr<Common::IAnalyticsReporter> reporter;
    std::shared_ptr<IRewardLayoutCreator> rewardLayoutCreator;
    std::shared_ptr<Purchasing::IShop> shop;
    std::shared_ptr<IRewardAnimator> rewardAnimator;
    std::shared_ptr<Common::IOfferActivation> offerActivation;
};

// Stamps the showing ("DidShowTimeStamp", "gct") before the screen is made, so that a showing
// without artwork still counts; after a purchase ends the offer and presents its rewards.
class SpecialOfferFlow final : public ISpecialOfferFlow {
public:
    SpecialOfferFlow(std::shared_ptr<Common::IAnalyticsReporter> reporter, std::shared_ptr<ISpecialOfferControllerFactory> factory,
                     std::shared_ptr<Common::ISpecialOffersGlobalCoolDown> coolDown, std::shared_ptr<IRewardAnimator> rewardAnimator,
                     std::shared_ptr<Common::IOfferActivation> offerActivation);
    Fibers::Coroutine Run(std::shared_ptr<ISpecialOfferPresenter> presenter, Common::OfferPtr offer, Common::FlowStartedReason reason) override;

private:
    struct Parts {
        std::shared_ptr<Common::IAnalyticsReporter> reporter;
        std::shared_ptr<ISpecialOfferControllerFactory> factory;
        std::shared_ptr<Common::ISpecialOffersGlobalCoolDown> coolDown;
        std::shared_ptr<IRewardAnimator> rewardAnimator;
        std::shared_ptr<Common::IOfferActivation> offerActivation;
    };
    static Fibers::Coroutine Show(Parts parts, std::shared_ptr<ISpecialOfferPresenter> presenter, std::shared_ptr<ISpecialOffer> offer,
                                  Common::FlowStartedReason reason);
    Parts parts;
};

class ISpecialOfferPopupController {
public:
    virtual ~ISpecialOfferPopupController() = default;
    virtual engine::EventView<> PopupFlowStarted() = 0;
    // Shows the offer with a pending purchase, else the least recently shown activated one when
    // the global cooldown allows; never activates an offer. Nothing to show: ends at once.
    [[nodiscard]] virtual Fibers::Coroutine Run(std::shared_ptr<ISpecialOfferPresenter> presenter, Common::SpecialOfferDTO dto) = 0;
};

class SpecialOfferPopupController final : public ISpecialOfferPopupController {
public:
    SpecialOfferPopupController(std::shared_ptr<Common::ISpecialOfferSelector> selector, std::shared_ptr<ISpecialOfferControllerFactory> factory);
    engine::EventView<> PopupFlowStarted() override { return popupFlowStarted; }
    Fibers::Coroutine Run(std::shared_ptr<ISpecialOfferPresenter> presenter, Common::SpecialOfferDTO dto) override;

private:
    std::shared_ptr<Common::ISpecialOfferSelector> selector;
    std::shared_ptr<ISpecialOfferControllerFactory> factory;
    engine::Event<> popupFlowStarted;
};

class SpecialOffersPlacementRunnable final : public placements::IPlacementRunnableNoBreak {
public:
    explicit SpecialOffersPlacementRunnable(std::shared_ptr<ISpecialOfferPopupController> popupController);
    std::string ID() const override { return std::string(kPlacementId); }
    Fibers::Coroutine Run(std::shared_ptr<placements::IPlacementViewMediator> placementViewMediator) override;

private:
    std::shared_ptr<ISpecialOfferPopupController> popupController;
};

// Shows the screen through a placement's mediator, so that it counts against the placement.
class MediatorPresenter final : public ISpecialOfferPresenter {
public:
    explicit MediatorPresenter(std::shared_ptr<placements::IPlacementViewMediator> mediator) : mediator(std::move(mediator)) {}
    void ShowViewInstance(ISpecialOfferView& view) override;

private:
    std::shared_ptr<placements::IPlacementViewMediator> mediator;
};

// Shows the screen through the view manager; `presenter` outlives the showing.
class ViewManagerPresenter final : public ISpecialOfferPresenter {
public:
    explicit ViewManagerPresenter(OmbrelUI::IViewPresenter* presenter) : presenter(presenter) {}
    void ShowViewInstance(ISpecialOfferView& view) override;

private:
    OmbrelUI::IViewPresenter* presenter;
};

}  // namespace VantrelModules::SpecialOffers
