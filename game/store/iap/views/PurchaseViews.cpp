/*
 * Builds, shows and closes the views a purchase puts on screen. A controller from the factory gets
 * a cloned progress view from the asset model, gives it its text, hands it to the view manager and
 * keeps a reference through which CloseView reaches it later. The other two views end without a
 * controller: one from a fiber started when it appears, one from its button's message.
 */
#include "game/store/iap/views/PurchaseViews.h"

#include "core/fibers/FiberCtrl.h"
#include "core/fibers/FiberHelper.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateAssets.h"
#include "game/screens/rewards/SagaRewardGrid.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "services/localisation/L.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/IUIViewManager.h"
#include "ui/toolkit/views/UIViewTypeNames.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <stdexcept>

namespace VantrelModules::InAppPurchase {

void ProgressView::Awake() {
    UIView::Awake();
    // A label that is already assigned is kept; the search only fills an empty reference.
    if (!label) label = gameObject()->GetComponentInChildren<OmbrelUI::UILabel>(true);
}

void ProgressView::Initialize(const std::string& text) {
    if (label) label->SetText(text);
}

IProgressView* AssetModel::CreateProgressView() {
    engine::GameObject* asset = engine::LoadTemplateAsset(kProgressViewTemplate);
    // Clone takes a reference, so a missing template has to be caught first. ShowView treats the
    // resulting null as nothing to show.
    engine::GameObject* instance = asset ? engine::Clone(*asset) : nullptr;
    return instance ? instance->GetComponent<IProgressView>() : nullptr;
}

ProgressViewController::ProgressViewController(std::shared_ptr<IAssetModel> assets, std::shared_ptr<OmbrelUI::IUIViewManager> viewManager)
    : assets_(std::move(assets)), viewManager_(std::move(viewManager)) {}

void ProgressViewController::ShowView() {
    IProgressView* view = assets_->CreateProgressView();
    if (!view) return;
    // The text goes in before the view manager gets the view, so it is shown with its message in
    // place.
    view->Initialize(VantrelModules::Localization::L::Get(std::string(kPleaseWait)));
    shown_ = &view->View();
    viewManager_->ShowViewInstance(view->View());
}

void ProgressViewController::CloseView() {
    auto* view = shown_.Get();
    if (!view) return;
    // shown_ is typed as a UIView, whose Close wants a result. The cast crosses to the other base
    // of the same object, whose Close supplies the 0.
    if (auto* progress = dynamic_cast<IProgressView*>(view)) progress->Close();
}

ViewControllerFactory::ViewControllerFactory(std::shared_ptr<IAssetModel> assets, std::shared_ptr<OmbrelUI::IUIViewManager> viewManager)
    : assets_(std::move(assets)), viewManager_(std::move(viewManager)) {
    // Tests the members, since the parameters have been moved from and are null by now.
    // Controllers take these pointers unchecked and rely on this test.
    if (!assets_ || !viewManager_) throw std::invalid_argument("The purchase views need the asset model and the view manager");
}

std::shared_ptr<IProgressViewController> ViewControllerFactory::CreateProgressViewController() {
    return std::make_shared<ProgressViewController>(assets_, viewManager_);
}

void PurchaseAcknowledgementView::ViewDidAppear() { Fibers::FiberCtrl::Pool().Run(CloseAfterAWhile(this)); }

// Static and given a Ref instead of using this: the coroutine is suspended while the button may
// close the view, so the reference is looked up again after the wait.
Fibers::Coroutine PurchaseAcknowledgementView::CloseAfterAWhile(engine::Ref<PurchaseAcknowledgementView> view) {
    co_yield Fibers::FiberHelper::Wait(kSecondsShown);
    // A view that closed or went meanwhile keeps its own result.
    if (auto* shown = view.Get()) shown->UIView::Close(std::any(nullptr));
}

namespace parts = widgets::template_parts;

DeferredPurchaseView::DeferredPurchaseView() {
    // Awake binds the button under the same kCloseMethod; if the two names differed, the click
    // would not reach CloseView.
    OnMessage<OmbrelUI::UIEvent>(kCloseMethod, [this](const OmbrelUI::UIEvent& event) { CloseView(event); });
}

void DeferredPurchaseView::Awake() {
    UIView::Awake();
    parts::FillIn(title, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Title"));
    parts::FillIn(description, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Description"));
    parts::FillIn(rewardGrid, parts::ChildComponent<rewards::SagaRewardGrid>(*this, "RewardGrid"));
    parts::Bind(*this, "CloseButton", gameObject(), kCloseMethod);
}

void DeferredPurchaseView::CloseView(const OmbrelUI::UIEvent&) {
    // Set before Close, so code that runs during the closing already sees the flag.
    IsViewClosed = true;
    Close(std::any(0));
}

void RegisterPurchaseViewComponents(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<ProgressView>(registry, std::string(ProgressView::ClassName));
    OmbrelUI::RegisterView<PurchaseAcknowledgementView>(registry, std::string(PurchaseAcknowledgementView::ClassName));
    OmbrelUI::RegisterView<DeferredPurchaseView>(registry, std::string(DeferredPurchaseView::ClassName));
}

}  // namespace VantrelModules::InAppPurchase
