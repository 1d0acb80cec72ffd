/*
 * Lets modules that know only the framework's view interface show, close and observe views of the
 * toolkit. Calls go from the wrapper to the view manager, and the manager's events come back
 * through the wrapper's own events; in both directions a cast between the two view interfaces
 * decides whether a view takes part. The builder puts one wrapper behind the three fields of its
 * system.
 */
#include "game/boot/dialogs/OmbrelUIWrapper.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/boot/dialogs/OmbrelUIViewsInitializationSystemBuilder.h"

#include <any>
#include <stdexcept>

namespace VantrelModules::ViewFrameworkForOmbrelUI {

namespace {

// A cast across two interfaces: null for a view that does not implement the framework's, and for
// null itself.
ViewFramework::IView* AsFrameworkView(OmbrelUI::IUIView* view) { return dynamic_cast<ViewFramework::IView*>(view); }

// Raised only with handlers listed and for views the framework can name.
void Raise(const engine::Event<ViewFramework::IView*>& event, OmbrelUI::IUIView* view) {
    // Without handlers the cast is spared.
    if (event.empty()) return;
    if (ViewFramework::IView* framed = AsFrameworkView(view)) event.Invoke(framed);
}

// Holds its own share of the manager, so the wait does not depend on the wrapper staying alive. It
// ends without yielding when nothing animates.
Fibers::Coroutine WaitWhileAnimating(std::shared_ptr<OmbrelUI::IUIViewManager> viewManager) {
    while (viewManager->AnyViewsAnimating()) co_yield nullptr;
}

}  // namespace

OmbrelUIWrapper::OmbrelUIWrapper(std::shared_ptr<OmbrelUI::IUIViewManager> viewManager) : viewManager_(std::move(viewManager)) {
    if (!viewManager_) throw std::invalid_argument("OmbrelUIWrapper needs the view manager");
    // The handlers capture this, so the wrapper has to stay at its address while the stored
    // subscriptions are active.
    didDisappear_ = viewManager_->ViewDidDisappear().Subscribe([this](OmbrelUI::IUIView* view) { Raise(viewDidHide_, view); });
    willAppearShow_ = viewManager_->ViewWillAppear().Subscribe([this](OmbrelUI::IUIView* view) { Raise(viewWillShow_, view); });
    // Both show events come from ViewWillAppear, so a did-show handler must not take the view's
    // appearance as finished.
    willAppearDidShow_ = viewManager_->ViewWillAppear().Subscribe([this](OmbrelUI::IUIView* view) { Raise(viewDidShow_, view); });
    willDisappear_ = viewManager_->ViewWillDisappear().Subscribe([this](OmbrelUI::IUIView* view) { Raise(viewWillHide_, view); });
}

void OmbrelUIWrapper::ShowView(ViewFramework::IView& view) {
    // A view that is not one of the toolkit's is passed over silently.
    if (auto* uiView = dynamic_cast<OmbrelUI::IUIView*>(&view)) viewManager_->ShowViewInstance(*uiView);
}

// The flag is unnamed because it changes nothing here: true and false both close the view with an
// int 0.
void OmbrelUIWrapper::CloseAndDestroyView(ViewFramework::IView& view, bool) {
    if (auto* uiView = dynamic_cast<OmbrelUI::IUIView*>(&view)) uiView->Close(std::any(0));
}

Fibers::Coroutine OmbrelUIWrapper::WaitForAnimatingViews() { return WaitWhileAnimating(viewManager_); }

// Null when there is no top view or when it lacks the framework's interface.
ViewFramework::IView* OmbrelUIWrapper::TopView() const { return AsFrameworkView(viewManager_->GetTopLayerView()); }

std::shared_ptr<Foundation::ISystem> ViewFrameworkForOmbrelUISystemBuilder::Build() {
    // One object serves all three fields, so the manager's events are subscribed to once per built
    // system, and the wrapper lives until the last of the pointers is gone.
    auto wrapper = std::make_shared<OmbrelUIWrapper>(viewManager_);
    auto system = std::make_shared<ViewFrameworkForOmbrelUISystem>();
    system->ViewPresentation = wrapper;
    system->ViewLayerQuery = wrapper;
    system->ViewPresentationEvents = wrapper;
    return system;
}

void ViewFrameworkForOmbrelUISystemBuilder::Describe(core::reflection::Registry& registry) {
    using System = ViewFrameworkForOmbrelUISystem;
    // The strings are the registered field names and do not follow a rename of the members.
    registry.Class<System>()
        .Implements<Foundation::ISystem>()
        .Field("ViewPresentation", &System::ViewPresentation)
        .Field("ViewLayerQuery", &System::ViewLayerQuery)
        .Field("ViewPresentationEvents", &System::ViewPresentationEvents);
    Foundation::RegisterSystemBuilder<ViewFrameworkForOmbrelUISystemBuilder>(registry)
        .Constructor<std::shared_ptr<OmbrelUI::IUIViewManager>>();
}

// The one call that registers both dialog systems of this folder, each with its builder.
void RegisterBootDialogsTypes(core::reflection::Registry& registry) {
    ViewFrameworkForOmbrelUISystemBuilder::Describe(registry);
    Fablewick::FrameworkImplementation::OmbrelUi::OmbrelUIViewsInitializationSystemBuilder::Describe(registry);
}

}  // namespace VantrelModules::ViewFrameworkForOmbrelUI
