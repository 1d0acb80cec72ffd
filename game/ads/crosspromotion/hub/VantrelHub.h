// The games hub wired at start-up: the view factory of its templates, the life-cycle handlers that
// hand each hub map button the games with cached icons, and the controller that opens the hub
// popup from that button; a tap on a game launches it or opens its store page.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/ads/crosspromotion/hub/HubViews.h"
#include "game/screens/widgets/lifecycle/LifecycleBroadcasting.h"
#include "services/ads/crosspromotion/AdRetrieval.h"

namespace OmbrelUI {
class IUIViewManager;
class IViewPresenter;
class UIElement;
}

namespace VantrelModules::CrossPromotion::Hub {

using Cloud::DataRetrievers::IGeneralDataRetriever;

// The hub's templates. Each throws std::runtime_error naming a missing template, or the type
// query's error when the template carries no such component (no object is left behind).
class IHubViewFactory {
public:
    virtual ~IHubViewFactory() = default;
    virtual VantrelHubGameButton* CreateVantrelHubGameButton() = 0;
    virtual engine::GameObject* CreateVantrelHubMapButtonIcon() = 0;
    virtual VantrelHubMapButtonIconGrid* CreateVantrelHubMapButtonIconGrid() = 0;
    virtual IVantrelHubView* CreateVantrelHubView() = 0;
};

class HubViewFactory final : public IHubViewFactory {
public:
    static constexpr std::string_view kGameButton = "CrossPromotion/VantrelHub/Prefabs/VantrelHubGameButton";
    static constexpr std::string_view kMapButtonIcon = "CrossPromotion/VantrelHub/Prefabs/VantrelHubMapButtonIcon";
    static constexpr std::string_view kMapButtonIconGrid = "CrossPromotion/VantrelHub/Prefabs/VantrelHubMapButtonIconGrid";
    static constexpr std::string_view kHubView = "CrossPromotion/VantrelHub/Prefabs/VantrelHubView";
    VantrelHubGameButton* CreateVantrelHubGameButton() override;
    engine::GameObject* CreateVantrelHubMapButtonIcon() override;
    VantrelHubMapButtonIconGrid* CreateVantrelHubMapButtonIconGrid() override;
    IVantrelHubView* CreateVantrelHubView() override;
};

class IVantrelHubMapButtonRetriever {
public:
    virtual ~IVantrelHubMapButtonRetriever() = default;
    // The element of the last hub map button created; none once it is gone.
    virtual OmbrelUI::UIElement* GetHubButtonUiElement() = 0;
};

class MapButtonLifecycleHandlerButtonRetriever final : public widgets::ComponentLifecycleHandler<VantrelHubMapButton>,
                                                       public IVantrelHubMapButtonRetriever {
public:
    MapButtonLifecycleHandlerButtonRetriever() : ComponentLifecycleHandler(widgets::InitializationTiming::Created) {}
    OmbrelUI::UIElement* GetHubButtonUiElement() override;

protected:
    void InitializeComponent(VantrelHubMapButton* button) override { last = button; }

private:
    engine::Ref<VantrelHubMapButton> last;
};

// One per opening.
class VantrelHubViewController final : public std::enable_shared_from_this<VantrelHubViewController> {
public:
    VantrelHubViewController(std::shared_ptr<IGeneralDataRetriever> generalDataRetriever, std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter,
                             std::shared_ptr<IVantrelHubMapButtonRetriever> buttonRetriever, std::shared_ptr<OmbrelUI::IUIViewManager> uiViewManager,
                             std::shared_ptr<IHubViewFactory> viewFactory);
    // The games with cached icons now, in a new hub view shown without parameters; none when the
    // view cannot be made or shown.
    IVantrelHubView* ShowVantrelHubView();

private:
    void ClickedOnGame(const std::shared_ptr<IHubGame>& game);

    std::shared_ptr<IGeneralDataRetriever> generalDataRetriever;
    std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter;
    std::shared_ptr<IVantrelHubMapButtonRetriever> buttonRetriever;
    std::shared_ptr<OmbrelUI::IUIViewManager> uiViewManager;
    std::shared_ptr<IHubViewFactory> viewFactory;
    engine::Subscription clicked;
};

class VantrelHubViewControllerFactory {
public:
    // Throws std::invalid_argument for a missing service.
    VantrelHubViewControllerFactory(std::shared_ptr<IGeneralDataRetriever> generalDataRetriever, std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter,
                                    std::shared_ptr<IVantrelHubMapButtonRetriever> buttonRetriever,
                                    std::shared_ptr<OmbrelUI::IUIViewManager> uiViewManager, std::shared_ptr<IHubViewFactory> viewFactory);
    std::shared_ptr<VantrelHubViewController> CreateVantrelHubViewController();

private:
    std::shared_ptr<IGeneralDataRetriever> generalDataRetriever;
    std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter;
    std::shared_ptr<IVantrelHubMapButtonRetriever> buttonRetriever;
    std::shared_ptr<OmbrelUI::IUIViewManager> uiViewManager;
    std::shared_ptr<IHubViewFactory> viewFactory;
};

// Hands each hub map button created the games cached at that moment and opens the hub on its tap.
class MapButtonLifecycleHandler final : public widgets::ComponentLifecycleHandler<VantrelHubMapButton> {
public:
    MapButtonLifecycleHandler(std::shared_ptr<VantrelHubViewControllerFactory> controllerFactory,
                              std::shared_ptr<IGeneralDataRetriever> generalDataRetriever, std::shared_ptr<IHubViewFactory> viewFactory);
    // The controller of the last opening, kept while its view shows.
    const std::shared_ptr<VantrelHubViewController>& LastController() const { return lastController; }

protected:
    void InitializeComponent(VantrelHubMapButton* button) override;

private:
    void OpenVantrelHubView();

    std::shared_ptr<VantrelHubViewControllerFactory> controllerFactory;
    std::shared_ptr<IGeneralDataRetriever> generalDataRetriever;
    std::shared_ptr<IHubViewFactory> viewFactory;
    std::shared_ptr<VantrelHubViewController> lastController;
    engine::Subscriptions clicks;
};

// What keeps the hub's handlers subscribed for the run.
struct VantrelHubSystem {
    std::shared_ptr<IHubViewFactory> viewFactory;
    std::shared_ptr<MapButtonLifecycleHandlerButtonRetriever> buttonRetriever;
    std::shared_ptr<VantrelHubViewControllerFactory> controllerFactory;
    std::shared_ptr<MapButtonLifecycleHandler> mapButtonHandler;
};

class VantrelHubSystemBuilder {
public:
    // The button retriever subscribes before the handler, so it knows a new button before the
    // handler initialises it. Throws std::invalid_argument for a missing service.
    static VantrelHubSystem Build(std::shared_ptr<IGeneralDataRetriever> generalDataRetriever, std::shared_ptr<OmbrelUI::IUIViewManager> uiViewManager);
};

}  // namespace VantrelModules::CrossPromotion::Hub
