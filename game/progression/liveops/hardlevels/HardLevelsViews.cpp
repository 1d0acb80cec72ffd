/*
 * Creates the hard levels' views from templates and runs each until it is dismissed. A press on
 * the button arrives as a message, becomes the view's DissmissClicked event, is relayed by the
 * handle from AssetModel::Create and reaches the controller, which closes the view and lets its
 * coroutine end.
 */
#include "game/progression/liveops/hardlevels/HardLevelsViews.h"

#include <any>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

namespace VantrelModules::HardLevels {

void HardLevelsView::Describe(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<HardLevelsView>(registry, std::string(ClassName), std::string(FullTypeName));
}

HardLevelsView::HardLevelsView() {
    // The name must match the message that Awake binds to the button.
    OnMessage("DismissButton", [this] { DismissButton(); });
}

void HardLevelsView::Awake() {
    UIView::Awake();
    widgets::template_parts::Bind(*this, "DismissButton", gameObject(), "DismissButton");
}

void HardLevelsView::CloseView() {
    // A repeated call while the view is already closing does nothing.
    if (!IsClosing()) Close(std::any(0));
}

namespace {

// The view as long as its scene object lives; a destroyed view shows nothing and closes nothing.
class SceneViewHandle final : public IHardLevelsView {
public:
    explicit SceneViewHandle(HardLevelsView* view) : view(view) {
        // Relays clicks through an event the handle owns, so DissmissClicked can still be answered
        // once the view is gone. The callback captures this, so the handle must stay at one
        // address, as make_shared arranges.
        if (view) forwarded = view->DissmissClicked().Subscribe([this] { dissmissClicked.Invoke(); });
    }
    engine::EventView<> DissmissClicked() override { return dissmissClicked; }
    void CloseView() override {
        if (HardLevelsView* live = view.Get()) live->CloseView();
    }
    OmbrelUI::UIView* AsUIView() override { return view.Get(); }

private:
    engine::Ref<HardLevelsView> view;
    engine::Event<> dissmissClicked;
    // Declared last, so it is destroyed before the event its callback invokes.
    engine::Subscription forwarded;
};

}  // namespace

std::shared_ptr<IHardLevelsView> AssetModel::Create(std::string_view path) {
    engine::GameObject* instance = engine::Engine::Current().Instantiate(path);
    HardLevelsView* view = instance ? instance->GetComponent<HardLevelsView>() : nullptr;
    if (!view) return nullptr;
    return std::make_shared<SceneViewHandle>(view);
}

// shared_from_this needs a controller already owned by a shared_ptr, as ControllersFactory makes
// it.
Fibers::Coroutine HardLevelsViewController::Run() { return RunBody(shared_from_this()); }

Fibers::Coroutine HardLevelsViewController::RunBody(std::shared_ptr<HardLevelsViewController> self) {
    // The second test covers a handle whose view has been destroyed; the presenter call below
    // dereferences that pointer.
    if (!self->view || !self->view->AsUIView()) co_return;
    // Reset so that another Run waits for its own dismissal.
    self->didCloseView = false;
    // Subscribed before the view is shown, so no early click is missed. The pointer is raw because
    // a captured self would sit in the controller's own subscription and could keep it alive in a
    // cycle.
    self->dismissed = self->view->DissmissClicked().Subscribe([raw = self.get()] {
        raw->view->CloseView();
        raw->didCloseView = true;
    });
    if (self->viewPresenter) self->viewPresenter->ShowViewInstance(*self->view->AsUIView(), OmbrelUI::ViewParameters{});
    while (!self->didCloseView) co_yield nullptr;
    self->dismissed.Unsubscribe();
}

}  // namespace VantrelModules::HardLevels
