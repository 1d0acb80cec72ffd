/*
 * Connects the map button, the hub popup and the games behind its buttons. When a map button is
 * created, one handler remembers it as the popup's origin while the other fills it with the cached
 * games and listens for its click. A click makes a new controller, which builds a popup from its
 * template, gives it a freshly fetched game list and the remembered button's element, and asks the
 * view manager to show it. A tap on a game returns through the popup's event to the controller,
 * which passes it on to the game.
 */
#include "game/ads/crosspromotion/hub/VantrelHub.h"

#include <stdexcept>
#include <string>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "services/content/assets/TypeQuery.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/views/IUIViewManager.h"

namespace VantrelModules::CrossPromotion::Hub {

namespace {

// Turns a null instance into an exception that carries the path, so callers can use the result
// unchecked.
engine::GameObject* InstantiateTemplate(std::string_view path) {
    engine::GameObject* instance = engine::Engine::Current().Instantiate(path);
    if (!instance) throw std::runtime_error("No view template \"" + std::string(path) + "\"");
    return instance;
}

// Instantiates a template and finds its T, which may be an interface such as IVantrelHubView. The
// pointer returned belongs to the new object, so the caller reaches the object through it.
template <class T>
T* ComponentOf(std::string_view path) {
    engine::GameObject* instance = InstantiateTemplate(path);
    try {
        return &Content::Assets::TypeQuery::FindImplementationOfTypeOnAsset<T>(*instance);
    } catch (const std::runtime_error&) {
        // The instance exists already but no caller holds it yet, so it has to go here. The bare
        // throw passes on the type query's own error.
        engine::Engine::Current().DestroyImmediate(instance);
        throw;
    }
}

}  // namespace

VantrelHubGameButton* HubViewFactory::CreateVantrelHubGameButton() { return ComponentOf<VantrelHubGameButton>(kGameButton); }
engine::GameObject* HubViewFactory::CreateVantrelHubMapButtonIcon() { return InstantiateTemplate(kMapButtonIcon); }
VantrelHubMapButtonIconGrid* HubViewFactory::CreateVantrelHubMapButtonIconGrid() {
    return ComponentOf<VantrelHubMapButtonIconGrid>(kMapButtonIconGrid);
}
IVantrelHubView* HubViewFactory::CreateVantrelHubView() { return ComponentOf<IVantrelHubView>(kHubView); }

// `last` gives null before the first button and after the button is destroyed; the popup's
// Initialize then receives null as its origin.
OmbrelUI::UIElement* MapButtonLifecycleHandlerButtonRetriever::GetHubButtonUiElement() {
    VantrelHubMapButton* button = last.Get();
    return button ? button->Element() : nullptr;
}

VantrelHubViewController::VantrelHubViewController(std::shared_ptr<IGeneralDataRetriever> generalDataRetriever,
                                                   std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter,
                                                   std::shared_ptr<IVantrelHubMapButtonRetriever> buttonRetriever,
                                                   std::shared_ptr<OmbrelUI::IUIViewManager> uiViewManager, std::shared_ptr<IHubViewFactory> viewFactory)
    : generalDataRetriever(std::move(generalDataRetriever)),
      viewPresenter(std::move(viewPresenter)),
      buttonRetriever(std::move(buttonRetriever)),
      uiViewManager(std::move(uiViewManager)),
      viewFactory(std::move(viewFactory)) {}

IVantrelHubView* VantrelHubViewController::ShowVantrelHubView() {
    // Fetched at each opening, so the popup can list games whose icons were cached after the map
    // button was filled.
    auto games = generalDataRetriever->GetAllCachedHubGames();
    IVantrelHubView* view = viewFactory->CreateVantrelHubView();
    view->Initialize(std::move(games), buttonRetriever->GetHubButtonUiElement(), uiViewManager.get());
    // Held weakly, so a tap that comes after the controller is gone does nothing. This relies on a
    // shared_ptr owning the controller; otherwise weak_from_this yields an empty pointer and taps
    // are dropped.
    std::weak_ptr<VantrelHubViewController> weak = weak_from_this();
    clicked = view->OnClick().Subscribe([weak](std::shared_ptr<IHubGame> game) {
        if (auto self = weak.lock()) self->ClickedOnGame(game);
    });
    // By now the view is filled and subscribed, so it is complete when it appears. If it is
    // refused, its object is destroyed at once and `view` must not be used again.
    if (!viewPresenter->ShowViewInstance(view->View())) {
        engine::Engine::Current().DestroyImmediate(view->View().gameObject());
        return nullptr;
    }
    return view;
}

void VantrelHubViewController::ClickedOnGame(const std::shared_ptr<IHubGame>& game) {
    if (game) game->SendToStoreOrLaunchGame();
}

VantrelHubViewControllerFactory::VantrelHubViewControllerFactory(std::shared_ptr<IGeneralDataRetriever> generalDataRetriever,
                                                                 std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter,
                                                                 std::shared_ptr<IVantrelHubMapButtonRetriever> buttonRetriever,
                                                                 std::shared_ptr<OmbrelUI::IUIViewManager> uiViewManager,
                                                                 std::shared_ptr<IHubViewFactory> viewFactory)
    : generalDataRetriever(std::move(generalDataRetriever)),
      viewPresenter(std::move(viewPresenter)),
      buttonRetriever(std::move(buttonRetriever)),
      uiViewManager(std::move(uiViewManager)),
      viewFactory(std::move(viewFactory)) {
    // Tests the members, since the parameters of the same names are already moved from and null;
    // without `this->` the check would throw every time.
    if (!this->generalDataRetriever || !this->viewPresenter || !this->buttonRetriever || !this->uiViewManager || !this->viewFactory)
        throw std::invalid_argument("VantrelHubViewControllerFactory is missing a service");
}

// make_shared provides the shared owner that the controller's weak click handler needs. The
// services are copied, not moved, so the factory can make further controllers.
std::shared_ptr<VantrelHubViewController> VantrelHubViewControllerFactory::CreateVantrelHubViewController() {
    return std::make_shared<VantrelHubViewController>(generalDataRetriever, viewPresenter, buttonRetriever, uiViewManager, viewFactory);
}

MapButtonLifecycleHandler::MapButtonLifecycleHandler(std::shared_ptr<VantrelHubViewControllerFactory> controllerFactory,
                                                     std::shared_ptr<IGeneralDataRetriever> generalDataRetriever,
                                                     std::shared_ptr<IHubViewFactory> viewFactory)
    : ComponentLifecycleHandler(widgets::InitializationTiming::Created),
      controllerFactory(std::move(controllerFactory)),
      generalDataRetriever(std::move(generalDataRetriever)),
      viewFactory(std::move(viewFactory)) {}

void MapButtonLifecycleHandler::InitializeComponent(VantrelHubMapButton* button) {
    button->Initialize(generalDataRetriever->GetAllCachedHubGames(), viewFactory);
    // The handler captures `this`, so the subscription is kept in a member of the same object.
    clicks += button->OnButtonClicked().Subscribe([this] { OpenVantrelHubView(); });
}

void MapButtonLifecycleHandler::OpenVantrelHubView() {
    // Stored before showing because the click handler holds the controller only weakly: with a
    // local pointer it would be gone when this method returns, and taps would reach no game.
    lastController = controllerFactory->CreateVantrelHubViewController();
    lastController->ShowVantrelHubView();
}

VantrelHubSystem VantrelHubSystemBuilder::Build(std::shared_ptr<IGeneralDataRetriever> generalDataRetriever,
                                                std::shared_ptr<OmbrelUI::IUIViewManager> uiViewManager) {
    if (!generalDataRetriever || !uiViewManager) throw std::invalid_argument("VantrelHubSystemBuilder is missing a service");
    VantrelHubSystem system;
    system.viewFactory = std::make_shared<HubViewFactory>();
    // The controllers must ask this same instance, the one told of new buttons; another would have
    // no button for the popup to grow from.
    system.buttonRetriever = std::make_shared<MapButtonLifecycleHandlerButtonRetriever>();
    system.controllerFactory =
        std::make_shared<VantrelHubViewControllerFactory>(generalDataRetriever, uiViewManager, system.buttonRetriever, uiViewManager, system.viewFactory);
    system.mapButtonHandler = std::make_shared<MapButtonLifecycleHandler>(system.controllerFactory, generalDataRetriever, system.viewFactory);
    return system;
}

}  // namespace VantrelModules::CrossPromotion::Hub
