// Side buttons of the special offers: a provider that gives one controller per valid offer each
// time a side buttons area starts; each controller's button shows the offer's picture and
// countdown, is visible while the offer is activated, and starts the offer's flow when tapped.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/scene/Object.h"
#include "game/map/features/sidebuttons/SideMapButton.h"
#include "game/map/features/sidebuttons/SideMapButtonSystem.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Texture;
}

namespace OmbrelUI {
class IUIViewManager;
class UILabel;
class UITextureQuad;
}  // namespace OmbrelUI

namespace VantrelModules::SpecialOffersForSideMapButtons {

using SideMapButtons::ISideMapButton;
using SideMapButtons::ISideMapButtonController;

enum class FlowStartedReason { Automatic = 0, UserClick = 1 };

// One offer of the store as its side button reads it.
// Port: filled by game/boot/economy/OfferAdapters (SideButtonOffer over game/store/offers); stand-in:
// tests/game/map/features/MapFeaturesFakes.h
class ISpecialOfferBase {
public:
    virtual ~ISpecialOfferBase() = default;
    virtual bool IsActivated() = 0;
    virtual std::string GetTimeLeft() = 0;
    virtual std::shared_ptr<engine::Texture> LoadButtonTexture() = 0;
};

// Port: filled by game/boot/economy/OfferAdapters (SideButtonAvailableOffers over game/store/offers);
// stand-in: tests/game/map/features/MapFeaturesFakes.h
class IAvailableSpecialOffers {
public:
    virtual ~IAvailableSpecialOffers() = default;
    virtual std::vector<std::shared_ptr<ISpecialOfferBase>> GetValidOffers() = 0;
};

// An offer's flow; the view manager and the offer outlive its run.
class ISpecialOfferFlow {
public:
    virtual ~ISpecialOfferFlow() = default;
    virtual Fibers::Coroutine Run(OmbrelUI::IUIViewManager* viewPresenter, std::shared_ptr<ISpecialOfferBase> offer,
                                  FlowStartedReason reason) = 0;
};

// Port: filled by game/boot/economy/OfferAdapters (SideButtonOfferFlows over the store's offer flows);
// stand-in: tests/game/map/features/MapFeaturesFakes.h
class ISpecialOfferControllerFactory {
public:
    virtual ~ISpecialOfferControllerFactory() = default;
    virtual std::shared_ptr<ISpecialOfferFlow> CreateFlow() = 0;
};

class ISpecialOfferSideMapButton : public ISideMapButton {
public:
    virtual void SetTexture(std::shared_ptr<engine::Texture> texture) = 0;
    virtual void SetTimeLeft(const std::string& text) = 0;
};

// Makes an instance of the offer side-button template.
// Port: filled by game/store/offers/screen (TemplateAssetFactory); stand-in:
// tests/game/map/features/MapFeaturesFakes.h
class ISpecialOfferButtonTemplateAssetFactory {
public:
    virtual ~ISpecialOfferButtonTemplateAssetFactory() = default;
    virtual ISpecialOfferSideMapButton* CreateSpecialOfferSideButton() = 0;
};

class SpecialOfferSideMapButton : public SideMapButtons::SideMapButton, public ISpecialOfferSideMapButton {
public:
    static constexpr std::string_view ClassName = "SpecialOfferSideMapButton";
    engine::Ref<OmbrelUI::UITextureQuad> textureQuad;
    engine::Ref<OmbrelUI::UILabel> timer;

    engine::EventView<> Clicked() override { return SideMapButton::Clicked(); }
    // Its element's: the area stacks the next button below it.
    engine::Vector2 Size() const override { return ElementSize(); }
    void SetTexture(std::shared_ptr<engine::Texture> texture) override;
    void SetTimeLeft(const std::string& text) override;
};

// Lifetime: the flow runs on the controller's own fiber; the offer, factory and view manager are
// shared or outlive it. The button belongs to its area.
class SpecialOfferButtonController final : public ISideMapButtonController {
public:
    SpecialOfferButtonController(std::shared_ptr<ISpecialOfferBase> specialOffer,
                                 std::shared_ptr<ISpecialOfferControllerFactory> specialOfferControllerFactory,
                                 OmbrelUI::IUIViewManager* uIViewManager, ISpecialOfferButtonTemplateAssetFactory& templates);
    ~SpecialOfferButtonController() override;

    bool VisibilityChecker(const std::any& data) override;
    ISideMapButton* GetSideMapButtonInstance() override { return button; }
    void ButtonClicked();
    void UpdateTime();
    bool IsFlowRunning() const { return !fiber.IsTerminated(); }

private:
    std::shared_ptr<ISpecialOfferBase> specialOffer;
    std::shared_ptr<ISpecialOfferControllerFactory> specialOfferControllerFactory;
    OmbrelUI::IUIViewManager* uIViewManager;
    Fibers::Fiber fiber;
    std::shared_ptr<ISpecialOfferFlow> runningFlow;
    ISpecialOfferSideMapButton* button = nullptr;
    engine::Subscription clicked;
};

class SpecialOfferButtonControllerFactory final : public SideMapButtons::ISideMapButtonControllerProvider {
public:
    SpecialOfferButtonControllerFactory(std::shared_ptr<ISpecialOfferButtonTemplateAssetFactory> templateAssetFactory,
                                        std::shared_ptr<IAvailableSpecialOffers> availableSpecialOffers,
                                        std::shared_ptr<ISpecialOfferControllerFactory> specialOfferControllerFactory,
                                        OmbrelUI::IUIViewManager* uIViewManager)
        : templateAssetFactory(std::move(templateAssetFactory)), availableSpecialOffers(std::move(availableSpecialOffers)),
          specialOfferControllerFactory(std::move(specialOfferControllerFactory)), uIViewManager(uIViewManager) {}
    std::vector<std::shared_ptr<ISideMapButtonController>> CreateButtonControllers() override;

private:
    std::shared_ptr<ISpecialOfferButtonTemplateAssetFactory> templateAssetFactory;
    std::shared_ptr<IAvailableSpecialOffers> availableSpecialOffers;
    std::shared_ptr<ISpecialOfferControllerFactory> specialOfferControllerFactory;
    OmbrelUI::IUIViewManager* uIViewManager;
};

struct SpecialOffersForSideMapButtonsSystem {};

class SpecialOffersForSideMapButtonsSystemBuilder {
public:
    SpecialOffersForSideMapButtonsSystemBuilder(std::shared_ptr<IAvailableSpecialOffers> availableSpecialOffers,
                                                std::shared_ptr<ISpecialOfferControllerFactory> specialOfferControllerFactory,
                                                std::shared_ptr<SideMapButtons::ISideMapButtonControllerProviderRegistry> registry,
                                                OmbrelUI::IUIViewManager* viewManager,
                                                std::shared_ptr<ISpecialOfferButtonTemplateAssetFactory> templateAssetFactory)
        : availableSpecialOffers(std::move(availableSpecialOffers)), specialOfferControllerFactory(std::move(specialOfferControllerFactory)),
          registry(std::move(registry)), viewManager(viewManager), templateAssetFactory(std::move(templateAssetFactory)) {}
    // Registers the offers' provider with the registry.
    SpecialOffersForSideMapButtonsSystem Build();

private:
    std::shared_ptr<IAvailableSpecialOffers> availableSpecialOffers;
    std::shared_ptr<ISpecialOfferControllerFactory> specialOfferControllerFactory;
    std::shared_ptr<SideMapButtons::ISideMapButtonControllerProviderRegistry> registry;
    OmbrelUI::IUIViewManager* viewManager;
    std::shared_ptr<ISpecialOfferButtonTemplateAssetFactory> templateAssetFactory;
};

}  // namespace VantrelModules::SpecialOffersForSideMapButtons
